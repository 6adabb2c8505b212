/*
 * Plays the game like a person with one finger, by trying chores in order of priority until one
 * takes the turn. Each round steps a frame, answers an open popup or takes an offer, and otherwise
 * picks a chore to suit what the player character is doing. A chore walks, taps and waits by
 * itself, so game time passes inside it, and things it held may be gone when it goes on. Whatever
 * was just tried is shunned for a while, which keeps the pilot from repeating one chore for ever.
 * The loop has no exit of its own: an exception from the session ends it.
 */
#include "autoplay/pilot.h"

#include "characters/helper/helper_assigner.h"
#include "engine/scene/scene.h"
#include "game/hud_cues.h"
#include "game/voyage/raft.h"
#include "game/world/safe_haven.h"
#include "raft/economy/chest.h"
#include "raft/economy/coin.h"
#include "raft/economy/resource_manager.h"
#include "raft/economy/resource_pickup.h"
#include "raft/stations/sos_beacon.h"
#include "raft/tiles/tile.h"
#include "raft/tiles/tile_spawner.h"
#include "ui/popups/home/screen_overlay_blueprint_purchased.h"
#include "ui/popups/offers/screen_overlay_chest.h"
#include "ui/popups/offers/screen_overlay_extra_helpers_rv.h"
#include "ui/popups/offers/screen_overlay_tile_ad.h"
#include "ui/popups/offers/screen_overlay_zombie_hoarde_rv.h"
#include "ui/popups/voyage/screen_overlay_assign_helper.h"
#include "ui/popups/voyage/screen_overlay_return_to_home_safe_area.h"
#include "ui/popups/voyage/screen_overlay_tile_spawner.h"
#include "ui/tutorial/ftue_controller.h"

using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using GlobalDefines::TILE_SIZE;
using hud_cues::IsShowing;

