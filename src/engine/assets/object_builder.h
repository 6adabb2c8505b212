#pragma once

#include <string_view>

#include "engine/assets/content_node.h"
#include "engine/scene/scene_object.h"

// Builds scene objects from content, outside the scene. After a ContentError nothing of them is left.
namespace engine::detail {

/// Sets `root` before any field is read, so that templates may refer to each other.
void BuildTemplate(std::string_view name, const ContentNode& from, Ref<SceneObject>& root);

/// Returns a holder whose children are the scene's roots.
SceneObject& BuildScene(const ContentNode& file);

/// The component that "Class" or "Class#2" names on an object, or null.
Component* FindComponentByLabel(const SceneObject& object, std::string_view label);

}  // namespace engine::detail
