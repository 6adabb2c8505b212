/*
 * Hands the queue one outline for each enabled MeshRenderer with a mesh on the object or below it,
 * all in this component's colour and width.
 */
#include "engine/render/effects/outline.h"

#include "engine/reflection/type_of.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_queue.h"
#include "engine/scene/transform.h"

namespace engine {

ENGINE_REGISTER(Outline);

void Outline::Submit(RenderQueue& queue) const {
    for (const Ref<MeshRenderer>& renderer : GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->IsEnabled() || !renderer->SharedMesh()) continue;
        queue.AddOutline(renderer->SharedMesh()->Data(), renderer->GetTransform().LocalToWorld(), _color, _width);
    }
}

}  // namespace engine
