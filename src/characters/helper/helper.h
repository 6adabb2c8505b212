#pragma once

#include "characters/character_base.h"

/// A survivor. It waits on a haven and, once saved, roams the raft until it is given a station to work. Hits only
/// interrupt it: a helper never dies of damage.
class Helper : public CharacterBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Helper] ";

    void Initialise(EBehaviour initialBehaviour) { TryStartBehaviour(initialBehaviour); }

    // One tool at a time. The axe and the hammer bring the jacket with them.
    void ToggleBatActive(bool isActive);
    void ToggleAxeActive(bool isActive);
    void ToggleHammerActive(bool isActive);
    void ToggleJacketActive(bool isActive);
    /// The sign that it shows while it is hurt.
    void ToggleHelpActive(bool isActive);
    bool IsShowingHelp() const { return _help && _help->IsActiveSelf(); }
    void DropTrapLeaves(bool drop);

    // These change _pMoveSpeed, not the speed of its agent.
    void WalkFastSpeed();
    void WalkNormalSpeed() { _moveSpeed = _baseMoveSpeed; }
    /// Always false: whether a helper drives the raft is told by its wheel's state.
    bool _pIsPoweringWheel() const { return false; }

    /// Hides the helper until ExitTownHall, which needs the home raft and puts it at the entrance.
    void EnterTownHall();
    void ExitTownHall();
    static engine::Vec3 TownHallEntrance();
    /// Counts as having been inside.
    void VisitTownHall() { _hasVisitedTownHall = true; }
    bool _pIsAtTownHall() const { return _isAtTownhall; }
    bool _pVisitedTownHall() const { return _hasVisitedTownHall; }
    /// When it may come out, in whole seconds of engine::time::SinceStart.
    int _pLeaveTownHallTime() const { return _timeToLeaveTownHall; }

    void OnBehaviourStart(EBehaviour behaviour) override;
    void OnBehaviourFinish(EBehaviour behaviour) override;
    void TakeDamage(int damage, engine::Ref<CharacterBase> attacker) override;
    /// Only leaves the death effect where the helper stands.
    void Kill() override;

private:
    void OnCreate() override;
    void OnAttack() override;
    void AddBehaviours();

    engine::Ref<engine::SceneObject> _deathPfx;
    engine::Ref<engine::SceneObject> _bat;
    engine::Ref<engine::SceneObject> _axe;
    engine::Ref<engine::SceneObject> _hammer;
    engine::Ref<engine::SceneObject> _jacket;
    engine::Ref<engine::SceneObject> _help;
    engine::Ref<engine::SceneObject> _leavesDropPfx;

    bool _isAtTownhall = false;
    bool _hasVisitedTownHall = false;
    int _timeToLeaveTownHall = 0;
    float _baseMoveSpeed = 0;

    BOOST_DESCRIBE_CLASS(Helper, (CharacterBase), (), (),
                         (_deathPfx, _bat, _axe, _hammer, _jacket, _help, _leavesDropPfx))
};
