#include "framework/events/timed_event_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "storage/internet_time.h"

namespace {

engine::DateTime Now() {
    return VeltoEngine::InternetTime::_pFallbackNow();
}

void MarkEnded(TimedEventSystem::EventItem& item) {
    item._hasExpired = true;
    item._isActive = false;
}

}  // namespace

void TimedEventSystem::EventItem::Initialise() {
    if (_expiryDateTimeStr.empty()) return;
    if (const auto date = engine::DateTime::Parse(_expiryDateTimeStr)) {
        _expiryDate = *date;
    } else {
        engine::LogError("{}Unreadable expiry of {}: {}", DEBUG_LOG_PREFIX, _id, _expiryDateTimeStr);
    }
}

void TimedEventSystem::EventItem::SetExpiryDateTime(engine::DateTime dateTime) {
    _expiryDateTimeStr = dateTime.ToString();
    Initialise();
}

void TimedEventSystem::Initialise() {
    std::erase(_eventItems, nullptr);
    for (const Item& item : _eventItems) item->Initialise();
}

void TimedEventSystem::Update() {
    // By index, because a callback may add items.
    for (std::size_t i = 0; i < _eventItems.size(); ++i) {
        EventItem& item = *_eventItems[i];
        if (!item._onComplete || item._hasExpired || !item._isActive || Now() < item._expiryDate) continue;
        // A copy, because it may unregister itself.
        engine::Guarded(nullptr, std::function(item._onComplete));
        MarkEnded(item);
        _OnAnyEventEnd.Raise(item._id);
    }
}

void TimedEventSystem::StartEvent(const std::string& id, double duration) {
    StartEventUntil(id, Now() + engine::TimeSpan::FromSeconds(duration));
}

void TimedEventSystem::StartEventUntil(const std::string& id, engine::DateTime expiry) {
    EventItem& item = GetOrCreateEventItem(id);
    item.SetExpiryDateTime(expiry);
    item._hasExpired = false;
    item._isActive = true;
    _OnAnyEventStart.Raise(id);
}

void TimedEventSystem::ForceEventFinished(const std::string& id) {
    EventItem& item = GetOrCreateEventItem(id);
    if (!item._isActive) return;
    item.SetExpiryDateTime(Now());
    MarkEnded(item);
}

void TimedEventSystem::RegisterEvent(const std::string& id, std::function<void()> onComplete) {
    GetOrCreateEventItem(id)._onComplete = std::move(onComplete);
}

void TimedEventSystem::UnRegisterEvent(const std::string& id) {
    if (const Item item = TryGetEventItem(id)) item->_onComplete = nullptr;
}

bool TimedEventSystem::IsEventActive(const std::string& id) const {
    const Item item = TryGetEventItem(id);
    return item && item->_isActive;
}

bool TimedEventSystem::HasEventExpired(const std::string& id) const {
    const Item item = TryGetEventItem(id);
    return item && item->_hasExpired;
}

engine::DateTime TimedEventSystem::GetEventExpiryDateTime(const std::string& id) const {
    const Item item = TryGetEventItem(id);
    return item ? item->GetExpiryDateTime() : engine::DateTime::Earliest();
}

TimedEventSystem::Item TimedEventSystem::TryGetEventItem(const std::string& id) const {
    const auto found = std::ranges::find(_eventItems, id, &EventItem::_id);
    return found == _eventItems.end() ? nullptr : *found;
}

TimedEventSystem::Item TimedEventSystem::GetEventByIndex(int index) const {
    return index >= 0 && index < _pNumEvents() ? _eventItems[index] : nullptr;
}

TimedEventSystem::EventItem& TimedEventSystem::GetOrCreateEventItem(const std::string& id) {
    if (const Item item = TryGetEventItem(id)) return *item;
    return *_eventItems.emplace_back(std::make_shared<EventItem>(EventItem{._id = id}));
}

std::vector<TimedEventSystem::Item> TimedEventSystem::GetAllActiveEvents() const {
    std::vector<Item> active;
    std::ranges::copy_if(_eventItems, std::back_inserter(active), &EventItem::_isActive);
    return active;
}

int TimedEventSystem::_pNumActiveEvents() const {
    return static_cast<int>(std::ranges::count_if(_eventItems, &EventItem::_isActive));
}

int TimedEventSystem::_pNumExpiredEvents() const {
    return static_cast<int>(std::ranges::count_if(_eventItems, &EventItem::_hasExpired));
}
