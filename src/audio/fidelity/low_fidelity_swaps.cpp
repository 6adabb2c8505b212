/*
 * Lightens the scene through components that ask FidelityFacade for its verdict and leave things
 * alone when the device is strong enough. Two of them switch objects or components off or over,
 * while the third replaces materials. That one chooses its swap function once and carries it down
 * the tree of transforms.
 */
#include "audio/fidelity/low_fidelity_swaps.h"

#include "audio/fidelity/fidelity_facade.h"
#include "audio/fidelity/low_fidelity_material_look_up.h"
#include "engine/reflection/type_of.h"
#include "engine/render/assets/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(SwapGameObjectOnLowFidelity);
ENGINE_REGISTER(DeactivateOnLowFidelity);
ENGINE_REGISTER(LowFidelityMaterialSwap);

namespace {

// With the default threshold, the unscored device counts as weak, so a component created before
// the facade's DoInit would act on a strong device too.
bool IsLowFidelity() {
    return FidelityFacade::_pInstance()->_pIsLowFidelity();
}

}  // namespace

void SwapGameObjectOnLowFidelity::CheckSwap() {
    if (IsLowFidelity()) DoSwap();
}

void SwapGameObjectOnLowFidelity::DoSwap() {
    originalGO->SetActive(false);
    lowFiGO->SetActive(true);
}

void DeactivateOnLowFidelity::CheckDeactivate() {
    if (IsLowFidelity()) DoDeactivate();
}

void DeactivateOnLowFidelity::DoDeactivate() {
    // Only a list without entries means the whole object. A list of nothing but empty references
    // disables nothing, as the loop skips them.
    if (_components.empty()) return Owner().SetActive(false);
    for (const engine::Ref<engine::Component>& component : _components) {
        if (component) component->SetEnabled(false);
    }
}

void LowFidelityMaterialSwap::OnCreate() {
    if (IsLowFidelity()) DoSwap();
}

void LowFidelityMaterialSwap::DoSwap() {
    DoSwapRecursive(GetTransform(), ChooseSwapFunction());
}

LowFidelityMaterialSwap::DSwapFunction LowFidelityMaterialSwap::ChooseSwapFunction() const {
    using Self = LowFidelityMaterialSwap;
    // The lighter material decides between a fixed replacement and the table, and the specific one
    // decides whether other materials are spared. With only the specific one set, that material
    // alone is looked up in the table.
    if (_lowFiMaterial) return _specificNormalMaterial ? &Self::DoSwap_Specific : &Self::DoSwap_Default;
    return _specificNormalMaterial ? &Self::DoSwap_SpecificLookUp : &Self::DoSwap_LookUp;
}

void LowFidelityMaterialSwap::DoSwapRecursive(const engine::Transform& transform, DSwapFunction swap) const {
    if (const auto renderer = transform.GetComponent<engine::Renderer>()) {
        (this->*swap)(*renderer, *renderer->SharedMaterial());
    }
    // Reached even when this object has no renderer, so renderers deeper down are still found.
    if (!_affectChildren) return;
    for (const engine::Ref<engine::Transform>& child : transform.Children()) DoSwapRecursive(*child, swap);
}

// The unused parameter keeps the signature that DSwapFunction asks for.
void LowFidelityMaterialSwap::DoSwap_Default(engine::Renderer& renderer, engine::Material& /*normalMaterial*/) const {
    renderer.SetSharedMaterial(_lowFiMaterial);
}

void LowFidelityMaterialSwap::DoSwap_Specific(engine::Renderer& renderer, engine::Material& normalMaterial) const {
    // Compares addresses, so another material with the same contents does not match.
    if (_specificNormalMaterial == &normalMaterial) DoSwap_Default(renderer, normalMaterial);
}

void LowFidelityMaterialSwap::DoSwap_LookUp(engine::Renderer& renderer, engine::Material& normalMaterial) const {
    const auto lighter = LowFidelityMaterialLookUp::_pInstance()->GetLowFidelityMaterial(normalMaterial);
    // Without an entry in the table the renderer keeps the material it has.
    if (lighter) renderer.SetSharedMaterial(lighter);
}

void LowFidelityMaterialSwap::DoSwap_SpecificLookUp(engine::Renderer& renderer,
                                                    engine::Material& normalMaterial) const {
    if (_specificNormalMaterial == &normalMaterial) DoSwap_LookUp(renderer, normalMaterial);
}
