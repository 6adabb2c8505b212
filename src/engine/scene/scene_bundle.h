#pragma once

#include <memory>

#include "engine/assets/content_node.h"
#include "engine/scene/scene.h"

namespace engine {

/// A scene file from outside the game's content, parsed and held in memory.
class SceneBundle {
public:
    /// Null, after one error that names `origin`, unless the bytes have the form of a scene file.
    static std::shared_ptr<const SceneBundle> Read(const std::string& bytes, const std::string& origin);

    explicit SceneBundle(ContentNode scene) : _scene(std::move(scene)) {}

    /// As LoadSceneAsync, with `name` as the scene's name. The load does not need the bundle to last.
    SceneLoad LoadAsync(std::string name, LoadMode mode) const;

private:
    ContentNode _scene;
};

}  // namespace engine
