#pragma once

#include <unordered_map>
#include <vector>

#include "characters/character_base.h"
#include "engine/math/color.h"

namespace engine {
class Material;
class RopeRenderer;
}  // namespace engine

class Zombie;

/// The character that the stick moves. It buys the locked tiles that it walks into, notices havens and the raft ahead,
/// and swings its bat at any zombie in range.
class Player : public CharacterBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Player] ";

    /// The player has stepped onto another tile, from any but the beacon's.
    static inline engine::Event<> _OnTileChanged;

    bool _pIsInitialised() const { return _isInitialised; }
    engine::Ref<Tile> _pTile() const { return _tileUnderFoot; }

    /// Shows or hides the bat of the saved armory level.
    void EquipBat(bool isEquppied);
    void ToggleOpeningCutSceneTextActive(bool isActive);

    void OnBehaviourStart(EBehaviour behaviour) override;
    void OnBehaviourFinish(EBehaviour behaviour) override;
    void OnAbortBehaviour(EBehaviour behaviour) override;
    void TakeDamage(int damage, engine::Ref<CharacterBase> attacker) override;

    void UpdateLocomotion(float deltaTime) override;
    bool UpdateCheckForSafeHaven() override;
    void UpdateCheckForRaft() override;
    void UpdateTileUnderFoot() override;
    void UpdateTilePurchasing() override;

    // Bound to the contacts of the bat's trigger.
    void OnZombieAttackRangeStay(engine::SceneObject& object);
    void OnZombieAttackRangeExit(engine::SceneObject& object);

    // The hook rig, which the hook behaviour drives.
    engine::Ref<engine::SceneObject> _AimObj;
    engine::Ref<engine::SceneObject> _LineObj;
    engine::Ref<engine::SceneObject> _castingArcStart;
    engine::Ref<engine::SceneObject> _castingArcEnd;
    engine::Ref<engine::SceneObject> _hookLineStart;
    /// The hook itself. What it catches becomes its child.
    engine::Ref<engine::SceneObject> _hookLineEnd;
    engine::Ref<engine::SceneObject> _resourceCollector;
    engine::Ref<engine::SceneObject> _handHoldingHook;
    engine::Ref<engine::RopeRenderer> _ropeLine;
    engine::Ref<engine::Material> castingArcMaterialInstance;
    engine::Color _scrapOutlineColor;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnAttack() override;

    void AddBehaviours();
    void PrepareCastingArc();
    void OnDocked();

    void OnTileChanged(Tile& from, Tile& to);
    bool CanReach(Tile& tile) const;
    void StopPurchasing();
    void OfferSafeHaven();

    engine::Ref<Zombie> FindZombie(engine::SceneObject& object);
    bool IsValidZombieAttack(engine::SceneObject& object, engine::Ref<Zombie>& zombie);
    void ForgetZombie(Zombie& zombie);
    /// The player's own silhouette, and those of the fight.
    void ShowSilhouettes(bool isShown);
    /// Lets what the player fights, and who fights beside it, show through whatever hides them.
    void ShowSilhouettesOfTheFight();

    engine::Ref<engine::SceneObject> _runText;
    engine::Ref<engine::SceneObject> _ahhText;
    engine::Ref<engine::SceneObject> _batInHand;
    engine::Ref<engine::SceneObject> _batInHandSpiked;
    engine::Ref<engine::SceneObject> _batInHandWire;
    /// Shows how far a blow reaches.
    engine::Ref<engine::ParticleSystem> _swingPfx;

    bool _isInitialised = false;
    engine::Ref<Tile> _purchasingTile;
    /// A locked tile has been faced for a frame; paying begins with the next.
    bool _hasStartedPurchasing = false;
    std::vector<engine::Ref<Zombie>> _zombiesInAttackRange;
    std::unordered_map<std::int32_t, engine::Ref<Zombie>> _objToZombieLookUpDict;
    bool _showsSilhouettes = false;
    /// Those whose silhouettes show.
    std::vector<engine::Ref<CharacterBase>> _inTheFight;

    BOOST_DESCRIBE_CLASS(Player, (CharacterBase),
                         (OnZombieAttackRangeStay, OnZombieAttackRangeExit, _AimObj, _LineObj, _castingArcStart,
                          _castingArcEnd, _hookLineStart, _hookLineEnd, _resourceCollector, _handHoldingHook, _ropeLine,
                          _scrapOutlineColor),
                         (), (_runText, _ahhText, _batInHand, _batInHandSpiked, _batInHandWire, _swingPfx))
};
