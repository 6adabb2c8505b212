/*
 * Plays a voyage: havens, fights, helpers, the beacon, the hook and the wheel. Chores walk or lean
 * with _walker and then lift the finger or tap a popup, and give false when there is nothing for
 * them to do. Hook and wheel are stints: StartHooking and EnterWheel set _stintEnd, and ThrowHook
 * and RunInWheel compare it with the clock before giving way to IsWantedOnDeck. A boarder ends
 * either stint early. FindCast decides whether hooking is worthwhile and also supplies the throw
 * itself, while shunning _place closes the hook for a while.
 */
#include "autoplay/pilot.h"

#include <algorithm>

#include "characters/helper/helper_assigner.h"
#include "characters/zombie/zombie.h"
#include "engine/reflection/enum_text.h"
#include "engine/scene/scene.h"
#include "game/hud_cues.h"
#include "game/voyage/raft.h"
#include "game/voyage/raft_wheel.h"
#include "game/world/safe_haven.h"
#include "raft/economy/resource_manager.h"
#include "raft/stations/sos_beacon.h"
#include "raft/tiles/tile.h"
#include "raft/tiles/tile_spawner.h"
#include "ui/popups/voyage/screen_overlay_assign_helper.h"
#include "ui/popups/voyage/screen_overlay_return_to_home_safe_area.h"
#include "ui/popups/voyage/screen_overlay_safe_haven_choice.h"
#include "ui/popups/voyage/screen_overlay_start_hooking.h"
#include "ui/popups/voyage/screen_overlay_stop_hooking.h"
#include "ui/popups/voyage/screen_overlay_tile_spawner.h"
#include "ui/tutorial/ftue_controller.h"

using namespace GlobalDefines;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using hud_cues::IsShowing;

