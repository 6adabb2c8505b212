#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/guarded.h"

namespace engine {

/// A list of handlers, called in order of subscription. A subscription names its owner and ends by itself when
/// the owner is destroyed. Handlers may subscribe, unsubscribe and raise; a raise calls those that were subscribed
/// when it began, and an exception in one does not stop the others.
///
///     door.OnOpened.Subscribe(this, &Guard::Wake);
///     door.OnOpened.Subscribe(this, [this](int width) { ... });
template <class... Args>
class Event {
public:
    /// `handler` is a member function of `owner`, or any callable.
    template <class Owner, class Handler>
    void Subscribe(Owner* owner, Handler handler) {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            Add({owner, true, KeyOf(handler), [owner, handler](Args... args) { (owner->*handler)(args...); }});
        } else {
            Add({owner, true, {}, std::move(handler)});
        }
    }

    /// Subscribes a free or static function, for as long as the event lasts.
    void Subscribe(void (*function)(Args...)) { Add({nullptr, false, KeyOf(function), function}); }

    /// Removes the latest subscription of that member function for `owner`.
    template <class Method>
    requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(const Object* owner, Method method) { RemoveLatest(owner, KeyOf(method)); }

    void Unsubscribe(void (*function)(Args...)) { RemoveLatest(nullptr, KeyOf(function)); }

    /// Removes every subscription of `owner`.
    void UnsubscribeAll(const Object* owner) {
        std::erase_if(Edit(), [owner](const Subscriber& each) { return each.isOwned && each.owner == owner; });
    }

    void Clear() { _subscribers.reset(); }

    /// The number of subscriptions that would be called.
    int Count() const {
        int count = 0;
        if (_subscribers) {
            for (const Subscriber& each : *_subscribers) count += each.IsLive();
        }
        return count;
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = _subscribers;
        if (!snapshot) return;
        for (const Subscriber& each : *snapshot) {
            if (each.IsLive()) Guarded(each.owner, [&] { each.call(args...); });
        }
    }

    /// For one-shot events: empties the list, then calls those that were on it.
    void RaiseAndClear(Args... args) {
        const Event taken = std::move(*this);
        taken.Raise(args...);
    }

private:
    /// The bytes of a function or member-function pointer.
    using Key = std::array<std::byte, 2 * sizeof(void*)>;

    struct Subscriber {
        Ref<const Object> owner;
        bool isOwned;
        Key key;
        std::function<void(Args...)> call;

        bool IsLive() const { return !isOwned || owner; }
    };
    using List = std::vector<Subscriber>;

    template <class Function>
    static Key KeyOf(Function function) {
        static_assert(sizeof function <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &function, sizeof function);
        return key;
    }

    /// The list for changing: a copy while a raise is walking it.
    List& Edit() {
        if (_subscribers.use_count() != 1) _subscribers = std::make_shared<List>(_subscribers ? *_subscribers : List{});
        std::erase_if(*_subscribers, [](const Subscriber& each) { return !each.IsLive(); });
        return *_subscribers;
    }

    void Add(Subscriber subscriber) { Edit().push_back(std::move(subscriber)); }

    void RemoveLatest(const Object* owner, const Key& key) {
        List& list = Edit();
        for (auto each = list.end(); each != list.begin();) {
            --each;
            if (each->owner != owner || each->key != key) continue;
            list.erase(each);
            return;
        }
    }

    std::shared_ptr<List> _subscribers;
};

}  // namespace engine
