/*
 * Holds pairs of materials and looks up the lighter one of a pair. The rows are the described
 * data, and the map is derived from them in Initialise, so it does not follow a later change to
 * the rows by itself.
 */
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "framework/velto_scriptable_singleton.h"

namespace engine {
class Material;
}

/// The table of materials that have a cheaper stand-in.
class LowFidelityMaterialLookUp : public VeltoScriptableSingleton<LowFidelityMaterialLookUp> {
public:
    static constexpr const char* LOG_TAG = "[LowFidelityMaterialLookUp] ";

    // A row with no normal material is never matched, and one with no lighter material answers
    // like a missing row.
    struct Row {
        engine::Ref<engine::Material> _normalMaterial;
        engine::Ref<engine::Material> _loFiMaterial;

        BOOST_DESCRIBE_CLASS(Row, (), (_normalMaterial, _loFiMaterial), (), ())
    };

    void Initialise() override;
    /// That of the material's first row, or none.
    engine::Ref<engine::Material> GetLowFidelityMaterial(engine::Ref<engine::Material> normalMaterial) const;

private:
    void Init();
    engine::Ref<engine::Material> GetLoFiMaterial_Fast(const engine::Material& normalMaterial) const;
    // Used while _dict holds no map, and compares addresses instead of ids.
    engine::Ref<engine::Material> GetLoFiMaterial_Slow(const engine::Material& normalMaterial) const;

    std::vector<Row> _rows;
    /// By the normal material's id.
    std::optional<std::unordered_map<std::int32_t, engine::Ref<engine::Material>>> _dict;

    BOOST_DESCRIBE_CLASS(LowFidelityMaterialLookUp, (), (), (), (_rows))
};
