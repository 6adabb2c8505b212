#pragma once

#include <utility>

#include "engine/core/event.h"

/// An event whose source is brought into being by subscribing to it. Unsubscribing creates nothing.
class OnDemandEvent : private engine::Event<> {
public:
    explicit OnDemandEvent(void (*ensureSource)()) : _ensureSource(ensureSource) {}

    /// Takes what engine::Event::Subscribe takes.
    template <class... Subscription>
    void Subscribe(Subscription... subscription) {
        _ensureSource();
        Event::Subscribe(std::move(subscription)...);
    }

    using Event::Count;
    using Event::Raise;
    using Event::Unsubscribe;
    using Event::UnsubscribeAll;

private:
    void (*_ensureSource)();
};
