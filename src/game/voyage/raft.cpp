/*
 * Moves a raft frame by frame, decides when a zombie may board, and keeps the lists of zombies and
 * agents aboard. OnFrame stores the frame time first, and the locomotion, sound and boarding timer
 * all work from it. The timer merely raises a flag: CanZombieBoard reads it and OnZombieBoard
 * clears it. A helper who joins at home for good passes from AddAgent through WelcomeResident to
 * the virtual hook that the home raft overrides.
 */
#include "game/voyage/raft.h"

#include <algorithm>

#include "audio/sound/audio_helper.h"
#include "characters/zombie/zombie.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/reflection/type_of.h"
#include "game/hud_cues.h"
#include "game/saved_numbers.h"
#include "game/tuning/zephal_mapping.h"
#include "game/voyage/raft_wheel.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/effects/react_bounce.h"
#include "ui/hud/screen_overlay_level_bar.h"
#include "ui/tutorial/ftue_controller.h"
#include "utilities/math_helper.h"

ENGINE_REGISTER(Raft);

using namespace GlobalDefines;
using engine::NavAgent;
using engine::Ref;
using VeltoEngine::SaveData::SaveDataFacade;
using EBehaviour = BehaviourBase::EBehaviour;

namespace {

constexpr float FIRST_RUMBLE_SECONDS = 4;
constexpr float MIN_RUMBLE_SECONDS = 6;
constexpr float LEVEL_BAR_SECONDS = 4.5f;
constexpr const char* HIDE_LEVEL_BAR = "HideLevelBar";

bool IsHomeHelper(const NavAgent& agent) {
    return GameManager::IsAtHomeSafeArea() && agent.HasTag(TAG_HELPER);
}

}  // namespace

void Raft::OnCreate() {
    // These flags are static and outlive a raft, so a new one clears what the last one left
    // behind.
    _isMovementBlocked = false;
    _isZombieBoardingBlocked = false;
    FindParts();
}

void Raft::FindParts() {
    _navMeshSurface = GetComponentInChildren<engine::NavSurface>();
    _raftWheels = GetComponentsInChildren<RaftWheel>(engine::Inactive::INCLUDE);
    RegisterWorldResetMember();
}

void Raft::Initialise() {
    _helpersOnRaft.clear();
    _helpersTakenToNextLevelCount = GetSavedCrewCount(SK_NUM_HELPERS_TAKEN_NEXT_LEVEL);
    _helpersSavedCount = GetSavedSurvivorCount(SK_NUM_HELPERS_SAVED_COUNT);
    _currentGoalIndex = SaveDataFacade::GetInt(SK_CURRENT_GOAL_INDEX, 0);
    engine::LogMessage("[GET] _helpersTakenToNextLevelCount:{}", _helpersTakenToNextLevelCount);
}

void Raft::ToggleInitialResources(bool isActive) {
    if (_initialResources) _initialResources->SetActive(isActive);
}

void Raft::OnFrame() {
    _deltaTime = engine::time::Delta();
    UpdateLocomotion();
    UpdateBoardingTimer();
}

void Raft::Move() {
    FtueController::OnJumpToRaft();
    if (_isMovementBlocked) return;
    if (!_raftMoveAS.IsPlaying()) PlayMoveSound();
    // A repeated Move also starts this countdown afresh, which puts off the next rumble.
    _raftMoveNoiseCountdown = FIRST_RUMBLE_SECONDS;
    GameManager::OnRaftMove();
    _isMoving = true;
}

void Raft::Stop() {
    if (_raftMoveAS) _raftMoveAS->Stop();
    GameManager::OnRaftStop();
    // The speed is left alone here; UpdateLocomotion lets it fade over the following frames.
    _isMoving = false;
}

// A distance for this frame, not a speed per second: at speed 6 and a frame of 0.02 seconds it is
// 0.12 units.
engine::Vec3 Raft::RelativeVelocity() const {
    return GetTransform().Forward() * _currentSpeed * _deltaTime;
}

