/*
 * Moves the rescue helicopter's dust, clips and sound on request, and plays the timed crash of the
 * opening wreck. Helicopter reacts to single calls, while CrashSequence is a routine that runs for
 * about 4.3 seconds in all.
 */
#include "game/world/helicopter.h"

#include "audio/sound/audio_helper.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/reflection/type_of.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene.h"
#include "game/game_manager.h"

ENGINE_REGISTER(Helicopter);
ENGINE_REGISTER(CrashedHelicopter);

using namespace GlobalDefines;
using engine::Seconds;

namespace {

/// When the crash clip hits the ground.
constexpr float IMPACT_SECONDS = 2.8f;

}  // namespace

void Helicopter::OnFrame() {
    if (!_visual || !_dust) return;
    const engine::Vec3 above = _visual->Position();
    _dust->SetPosition({above.x, GROUND_LEVEL, above.z});
}

void Helicopter::Trigger(std::string_view name) {
    if (_animator) _animator->SetTrigger(engine::ParameterHash(name));
}

void Helicopter::Reset(bool active) {
    Owner().SetActive(active);
    // Also takes the animator out of whichever fly-in or fly-out clip was last triggered.
    if (_animator) _animator->Play("Hover");
}

void Helicopter::StartFlyingSound() {
    // The loop is requested only while there is no handle. Later calls restart the same source if
    // it has fallen silent, so repeated calls do not stack sounds.
    if (!_asSource) _asSource = AudioHelper::PlayLoopingSfx(AUDIO_SFX_HELICOPTER);
    if (_asSource && !_asSource.IsPlaying()) _asSource->Play();
}

void Helicopter::StopFlyingSound() {
    AudioHelper::StopLoopingSfxByAudioSource(_asSource);
}

engine::Routine CrashedHelicopter::CrashSequence() {
    co_await Seconds(1);
    AudioHelper::PlayLoopingSfx(AUDIO_SFX_HELICOPTER);
    // The wreck's effects stay hidden until the impact below.
    ShowWreckage(false);
    _animation->Play();
    co_await Seconds(IMPACT_SECONDS);

    GameManager::ShakeCamera(8, 0.75f, 5);
    AudioHelper::PlaySfx(AUDIO_SFX_EXPLOSION);
    // Stopped by sound name, since the handle from the start of the loop is not kept.
    AudioHelper::StopLoopingSfx(AUDIO_SFX_HELICOPTER);
    _impactDustPfx->Play();
    for (const engine::Ref<engine::ClipPlayer>& blades : _bladeAnimations) blades->Stop();
    ShowWreckage(true);
    co_await Seconds(0.5f);
}

void CrashedHelicopter::ShowWreckage(bool isShown) const {
    for (const engine::Ref<engine::SceneObject>& effect : _crashedPfx) effect->SetActive(isShown);
}

void CrashedHelicopter::OnFrame() {
    using EGameState = GameManager::EGameState;
    const EGameState state = GameManager::_pGameState();
    // Outside the cut scene the wreck goes on the first frame that has a player, so it also
    // vanishes when play starts at a later state.
    if (GameManager::_pPlayer() && state != EGameState::NULL_ && state != EGameState::OPENING_CUTSCENE) {
        engine::Destroy(Owner());
    }
}