namespace autoplay {
namespace {

/// A player takes a moment to read a popup.
constexpr float READING_SECONDS = 0.6f;
constexpr float THINKING_SECONDS = 0.25f;
constexpr double PATIENCE_SECONDS = 420;
constexpr double HOME_LOOTING_SECONDS = 40;
constexpr float PICKUP_REACH = 1.2f;
constexpr float COIN_REACH = 2.5f;
constexpr float DECK_HEIGHT_TOLERANCE = 2;

Vec3 PositionOf(const engine::SceneMember& thing) {
    return thing.GetTransform().Position();
}

/// Where to stand, on a built neighbour, to walk into a tile.
std::optional<Vec3> FindDoorstep(Tile& tile) {
    // Tries the spot straight across from each neighbour first, and only then those shifted to
    // either side, in case something blocks the middle.
    for (const float aside : {0.0f, 2.2f, -2.2f}) {
        for (const Ref<Tile>& neighbour : GameManager::GetTileNeighbours(tile)) {
            if (!neighbour || !neighbour->_pIsUnlocked()) continue;
            const Vec3 outward = (PositionOf(*neighbour) - PositionOf(tile)) / float{TILE_SIZE};
            // Half a tile from the centre is the shared edge, and 0.9 more is on the neighbour's
            // side. With a TILE_SIZE of 4 that makes 2.9 from the centre of the tile.
            const Vec3 step =
                PositionOf(tile) + outward * (0.5f * TILE_SIZE + 0.9f) + glm::cross(outward, engine::UP) * aside;
            if (Walker::CanReach(step, 0.2f)) return step;
        }
    }
    return std::nullopt;
}

// Returns the nearest tile however far away it is, so the result does not prove that the position
// lies on it. Needs at least one tile in the list.
Ref<Tile> TileAt(Vec3 position) {
    return std::ranges::min(GameManager::_pTiles(), {},
                            [&](const Ref<Tile>& tile) { return FlatDistance(PositionOf(*tile), position); });
}

bool IsOnOffer(const Tile& tile) {
    return !tile._pIsUnlocked() && !tile._pIsPurchasingDisabled() && tile.GetLockedVisible();
}

bool CanAfford(const Tile& tile) {
    // These are not paid for by walking in with resources, so no stock can be too small.
    if (tile._pIsAd() || tile._pTileSpawner()) return true;
    return std::ranges::all_of(*tile._pRuntimeResourceRequirements(), [](const ResourceRequirement& owed) {
        return ResourceManager::Count(owed._resourceType) >= owed._amount;
    });
}

}  // namespace

void Pilot::Play() {
    while (true) {
        _session.Step();
        if (!GameManager::_pIsInitialised()) continue;
        NoticeNewPlace();
        const EGameState state = GameManager::_pGameState();
        const bool isInPlay = state == EGameState::MOVE_RAFT || state == EGameState::SAFE_HAVEN ||
                              (state == EGameState::RESUME_SAFE_AREA && !FtueController::_movementBlocked);
        // A popup comes before any chore. After an answer the loop goes straight on without the
        // thinking pause, as TapIn has already waited for the popup to be read.
        if (isInPlay && DoFirstOf({&Pilot::AnswerPopups, &Pilot::TakeOffers})) continue;

        if (isInPlay) DoSomething();
        // Lets go before the pause, or the player would keep walking in the last direction while
        // the pilot thinks.
        _finger.Release();
        _session.Wait(THINKING_SECONDS);
    }
}

bool Pilot::DoSomething() {
    // The order within each list is the priority. At sea, fighting comes first and the wheel last,
    // so the raft is driven when nothing else wants doing.
    switch (PlayerBehaviour()) {
        case EBehaviour::PLAYER_MOVE_ON_RAFT:
            if (GameManager::IsAtHomeSafeArea()) {
                return DoFirstOf({&Pilot::TakeFirstSteps, &Pilot::BuyBlueprint, &Pilot::FollowHint, &Pilot::CollectLoot,
                                  &Pilot::OpenChest, &Pilot::BuildSomething, &Pilot::VisitShop, &Pilot::VisitArmory,
                                  &Pilot::UseWorkbench, &Pilot::LeaveHome});
            }
            return DoFirstOf({&Pilot::Fight, &Pilot::VisitHaven, &Pilot::FollowHint, &Pilot::AssignHelper,
                              &Pilot::RepairBeacon, &Pilot::BuildSomething, &Pilot::OpenChest, &Pilot::CollectLoot,
                              &Pilot::StartHooking, &Pilot::EnterWheel});
        case EBehaviour::MOVE_ON_SAFE_HAVEN:
            return DoFirstOf({&Pilot::CollectLoot, &Pilot::OpenChest, &Pilot::LeaveHaven});
        case EBehaviour::USE_HOOK: return ThrowHook();
        case EBehaviour::POWERING_WHEEL: return RunInWheel();
        case EBehaviour::REPAIR_SOS_BEACON: return StandAtBeacon();
        default: return false;
    }
}

bool Pilot::DoFirstOf(std::initializer_list<Chore> chores) {
    // Stops at the first chore that returns true. True means that the chore used the turn, not
    // that it succeeded; a chore that returns false should have left the turn free for the next
    // one.
    return std::ranges::any_of(chores, [this](Chore chore) { return (this->*chore)(); });
}

void Pilot::NoticeNewPlace() {
    // A different raft is what marks a new place. The budgets and the shunned things below belong
    // to one place and start over with it.
    if (std::exchange(_place, GameManager::_pRaft()) == GameManager::_pRaft()) return;
    _arrivalTime = _session.Now();
    _hasCalledHorde = false;
    _deliveriesLeft = 2;
    _shunned.clear();
}

void Pilot::Shun(Thing thing, float seconds) {
    // Entries that have expired or whose thing is gone are dropped here, so the list stays short.
    // A thing may be listed twice, and then the later end holds.
    std::erase_if(_shunned, [this](const auto& each) { return !each.first || each.second < _session.Now(); });
    _shunned.emplace_back(thing, _session.Now() + seconds);
}

bool Pilot::IsShunned(Thing thing) const {
    return std::ranges::any_of(_shunned,
                               [&](const auto& each) { return each.first == thing && each.second > _session.Now(); });
}

bool Pilot::TapIn(Ref<ScreenBase> popup, std::string_view function) {
    // Checked before the finger lets go, so that a popup without a usable button costs no time and
    // the next candidate gets its chance.
    if (!IsShowing(popup) || !test::Finger::CanTap(test::Finger::FindButton(popup, function))) return false;
    _finger.Release();
    _session.Wait(READING_SECONDS);
    _session.Say(fmt::format("tap {} in {}", function, popup->Name()));
    // The popup may have closed during the reading pause, so it counts as covered only if the tap
    // worked. The turn is spent in either case.
    if (_finger.Tap(popup, function)) _session.observer.Saw(fmt::format("{}.{}", popup->Name(), function));
    return true;
}

bool Pilot::AnswerPopups() {
    return TapIn(ScreenOverlayBlueprintPurchased::_pInstance(), "OnBtnOK") || ChooseAtHaven() || ChooseBlueprint() ||
           TapIn(ScreenOverlayAssignHelper::_pInstance(), "OnBtnAssign") ||
           TapIn(ScreenOverlayChest::_pInstance(), "OnBtnWatchAd") ||
           TapIn(ScreenOverlayTileAd::_pInstance(), "OnBtnWatchAd") ||
           TapIn(ScreenOverlayReturnToHomeSafeArea::_pInstance(), "OnBtnContinue");
}

bool Pilot::TakeOffers() {
    const auto helpers = ScreenOverlayExtraHelpersRV::_pInstance();
    const auto horde = ScreenOverlayZombieHoardeRV::_pInstance();
    // Finishes an offer that is already open before opening another.
    if (TapIn(helpers, "OnBtnWatchAd") || TapIn(horde, "OnBtnWatchAd")) return true;
    // At most two deliveries and one horde are called per place; NoticeNewPlace renews both.
    if (_deliveriesLeft > 0 && TapIn(helpers, "OnBtnShowPopup")) {
        --_deliveriesLeft;
        return true;
    }
    if (_hasCalledHorde || !TapIn(horde, "OnBtnShowPopup")) return false;
    _hasCalledHorde = true;
    return true;
}

bool Pilot::IsHintOutOfReach(const engine::SceneObject& arrow) {
    const Ref<Tile> tile = TileAt(PositionOf(arrow));
    return !tile->_pIsUnlocked() && !CanAfford(*tile);
}

bool Pilot::FollowHint() {
    const Ref<engine::SceneObject> arrow = engine::FindInScene<FtueController>()->_pArrow();
    if (!arrow->IsActive() || IsShunned(arrow)) return false;
    const Ref<Tile> tile = TileAt(PositionOf(*arrow));
    // A hint on a locked tile is followed only by buying it. When that is not possible now, false
    // lets the other chores gather what is missing.
    if (!tile->_pIsUnlocked()) return CanAfford(*tile) && !IsShunned(tile) && Buy(*tile);
    // On a voyage the other hints point at a wheel or at loot, which the usual chores see to.
    if (!GameManager::IsAtHomeSafeArea()) return false;
    if (tile->GetComponent<SosBeacon>()) return false;
    _session.Say("follow the arrow to " + tile->_pId());
    _walker.WalkTo(PositionOf(*tile));
    _finger.Release();
    // The arrow may still point here afterwards, so a short break lets other chores in.
    Shun(arrow, 2);
    _session.Wait(1);
    return true;
}

// Finds the nearest loot that is at deck height, not shunned and within reach, or null. Coins have
// a longer reach than pickups, so each item carries its own.
Ref<engine::Transform> Pilot::NextLoot() {
    std::vector<std::pair<Ref<engine::Transform>, float>> loot;
    for (const Ref<ResourcePickup>& pickup : engine::FindAllInScene<ResourcePickup>()) {
        if (!pickup->_pIsTaken()) loot.emplace_back(pickup->GetTransform(), PICKUP_REACH);
    }
    for (const Ref<Coin>& coin : engine::FindAllInScene<Coin>()) {
        // Coins inside a chest are not loose yet; OpenChest sees to those.
        if (!coin->GetComponentInParents<Chest>()) loot.emplace_back(coin->GetTransform(), COIN_REACH);
    }
    const Vec3 player = PlayerPosition();
    // Sorting first means that the reach test below runs only until the first hit. The stable sort
    // keeps equally near things in the order they were found.
    std::ranges::stable_sort(loot, {}, [&](const auto& each) { return FlatDistance(each.first->Position(), player); });
    for (const auto& [thing, reach] : loot) {
        const Vec3 position = thing->Position();
        if (std::abs(position.y) < DECK_HEIGHT_TOLERANCE && !IsShunned(thing) && Walker::CanReach(position, reach)) {
            return thing;
        }
    }
    return nullptr;
}

bool Pilot::CollectLoot() {
    // Farms never run dry, so a visit home has to end with loot still lying about.
    if (GameManager::IsAtHomeSafeArea() && SecondsHere() > HOME_LOOTING_SECONDS && !FtueController::_pIsFtueActive())
        return false;
    const Ref<engine::Transform> loot = NextLoot();
    if (!loot) return false;
    const Ref<ResourcePickup> pickup = loot->GetComponent<ResourcePickup>();
    _session.Say("collect " + loot->Name());
    // The loot can vanish during the walk, so the reference is tested before it is used.
    _walker.WalkTo(loot->Position(),
                   [&] { return !loot || !loot->Owner().IsActive() || (pickup && pickup->_pIsTaken()); });
    // Shunned whether or not it was picked up, so that loot which cannot be had does not hold the
    // pilot up. Ashore the break is shorter.
    Shun(loot, PlayerBehaviour() == EBehaviour::MOVE_ON_SAFE_HAVEN ? 1 : 4);
    return true;
}

bool Pilot::OpenChest() {
    for (const Ref<Chest>& chest : engine::FindAllInScene<Chest>()) {
        if (IsShunned(chest) || !Walker::CanReach(PositionOf(*chest), 2)) continue;
        const auto isOffered = [] { return IsShowing(ScreenOverlayChest::_pInstance()); };
        _session.Say("open a chest");
        _walker.WalkTo(PositionOf(*chest), isOffered);
        _finger.Release();
        // Only waits for the offer to appear. The tap itself is left to AnswerPopups in a later
        // round.
        _session.WaitUntil(isOffered, 1);
        _session.Wait(0.3f);
        Shun(chest, 20);
        return true;
    }
    return false;
}

bool Pilot::IsImpatient() const {
    return SecondsHere() > PATIENCE_SECONDS;
}

std::vector<Ref<Tile>> Pilot::TilesOnOffer() {
    std::vector<Ref<Tile>> offered = GameManager::_pTiles();
    std::erase_if(offered, [](const Ref<Tile>& tile) { return !IsOnOffer(*tile); });
    return offered;
}

Ref<Tile> Pilot::NextTile() {
    std::vector<Ref<Tile>> offered = TilesOnOffer();
    const Ref<Tile> beacon = GameManager::GetTileById("RAFT_SOS");
    // After too long in one place, everything goes to the beacon: once it is unlocked no more
    // tiles are bought, and while it is on offer it is the only candidate. Before that it is
    // bought only when nothing else is on offer.
    if (beacon && IsImpatient()) {
        if (beacon->_pIsUnlocked()) return nullptr;
        if (IsOnOffer(*beacon)) offered = {beacon};
    } else if (offered.size() > 1) {
        std::erase(offered, beacon);
    }
    // Filtered after the choice of the beacon, so a beacon that is still too dear leaves an empty
    // list and the resources are saved up.
    std::erase_if(offered, [this](const Ref<Tile>& tile) { return !CanAfford(*tile) || IsShunned(tile); });
    if (offered.empty()) return nullptr;
    return std::ranges::min(offered, {},
                            [](const Ref<Tile>& tile) { return FlatDistance(PositionOf(*tile), PlayerPosition()); });
}

bool Pilot::BuildSomething() {
    // The home tutorial counts on its wood going where it points.
    if (GameManager::IsAtHomeSafeArea() && FtueController::GetSafeAreaFtueStage() < 3) return false;
    const Ref<Tile> tile = NextTile();
    return tile && Buy(*tile);
}

bool Pilot::Buy(Tile& target) {
    // Holds a reference of its own, because the tile can go away during the walk; isDealtWith
    // tests for that.
    const Ref<Tile> tile = target;
    const std::optional<Vec3> doorstep = FindDoorstep(*tile);
    if (!doorstep) {
        // No time has passed yet, so false hands the turn to the next chore.
        Shun(tile, 10);
        return false;
    }
    _session.Say("buy " + tile->_pId());
    const Vec3 offset = PositionOf(*tile) - *doorstep;
    // Pushes along the longer axis only: from a doorstep set to one side, an offset of (2.9, 2.2)
    // gives (1, 0), straight into the tile and not across its corner.
    const Vec2 inward =
        std::abs(offset.x) > std::abs(offset.z) ? Vec2(engine::Sign(offset.x), 0) : Vec2(0, engine::Sign(offset.z));
    if (!_walker.WalkTo(*doorstep)) {
        // A failed walk earns a much shorter break than a finished attempt, as the way may soon be
        // clear.
        Shun(tile, 2);
        return true;
    }
    const auto isDealtWith = [&] {
        return !tile || tile->_pIsUnlocked() || IsShowing(ScreenOverlayTileSpawner::_pInstance()) ||
               IsShowing(ScreenOverlayTileAd::_pInstance());
    };
    _walker.Lean(inward, isDealtWith, 6);
    _finger.Release();
    _session.Wait(0.4f);
    Shun(tile, 15);
    return true;
}

bool Pilot::StandAtBeacon() {
    const auto beacon = engine::FindInScene<SosBeacon>();
    _finger.Release();
    // A repair that has run dry goes on only once the player has left and come back.
    for (int cost = -1; beacon && std::exchange(cost, beacon->GetTotalRepairCost()) != beacon->GetTotalRepairCost();) {
        // Waits on for as long as the cost changed during the last second. The start value of -1
        // forces the first wait: costs of 10, 8 and 8 give two waits, and the third check ends the
        // loop.
        _session.Wait(1);
    }
    // The beacon and the player are looked at again because the waits above let the game run on.
    if (!beacon || beacon->_pIsFixed() || !GameManager::_pPlayer()) return true;
    // Back along the deck: the tile straight ahead of the beacon may still be locked.
    const Vec3 middle = PositionOf(*GameManager::_pRaft());
    _walker.WalkTo(middle);
    if (IsPlayerWalking()) _walker.WalkTo(middle);
    Shun(beacon, 15);
    return true;
}

}  // namespace autoplay
