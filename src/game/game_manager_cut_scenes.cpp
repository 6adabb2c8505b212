/*
 * Plays the scripted scenes that open the game, lift the player off the raft, land them at home
 * and take them away again. Each scene is a routine that hides the HUD, starts behaviours on the
 * player and helpers, steps through its numbered cameras on timed waits and ends by switching the
 * game state, which hands control back to the game. The flying scenes share one helicopter, placed
 * by BringHelicopterTo before it is animated, and the two that leave finish through FlyAway.
 * _helpersWithPlayer supplies the passengers throughout.
 */
#include "audio/sound/audio_helper.h"
#include "characters/character_base.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/game_manager.h"
#include "game/hud_cues.h"
#include "game/object_pool.h"
#include "game/voyage/raft.h"
#include "game/world/helicopter.h"
#include "raft/stations/sos_beacon.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/tutorial/ftue_controller.h"

using namespace GlobalDefines;
using engine::Ref;
using engine::Routine;
using engine::Seconds;
using engine::Vec3;
using VeltoEngine::SaveData::SaveDataFacade;
using EBehaviour = BehaviourBase::EBehaviour;

namespace {

constexpr int OPENING_ZOMBIES = 18;
constexpr int OPENING_ZOMBIES_LOW_FIDELITY = 7;
constexpr int OPENING_GROANS = 5;
constexpr float HELICOPTER_SCALE = 1.5f;
constexpr int PASSENGERS_IN_A_ROW = 3;
// Where the helicopter hovers: from the player in a rescue, and from the raft at home.
const Vec3 RESCUE_OFFSET{0, 0, 10};
const Vec3 ARRIVAL_OFFSET{0.5f * TILE_SIZE, 0, -2.5f * TILE_SIZE};
const Vec3 DEPARTURE_OFFSET{0.5f * TILE_SIZE, 0, -3 * TILE_SIZE};

// Returns at once when the player exists, and otherwise looks again each frame with no time limit.
// The scene name is a view held across those frames, so callers must pass text that outlives the
// wait, as literals do.
Routine WaitForPlayer(std::string_view scene) {
    if (GameManager::_pPlayer()) co_return;
    engine::LogWarning("{} {} - player is null, waiting.. ", GameManager::DEBUG_LOG_PREFIX, scene);
    while (!GameManager::_pPlayer()) co_await engine::NextFrame();
    engine::LogWarning("{} {} - player found ", GameManager::DEBUG_LOG_PREFIX, scene);
}

// Returns the handles so that the scene can stop exactly these loops later. A handle can be null
// when a sound did not start, hence the check before its pitch is varied by up to a tenth either
// way.
std::vector<SoundHandle> StartGroans() {
    std::vector<SoundHandle> groans;
    for (int i = 0; i < OPENING_GROANS; ++i) {
        groans.push_back(AudioHelper::PlayLoopingSfx(AUDIO_SFX_ZOMBIE_2D, engine::random::Value()));
        const float pitch = engine::random::Range(0.9f, 1.1f);
        if (groans.back()) groans.back()->SetPitch(pitch);
    }
    return groans;
}

void ShowActionCircle(bool isShown) {
    if (const auto beacon = engine::FindInScene<SosBeacon>()) beacon->_pActionCircle()->SetActive(isShown);
}

}  // namespace

