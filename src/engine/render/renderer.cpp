/*
 * Keeps the list of enabled renderers and decides which material each one uses: its own copy
 * first, then the one set on it, then the default. OnEnable and OnDisable must alternate, as the
 * slot is good only while the renderer is listed.
 */
#include "engine/render/renderer.h"

#include "engine/render/assets/material.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

std::vector<Renderer*> enabledRenderers;

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

std::span<Renderer* const> Renderer::Enabled() {
    return enabledRenderers;
}

void Renderer::OnEnable() {
    _slot = enabledRenderers.size();
    enabledRenderers.push_back(this);
}

void Renderer::OnDisable() {
    // The last renderer fills the gap, so removal takes constant time but changes the order.
    // Removing slot 1 of 4 moves slot 3 to 1.
    enabledRenderers[_slot] = enabledRenderers.back();
    enabledRenderers[_slot]->_slot = _slot;
    enabledRenderers.pop_back();
}

bool Renderer::IsVisible() const {
    const Ref<Camera> camera = Camera::Main();
    return camera && IsActiveAndEnabled() && camera->SeesLayer(Owner().Layer()) &&
           camera->ViewFrustum().Touches(WorldBounds());
}

Ref<Material> Renderer::SharedMaterial() const {
    if (_ownMaterial) return _ownMaterial.get();
    return _material ? _material : DefaultMaterial();
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
    // Handing back its own copy changes nothing; going on would destroy the very material being
    // set.
    if (_ownMaterial && material == _ownMaterial.get()) return;
    _material = material;
    _ownMaterial.reset();
}

Material& Renderer::OwnMaterial() {
    if (!_ownMaterial) _ownMaterial = SharedMaterial()->Clone();
    return *_ownMaterial;
}

Material& Renderer::DefaultMaterial() const {
    return Material::Default();
}

}  // namespace engine
