/*
 * Runs a helper that has no station: cheering on a haven, coming aboard, then strolling the deck.
 * The longer actions are coroutines that set a destination and sleep until the agent arrives. Roam
 * repeats Stroll until ShouldGoTownHall agrees, then walks to the door and enters, which ends the
 * behaviour. The raft's counters of roaming, resident and visiting helpers are shared by all
 * helpers, so one helper's step can change what another decides.
 */
#include "characters/helper/free_behaviours.h"

#include "characters/helper/helper.h"
#include "characters/moves.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "game/game_manager.h"
#include "game/voyage/home_raft.h"
#include "raft/economy/currency_manager.h"
#include "raft/tiles/tile.h"

using engine::Vec3;
using namespace GlobalDefines;

namespace {

constexpr float RESCUE_REACH = 200;
/// Below this home level a visitor must really get to the door.
constexpr int RELAXED_DOOR_LEVEL = 2;
constexpr float DOOR_DISTANCE = 1.618f;

// With 5 helpers at home and 3 visits made this is true; at 5 of 5, or with nobody at home, it is
// false.
bool AreVisitsOwed(const Raft& home) {
    return home._helpersVisitedTownHallCount < home._helpersAtHomeRaftCount;
}

}  // namespace

void BehaviourHelperWaitingToBeSaved::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    Animator().SetBool(ANIM_IS_CHEERING, true);
    _character->ToggleNavAgent(false);
}

void BehaviourHelperSave::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    Animator().SetBool(ANIM_IS_CHEERING, false);
    _character->ToggleNavAgent(true);

    const auto landing = Moves::FindDeckPoint(Body().Position(), RESCUE_REACH);
    if (!landing) return;
    _character->SetNavAgentDestination(*landing);
    StartRoutine(GoAboard(GameManager::_pRaft()->GetTransform().InverseTransformPoint(*landing)));
}

engine::Routine BehaviourHelperSave::GoAboard(Vec3 landing) {
    SetGait(Gait::WALK);
    co_await engine::Until([this] { return _character->HasArrived(); });

    SetGait(Gait::STAND);
    _character->ToggleNavAgent(false);
    // Turned back into world space only now, at the moment of the jump, to aim at where the raft
    // has got to.
    const Vec3 target = GameManager::_pRaft()->GetTransform().TransformPoint(landing);
    Moves::Face(Body(), target);
    AfterJump(Moves::JumpAboard(Body(), target, Moves::CROSSING), [this] {
        // Reported before the run ends, because the end of HELPER_SAVE is what makes Helper start
        // roaming.
        GameManager::OnSaveHelper(_character);
        Finish();
    });
}

void BehaviourHelperMoveOnRaft::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    _character->ToggleNavAgent(true);
    _helper = &dynamic_cast<Helper&>(*_character);
    // A helper inside the town hall is hidden with its agent off, so it gets no strolling routine.
    if (!_helper->_pIsAtTownHall()) StartRoutine(Roam());
}

void BehaviourHelperMoveOnRaft::OnUpdate(float /*deltaTime*/) {
    Moves::MatchGaitToAgent(*_character);
}

engine::Routine BehaviourHelperMoveOnRaft::Roam() {
    // Asked only between strolls, so a walk already begun is finished before the helper turns to
    // the town hall.
    while (!ShouldGoTownHall()) {
        co_await Stroll();
        co_await engine::EndOfFrame();
    }
    co_await WalkToTownHall();
    EnterTownHall();
}

engine::Routine BehaviourHelperMoveOnRaft::Stroll() {
    engine::Ref<Tile> tile;
    // Tries once a frame until the raft has a tile to offer.
    while (!tile) {
        tile = GameManager::GetRandomUnlockedTile(true, false);
        co_await engine::NextFrame();
    }
    co_await engine::Until([this] { return _character->_pNavMeshAgent()->IsOnMesh(); });
    // The tile may have gone during the waits above. Returning lets Roam choose another.
    if (!tile) co_return;

    const Vec3 scatter = engine::random::InsideUnitSphere() * static_cast<float>(TILE_SIZE);
    _character->SetNavAgentDestination(tile->GetTransform().Position() + scatter);
    co_await engine::Until([this] { return _character->HasArrived(); });
}

// A helper goes at most once by this route, and only at home: either too many are roaming or
// visits are still owed.
bool BehaviourHelperMoveOnRaft::ShouldGoTownHall() const {
    if (_helper->_pVisitedTownHall() || !GameManager::IsAtHomeSafeArea()) return false;
    const Raft& home = *GameManager::_pRaft();
    return static_cast<float>(home._helpersRoamingHomeRaftCount) > HELPER_ROAM_HOME_RAFT_COUNT || AreVisitsOwed(home);
}

engine::Routine BehaviourHelperMoveOnRaft::WalkToTownHall() {
    // Lowered on setting off, not on arrival, so that the others already see a less crowded deck
    // and do not all leave together.
    --GameManager::_pRaft()->_helpersRoamingHomeRaftCount;
    _helper->WalkFastSpeed();

    Vec3 door;
    // Door and destination are renewed each frame until the agent has a whole path.
    do {
        door = Helper::TownHallEntrance();
        _character->SetNavAgentDestination(door);
        co_await engine::EndOfFrame();
    } while (_character->_pNavMeshAgent()->Status() != engine::PathStatus::COMPLETE);

    if (GameManager::_pRaft()->_level < RELAXED_DOOR_LEVEL) {
        // Taking door by reference works because it lives in this coroutine's frame, which lasts
        // through the wait.
        co_await engine::Until([&] { return glm::distance(Body().Position(), door) <= DOOR_DISTANCE; });
    }
    co_await engine::Until([this] { return _character->HasArrived(); });
}

void BehaviourHelperMoveOnRaft::EnterTownHall() {
    HomeRaft& home = *GameManager::_pRaft().As<HomeRaft>();
    // Asked again at the door, since other helpers may have made the last owed visit during the
    // walk. A helper sent only by crowding goes in without a coin.
    if (AreVisitsOwed(home)) {
        home.OnHelperVisitTownHall();
        CurrencyManager::AddCoin(Body().Position(), home._pTownhallVisitCoinAmount());
        engine::LogMessage("{}{} of {} helpers have visited the town hall", DEBUG_LOG_PREFIX,
                           home._helpersVisitedTownHallCount, home._helpersAtHomeRaftCount);
    }
    _helper->EnterTownHall();
    // Undoes the fast walk before the next behaviour can inherit it.
    _helper->WalkNormalSpeed();
    Finish();
}
