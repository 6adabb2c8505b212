/*
 * Carries ad and start-up news from a bridge to whoever has subscribed. A bridge calls one of the
 * static functions, which raises the matching static event, and the event calls its subscribers.
 * The facade uses some of the same functions to report a request made without a network.
 * UniqueEvent inherits its base privately and re-exports only chosen members, so outside code
 * cannot subscribe past the duplicate check.
 */
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/event.h"

namespace NobraGames::NobraBrelk {

// Handed to subscribers by const reference, so a handler that needs it after the call has to keep
// a copy.
struct VideoAdReward {
    std::string rewardName;
    int rewardAmount = 0;
    std::string placementName;
};

/// An event to which subscribing the same function, or the same member of the same owner, again does nothing.
template <class... Args>
class UniqueEvent : private engine::Event<Args...> {
    using Base = engine::Event<Args...>;

public:
    template <class Owner, class Handler>
    void Subscribe(Owner* owner, Handler handler) {
        // Member function pointers can be compared, so a repeat can be found. Another kind of
        // handler, such as a lambda, has no general equality and is added each time, even when the
        // same one is passed twice.
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            if (Has(owner, handler)) return;
        }
        Base::Subscribe(owner, std::move(handler));
    }

    void Subscribe(void (*function)(Args...)) {
        if (!Has(function)) Base::Subscribe(function);
    }

    using Base::Count;
    using Base::Raise;
    using Base::Unsubscribe;
    using Base::UnsubscribeAll;

private:
    // Tells whether a subscription is present by removing it from a copy and comparing counts.
    // With three subscribers, removing a present one leaves 2, and 2 < 3 is true; trying an absent
    // one leaves 3, and 3 < 3 is false. The event itself is not changed.
    template <class... Subscription>
    bool Has(Subscription... subscription) const {
        Base without = *this;
        without.Unsubscribe(subscription...);
        return without.Count() < Count();
    }
};

/// What the publisher's side reports, on the main thread. A bridge raises each through the function of its name.
class Events {
public:
    using Placement = const std::string&;

    // The shipped bridge counts as initialized from the start and does not raise this, so a
    // subscriber should look at NobraBrelk::IsInitialized as well.
    static inline UniqueEvent<> onInitialized;

    static inline UniqueEvent<Placement> onRewardedVideoAdClosedEvent;
    static inline UniqueEvent<bool, Placement> onRewardedVideoAvailabilityChangedEvent;
    static inline UniqueEvent<Placement> onRewardedVideoAdStartedEvent;
    static inline UniqueEvent<> onRewardedVideoAdEndedEvent;
    static inline UniqueEvent<const VideoAdReward&> onRewardedVideoAdRewardedEvent;
    // NobraBrelk::ShowRewardedVideoAd raises this too when there is no network, before it returns.
    // A handler that asks for the ad again at once would then recurse for as long as the network
    // is away.
    static inline UniqueEvent<Placement> onRewardedVideoAdShowFailedEvent;
    static inline UniqueEvent<Placement> onRewardedVideoAdClickedEvent;

    // This event carries no placement, so a handler cannot tell from its arguments which one is
    // ready.
    static inline UniqueEvent<> onInterstitialAdReadyEvent;
    static inline UniqueEvent<> onInterstitialAdLoadFailedEvent;
    static inline UniqueEvent<Placement> onInterstitialAdShowSucceededEvent;
    static inline UniqueEvent<Placement> onInterstitialAdShowFailedEvent;
    static inline UniqueEvent<Placement> onInterstitialAdClickedEvent;
    static inline UniqueEvent<> onInterstitialAdOpenedEvent;
    static inline UniqueEvent<> onInterstitialAdClosedEvent;

    static inline UniqueEvent<> onBannerAdLeftApplicationEvent;
    static inline UniqueEvent<> onBannerAdScreenDismissedEvent;
    static inline UniqueEvent<Placement> onBannerAdScreenPresentedEvent;
    static inline UniqueEvent<Placement> onBannerAdClickedEvent;
    static inline UniqueEvent<Placement> onBannerAdLoadFailedEvent;
    static inline UniqueEvent<Placement> onBannerAdLoadedEvent;

    static void OnInitialized() { onInitialized.Raise(); }

    static void OnRewardedVideoAdClosedEvent(Placement id) { onRewardedVideoAdClosedEvent.Raise(id); }
    static void OnRewardedVideoAvailabilityChangedEvent(bool available, Placement id) {
        onRewardedVideoAvailabilityChangedEvent.Raise(available, id);
    }
    static void OnRewardedVideoAdStartedEvent(Placement id) { onRewardedVideoAdStartedEvent.Raise(id); }
    static void OnRewardedVideoAdEndedEvent() { onRewardedVideoAdEndedEvent.Raise(); }
    static void OnRewardedVideoAdRewardedEvent(const VideoAdReward& reward) {
        onRewardedVideoAdRewardedEvent.Raise(reward);
    }
    static void OnRewardedVideoAdShowFailedEvent(Placement id) { onRewardedVideoAdShowFailedEvent.Raise(id); }
    static void OnRewardedVideoAdClickedEvent(Placement id) { onRewardedVideoAdClickedEvent.Raise(id); }

    static void OnInterstitialAdReadyEvent() { onInterstitialAdReadyEvent.Raise(); }
    static void OnInterstitialAdLoadFailedEvent() { onInterstitialAdLoadFailedEvent.Raise(); }
    static void OnInterstitialAdShowSucceededEvent(Placement id) { onInterstitialAdShowSucceededEvent.Raise(id); }
    static void OnInterstitialAdShowFailedEvent(Placement id) { onInterstitialAdShowFailedEvent.Raise(id); }
    static void OnInterstitialAdClickedEvent(Placement id) { onInterstitialAdClickedEvent.Raise(id); }
    static void OnInterstitialAdOpenedEvent() { onInterstitialAdOpenedEvent.Raise(); }
    static void OnInterstitialAdClosedEvent() { onInterstitialAdClosedEvent.Raise(); }

    static void OnBannerAdLeftApplicationEvent() { onBannerAdLeftApplicationEvent.Raise(); }
    static void OnBannerAdScreenDismissedEvent() { onBannerAdScreenDismissedEvent.Raise(); }
    static void OnBannerAdScreenPresentedEvent(Placement id) { onBannerAdScreenPresentedEvent.Raise(id); }
    static void OnBannerAdClickedEvent(Placement id) { onBannerAdClickedEvent.Raise(id); }
    static void OnBannerAdLoadFailedEvent(Placement id) { onBannerAdLoadFailedEvent.Raise(id); }
    static void OnBannerAdLoadedEvent(Placement id) { onBannerAdLoadedEvent.Raise(id); }
};

}  // namespace NobraGames::NobraBrelk
