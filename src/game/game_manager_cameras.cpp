/*
 * Picks the live virtual camera by priority and aims the cameras at the player, a pan target or
 * the width of the raft. Most of it walks the shared list _cameraParams, while the left-for-dead
 * camera stands outside that list and is handled by itself. A shake takes two parts: ShakeCamera
 * sets the noise going and stores its length, and UpdateCameraShake has to keep running to count
 * it down and silence it. The on-screen stick is faded and read here too.
 */
#include "characters/character_base.h"
#include "engine/animation/animator.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/canvas/controls/on_screen_stick.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "raft/tiles/tile.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/input/joystick_fader.h"

using engine::Ref;
using ECamera = GameManager::ECamera;

namespace {

// Names the delayed call, so that a new pan can cancel the one still pending.
constexpr const char* RETURN_TO_PLAYER = "SetCameraFollowTarget";
constexpr float LOW_FIDELITY_SHAKE_LENGTH = 0.75f;
constexpr float LOW_FIDELITY_SHAKE_FREQUENCY = 0.382f;
/// Half a tile's cell, and a little for the planks and wheels that stand out past it.
constexpr float FRAMED_TILE_HALF_WIDTH = 3.5f + 0.5f;

// The third opening camera belongs here but not in ShowsTheRaft: it tracks the player without
// being given the raft's framing.
bool FollowsPlayer(ECamera camera) {
    return camera == ECamera::FOLLOW || camera == ECamera::WHEEL || camera == ECamera::HOOK ||
           camera == ECamera::OPENING_CUT_SCENE_3;
}

/// The cameras of the player at work on the raft.
bool ShowsTheRaft(ECamera camera) {
    return camera == ECamera::FOLLOW || camera == ECamera::WHEEL || camera == ECamera::HOOK;
}

void Track(engine::VirtualCamera& camera, Ref<engine::Transform> target) {
    camera.SetFollow(target);
    camera.SetLookAt(target);
}

}  // namespace

void GameManager::SwitchCamera(ECamera camera) {
    if (!_instance) return;
    // The comparison becomes a priority of 1 for the chosen camera and 0 for the rest, so no
    // earlier choice lingers.
    for (const CameraParams& each : _instance->_cameraParams) each._virtualCamera->SetPriority(each._camera == camera);
}

void GameManager::SetCameraFollowTarget() {
    if (!_player) return;
    for (const CameraParams& each : _instance->_cameraParams) {
        if (FollowsPlayer(each._camera)) Track(*each._virtualCamera, _player->GetTransform());
    }
}

void GameManager::PanFollowCameraToTarget(Ref<engine::Transform> targetTrans, float holdTime) {
    for (const CameraParams& each : _instance->_cameraParams) {
        if (each._camera == ECamera::FOLLOW) Track(*each._virtualCamera, targetTrans);
    }
    // Dropping the pending return lets the latest pan have its full hold. With holds of 3 seconds
    // and a second pan after 2, the cameras go back 3 seconds after that second pan, not 1.
    _instance->CancelCalls(RETURN_TO_PLAYER);
    _instance->CallAfter(RETURN_TO_PLAYER, holdTime, SetCameraFollowTarget);
}

void GameManager::WarpCameras(engine::Vec3 delta) {
    for (const CameraParams& each : _instance->_cameraParams) each._virtualCamera->Warp(delta);
    if (_instance->_leftForDeadCamera) _instance->_leftForDeadCamera->Warp(delta);
}

/// The home raft is far too wide to be shown whole, and is walked through instead.
void GameManager::FrameRaftAcross() {
    if (!_instance || !_raft || IsAtHomeSafeArea() || _tiles.empty()) return;
    const engine::Transform& raft = _raft->GetTransform();
    // Positions are taken in the raft's own space, so its heading does not swell the box. The box
    // starts as a point on the first tile, which is why an empty raft has to return above.
    engine::Bounds box{raft.InverseTransformPoint(_tiles.front()->GetTransform().Position()), engine::Vec3(0)};
    for (const Ref<Tile>& tile : _tiles) box.Encapsulate(raft.InverseTransformPoint(tile->GetTransform().Position()));
    // So far the box reaches only tile centres. Centres 14 apart along x give an extent of 7, and
    // this makes it 11.
    box.extents += engine::Vec3(FRAMED_TILE_HALF_WIDTH, 0, FRAMED_TILE_HALF_WIDTH);
    for (const CameraParams& each : _instance->_cameraParams) {
        if (ShowsTheRaft(each._camera)) each._virtualCamera->FrameAcross(_raft->GetTransform(), box);
    }
}