Routine GameManager::OpeningCutScene() {
    hud_cues::HideHud();
    FadeJoystick(0, 0, false);
    _helicopterHasCrashed = false;
    SwitchCamera(ECamera::OPENING_CUT_SCENE_1);
    if (!_crashedHelicopter) {
        engine::LogError("{} Crash Helicopter reference is missing.", DEBUG_LOG_PREFIX);
        co_return;
    }
    co_await WaitForPlayer("OpeningCutScene");

    const Ref<engine::Transform> seat = _crashedHelicopter->_pCharacterPoint();
    _player->TryStartBehaviour(EBehaviour::PLAYER_OPENING_CUT_SCENE, {seat});
    // The helpers get the same seat as the player, and all are given it before the crash sequence
    // starts, so that nobody is left standing outside while it plays.
    for (const Ref<CharacterBase>& helper : _helpersWithPlayer) {
        helper->TryStartBehaviour(EBehaviour::HELPER_OPENING_CUT_SCENE, {seat});
    }
    co_await _crashedHelicopter->CrashSequence();

    // Set only once the crash sequence has run to its end, so other code can tell a falling
    // helicopter from a fallen one.
    _helicopterHasCrashed = true;
    SwitchCamera(ECamera::OPENING_CUT_SCENE_2);
    SpawnOpeningZombies();
    const std::vector<SoundHandle> groans = StartGroans();
    co_await Seconds(2.75f);

    // This camera tracks the player, and the scene now has no fixed length: it lasts until the
    // player's own behaviour gives way to another.
    SwitchCamera(ECamera::OPENING_CUT_SCENE_3);
    while (_player->GetBehaviour() == EBehaviour::PLAYER_OPENING_CUT_SCENE) co_await engine::NextFrame();

    hud_cues::ShowHud();
    hud_cues::OpenGoalsBar();
    SwitchCamera(ECamera::FOLLOW);
    SwitchGameState(EGameState::MOVE_RAFT);
    for (const SoundHandle& groan : groans) AudioHelper::StopLoopingSfxByAudioSource(groan);
    FadeJoystick(1, 0.25f, true);
    // Recorded at the very end, so a scene broken off earlier does not count as shown.
    _hasShownOpeningCutScene = true;
    SaveDataFacade::SetBool(SK_SHOWN_OPENING_CUT_SCENE, true);
}

void GameManager::SpawnOpeningZombies() const {
    const int count = IsLowFidelity() ? OPENING_ZOMBIES_LOW_FIDELITY : OPENING_ZOMBIES;
    // The crowd's size sets its spread: 18 zombies give a radius of 19, and 7 give 13.5. The cast
    // comes before the division, which keeps the half.
    const float radius = static_cast<float>(count + 20) / 2;
    for (int i = 0; i < count; ++i) {
        Vec3 position = _openCutSceneZombieSpawnPoint->Position() + radius * engine::random::InsideUnitSphere();
        // Points are drawn from a sphere and then flattened, so they land on a disc of that
        // radius, more thickly towards its middle.
        position.y = GROUND_LEVEL;
        // The pool may have none to give. That place is then skipped and the crowd is smaller.
        if (const auto zombie = ObjectPool::AllocateZombieFromPool(position)) {
            zombie->GetComponent<CharacterBase>()->TryStartBehaviour(EBehaviour::ZOMBIE_OPENING_CUTSCENE);
        }
    }
}

// The player and helpers enter their rescued behaviour two seconds before the helicopter appears.
// The later waits time the camera cuts against its flight in and out, so changing one wait moves
// every cut after it.
Routine GameManager::RescueCutScene() {
    FtueController::ClearStage();
    AudioHelper::PlayLoopingSfxFollowTarget(AUDIO_SFX_HELICOPTER, GetTransform());
    hud_cues::HideHud();
    FadeJoystick(0, 0.25f, true);
    co_await WaitForPlayer("RescueCutScene");
    _player->TryStartBehaviour(EBehaviour::RESCUED);
    for (const Ref<CharacterBase>& helper : _helpersWithPlayer) helper->TryStartBehaviour(EBehaviour::RESCUED);
    co_await Seconds(2);

    SwitchCamera(ECamera::RESCUE_CUT_SCENE_1);
    BringHelicopterTo(_player->GetTransform().Position() + RESCUE_OFFSET);
    _helicopter->AnimateIn();
    if (const auto beacon = engine::FindInScene<SosBeacon>()) beacon->OnHelicopterArrive();
    co_await Seconds(3);

    SwitchCamera(ECamera::RESCUE_CUT_SCENE_2);
    co_await Seconds(1.5f);
    SwitchCamera(ECamera::RESCUE_CUT_SCENE_3);
    co_await Seconds(2.5f);
    SwitchCamera(ECamera::RESCUE_CUT_SCENE_4);
    _helicopter->AnimateOut();
    co_await Seconds(3);

    // The state changes after the fade has had its second, so the move home starts behind a dark
    // screen.
    co_await FlyAway();
    SwitchGameState(EGameState::HOME_SAFE_AREA);
}