namespace autoplay {
namespace {

const Vec2 AHEAD{0, 1};
// In the raft's own coordinates; OnRaft turns it into a place in the world.
const Vec3 BOW{0, 0, 2.6f};
/// The least time in a wheel or at the hook, so that the player does not dither between chores.
constexpr double STINT_SECONDS = 8;
// How far from a piece of scrap the hook may land and still count as a hit in FindCast.
constexpr float HOOK_TOLERANCE = 2.8f;
constexpr const char* CLAW_TILE = "1_CLAW";
/// The first tutorial's step that buys the beacon tile.
constexpr int BEACON_TILE_STAGE = 7;

bool IsDocked() {
    return GameManager::_pGameState() == EGameState::SAFE_HAVEN;
}

/// The first tutorial's hints ask for the hook only while the wheel's wood is being gathered. The beacon tile's wood
/// comes in the claw, but when a lost record has locked the claw again, the hook must bring the wood to buy it.
bool MayHook() {
    const int stage = FtueController::GetFtueStage();
    if (stage == 1 || stage == FtueController::LAST_STAGE) return true;
    const Ref<Tile> claw = GameManager::GetTileById(CLAW_TILE);
    return stage == BEACON_TILE_STAGE && claw && !claw->_pIsUnlocked();
}

// The result holds for the raft's present position, so it has to be worked out again once the raft
// has moved.
Vec3 OnRaft(Vec3 local) {
    return GameManager::_pRaft()->GetTransform().TransformPoint(local);
}

// Counts only zombies that move on the raft or attack, and leaves out those drawn to a trap. Null
// when there are none, which callers use as the sign that the deck is quiet.
Ref<CharacterBase> NearestBoarder() {
    Ref<CharacterBase> nearest;
    for (const Ref<Zombie>& zombie : engine::FindAllInScene<Zombie>()) {
        const EBehaviour behaviour = zombie->GetBehaviour();
        if (behaviour != EBehaviour::ZOMBIE_MOVE_ON_RAFT && behaviour != EBehaviour::ZOMBIE_ATTACK) continue;
        if (zombie->_attractedToTrap) continue;
        if (!nearest || FlatDistance(zombie->_pPosition(), PlayerPosition()) <
                            FlatDistance(nearest->_pPosition(), PlayerPosition())) {
            nearest = zombie;
        }
    }
    return nearest;
}

/// Where the hook lands, from the thrower, with the stick held so.
Vec3 CastOffset(Vec2 stick) {
    // The stick's height is clamped, so 0.85 and 1 throw equally far: 2 * 0.618 + 1 squared is
    // about 5, which puts a straight throw some 27.6 ahead. With the stick at (0.3, 0.85) the hook
    // lands about 5.7 to the side and 24.9 ahead.
    const float factor = std::pow(2 * std::clamp((stick.y + 1) / 2, 0.125f, 0.618f) + 1, 2.0f);
    // A centred stick has no direction to normalise, so it counts as facing ahead.
    const Vec2 facing = stick == Vec2(0) ? AHEAD : engine::Normalized(stick);
    return {4 * factor * facing.y * stick.x, GROUND_LEVEL, 4 * 1.382f * factor * (1 - facing.x * stick.x)};
}

/// A hold of the stick that would land the hook on scrap, the scarcest kind first.
std::optional<Vec2> FindCast(Vec3 thrower) {
    std::vector<EResourceType> types(std::begin(RESOURCE_TYPES), std::end(RESOURCE_TYPES));
    // Sorted by how much the player holds, least first. Types with equal counts keep their order
    // from RESOURCE_TYPES.
    std::ranges::stable_sort(types, {}, ResourceManager::Count);
    for (const EResourceType type : types) {
        // One search around the straight throw serves all the casts below: the widest lands about
        // 9.9 from that point, and with the tolerance of 2.8 that stays within 14.
        const auto scrap = GameManager::FindResourcesOnBiomeFloor(type, thrower + CastOffset(AHEAD), 14);
        // Straight ahead first, then wider by turns to each side. The first hit wins, even if
        // another cast would land closer.
        for (const float sideways : {0.0f, 0.15f, -0.15f, 0.3f, -0.3f, 0.45f, -0.45f}) {
            const Vec2 stick(sideways, 0.85f);
            const auto isHit = [&](const auto& piece) {
                return FlatDistance(piece->GetTransform().Position(), thrower + CastOffset(stick)) < HOOK_TOLERANCE;
            };
            if (std::ranges::any_of(scrap, isHit)) return stick;
        }
    }
    return std::nullopt;
}

// A wheel is free when its tile is unlocked and no helper works there. Null when there is none.
Ref<RaftWheel> FindFreeWheel() {
    for (const Ref<RaftWheel>& wheel : engine::FindAllInScene<RaftWheel>()) {
        const Ref<Tile> tile = wheel->GetComponentInParents<Tile>();
        if (tile->_pIsUnlocked() && !GameManager::IsHelperWorkingTile(tile)) return wheel;
    }
    return nullptr;
}

/// Could the player pay anything toward the beacon?
bool HasSomethingFor(const SosBeacon& beacon) {
    return std::ranges::any_of(beacon._pRepairRequirements(),
                               [](const auto& each) { return each._currentValue > 0 && each.Source() > 0; });
}

}  // namespace

bool Pilot::ChooseAtHaven() {
    const auto popup = ScreenOverlaySafeHavenChoice::_pInstance();
    // The haven is looked at only once the popup shows. Without a helper there, this chore leaves
    // the popup alone.
    if (!IsShowing(popup) || !GameManager::_pCurrentSafeHaven()->_pHasHelper()) return false;
    // With a crew aboard the player can afford to be heartless now and then.
    const bool isHeartless = GameManager::_pHelpersOnRaft().size() >= 2 && _session.Roll() < 0.3f;
    // A button that cannot be tapped passes the turn to the next, so a heartless player with
    // neither button at hand still falls through to the kind choices.
    if (isHeartless && (TapIn(popup, "OnBtnNo") || TapIn(popup, "OnBtnRob"))) return true;
    return (_session.Roll() < 0.7f && TapIn(popup, "OnBtnAd")) || TapIn(popup, "OnBtnSave");
}

bool Pilot::ChooseBlueprint() {
    const auto popup = ScreenOverlayTileSpawner::_pInstance();
    if (!IsShowing(popup)) return false;
    _finger.Release();
    _session.Wait(0.6f);
    // The popup may have closed during the wait. The turn has been spent all the same.
    if (!IsShowing(popup)) return true;

    // The options stand in this order. Take one that has not been tried yet.
    const TileSpawner& slot = *popup->_pTileSpawner();
    std::vector<TileType> types{slot._movementTileType, slot._defenceTileType, slot._collectionTileType};
    // A blank type has no button. With movement, blank and collection, two types remain and must
    // match two buttons, so that index 1 means collection in both lists. If the counts differ,
    // nothing is tapped.
    std::erase(types, TileType::Blank);
    const auto buttons = popup->_pScreenSafeRect()->GetComponentsInChildren<engine::Button>();
    if (types.empty() || buttons.size() != types.size()) return false;
    const auto untried = std::ranges::find_if(types, [this](TileType type) { return !_builtTypes.contains(type); });
    // Once all the types on offer have been tried, chance decides: a roll of 0.7 among three gives
    // 2.1, cut to index 2.
    const auto choice = untried != types.end()
                            ? static_cast<std::size_t>(untried - types.begin())
                            : static_cast<std::size_t>(_session.Roll() * static_cast<float>(types.size()));
    _session.Say("choose " + engine::ToText(types[choice]));
    _builtTypes.insert(types[choice]);
    return _finger.Tap(buttons[choice]);
}

bool Pilot::Fight() {
    const Ref<CharacterBase> zombie = NearestBoarder();
    if (!zombie) return false;
    // The chase is kept to half a second, so that the next call can pick whichever boarder is
    // nearest by then. Nothing is pressed to strike; the chore just brings the player within 2.
    const double end = _session.Now() + 0.5;
    _walker.WalkTo(zombie->_pPosition(),
                   [&] { return _session.Now() > end || FlatDistance(zombie->_pPosition(), PlayerPosition()) < 2; });
    _finger.Release();
    return true;
}

bool Pilot::WalkToBow() {
    return _walker.WalkTo(OnRaft(BOW));
}

bool Pilot::VisitHaven() {
    const Ref<SafeHaven> haven = GameManager::_pCurrentSafeHaven();
    if (!IsDocked() || !haven || IsShunned(haven)) return false;
    const bool isOpen = haven->_pState() == SafeHaven::EState::ROB || haven->_pState() == SafeHaven::EState::BOTH;
    // Worth a visit for a helper, or for resources that are still uncollected while the haven
    // stands open to robbing.
    if (!haven->_pHasHelper() && !(isOpen && !haven->_pIsAllResourcesCollected())) return false;

    _session.Say("face the haven");
    const auto isMet = [] { return IsShowing(ScreenOverlaySafeHavenChoice::_pInstance()) || !IsPlayerWalking(); };
    // Shunned only if the player reached the bow and leaning brought no meeting. A walk that was
    // cut short is simply tried again.
    if (WalkToBow() && !_walker.Lean(AHEAD, isMet, 2)) Shun(haven, 3);
    _finger.Release();
    _session.Wait(0.3f);
    return true;
}

bool Pilot::LeaveHaven() {
    _session.Say("jump back");
    // Leans away from the haven until the player is no longer walking, for a second at most.
    if (_walker.WalkTo(OnRaft(BOW))) _walker.Lean(-AHEAD, std::not_fn(IsPlayerWalking), 1);
    return true;
}

Ref<HelperAssigner> Pilot::NextPost() const {
    // Without a free helper no post is worth visiting, so the search is skipped.
    if (Ref<Helper> free; !GameManager::TryGetFreeHelper(free)) return nullptr;
    std::vector<Ref<HelperAssigner>> posts = engine::FindAllInScene<HelperAssigner>();
    // A post whose saved helper was not found at a restart offers nothing until the level ends.
    std::erase_if(posts, [this](const Ref<HelperAssigner>& post) {
        return IsShunned(post) || post->_pHasHelperAssigned() ||
               GameManager::IsHelperWorkingTile(post->GetComponentInParents<Tile>());
    });
    // A wheel comes first while nothing drives the raft, and last after that.
    const bool isDriven = GameManager::IsAnyJetEnginePoweringRaft() ||
                          std::ranges::any_of(GameManager::_pHelpersOnRaft(), &CharacterBase::IsInWheel);
    // Posts for which the test is true move to the front. With an undriven raft that is the wheels
    // (true != false); with a driven one it is all the others. Within each group the order found
    // is kept.
    std::stable_partition(posts.begin(), posts.end(), [isDriven](const Ref<HelperAssigner>& post) {
        return (post->_pHelperBehaviour() == EBehaviour::HELPER_WORK_WHEEL) != isDriven;
    });
    return posts.empty() ? nullptr : posts.front();
}

bool Pilot::AssignHelper() {
    const Ref<HelperAssigner> post = NextPost();
    if (!post) return false;
    const auto isAsked = [] { return IsShowing(ScreenOverlayAssignHelper::_pInstance()); };
    _session.Say("assign a helper to " + engine::ToText(post->_pHelperBehaviour()));
    // The walk stops as soon as the popup asks; answering it is not done here.
    _walker.WalkTo(post->GetTransform().Position(), isAsked);
    _finger.Release();
    _session.WaitUntil(isAsked, 1);
    _session.Wait(0.3f);
    // Shunned whatever came of it, so NextPost offers another post meanwhile, and IsWantedOnDeck
    // does not call the player back for this one.
    Shun(post, 8);
    return true;
}

bool Pilot::RepairBeacon() {
    const auto beacon = engine::FindInScene<SosBeacon>();
    // IsBeaconDue comes first because it also rules out a missing beacon.
    if (!IsBeaconDue() || IsShunned(beacon)) return false;
    _session.Say("go to the beacon");
    // Still walking but not there yet: the turn ends, and a later call carries on. Otherwise the
    // player has arrived or is no longer walking, and StandAtBeacon takes over.
    if (!_walker.WalkTo(beacon->_pActionCircle()->GetTransform().Position()) && IsPlayerWalking()) return true;
    return StandAtBeacon();
}

bool Pilot::IsBeaconDue() const {
    const auto beacon = engine::FindInScene<SosBeacon>();
    if (!beacon || !beacon->_pIsUnlocked()) return false;
    const bool isDoneBuilding = GameManager::GetStage() == 0 || IsImpatient() || TilesOnOffer().empty();
    // A fixed beacon is due at once. A broken one waits until building is done and the player
    // holds something that it still needs.
    return beacon->_pIsFixed() || (isDoneBuilding && HasSomethingFor(*beacon));
}

// The reasons to end a stint at the hook or in the wheel once its time is up. Boarders are not
// among them, since ThrowHook and RunInWheel check for those themselves and do not wait for the
// stint to end.
bool Pilot::IsWantedOnDeck() {
    return IsBeaconDue() || NextTile() || NextLoot() || NextPost();
}

bool Pilot::StartHooking() {
    if (GameManager::_pGameState() != EGameState::MOVE_RAFT || IsShunned(_place)) return false;
    if (!MayHook()) return false;
    // A raft lying still needs scrap within reach now; a moving one may yet come upon some.
    if (!GameManager::IsRaftMoving() && !FindCast(OnRaft(BOW))) return false;

    const auto offer = ScreenOverlayStartHooking::_pInstance();
    _session.Say("go and hook");
    if (!WalkToBow()) return true;
    _walker.Lean(
        AHEAD, [&] { return IsShowing(offer); }, 1.5f);
    _finger.Release();
    _session.Wait(0.3f);
    // If the offer did not come up or could not be tapped, hooking rests for three seconds instead
    // of being retried at once.
    if (!TapIn(offer, "OnBtnHook")) Shun(_place, 3);
    _stintEnd = _session.Now() + STINT_SECONDS;
    return true;
}

bool Pilot::ThrowHook() {
    const std::optional<Vec2> cast = FindCast(PlayerPosition());
    const bool isStintOver = _session.Now() > _stintEnd;
    // Three reasons to stop: a boarder, a still raft with nothing in reach, or a finished stint
    // with work waiting on deck. A stint begun at 100 seconds thus holds off the deck's chores
    // until 108.
    if (NearestBoarder() || (!cast && !GameManager::IsRaftMoving()) || (isStintOver && IsWantedOnDeck())) {
        // On a moving raft new scrap keeps coming, so the hook is open again at once. On a still
        // one the same floor would be found again, hence the pause.
        Shun(_place, GameManager::IsRaftMoving() ? 0 : 4);
        return TapIn(ScreenOverlayStopHooking::_pInstance(), "OnBtnStopHook");
    }
    // The raft is moving but nothing is in reach yet, so the player stays at the hook and the turn
    // passes on.
    if (!cast) return false;

    // Filled by position in RESOURCE_TYPES but read back by the enum's value, so the two orders
    // have to agree, with values counting up from 0.
    std::array<int, std::size(RESOURCE_TYPES)> before{};
    std::ranges::transform(RESOURCE_TYPES, before.begin(), ResourceManager::Count);
    // The stick is held for a single step, and letting go throws. The counts are compared after
    // the wait, when the catch should be in.
    _finger.Push(*cast);
    _session.Step();
    _finger.Release();
    _session.Wait(1.6f);
    bool hasCaught = false;
    for (const EResourceType type : RESOURCE_TYPES) {
        if (ResourceManager::Count(type) <= before[static_cast<int>(type)]) continue;
        _session.observer.Saw("hooked " + engine::ToText(type));
        hasCaught = true;
    }
    if (hasCaught || GameManager::IsRaftMoving()) return true;
    // A miss on a still raft would most likely be repeated with the same cast, so the player stops
    // hooking for now.
    Shun(_place, 4);
    return TapIn(ScreenOverlayStopHooking::_pInstance(), "OnBtnStopHook");
}

bool Pilot::EnterWheel() {
    const Ref<RaftWheel> wheel = FindFreeWheel();
    // A raft that already moves needs nobody at the wheel.
    if (!wheel || GameManager::IsRaftMoving() || Raft::_pIsMovementBlocked()) return false;
    _session.Say("take the wheel");
    _walker.WalkTo(wheel->GetTransform().Position());
    _finger.Release();
    _session.WaitUntil(std::not_fn(IsPlayerWalking), 1);
    _stintEnd = _session.Now() + STINT_SECONDS;
    return true;
}

bool Pilot::RunInWheel() {
    const bool isStintOver = _session.Now() > _stintEnd;
    const bool mayHook = MayHook() && FindCast(OnRaft(BOW));
    // False means staying in the wheel. Before the stint is over only a boarder brings the player
    // out; after it, scrap within the hook's reach or work on deck does as well.
    if (!NearestBoarder() && !(isStintOver && (mayHook || IsWantedOnDeck()))) return false;
    // Out on the side where the deck is.
    const Vec2 outward(engine::Sign(OnRaft(Vec3(0)).x - PlayerPosition().x), 0);
    // The first lean lasts until the player walks again, for a second at most. The second has a
    // condition that is never met, so it runs its full quarter of a second and carries the player
    // clear of the wheel.
    _walker.Lean(outward, IsPlayerWalking, 1);
    _walker.Lean(
        outward, [] { return false; }, 0.25f);
    return true;
}

}  // namespace autoplay
