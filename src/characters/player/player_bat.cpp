// The player's bat, which swings by itself at the zombies in its range.
#include "audio/haptics/haptic_manager.h"
#include "characters/player/player.h"
#include "characters/zombie/zombie.h"
#include "engine/render/effects/particle_system.h"
#include "game/game_manager.h"
#include "game/save_data.h"
#include "game/voyage/raft.h"
#include "raft/tiles/tile.h"
#include "utilities/collection_extensions.h"

using namespace GlobalDefines;

namespace {

/// A zombie further below the player's feet than this is not yet on deck.
constexpr float MAX_REACH_DOWN = 0.5f;
// Shared by the tile shake and the camera shake of a swing, so both end together.
constexpr float HIT_SHAKE_SECONDS = 0.25f;
constexpr float HIT_TILE_SHAKE = 10;
constexpr float HIT_CAMERA_SHAKE = 3;
constexpr float HIT_SHAKE_FREQUENCY = 5;

// Counts from 0, and 0 is already a usable bat: EquipBat shows a model for it and OnAttack adds 1
// to get the damage.
int BatLevel() {
    return GameManager::_pSaveData()._data._armoryBatLevel;
}

// Works by exclusion: a zombie in any behaviour other than these four counts as aboard. A new
// behaviour for zombies that are still off the deck has to be listed here, or the bat will hit
// them.
bool IsAboard(const Zombie& zombie) {
    using enum BehaviourBase::EBehaviour;
    const BehaviourBase::EBehaviour behaviour = zombie.GetBehaviour();
    return behaviour != ZOMBIE_BOARD_RAFT && behaviour != ZOMBIE_MOVE_ON_GROUND && behaviour != ZOMBIE_SPAWN &&
           behaviour != ZOMBIE_OPENING_CUTSCENE;
}

}  // namespace

// Shows one model at most: level 0, level 1, or the wire bat for 2 and above. Passing false hides
// all three. The level is read on each call, so an upgrade shows only after the next call.
void Player::EquipBat(bool isEquppied) {
    const int level = BatLevel();
    _batInHand->SetActive(isEquppied && level == 0);
    _batInHandSpiked->SetActive(isEquppied && level == 1);
    _batInHandWire->SetActive(isEquppied && level >= 2);
}

engine::Ref<Zombie> Player::FindZombie(engine::SceneObject& object) {
    if (!object.HasTag(TAG_ZOMBIE)) return nullptr;
    // try_emplace adds an empty entry for an unknown id, and the component is looked up only then.
    // Whatever that first lookup gives, null included, is returned for the id from then on.
    const auto [entry, isNew] = _objToZombieLookUpDict.try_emplace(object.Id());
    if (isNew) entry->second = object.GetComponent<Zombie>();
    return entry->second;
}

// Sets zombie even when the answer is false, and to null unless the player is walking the raft.
// With the player at height 1, a zombie at 0.4 is refused and one at 0.6 goes on to the other
// checks.
bool Player::IsValidZombieAttack(engine::SceneObject& object, engine::Ref<Zombie>& zombie) {
    zombie = GetBehaviour() == EBehaviour::PLAYER_MOVE_ON_RAFT ? FindZombie(object) : nullptr;
    if (!zombie || zombie->_pPosition().y < _pPosition().y - MAX_REACH_DOWN) return false;
    return !zombie->_attractedToTrap && IsAboard(*zombie) && !zombie->_pIsDead();
}

void Player::OnZombieAttackRangeStay(engine::SceneObject& object) {
    engine::Ref<Zombie> zombie;
    if (!IsValidZombieAttack(object, zombie)) return;
    _animator->SetBool(ANIM_IS_ATTACKING_WITH_BAT_MOVE, true);
    // Repeated calls for the same zombie must not list it twice, or OnAttack would hit it twice in
    // one swing.
    if (!CollectionExtensions::Contains(_zombiesInAttackRange, zombie)) _zombiesInAttackRange.push_back(zombie);
}

