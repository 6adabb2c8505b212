#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "characters/behaviour_base.h"
#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Image;
class ParticleSystem;
class Renderer;
}  // namespace engine

class Claw;
class RaftWheel;
class SafeHaven;
class Tile;

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual int _pHealth() const = 0;
    virtual void TakeDamage(int damage, engine::Ref<CharacterBase> attacker) = 0;
};

/// Base of the player, helpers and zombies. A character has a fixed list of behaviours and runs at most one; the rest
/// of the game steers it only by starting and ending those. When one ends, the character's hooks pick the next.
class CharacterBase : public engine::Component, public IDamageable {
public:
    using EBehaviour = BehaviourBase::EBehaviour;

    CharacterBase();
    ~CharacterBase() override;

    engine::Event<> _OnTakeDamage;

    engine::Ref<engine::Renderer> _pRender() const { return _render; }
    engine::Ref<engine::NavAgent> _pNavMeshAgent() const { return _navMeshAgent; }
    engine::Ref<engine::Animator> _pAnimator() const { return _animator; }
    engine::Ref<engine::Transform> _pTransform() const { return GetTransform(); }
    engine::Ref<engine::Transform> _pVisualTransform() const { return _visual; }
    float _pMoveSpeed() const { return _moveSpeed; }
    engine::Vec3 _pPosition() const { return GetTransform().Position(); }
    engine::Vec3 _pLocalPosition() const { return GetTransform().LocalPosition(); }
    engine::Ref<SafeHaven> _pSafeHaven() const { return _safeHaven; }
    engine::Ref<CharacterBase> _pEnemy() const { return _enemy; }
    engine::Ref<Tile> _pWorkTile() const { return _workTile; }
    /// The wheel it is in or, for a helper, the wheel of its work tile.
    engine::Ref<RaftWheel> _pRaftWheel() const { return _raftWheel; }
    engine::Ref<Claw> _pClaw() const { return _claw; }
    engine::Ref<Tile> _pTileUnderFoot() const { return _tileUnderFoot; }
    /// Only zombies have health; these two mean nothing for anyone else.
    int _pHealth() const override { return _currentHealth; }
    bool _pIsDead() const { return _currentHealth <= 0; }

    /// NONE when no behaviour is current.
    EBehaviour GetBehaviour() const;
    /// Finishes the current behaviour, and whatever that chains into, then starts the one asked for. For one that the
    /// character does not have it finishes the current behaviour once and returns false.
    bool TryStartBehaviour(EBehaviour behaviour, const BehaviourBase::Parameters& parameters = {});
    void FinishCurrentBehaviour();
    void AbortCurrentBehaviour();
    /// Ends the current behaviour with no behaviour after it.
    void DropCurrentBehaviour();

    // Called by behaviours. An override calls the base first.
    virtual void OnBehaviourStart(EBehaviour /*behaviour*/) {}
    virtual void OnBehaviourFinish(EBehaviour behaviour);
    virtual void OnAbortBehaviour(EBehaviour behaviour);

    void TakeDamage(int damage, engine::Ref<CharacterBase> attacker) override;
    virtual void Kill() {}
    void SetEnemy(engine::Ref<CharacterBase> enemy) { _enemy = enemy; }

    // Navigation. Each does nothing without an agent.
    void SetNavMeshAgentAreaMask(std::uint32_t mask);
    void SetNavAgentAreaMask(std::uint32_t mask) { SetNavMeshAgentAreaMask(mask); }
    void SetNavAgentSpeed(float speed);
    void ToggleNavAgent(bool isEnabled);
    void ToggleNavAgentUpdateRotation(bool isEnabled);
    /// Ignored while the agent is off. It heads for the nearest point that it can reach.
    void SetNavAgentDestination(engine::Vec3 destination);
    /// No more than `distance` of its path is left. True with no path.
    bool HasArrived(float distance = 0) const;
    /// The agent is off only because the world is being shifted, and will be back by the next frame.
    bool IsAgentPausedForReset() const { return _wasAgentEnabledBeforeReset; }

    /// Starts the raft, if it stands, and spins the wheel.
    void OnEnterRaftWheel(RaftWheel& wheel);
    /// Lets the wheel go, and stops the raft unless something else drives it.
    void OnExitRaftWheel();
    bool IsInWheel() const { return static_cast<bool>(_raftWheel); }
    void OnAssignedWorkTile(Tile& tile);

    // Looks. Each does nothing without its piece.
    void ToggleFeetDust(bool isActive);
    void PlayLandingDustPfx();
    void ToggleProgressDial(bool isActive);
    void UpdateProgressDial(float amount);
    void ResetAnimatorLocalTransform();

    void ResetAnimatorLocalTransformOverTime();
    void ResetAnimatorParams();
    /// Shows its shape, in its silhouette colour, through whatever stands between it and the camera.
    void ToggleSilhouette(bool isShown);

    // What the walking behaviours do each frame. Only the player fills these in.
    virtual void UpdateLocomotion(float /*deltaTime*/) {}
    /// Whether a haven lies straight ahead.
    virtual bool UpdateCheckForSafeHaven() { return false; }
    virtual void UpdateCheckForRaft() {}
    virtual void UpdateTileUnderFoot() {}
    virtual void UpdateTilePurchasing() {}

protected:
    /// An override calls the base first.
    void OnCreate() override;
    /// The attack clip has reached the moment when the blow lands.
    virtual void OnAttack() = 0;

    template <class T>
    void InitialiseAndAddBehaviour(bool requiresUpdate) {
        _behaviours.push_back(std::make_unique<T>());
        _behaviours.back()->Initialise(*this, requiresUpdate);
    }

    /// Makes the agent sit out each shift of the world, or stops that.
    void ToggleWorldResetPause(bool isWanted);

    float _moveSpeed = 10;
    engine::Ref<engine::Transform> _visual;
    engine::Color _silhouetteColor = engine::colors::CLEAR;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::NavAgent> _navMeshAgent;
    engine::Ref<SafeHaven> _safeHaven;
    engine::Ref<CharacterBase> _enemy;
    engine::Ref<Tile> _tileUnderFoot;
    int _currentHealth = 0;

private:
    BehaviourBase* FindBehaviour(EBehaviour behaviour) const;
    void OnWorldResetBegin();
    void OnWorldResetEnd();

    engine::Ref<engine::ParticleSystem> _feetDustPfx;
    engine::Ref<engine::ParticleSystem> _takeDamagePfx;
    engine::Ref<engine::ParticleSystem> _landingDustPfx;
    engine::Ref<engine::SceneObject> _progressDial;
    engine::Ref<engine::Image> _progressDialFill;

    engine::Ref<engine::Renderer> _render;
    std::vector<std::unique_ptr<BehaviourBase>> _behaviours;
    BehaviourBase* _currentBehaviour = nullptr;
    engine::Ref<RaftWheel> _raftWheel;
    engine::Ref<Tile> _workTile;
    engine::Ref<Claw> _claw;
    bool _wasAgentEnabledBeforeReset = false;

    BOOST_DESCRIBE_CLASS(CharacterBase, (engine::Component), (), (_moveSpeed, _visual, _silhouetteColor),
                         (_feetDustPfx, _takeDamagePfx, _landingDustPfx, _progressDial, _progressDialFill))
};
