/*
 * Times two reward-video offers, extra helpers and a zombie hoarde, and runs the helicopter
 * delivery and the hoarde itself. Each Update method checks the game state, lets CountDown take
 * off one frame's time and opens the offer when the time is up, so it expects one call per frame.
 * The delivery and the hoarde are routines that wait across many frames. Meanwhile they share the
 * game state, the helicopter and the hoarde counters with the other methods, which is why they
 * look at them again after a wait.
 */
#include "audio/sound/audio_helper.h"
#include "characters/character_base.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "game/game_manager.h"
#include "game/hud_cues.h"
#include "game/voyage/raft.h"
#include "game/world/helicopter.h"
#include "services/ads/project_ad_facade.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/popups/home/screen_overlay_workbench.h"
#include "ui/popups/offers/screen_overlay_chest.h"
#include "ui/popups/offers/screen_overlay_extra_helpers_rv.h"
#include "ui/popups/offers/screen_overlay_zombie_hoarde_rv.h"
#include "ui/popups/voyage/screen_overlay_assign_helper.h"
#include "ui/popups/voyage/screen_overlay_safe_haven_choice.h"
#include "ui/tutorial/ftue_controller.h"

using engine::Ref;
using engine::Routine;
using engine::Seconds;
using engine::Vec3;
using GlobalDefines::TILE_SIZE;

namespace {

const Vec3 DELIVERY_OFFSET{0.25f * TILE_SIZE, 0, TILE_SIZE};
const Vec3 HELICOPTER_REST_DEGREES{0, -90, 0};
constexpr float EXTRA_WAIT_ON_A_VOYAGE = 10;
constexpr int MIN_HOARDE_SIZE = 10;
constexpr int MAX_HOARDE_SIZE = 20;
constexpr float SHAKE_FREQUENCY = 5;

/// Runs a countdown while its offer's video is ready. True in the frame in which it runs out; then it rests.
bool CountDown(float& countdown, const std::string& adPlacementID) {
    // A value at or below zero has already fired and stays silent until a reset makes it positive
    // again. From 0.01, a frame of 0.016 leaves -0.006 and returns true once.
    if (countdown <= 0) return false;
    if (ProjectAdFacade::IsRewardVideoAdAvailable(adPlacementID)) countdown -= engine::time::Delta();
    return countdown <= 0;
}

bool IsRescueUnderWay() {
    return GameManager::_pGameState() == GameManager::EGameState::HELICOPTER_RESCUE;
}

}  // namespace

void GameManager::UpdateExtraHelpersCountdown() {
    const auto offer = ScreenOverlayExtraHelpersRV::_pInstance();
    const bool isDue = IsAtHomeSafeArea()
                           ? _gameState == EGameState::HOME_SAFE_AREA || _gameState == EGameState::RESUME_SAFE_AREA
                           : _gameState != EGameState::OPENING_CUTSCENE && !IsRescueUnderWay();
    if (!isDue) return hud_cues::End(offer);

    const auto workbench = ScreenOverlayWorkbench::_pInstance();
    if (!workbench || workbench->_pIsShowing()) return;
    // On a voyage the offer starts at the second stage, counted from 0, and waits while the
    // helicopter is active, so none comes up during a delivery.
    const bool isEarned = IsAtHomeSafeArea() ? FtueController::GetSafeAreaFtueStage() > 1
                                             : _currentStage >= 1 && !_helicopter->Owner().IsActive();
    if (!isEarned || !CountDown(_currentExtraHelpersCountdown, offer->_pAdPlacementID())) return;

    if (IsAtHomeSafeArea()) {
        _currentExtraHelpersCountdown = _extraHelpersCountdown;
    } else {
        ResetExtraHelpersRVCountdown();
    }
    hud_cues::Open(offer);
}

void GameManager::ResetExtraHelpersRVCountdown() {
    if (!_instance) return;
    // The random 7 to 10 seconds act as a floor. A configured 5 with a draw of 8 gives 8, or 18 on
    // a voyage; a configured 60 gives 60 or 70.
    _currentExtraHelpersCountdown = std::max(engine::random::Range(7.0f, 10.0f), _instance->_extraHelpersCountdown);
    if (!IsAtHomeSafeArea()) _currentExtraHelpersCountdown += EXTRA_WAIT_ON_A_VOYAGE;
}

void GameManager::StartSendForHelper() {
    _instance->StartRoutine(_instance->ExtraHelperViaHelicopter());
}

Routine GameManager::ExtraHelperViaHelicopter() {
    _helicopter->StartFlyingSound();
    BringHelicopterTo(_raft->GetTransform().Position() + DELIVERY_OFFSET);
    _helicopter->AnimateIn();
    const Ref<CharacterBase> helper = SpawnHelper(false);
    SeatInHelicopter(*helper, 1);
    co_await Seconds(4);

    helper->TryStartBehaviour(BehaviourBase::EBehaviour::JUMP_TO_RAFT);
    co_await Seconds(0.5f);
    EnlistHelper(helper);

    // Comes back early if a rescue breaks in. The countdown is set afresh either way, so the next
    // offer is timed from the end of the delivery.
    co_await DismissDeliveryHelicopter();
    co_await Seconds(3);
    ResetExtraHelpersRVCountdown();
}