void GameManager::ShakeCamera(float intensity, float duration, float frequency) {
    // A shake under way is left to finish, and a request made meanwhile is dropped, not queued.
    if (!_brain || _shakeDuration > 0) return;
    const Ref<engine::VirtualCamera> camera = _brain->LiveCamera();
    // Kept in a member because the live camera may change during the shake, and the noise must be
    // stopped on the camera where it began.
    _channelPerlin = camera ? camera->Noise() : nullptr;
    if (!_channelPerlin) return;
    // A 2 second shake at frequency 1 becomes 1.5 seconds at 0.382, with its intensity unchanged.
    if (IsLowFidelity()) {
        duration *= LOW_FIDELITY_SHAKE_LENGTH;
        frequency *= LOW_FIDELITY_SHAKE_FREQUENCY;
    }
    _channelPerlin->SetAmplitudeGain(intensity);
    _channelPerlin->SetFrequencyGain(frequency);
    _shakeDuration = duration;
}

void GameManager::UpdateCameraShake() {
    if (_shakeDuration <= 0) return;
    // Unscaled time lets the shake run out even while game time is slowed or stopped.
    _shakeDuration -= engine::time::UnscaledDelta();
    if (_shakeDuration <= 0 && _channelPerlin) _channelPerlin->SetAmplitudeGain(0);
}

void GameManager::FadeJoystick(float finalAlpha, float duration, bool isInteractable) {
    // The popup that started a flight closes a moment into it, and would bring the stick back.
    if (_gameState == EGameState::HELICOPTER_RESCUE || _gameState == EGameState::HELICOPTER_LEAVE_HOME_SAFE_AREA) {
        finalAlpha = 0;
    }
    if (JoystickFader::_pExists()) JoystickFader::_pInstance()->Fade(finalAlpha, duration, isInteractable);
}

// Reading the input also feeds the animator: a stick at (0.6, 0.8) sets a magnitude of 1 and
// returns (0.6, 0, 0.8).
engine::Vec3 GameManager::_pPlayerInputVector() {
    const engine::Vec2 axes = engine::OnScreenStick::AxesOf(JOYSTICK_NAME);
    if (_player && _player->_pAnimator()) {
        _player->_pAnimator()->SetFloat(GlobalDefines::ANIM_INPUT_MAGNITUDE, glm::length(axes));
    }
    return {axes.x, 0, axes.y};
}

void GameManager::SetLeftForDeadCameraTarget(Ref<engine::Transform> target) {
    if (_leftForDeadCamera) _leftForDeadCamera->SetFollow(target);
}

void GameManager::SetLeftForDeadCameraPriority(int priority) {
    if (_leftForDeadCamera) _leftForDeadCamera->SetPriority(priority);
}

void GameManager::SetLeftForDeadFov(float fov, float duration) {
    if (!_leftForDeadCamera) return;
    engine::VirtualCamera& camera = *_leftForDeadCamera;
    // The captures bind to the camera object, not to the member that points at it, so giving the
    // member another camera does not redirect a running tween.
    engine::tween::Float(
        camera, [&camera] { return camera.FieldOfView(); }, [&camera](float value) { camera.SetFieldOfView(value); },
        fov, duration);
}

void GameManager::OnSeenLeftForDeadCutscene() {
    using VeltoEngine::SaveData::SaveDataFacade;
    if (_hasSeenLeftForDeadCutscene) return;
    _hasSeenLeftForDeadCutscene = true;
    SaveDataFacade::SetBool(GlobalDefines::SK_SEEN_LEFT_FOR_DEAD_CUTSCENE, true);
    SaveDataFacade::Save();
}
