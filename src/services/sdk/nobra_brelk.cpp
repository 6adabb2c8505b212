/*
 * Finds or makes the facade, and turns an ad request made without a network into a failure event.
 * With a network, the request goes to the bridge unchanged.
 */
#include "services/sdk/nobra_brelk.h"

#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "engine/system/device.h"
#include "services/sdk/events.h"

ENGINE_REGISTER(NobraGames::NobraBrelk::NobraBrelk);

namespace NobraGames::NobraBrelk {

engine::Ref<NobraBrelk> NobraBrelk::Instance() {
    // A facade already placed in the scene is preferred, and a new one is made only when the
    // search finds none.
    if (!_instance) _instance = engine::FindInScene<NobraBrelk>();
    if (!_instance) _instance = engine::SceneObject::Create("Nobra Brelk").AddComponent<NobraBrelk>();
    return _instance;
}

void NobraBrelk::ShowRewardedVideoAd(Text placementName, Text placementId) {
    // The event carries the placement id and not the name, so a caller that left the id out gets
    // an empty one back.
    if (!engine::device::IsInternetReachable()) return Events::OnRewardedVideoAdShowFailedEvent(placementId);
    nobraBridge->ShowRewardedVideoAd(placementName, placementId);
}

void NobraBrelk::ShowInterstitial(Text placementName, Text placementId) {
    if (!engine::device::IsInternetReachable()) return Events::OnInterstitialAdShowFailedEvent(placementId);
    nobraBridge->ShowInterstitial(placementName, placementId);
}

void NobraBrelk::LoadBanner(BannerSize size, BannerPosition position, Text placementId,
                            engine::Color bannerBackgroundColor) {
    if (!engine::device::IsInternetReachable()) return Events::OnBannerAdLoadFailedEvent(placementId);
    nobraBridge->LoadBanner(size, position, placementId, bannerBackgroundColor);
}

}  // namespace NobraGames::NobraBrelk