void Raft::UpdateLocomotion() {
    const auto spinning = std::ranges::count_if(
        _raftWheels, [](const Ref<RaftWheel>& wheel) { return wheel && wheel->_pState() != RaftWheel::EState::IDLE; });
    // With the declared defaults and no jet, two spinning wheels give 2 * 1 + 4 = 6. In the
    // tutorial, wheels and jets make no difference.
    _potentialSpeed = FtueController::_pIsFtueActive()
                          ? _ftueSpeed
                          : static_cast<float>(spinning) * _wheelSpeedEffector + _baseSpeed + _jetSpeedMultiplier;

    // A moving raft only ever speeds up.
    const bool isSpeedingUp = _isMoving && _potentialSpeed > _currentSpeed;
    // When a wheel stops and the potential falls from 6 to 5, a moving raft at 5.8 skips this and
    // keeps its speed. Only stopping brings it down.
    if (isSpeedingUp || !_isMoving) {
        // Closes a share of the remaining gap each frame. With _baseSpeed 4 and a frame of 0.02
        // seconds the share is 0.08, so a raft that starts toward 6 reaches 0.48 in the first
        // frame, and one that stops at 6 drops to 5.52.
        _currentSpeed = engine::Lerp(_currentSpeed, _isMoving ? _potentialSpeed : 0, _deltaTime * _baseSpeed);
    }
    if (_isMoving) UpdateMoveSound(!isSpeedingUp);
    if (_currentSpeed > 0) GetTransform().Translate(RelativeVelocity());
}

void Raft::UpdateMoveSound(bool isAtFullSpeed) {
    // While the raft still gains speed, a sound that has ended is not restarted here, but the
    // countdown below can still play it.
    if (isAtFullSpeed && !_raftMoveAS.IsPlaying()) PlayMoveSound();
    _raftMoveNoiseCountdown -= _deltaTime;
    if (_raftMoveNoiseCountdown >= 0) return;
    _raftMoveNoiseCountdown = MIN_RUMBLE_SECONDS + engine::random::Value() + engine::random::Value();
    PlayMoveSound();
}

void Raft::PlayMoveSound() {
    // A valid handle is replayed; otherwise a new sound is started and its handle kept for Stop.
    if (_raftMoveAS) {
        _raftMoveAS->Play();
    } else {
        _raftMoveAS = AudioHelper::PlaySfx(AUDIO_SFX_RAFT_MOVE);
    }
}

void Raft::UpdateBoardingTimer() {
    using EGameState = GameManager::EGameState;
    const EGameState state = GameManager::_pGameState();
    const Ref<CharacterBase> player = GameManager::_pPlayer();
    // The timer pauses in these cases and keeps the time gathered so far.
    if (state == EGameState::OPENING_CUTSCENE || state == EGameState::HELICOPTER_RESCUE || !player ||
        GameManager::_p_ZombieHoardInProgress()) {
        return;
    }
    if (player->GetBehaviour() == EBehaviour::ATTACK) {
        // A fight discards the gathered time, so a full interval follows it.
        _zombieBoardIntervalTimer = 0;
        return;
    }
    _zombieBoardIntervalTimer += _deltaTime;
    if (_zombieBoardIntervalTimer < BoardingInterval()) return;
    _zombieBoardIntervalTimer = 0;
    // Stays set until a zombie boards, so several intervals without a boarding still allow just
    // one.
    _zombieBoardIntervalReached = true;
}

float Raft::BoardingInterval() const {
    const auto& tuning = GameManager::ZephalMapping::Get();
    // Standing still is tested first, so the tutorial interval applies to a moving raft only.
    if (!_isMoving) return _intervalStationary * tuning.zombie_board_time_stationary_multiplier;
    if (FtueController::_pIsFtueActive()) return _intervalFtue * tuning.zombie_board_time_ftue_multiplier;
    return _intervalMoving * tuning.zombie_board_time_moving_multiplier;
}

int Raft::BoardingCap() const {
    if (FtueController::_pIsFtueActive()) return 1;
    const int tiles = GameManager::NumTilesUnlocked();
    // Searches from the back for the last entry whose tile count is reached, which relies on the
    // rising order. With entries (0, 2), (10, 4) and (20, 6), 12 tiles give a cap of 4. If no
    // entry is reached, nobody may board.
    const auto entry = std::find_if(_boardingCap.rbegin(), _boardingCap.rend(),
                                    [tiles](const ZombieBoardingCap& cap) { return cap._numTiles <= tiles; });
    return entry == _boardingCap.rend() ? 0 : entry->_cap;
}

bool Raft::CanZombieBoard() const {
    if (_isZombieBoardingBlocked) return false;
    // During a horde neither the interval nor the cap counts. The tally does not fall when a
    // zombie dies, so a horde of 8 ends its boarding after the eighth.
    if (GameManager::_p_ZombieHoardInProgress()) return _currentHoardeBoarded < GameManager::_pZombieHoardeSize();
    return _zombieBoardIntervalReached && _pNumZombiesOnRaft() < BoardingCap();
}