void Player::OnZombieAttackRangeExit(engine::SceneObject& object) {
    // Skips IsValidZombieAttack on purpose of the list: a zombie that has died or a player who has
    // changed behaviour must not keep an entry from being removed.
    if (const auto zombie = FindZombie(object)) ForgetZombie(*zombie);
}

void Player::ForgetZombie(Zombie& zombie) {
    std::erase(_zombiesInAttackRange, &zombie);
}

void Player::OnFrame() {
    // The list can also shrink through ForgetZombie between swings, so the animation flag is
    // checked again here each frame.
    if (_zombiesInAttackRange.empty()) _animator->SetBool(ANIM_IS_ATTACKING_WITH_BAT_MOVE, false);
    ShowSilhouettesOfTheFight();
}

void Player::ShowSilhouettes(bool isShown) {
    _showsSilhouettes = isShown;
    ToggleSilhouette(isShown);
    ShowSilhouettesOfTheFight();
}

// Builds the wanted set afresh and compares it with _inTheFight from the last call. With
// silhouettes off or no raft the set stays empty, so everyone lit before is switched off.
void Player::ShowSilhouettesOfTheFight() {
    // The zombies in the bat's reach and those after the player, and the helpers who fight one of them.
    Raft::Characters fight;
    const auto join = [&fight](const engine::Ref<CharacterBase>& character) {
        if (!CollectionExtensions::Contains(fight, character)) fight.push_back(character);
    };
    const auto raft = GameManager::_pRaft();
    if (_showsSilhouettes && raft) {
        for (const auto& zombie : _zombiesInAttackRange) {
            if (zombie && !zombie->_pIsDead()) join(zombie);
        }
        for (const auto& zombie : raft->_pZombiesOnRaft()) {
            if (zombie && !zombie->_pIsDead() && zombie->_pEnemy() == this) join(zombie);
        }
        // A helper's enemy is a zombie, so the helpers joined meanwhile never match.
        for (const auto& helper : GameManager::_pHelpersOnRaft()) {
            if (helper && helper->_pEnemy() && CollectionExtensions::Contains(fight, helper->_pEnemy())) join(helper);
        }
    }
    // Must run before _inTheFight is overwritten, since that list is the only record here of who
    // was lit.
    for (const auto& character : _inTheFight) {
        if (character && !CollectionExtensions::Contains(fight, character)) character->ToggleSilhouette(false);
    }
    for (const auto& character : fight) character->ToggleSilhouette(true);
    _inTheFight = std::move(fight);
}

void Player::OnAttack() {
    if (_zombiesInAttackRange.empty()) return;

    // A copy, because each kill takes its zombie off the list.
    const std::vector targets(_zombiesInAttackRange.rbegin(), _zombiesInAttackRange.rend());
    for (const auto& zombie : targets) {
        // A zombie still reacting to an earlier hit is skipped. Damage is the level plus one, so
        // level 0 deals 1 and level 2 deals 3.
        if (zombie && zombie->GetBehaviour() != EBehaviour::TAKE_DAMAGE) zombie->TakeDamage(BatLevel() + 1, this);
    }

    if (_swingPfx) _swingPfx->Play();
    if (_tileUnderFoot) _tileUnderFoot->Shake(HIT_SHAKE_SECONDS, HIT_TILE_SHAKE);
    // The hits above may have emptied the list, which ends the swinging at once instead of on the
    // next OnFrame.
    if (_zombiesInAttackRange.empty()) _animator->SetBool(ANIM_IS_ATTACKING_WITH_BAT_MOVE, false);
    GameManager::ShakeCamera(HIT_CAMERA_SHAKE, HIT_SHAKE_SECONDS, HIT_SHAKE_FREQUENCY);
    HapticManager::DoHaptic(eHapticType::LIGHT_IMPACT);
}
