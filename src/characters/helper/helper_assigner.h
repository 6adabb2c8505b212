#pragma once

#include <string>

#include "characters/behaviour_base.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

class Tile;

/// Sits under a tile, with a trigger, and puts one free helper to work there: by asking the player who steps in, or by
/// itself. It remembers having done so across restarts, until the level is left.
class HelperAssigner : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[HelperAssigner] ";

    BehaviourBase::EBehaviour _pHelperBehaviour() const { return _helperBehaviour; }
    /// Also when a restart found no helper for the saved assignment: the tile then stays silent until the level ends.
    bool _pHasHelperAssigned() const { return _hasHelperAssigned; }

    /// Does nothing when no helper is free or the tile has one.
    void AssignHelper();
    void Save();

    /// Takes a helper without asking.
    bool _AutoAssign = false;

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void Initialise();
    void OnLevelLeft();
    bool CanOffer() const;
    void OnScreenOverlayAssignHelperExit();
    std::string SaveKey() const;

    BehaviourBase::EBehaviour _helperBehaviour = BehaviourBase::EBehaviour::NONE;
    engine::Ref<engine::ParticleSystem> _assignPfx;

    engine::Ref<Tile> _tile;
    engine::Ref<CharacterBase> _asignedHelper;
    bool _hasHelperAssigned = false;
    /// When the player last left the trigger.
    double _triggerCooldown = 0;

    BOOST_DESCRIBE_CLASS(HelperAssigner, (engine::Component), (_AutoAssign), (), (_helperBehaviour, _assignPfx))
};
