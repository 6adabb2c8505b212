/*
 * Fills a pooled counter with its icon and amount, and reports where it stands.
 */
#include "ui/hud/resource_slot.h"

#include "engine/reflection/type_of.h"

ENGINE_REGISTER(ResourceSlot);

engine::Vec3 ResourceSlot::_pPosition() const {
    return _rect->GetTransform().Position();
}

void ResourceSlot::Setup(engine::Ref<engine::Texture> icon, int amount) {
    layout::SetSprite(_img, icon);
    Refresh(amount);
}

void ResourceSlot::Refresh(int amount) {
    layout::SetNumber(_amountText, amount);
}

void ResourceSlot::OnInstantiated(PrefabPool& /*pool*/) {
    // Looked up once per instance; _pPosition uses it unchecked, so this must have run first.
    _rect = GetComponent<engine::UiRect>();
}
