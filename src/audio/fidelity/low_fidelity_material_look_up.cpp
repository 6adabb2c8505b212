/*
 * Finds the cheaper material for a normal one, through a map once Init has run and by scanning the
 * rows until then. Both ways take the first row that fits and answer with none when there is no
 * such row.
 */
#include "audio/fidelity/low_fidelity_material_look_up.h"

#include "engine/reflection/type_of.h"
#include "engine/render/assets/material.h"

ENGINE_REGISTER(LowFidelityMaterialLookUp);

using engine::Material;
using engine::Ref;

void LowFidelityMaterialLookUp::Initialise() {
    VeltoScriptableSingleton::Initialise();
    Init();
}

void LowFidelityMaterialLookUp::Init() {
    // A new map replaces any earlier one, so running this again starts over from the rows.
    _dict.emplace().reserve(_rows.size());
    for (const Row& row : _rows) {
        // try_emplace keeps the entry already there, which makes the first of several rows win, as
        // in the scan. A row without a normal material has no id to be filed under.
        if (row._normalMaterial) _dict->try_emplace(row._normalMaterial->Id(), row._loFiMaterial);
    }
}

Ref<Material> LowFidelityMaterialLookUp::GetLowFidelityMaterial(Ref<Material> normalMaterial) const {
    if (!normalMaterial) return nullptr;
    return _dict ? GetLoFiMaterial_Fast(*normalMaterial) : GetLoFiMaterial_Slow(*normalMaterial);
}

Ref<Material> LowFidelityMaterialLookUp::GetLoFiMaterial_Fast(const Material& normalMaterial) const {
    const auto found = _dict->find(normalMaterial.Id());
    return found == _dict->end() ? nullptr : found->second;
}

Ref<Material> LowFidelityMaterialLookUp::GetLoFiMaterial_Slow(const Material& normalMaterial) const {
    for (const Row& row : _rows) {
        if (row._normalMaterial == &normalMaterial) return row._loFiMaterial;
    }
    return nullptr;
}