Routine GameManager::ArriveAtSafeAreaHomeCutScene() {
    // The raft and its home crew have to be in place first, since the rest of the scene puts the
    // helicopter and passengers relative to them.
    CompleteInitialisation();
    PopulateHomeRaft();
    AudioHelper::PlayLoopingSfxFollowTarget(AUDIO_SFX_HELICOPTER, GetTransform());
    hud_cues::ClearBlack();
    hud_cues::ShowHud();
    hud_cues::HideHud();
    FadeJoystick(0, 0, true);
    co_await WaitForPlayer(" ArriveAtSafeArea");

    SwitchCamera(ECamera::RESCUE_CUT_SCENE_1);
    BringHelicopterTo(_raft->GetTransform().Position() + ARRIVAL_OFFSET);
    _helicopter->AnimateIn();
    SeatInHelicopter(*_player, 0);
    for (std::size_t i = 0; i < _helpersWithPlayer.size(); ++i) {
        // The player has place 0 and helpers take 1, 2 and 3 in turn. A fourth helper, with index
        // 3, is back at place 1.
        SeatInHelicopter(*_helpersWithPlayer[i], static_cast<float>(i % PASSENGERS_IN_A_ROW + 1));
    }
    ShowActionCircle(true);
    co_await Seconds(3);

    SwitchCamera(ECamera::RESCUE_CUT_SCENE_2);
    co_await Seconds(1.25f);
    SwitchCamera(ECamera::RESCUE_CUT_SCENE_3);
    // Control returns only when the player has landed and is moving on the raft, so the wait
    // follows the jump itself and not a guessed time.
    _player->TryStartBehaviour(EBehaviour::JUMP_TO_RAFT);
    while (_player->GetBehaviour() != EBehaviour::PLAYER_MOVE_ON_RAFT) co_await engine::NextFrame();
    // Not left until the helpers are down, or the helicopter's sway would rock the player about.
    _player->GetTransform().SetParent(_raft->GetTransform());

    FadeJoystick(1, 0.5f, true);
    hud_cues::OpenLevelBar();
    hud_cues::RefreshLevelBar();
    for (std::size_t i = 0; i < _helpersWithPlayer.size(); ++i) {
        _helpersWithPlayer[i]->TryStartBehaviour(EBehaviour::JUMP_TO_RAFT);
        // Spaces the jumps half a second apart, so three helpers take 1.5 seconds before the
        // helicopter turns to leave.
        co_await Seconds(0.5f);
    }

    SwitchCamera(ECamera::RESCUE_CUT_SCENE_4);
    WelcomeHelpersHome();
    AudioHelper::StopLoopingSfx(AUDIO_SFX_HELICOPTER);
    if (_helpersWithPlayer.empty()) AudioHelper::PlaySfx(AUDIO_SFX_ASSIGN);
    _helicopter->AnimateOut();
    hud_cues::RefreshLevelBar();
    _hasShownArriveAtSaveAreaCutScene = true;
    SaveDataFacade::SetBool(SK_SHOWN_SAFE_AREA_ARRIVING_CUT_SCENE, true);
    SwitchGameState(EGameState::RESUME_SAFE_AREA);
}

// Makes the passengers part of the home crew and clears the counts of the trip. The front of the
// list is added as persistent and the tail is not: with 5 helpers and 2 taken from home, the first
// 3 are persistent. A taken count above the list's size gives a negative number, and then none
// are.
void GameManager::WelcomeHelpersHome() {
    // Whoever came along from home already lives here.
    const auto newcomers = std::ssize(_helpersWithPlayer) - _raft->_helpersTakenToNextLevelCount;
    for (int i = 0; i < std::ssize(_helpersWithPlayer); ++i) {
        AddHelperToRaft(_helpersWithPlayer[i], i < newcomers);
        _helpersWithPlayer[i]->TryStartBehaviour(EBehaviour::HELPER_MOVE_ON_RAFT);
        if (i == 0) hud_cues::RefreshLevelBar();
    }
    _raft->_helpersTakenToNextLevelCount = 0;
    SaveDataFacade::SetInt(SK_NUM_HELPERS_TAKEN_NEXT_LEVEL, 0);
    SaveDataFacade::SetInt(SK_NUM_HELPERS_WITH_PLAYER, 0);
}

