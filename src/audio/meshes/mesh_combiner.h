#pragma once

#include <memory>

#include "engine/render/assets/mesh.h"
#include "engine/scene/component.h"

/// An authoring aid: merges the meshes below its object into one, drawn by the object's own mesh renderer.
class MeshCombiner : public engine::Component {
public:
    /// For a tool that edits content. The game never sets it.
    static inline bool isInEditor = false;

    /// Also deactivates the children. Outside an editor it does nothing and gives none.
    engine::Ref<engine::Mesh> CombineChildMeshObjects();

private:
    engine::MeshData GatherChildMeshes() const;

    std::unique_ptr<engine::Mesh> _combined;

    BOOST_DESCRIBE_CLASS(MeshCombiner, (engine::Component), (), (), ())
};
