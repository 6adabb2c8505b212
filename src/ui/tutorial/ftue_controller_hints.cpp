// The endless hints of the second and third levels. They mostly set the hint type, which pickups and tiles read.
#include "engine/scene/scene.h"
#include "game/voyage/raft.h"
#include "raft/stations/sos_beacon.h"
#include "ui/tutorial/ftue_controller.h"
#include "ui/tutorial/script_waits.h"

using engine::Routine;
using engine::Until;
using Hint = FtueController::EFtueStageType;
using namespace tutorial;

namespace {

// Where the jump icon stands.
const engine::Vec3 AT_HAVEN_EDGE{-2.5f, 2, -12};
// Added to the raft's own position, whereas the edge offset above is added to the haven's.
const engine::Vec3 ON_RAFT{-5, 1, 0};

// A report from the game can turn the hint type to TILES during the wait, so callers must check
// which of the two ended it.
engine::Wait UntilStateOrTilesHint(EGameState state) {
    return Until([state] { return IsState(state) || FtueController::_pFtueStageType() == Hint::TILES; });
}

}  // namespace

// Never returns by itself: after the optional first blueprint it repeats raft, haven and beacon
// hints until the routine is stopped.
Routine FtueController::SecondLevelHints() {
    _isFtueActive = true;
    if (!GetFirstBlueprintHasBeenPlaced()) {
        _ftueStageType = Hint::TILES;
        _waitForNextTileUnlock = true;
        // Nothing in this routine lowers the flag, so the wait relies on the unlock being reported
        // from elsewhere.
        co_await Until([] { return !_waitForNextTileUnlock; });
    }
    while (true) {
        _ftueStageType = Hint::RESOURCE;
        co_await UntilStateOrTilesHint(EGameState::SAFE_HAVEN);
        co_await HintAtHaven();
        co_await HintAtBeacon();
    }
}

// Endless as well. A pass starts at the wheel, then branches on whether a haven or a TILES hint
// came first.
Routine FtueController::ThirdLevelHints() {
    _isFtueActive = true;
    while (true) {
        co_await HintAtWheel(true);
        co_await UntilStateOrTilesHint(EGameState::SAFE_HAVEN);
        if (IsState(EGameState::SAFE_HAVEN)) {
            _ftueStageType = Hint::SAFEHAVEN;
        } else {
            if (!AnyCharacterInWheel()) co_await HintAtWheel(false);
            // With somebody in the wheel the type is still TILES and this wait is already met.
            // After HintAtWheel it is WHEEL, so the raft has to get under way first.
            co_await UntilStateOrTilesHint(EGameState::MOVE_RAFT);
            _ftueStageType = Hint::RESOURCE;
        }
        co_await Until([] { return _ftueStageType == Hint::TILES; });
        co_await HintAtBeacon();
    }
}

// With untilHaven set, reaching a haven also ends the hint, even if nobody ever took the wheel.
Routine FtueController::HintAtWheel(bool untilHaven) {
    _ftueStageType = Hint::WHEEL;
    PointAtWheel();
    co_await Until([untilHaven] { return AnyCharacterInWheel() || (untilHaven && IsState(EGameState::SAFE_HAVEN)); });
    HideArrow();
}

Routine FtueController::HintAtHaven() {
    _ftueStageType = Hint::SAFEHAVEN;
    co_await UntilState(EGameState::SAFE_HAVEN);
    // Set again because the type is shared, and a report may have changed it during the wait.
    _ftueStageType = Hint::SAFEHAVEN;
    ShowJumpIcon(HavenPosition() + AT_HAVEN_EDGE, true);
    co_await UntilPlayerDoes(EBehaviour::JUMP_TO_SAFE_HAVEN);

    HideJumpIcon();
    co_await Until(IsHavenCleared);
    _ftueStageType = Hint::NONE;
    ShowJumpIcon(GameManager::_pRaft()->GetTransform().Position() + ON_RAFT, true);
    co_await UntilPlayerDoes(EBehaviour::PLAYER_MOVE_ON_RAFT);
    HideJumpIcon();
}

Routine FtueController::HintAtBeacon() {
    const engine::Ref<SosBeacon> beacon = engine::FindInScene<SosBeacon>(engine::Inactive::INCLUDE);
    if (beacon && beacon->GetTotalRepairCost() > 0) {
        beacon->ToggleFtueArrow(true);
        // One pass covers one stop: gather until the haven, then loot until the raft moves on. The
        // cost is checked again only after that, so a repair made midway still finishes its pass.
        while (beacon->GetTotalRepairCost() > 0) {
            _ftueStageType = Hint::RESOURCE;
            co_await UntilState(EGameState::SAFE_HAVEN);
            _ftueStageType = Hint::SAFEHAVEN;
            co_await UntilState(EGameState::MOVE_RAFT);
        }
        beacon->ToggleFtueArrow(false);
    } else {
        _ftueStageType = Hint::TILES;
        _waitForNextTileUnlock = true;
        co_await Until([] { return !_waitForNextTileUnlock || _ftueStageType == Hint::RESOURCE; });
    }
    // Gives the callers' endless loops at least one frame per pass, even when the waits above were
    // already met.
    co_await engine::NextFrame();
}