Routine GameManager::DismissDeliveryHelicopter() {
    // A rescue that begins meanwhile takes the helicopter over.
    if (IsRescueUnderWay()) co_return;
    _helicopter->AnimateOut();
    co_await Seconds(4);

    if (IsRescueUnderWay()) co_return;
    AudioHelper::StopLoopingSfx(GlobalDefines::AUDIO_SFX_HELICOPTER);
    _helicopter->StopFlyingSound();
    co_await Seconds(0.5f);

    // Checked again after each wait, because the steps below detach the helicopter, move it to the
    // origin and switch it off, which would take it away from a running rescue.
    if (IsRescueUnderWay()) co_return;
    engine::Transform& helicopter = _helicopter->GetTransform();
    helicopter.SetParent(nullptr);
    helicopter.SetRotation(engine::Euler(HELICOPTER_REST_DEGREES));
    helicopter.SetPosition(Vec3(0));
    helicopter.Owner().SetActive(false);
}

void GameManager::UpdateZombieHoardeCountdown() {
    if (_zombieHoardInProgress || _currentStage == 0) return;
    if (hud_cues::IsShowing(ScreenOverlayChest::_pInstance()) ||
        hud_cues::IsShowing(ScreenOverlayAssignHelper::_pInstance()) ||
        hud_cues::IsShowing(ScreenOverlaySafeHavenChoice::_pInstance())) {
        return;
    }
    const auto offer = ScreenOverlayZombieHoardeRV::_pInstance();
    if (_gameState != EGameState::MOVE_RAFT && _gameState != EGameState::SAFE_HAVEN) return hud_cues::End(offer);
    if (!CountDown(_currentZombieHoardeCountdown, offer->_pAdPlacementID())) return;
    // The countdown has just reached zero or less and could not fire again without this.
    ResetZombieHoardeRVCountdown(offer->_pBypassCountdown());
    hud_cues::Open(offer);
}

void GameManager::ResetZombieHoardeRVCountdown(bool useAlternateCountdown) {
    if (!_instance) return;
    _currentZombieHoardeCountdown =
        useAlternateCountdown ? _instance->_timeBetweenZombieHoardes : _instance->_zombieHoardeCountdown;
    _currentZombieHoardeSize = 0;
}

void GameManager::StartZombieHoarde(float duration) {
    _instance->StartRoutine(_instance->ZombieHoarde(duration));
}

Routine GameManager::ZombieHoarde(float duration) {
    if (_zombieHoardInProgress) co_return;
    // Floored before doubling, so the size is even. Three unlocked tiles give 4.85, then 4, then
    // 8, raised to 10; five give 8.09, then 16; seven give 22, cut to 20.
    const int size = 2 * engine::FloorToInt(static_cast<float>(NumTilesUnlocked()) * 1.618f);
    _zombieHoardeSize = _zombieHoardeLeftToKill = std::clamp(size, MIN_HOARDE_SIZE, MAX_HOARDE_SIZE);
    // Raised before the first wait, so a second call returns at once and no new offer is timed
    // meanwhile.
    _zombieHoardInProgress = true;
    _raft->OnZombieHoardeStarted();
    engine::LogMessage("HOARDE START!");

    ShakeCamera(0.25f, 1, SHAKE_FREQUENCY);
    co_await Seconds(1);
    // With a duration of 12, buildUp is 4: the second shake starts after 1 second and the third
    // after 3, halfway through the second. The duration has to be above 4 for any build-up.
    const float buildUp = (duration - 4) / 2;
    ShakeCamera(1, buildUp, SHAKE_FREQUENCY);
    co_await Seconds(buildUp / 2);
    ShakeCamera(1.375f, duration / 2, SHAKE_FREQUENCY);
    engine::LogMessage("HOARDE:{}", _zombieHoardeLeftToKill);

    while (_raft->_pNumZombieHoardeOnRaft() < _zombieHoardeSize) co_await engine::NextFrame();
    engine::LogMessage("HOARDE FINISHED BOARDING");
    Raft::_pIsZombieBoardingBlocked(true);
    while (_zombieHoardeLeftToKill > 1 && _zombieHoardInProgress) co_await engine::NextFrame();

    // The block is set on Raft as a whole, not on this one raft, so it would outlast the hoarde.
    Raft::_pIsZombieBoardingBlocked(false);
    _zombieHoardInProgress = false;
    ResetZombieHoardeRVCountdown(ScreenOverlayZombieHoardeRV::_pInstance()->_pBypassCountdown());
    _raft->OnZombieHoardeFinished();
    engine::LogMessage("HOARDE FINISHED FIGHTING");
}

void GameManager::CancelZombieHoarde() {
    if (!_zombieHoardInProgress) return;
    _zombieHoardInProgress = false;
    // With size 0 the boarding loop in ZombieHoarde ends, and the lowered flag ends the fighting
    // loop, so that routine runs on to its closing steps.
    _zombieHoardeSize = 0;
    ResetZombieHoardeRVCountdown(true);
    VeltoEngine::SaveData::SaveDataFacade::SetFloat(GlobalDefines::SK_COUNTDOWN_ZOMBIE_HOARDE_RV,
                                                    _currentZombieHoardeCountdown);
}

void GameManager::OnZombieKilled() {
    if (!_zombieHoardInProgress) return;
    _zombieHoardeLeftToKill = std::max(0, _zombieHoardeLeftToKill - 1);
    engine::LogMessage("HOARDE ZOMBIE KILLED:{}", _zombieHoardeLeftToKill);
}

bool GameManager::AddToZombieHoarde() {
    if (_currentZombieHoardeSize < _zombieHoardeSize) ++_currentZombieHoardeSize;
    return _currentZombieHoardeSize <= _zombieHoardeSize;
}
