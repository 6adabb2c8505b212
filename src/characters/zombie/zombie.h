#pragma once

#include <vector>

#include "audio/visuals/culling_group_manager.h"
#include "characters/character_base.h"
#include "framework/pools/prefab_pool.h"
#include "game/world/world_reset_member.h"

/// The enemy. Every zombie is pooled: a life begins when it is taken from the pool, and whoever took it starts its
/// first behaviour.
class Zombie : public CharacterBase,
               public PrefabPool::IPoolCallbacks,
               public IWorldResetMember,
               public CullingGroupManager::IDynamicMember {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Zombie] ";

    /// A life has ended. The same object may come back as another zombie, so let go of it.
    static inline engine::Event<Zombie&> _OnAnyReturnedToPool;
    /// The death and hit effects now running, which are capped so that a crowd does not go off all at once.
    static inline int _currentZombieDeathFXCount = 0;

    float _pMoveSpeedOnRaft() const { return _moveSpeedOnRaft; }

    void TakeDamage(int damage, engine::Ref<CharacterBase> attacker) override;
    /// Ends this life without dropping coins. Does nothing to a zombie that is in the pool.
    void Kill() override;
    void ReturnToPool();
    /// It gives up its chase and walks to `trapPos`.
    void SetAttractedToTrap(engine::Vec3 trapPos);
    void ToggleFtueArrow(bool isActive);

    /// Counts one more effect as running, unless `limit` already are.
    bool TryTakeEffectSlot(int limit);
    void ReleaseEffectSlot();

    void OnBehaviourFinish(EBehaviour behaviour) override;
    void OnAbortBehaviour(EBehaviour behaviour) override;

    void OnInstantiated(PrefabPool& pool) override;
    void OnAllocatedFromPool() override;
    void OnReturnToPool() override;

    void ResetWorldPosition(float offsetPosition) override;

    engine::Bounds _pBounds() const override { return {_pPosition(), engine::Vec3(1)}; }
    bool _pIsVisible() const override { return _isVisible; }
    void _pIsVisible(bool isVisible) override { _isVisible = isVisible; }
    bool _pWasVisible() const override { return _wasVisible; }
    void _pWasVisible(bool wasVisible) override { _wasVisible = wasVisible; }
    void RegisterCullingMember() override { CullingGroupManager::RegisterDynamicCullingMember(*this); }
    void UnRegisterCullingMember() override { CullingGroupManager::UnRegisterDynamicCullingMember(*this); }
    void OnVisible() override { _visual->Owner().SetActive(true); }
    void OnInvisible() override { _visual->Owner().SetActive(false); }

    /// Set by the raft from when it starts to board.
    bool _IsOnRaft = false;
    bool _attractedToTrap = false;

private:
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnAttack() override;

    void OnTileUnlocked(Tile& tile);
    engine::Routine Groan();
    void ShowLimbs();
    void LeaveRaft();
    void CountSpikeKill();
    void PlayDeathEffects(engine::Ref<engine::Transform> bloodParent);
    void ZombieDeathFXFinished();

    static inline int _spikeKillCount = 0;

    float _moveSpeedOnRaft = 2;
    int _maxHealth = 3;
    engine::Ref<engine::SceneObject> _ftueArrow;
    /// Element i shows when it has lost i health.
    std::vector<engine::Ref<engine::SceneObject>> _limbs;

    engine::Ref<engine::Transform> _originalParent;
    bool _isInPool = true;
    int _heldEffectSlots = 0;
    bool _isVisible = false;
    bool _wasVisible = false;

    BOOST_DESCRIBE_CLASS(Zombie, (CharacterBase), (), (), (_moveSpeedOnRaft, _maxHealth, _ftueArrow, _limbs))
};
