/*
 * Gathers metal while the raft moves, and shows the work with a spinning rotator and a particle
 * field. OnFrame settles once per frame whether the magnet is working, then hands that answer to
 * the field, the rotator and the timer. When the timer reaches the interval, the Attract routine
 * lifts a pickup, pulls it to the tile and releases it into the held list. The flag it sets
 * meanwhile keeps the timer still.
 */
#include "raft/stations/magnet.h"

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/tuning/zephal_mapping.h"
#include "game/voyage/raft.h"
#include "raft/economy/resource_pickup.h"

using engine::Vec3;

namespace {

constexpr float SPIN_UP_SECONDS = 3;
constexpr float SPIN_DOWN_SECONDS = 0.5f;
constexpr float DEGREES_PER_UNIT_TRAVELLED = 28;
/// The field fades once the rotator has reached this share of the raft's top speed.
constexpr float FIELD_SPIN_SHARE = 0.82f;
const Vec3 FOUND_AT{0, -1, 2 * GlobalDefines::TILE_SIZE};
const Vec3 LANDS_AT{0, 0.75f, 0};
constexpr float SECONDS_BEFORE_PULL = 0.25f;
constexpr float PULL_SECONDS = 0.5f;
constexpr float EFFECT_HEIGHT = 1.5f;
constexpr float EFFECT_SECONDS = 4;

}  // namespace

ENGINE_REGISTER(Magnet);

void Magnet::OnCreate() {
    ScrapCollector::OnCreate();
    _interval = static_cast<float>(GameManager::ZephalMapping::Get().seconds_per_magnet_metal_attract);
    _baseMetalAttractPos = _metalAttractPoint->LocalPosition();
}

void Magnet::OnFrame() {
    if (!IsBuilt()) return;
    const bool isWorking = !_isAttractingResource && !_pIsFull() && GameManager::IsRaftMoving();
    UpdateField(isWorking);
    UpdateRotator(isWorking);
    if (!isWorking) return;
    _timer += engine::time::Delta();
    if (_timer >= _interval) AttractResource();
}

void Magnet::UpdateField(bool isWorking) {
    if (!isWorking) {
        // Not working includes a pull in progress, when the field keeps emitting; a full tile or a
        // halted raft stops it.
        PlayField(!_pIsFull() && GameManager::IsRaftMoving());
    } else if (!_hasMagneticField && _fieldMagneticPreFab) {
        // A fresh start of work gets a new field instance, so the old one is removed first.
        engine::Destroy(_magneticFieldFX);
        _magneticFieldFX = engine::Instantiate(*_fieldMagneticPreFab, {.parent = _rotatorBase});
    }
    _hasMagneticField = isWorking;
}

void Magnet::PlayField(bool isPlaying) const {
    const auto particles =
        _magneticFieldFX ? _magneticFieldFX->GetComponentInChildren<engine::ParticleSystem>() : nullptr;
    if (!particles || particles->IsEmitting() == isPlaying) return;
    if (isPlaying) {
        particles->Play();
    } else {
        particles->Stop();
    }
}

void Magnet::UpdateRotator(bool isWorking) {
    const engine::Ref<Raft> raft = GameManager::_pRaft();
    if (!raft) return;
    const float seconds = engine::time::Delta();
    const float target = isWorking ? raft->_pCurrentSpeed() : 0;
    // A zero target picks the short smoothing time, so the rotator comes to rest much faster than
    // it gathers speed.
    _rotatorSpinSpeed = engine::SmoothDamp(_rotatorSpinSpeed, target, rotatorBaseVel,
                                           target == 0 ? SPIN_DOWN_SECONDS : SPIN_UP_SECONDS, seconds);
    // Runs after UpdateField and so has the last word in the frame: with a top speed of 10, a spin
    // above 8.2 stops the field.
    if (raft->_pMaximumSpeed() > 0 && _rotatorSpinSpeed > FIELD_SPIN_SHARE * raft->_pMaximumSpeed()) PlayField(false);
    _rotatorBase->RotateLocal(engine::AngleAxis(seconds * _rotatorSpinSpeed * DEGREES_PER_UNIT_TRAVELLED, engine::UP));
}

void Magnet::AttractResource() {
    _metalAttractPoint->SetLocalPosition(_baseMetalAttractPos);
    StartRoutine(Attract());
}

engine::Routine Magnet::Attract() {
    _isAttractingResource = true;
    _timer = 0;
    const engine::Ref<ResourcePickup> pickup = ResourcePickup::Allocate(GlobalDefines::EResourceType::METAL);
    // Without a pickup the routine still waits and ends, and the next try comes a full interval
    // later.
    if (pickup) Lift(*pickup, *_metalAttractPoint, FOUND_AT);
    co_await engine::Seconds(SECONDS_BEFORE_PULL);

    if (pickup) {
        // Must come before the move: it makes the station the parent, and LANDS_AT is measured
        // from there.
        LevelOut(*pickup, PULL_SECONDS);
        co_await engine::tween::LocalMove(pickup->GetTransform(), LANDS_AT, PULL_SECONDS)
            .SetEase(engine::Ease::OUT_BOUNCE);
        if (_metalAttractedFX) {
            const Vec3 above = pickup->GetTransform().Position() + engine::UP * EFFECT_HEIGHT;
            engine::Destroy(engine::Instantiate(*_metalAttractedFX, {.position = above}), EFFECT_SECONDS);
        }
        Release(*pickup);
    }
    _isAttractingResource = false;
}
