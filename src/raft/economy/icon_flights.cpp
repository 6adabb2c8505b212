/*
 * Turns gains and payments into movers on the screen layer. Both directions hand their callback to
 * the mover, and PayResource builds on Pay by wrapping the caller's callback in its own.
 */
#include "raft/economy/icon_flights.h"

#include "audio/sound/audio_helper.h"
#include "engine/math/random.h"
#include "raft/economy/resource_manager.h"

namespace IconFlights {
namespace {

using EMoverAction = ScreenLayerEffects::EMoverAction;

constexpr float TOSS_SECONDS = 0.2f;
constexpr float PAY_SECONDS = 0.35f;

}  // namespace

void Gain(ScreenLayerEffects::EMoverType icon, engine::Vec3 fromWorld, engine::Vec3 toHud, OnLanded onLanded) {
    // Random lift and flight time keep several icons started together from moving as one.
    const float upVelocity = engine::random::Range(0.05f, 0.25f);
    const float seconds = engine::random::Range(0.35f, 0.45f);
    ScreenLayerEffects::_pInstance()->StartMover(fromWorld, toHud, upVelocity, TOSS_SECONDS, seconds, 0, icon,
                                                 EMoverAction::WORLD_TO_UI, std::move(onLanded));
}

void Pay(ScreenLayerEffects::EMoverType icon, engine::Vec3 fromHud, engine::Vec3 toWorld, OnLanded onLanded) {
    ScreenLayerEffects::_pInstance()->StartMover(fromHud, toWorld, 0, 0, PAY_SECONDS, 0, icon,
                                                 EMoverAction::UI_TO_WORLD, std::move(onLanded));
}

void PayResource(GlobalDefines::EResourceType resourceType, engine::Vec3 fromHud, engine::Vec3 toWorld,
                 OnLanded onLanded) {
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_WHOOSH);
    // The callback is moved into the closure because the landing comes after this function has
    // returned.
    Pay(ResourceManager::ResourceToMoverType(resourceType), fromHud, toWorld, [onLanded = std::move(onLanded)] {
        // Up to a tenth lower or higher, so that a row of landings does not sound like one
        // repeated sample.
        const float pitch = engine::random::Range(0.9f, 1.1f);
        // PlaySfx may give no handle, and then there is no pitch to set.
        if (const SoundHandle thud = AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_RESOURCE)) thud->SetPitch(pitch);
        // The header's default is an empty function, and calling one would throw.
        if (onLanded) onLanded();
    });
}

}  // namespace IconFlights