void Raft::OnZombieBoard(Ref<CharacterBase> zombie) {
    // Keeps a zombie from being listed twice, which would take up two places under the cap.
    if (std::ranges::count(_zombiesOnRaft, zombie) == 0) {
        _zombiesOnRaft.push_back(zombie);
        zombie.As<Zombie>()->_IsOnRaft = true;
    }
    if (GameManager::_p_ZombieHoardInProgress()) {
        ++_currentHoardeBoarded;
        engine::LogMessage("_currentHoardeBoarded:{} / {}", _currentHoardeBoarded, GameManager::_pZombieHoardeSize());
    } else {
        _currentHoardeBoarded = 0;
        // Uses up the interval, so the next zombie has to wait for a new one.
        _zombieBoardIntervalReached = false;
    }
}

void Raft::OnZombieDeath(Ref<CharacterBase> zombie) {
    // A zombie that was not listed is left untouched.
    if (std::erase(_zombiesOnRaft, zombie) > 0) zombie.As<Zombie>()->_IsOnRaft = false;
}

bool Raft::TryGetClosestZombie(engine::Vec3 fromPosition, Ref<CharacterBase>& zombie) const {
    zombie = nullptr;
    float closest = std::numeric_limits<float>::infinity();
    for (const Ref<CharacterBase>& each : _zombiesOnRaft) {
        if (each->GetBehaviour() != EBehaviour::ZOMBIE_MOVE_ON_RAFT) continue;
        // Squared distances order the same way as real ones and need no square root. On a tie the
        // zombie listed first wins.
        const float distance = engine::LengthSquared(each->GetTransform().Position() - fromPosition);
        if (distance >= closest) continue;
        zombie = each;
        closest = distance;
    }
    return static_cast<bool>(zombie);
}

std::uint32_t Raft::GetNavMeshLayerMask() {
    // Searches again if FindParts found no surface. The line after dereferences the result, so one
    // must exist among the children by then.
    if (!_navMeshSurface) _navMeshSurface = GetComponentInChildren<engine::NavSurface>();
    return _navMeshSurface->AreaMask();
}

void Raft::AddAgent(Ref<NavAgent> agent, bool persistent) {
    engine::LogMessage("RAFT AddAgent:{}", agent->Name());
    agent->GetTransform().SetParent(GetTransform());
    agent->SetAreaMask(GetNavMeshLayerMask());
    // Parent and area mask are renewed on each call, but an agent already listed stops here, so a
    // helper is not counted as a resident twice.
    if (std::ranges::count(_agentsOnRaft, agent) > 0) return;
    _agentsOnRaft.push_back(agent);
    if (!IsHomeHelper(*agent)) return;
    _helpersOnRaft.push_back(agent->GetComponent<CharacterBase>());
    if (persistent) WelcomeResident();
}

void Raft::WelcomeResident() {
    OnAddHelperToHomeRaft();
    hud_cues::OpenLevelBar();
    // Restarts the wait. With arrivals at 0 and 3 seconds the bar closes at 7.5, not at 4.5.
    CancelCalls(HIDE_LEVEL_BAR);
    CallAfter(HIDE_LEVEL_BAR, LEVEL_BAR_SECONDS, hud_cues::EndLevelBar);
    ScreenOverlayLevelBar::_pInstance()->OnAddHelper();
}

void Raft::RemoveAgent(Ref<NavAgent> agent) {
    agent->GetTransform().SetParent(nullptr);
    // The hook runs only for an agent that was really listed, so a second removal does not report
    // the helper again.
    if (std::erase(_agentsOnRaft, agent) > 0 && IsHomeHelper(*agent)) OnRemoveHelperFromHomeRaft();
}

Ref<NavAgent> Raft::FindHelperAgent(bool isActive) const {
    const auto found = std::ranges::find_if(_agentsOnRaft, [isActive](const Ref<NavAgent>& agent) {
        return agent && agent->Owner().IsActiveSelf() == isActive && agent->HasTag(TAG_HELPER);
    });
    return found == _agentsOnRaft.end() ? nullptr : *found;
}

Ref<NavAgent> Raft::GetFirstHelperAgent() const {
    return FindHelperAgent(true);
}

Ref<NavAgent> Raft::GetFirstHelperAgentInactive() const {
    // Away from home there is no town hall to take a helper from, so the call logs an error and
    // returns null.
    if (GameManager::IsAtHomeSafeArea()) return FindHelperAgent(false);
    engine::LogError("GetFirstHelperAgentAtTownHall(): Can't take a helper agent from raft.  No Town Hall");
    return nullptr;
}

void Raft::OnSaveHelper(Ref<CharacterBase> /*helper*/) {
    _helpersSavedCount = MathHelper::AddToCount(_helpersSavedCount, 1, MAX_SAVED_SURVIVORS);
    // Written at once, so the count survives even if the level is not finished.
    SaveDataFacade::SetInt(SK_NUM_HELPERS_SAVED_COUNT, _helpersSavedCount);
    if (_currentRaftGoal) _currentRaftGoal->OnSaveHelper();
}