Routine GameManager::LeaveSafeAreaHomeCutScene() {
    AudioHelper::PlayLoopingSfxFollowTarget(AUDIO_SFX_HELICOPTER, GetTransform());
    BringHelicopterTo(_raft->GetTransform().Position() + DEPARTURE_OFFSET);
    // The same helicopter may have flown an earlier scene, so it is reset before its short
    // approach begins.
    _helicopter->Reset(true);
    _helicopter->AnimateInShort();
    SwitchCamera(ECamera::RESCUE_CUT_SCENE_1);
    hud_cues::HideHud();
    hud_cues::EndLevelBar();
    FadeJoystick(0, 0.25f, true);
    co_await WaitForPlayer(" ArriveAtSafeArea");

    ShowActionCircle(false);
    _player->TryStartBehaviour(EBehaviour::BOARD_HELICOPTER);
    // Bounded by both numbers: 4 to take with only 3 in the list boards 3. Inactive helpers use up
    // their turn without boarding.
    for (int i = 0; i < std::min<int>(_raft->_helpersTakenToNextLevelCount, std::ssize(_helpersWithPlayer)); ++i) {
        if (_helpersWithPlayer[i]->Owner().IsActive())
            _helpersWithPlayer[i]->TryStartBehaviour(EBehaviour::BOARD_HELICOPTER);
    }
    // Empties the whole list, including helpers who stay behind. It must follow the boarding loop,
    // which reads it.
    _helpersWithPlayer.clear();
    co_await Seconds(2.5f);

    SwitchCamera(ECamera::RESCUE_CUT_SCENE_2);
    co_await Seconds(1.5f);
    SwitchCamera(ECamera::RESCUE_CUT_SCENE_3);
    co_await Seconds(0.75f);
    SwitchCamera(ECamera::RESCUE_CUT_SCENE_4);
    _helicopter->AnimateOut();
    hud_cues::EndLevelBar();
    co_await Seconds(1.75f);

    co_await FlyAway();
    SwitchGameState(EGameState::LOAD_RANDOM_LEVEL);
}

// Stops the looping helicopter sound only after the screen has had a second to darken. Scenes must
// await this before changing state.
Routine GameManager::FlyAway() {
    hud_cues::FadeToBlack();
    co_await Seconds(1);
    AudioHelper::StopLoopingSfx(AUDIO_SFX_HELICOPTER);
}

// Keeps the x and z it is given but forces the height to 0, so callers can pass the position of a
// player or raft at any height. As a child of the raft, the helicopter stays with it if the raft
// moves.
void GameManager::BringHelicopterTo(Vec3 position) const {
    _helicopter->Owner().SetActive(true);
    _helicopter->GetTransform().SetParent(_raft->GetTransform());
    _helicopter->GetTransform().SetPosition({position.x, 0, position.z});
}

// The agent is switched off first, as navigation would otherwise pull the character back to the
// walkable surface. Zeroing the move speed stops a walk cycle from playing in the seat, and the
// parent makes the passenger follow the helicopter's visual as it moves.
void GameManager::SeatInHelicopter(CharacterBase& character, float offsetToLeft) const {
    character.FinishCurrentBehaviour();
    character.ToggleNavAgent(false);
    character._pAnimator()->SetFloat(ANIM_MOVE_SPEED, 0);
    character.GetTransform().SetPosition(_helicopter->_pJumpToPoint()->Position() - offsetToLeft * engine::RIGHT);
    character.GetTransform().SetParent(_helicopter->_pVisual());
}

void GameManager::PulseHelicopter() {
    engine::Transform& helicopter = _helicopter->GetTransform();
    // A pulse that interrupts another would start from a scale already punched out of shape.
    // Killing the old tween and restoring 1.5 keeps repeated pulses from adding up.
    engine::tween::Kill(helicopter);
    helicopter.SetLocalScale(Vec3(HELICOPTER_SCALE));
    engine::tween::PunchScale(helicopter, Vec3(0.01f), 0.1f);
}
