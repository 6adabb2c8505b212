#pragma once

#include <optional>
#include <vector>

#include "engine/scene/scene_object.h"
#include "game/global_defines.h"

namespace engine {
class AudioSource;
class CanvasGroup;
class ParticleSystem;
class Text;
class UiRect;
}  // namespace engine

class ReactBounce;
class Tile;

/// The beacon that ends a level once the player has repaired it, unit by unit, from its stand point. At home it marks
/// the place to leave from.
class SosBeacon : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[SosBeacon] ";

    enum class EState { NULL_, INIT, BROKEN, FIXED };
    BOOST_DESCRIBE_NESTED_ENUM(EState, NULL_, INIT, BROKEN, FIXED)

    struct RepairRequirement {
        enum class ERepeairRequirementType { RESOURCE, COINS, HELPERS };
        BOOST_DESCRIBE_NESTED_ENUM(ERepeairRequirementType, RESOURCE, COINS, HELPERS)

        ERepeairRequirementType _repairType = ERepeairRequirementType::RESOURCE;
        GlobalDefines::EResourceType _resourceRepairType = GlobalDefines::EResourceType::WOOD;
        /// Still to pay.
        int _currentValue = 0;
        int _targetValue = 0;

        /// How much the player has of what pays it.
        int Source() const;

        BOOST_DESCRIBE_CLASS(RepairRequirement, (), (_repairType, _resourceRepairType, _currentValue, _targetValue), (),
                             ())
    };

    bool _pIsInitialised() const { return _isInitialised; }
    /// Its tile is known, and unlocked.
    bool _pIsUnlocked() const;
    bool _pIsFixed() const { return _state == EState::FIXED; }
    /// The stand point's object.
    engine::Ref<engine::SceneObject> _pActionCircle() const { return _standPoint->Owner(); }
    /// The coins still to pay.
    int _pCurrentRepairCost() const;
    const std::vector<RepairRequirement>& _pRepairRequirements() const { return _repairRequirements; }
    /// Each of these two sums is held at the largest int, which a full purse and a full stock together would pass.
    int GetTotalRepairCost() const;
    /// All that could pay the requirements, whether or not they still need it.
    int GetTotalRepairSource() const;

    void SwitchState(EState state);
    void ShowRequirements(bool isVisible);
    void ToggleFtueArrow(bool isActive);
    /// Shows the hint arrow if that resource is still needed.
    void ShowCompatibleResource(GlobalDefines::EResourceType resourceType);

    void BeginFixing();
    void StopFixing();

    /// Sends the signal, just before the rescue starts.
    void ReturnToSafeArea();
    void OnHelicopterArrive();

    void Save() const;
    /// Does nothing until it has been switched to INIT.
    void DeleteSaveData() const;

private:
    struct Row {
        engine::Ref<engine::Text> text;
        engine::Ref<ReactBounce> react;
    };

    void OnCreate() override;
    void OnFrame() override;
    void TakeTargetsFromTuning();
    void FitPanel();
    bool IsPlayerInRange() const;
    void OnPlayerInRange();
    void OnPlayerOutOfRange();

    void EnterInit();
    void EnterFixed();
    Row AddRow(const RepairRequirement& requirement) const;
    void ShowModel(bool isFixed);
    void HopFixedModel(float power, float seconds);

    engine::Routine Repair();
    bool TryPayOneUnit(const RepairRequirement& requirement);
    bool RepairWithResource(GlobalDefines::EResourceType resourceType);
    void RepairWithCoin();
    void SendResource(engine::Vec3 fromPos, GlobalDefines::EResourceType resourceType);
    void SendCoin();
    void OnIconLanded(float shakeSeconds);

    std::vector<RepairRequirement> _repairRequirements;
    engine::Ref<engine::Transform> _standPoint;
    // Both rest at their parent's origin, at scale 1.
    engine::Ref<engine::SceneObject> _beaconBroken;
    engine::Ref<engine::SceneObject> _beaconFixed;
    engine::Ref<engine::ParticleSystem> _repairedPfx;
    engine::Ref<engine::SceneObject> _ftueArrow;
    engine::Ref<engine::ParticleSystem> _signalPfx;
    engine::Ref<engine::AudioSource> _brokenAS;
    engine::Ref<engine::AudioSource> _fixedAS;
    /// A row of the panel, with an image, a text and a ReactBounce in it.
    engine::Ref<engine::SceneObject> _requirementPrefab;
    engine::Ref<engine::Transform> _requrementParentTransform;
    engine::Ref<engine::CanvasGroup> _requirementsCanvas;
    engine::Ref<engine::UiRect> _panelRect;
    engine::Ref<engine::SceneObject> _sosCoinChest;

    bool _isInitialised = false;
    bool _isFixing = false;
    engine::Ref<Tile> _tile;
    EState _state = EState::NULL_;
    std::vector<Row> _rows;
    std::optional<bool> _isPanelWanted;

    BOOST_DESCRIBE_CLASS(SosBeacon, (engine::Component), (), (),
                         (_repairRequirements, _standPoint, _beaconBroken, _beaconFixed, _repairedPfx, _ftueArrow,
                          _signalPfx, _brokenAS, _fixedAS, _requirementPrefab, _requrementParentTransform,
                          _requirementsCanvas, _panelRect, _sosCoinChest))
};
