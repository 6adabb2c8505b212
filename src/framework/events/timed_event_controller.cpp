#include "framework/events/timed_event_controller.h"

#include "engine/core/log.h"
#include "engine/reflection/record_json.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene_object.h"
#include "engine/text/string_helpers.h"
#include "storage/internet_time.h"
#include "storage/save_data/save_data_facade.h"

ENGINE_REGISTER(VeltoEngine::TimedEventController);

namespace VeltoEngine {

using SaveData::SaveDataFacade;

namespace {

constexpr const char* NO_TIME = "0s";

SaveData::ISaveDataGroup* _pSaveDataGroup() {
    return SaveDataFacade::FindOrCreateSaveDataGroup(TimedEventController::SAVE_DATA_GROUP_ID);
}

}  // namespace

void TimedEventController::EnsureInstance() {
    if (!_instance) engine::SceneObject::Create("TimedEventManager").AddComponent<TimedEventController>();
}

TimedEventSystem& TimedEventController::Events() {
    EnsureInstance();
    return _eventSystem;
}

void TimedEventController::OnCreate() {
    Owner().KeepAcrossLoads();
    if (!_instance) Initialise();
}

void TimedEventController::OnFrame() {
    if (_instance == this) _eventSystem.Update();
}

void TimedEventController::Initialise() {
    _instance = this;
    SaveDataFacade::_pOnSave().Subscribe(this, &TimedEventController::Save);
    Load();
}

void TimedEventController::Load() {
    const std::string json = SaveDataFacade::GetString(SAVE_DATA_KEY, "", _pSaveDataGroup());
    if (json.empty()) return;
    TimedEventSystem stored;
    if (!engine::FromJson(json, engine::ViewOf(stored))) {
        return engine::LogError("{}The stored events are unreadable", DEBUG_LOG_PREFIX);
    }
    _eventSystem = std::move(stored);
    _eventSystem.Initialise();
}

void TimedEventController::Save() {
    SaveDataFacade::SetString(SAVE_DATA_KEY, engine::ToJson(engine::ViewOf(_eventSystem)), _pSaveDataGroup());
}

void TimedEventController::StartEvent(const ITimedEvent& timedEvent, double duration) {
    if (!IsEventActive(timedEvent)) Events().StartEvent(timedEvent._pTimedEventId(), duration);
}

void TimedEventController::AddToEventTime(const ITimedEvent& timedEvent, double additionalTime) {
    if (IsEventActive(timedEvent)) return Restart(timedEvent, additionalTime);
    StartEvent(timedEvent, additionalTime);
}

void TimedEventController::DeductFromEventTime(const ITimedEvent& timedEvent, double deductedTime) {
    if (IsEventActive(timedEvent)) Restart(timedEvent, -deductedTime);
}

void TimedEventController::Restart(const ITimedEvent& timedEvent, double change) {
    const engine::DateTime expiry = Events().GetEventExpiryDateTime(timedEvent._pTimedEventId());
    // Worked out from the expiry: going by way of the time left could round to just short of a second, and lose it.
    Events().StartEventUntil(timedEvent._pTimedEventId(), expiry + engine::TimeSpan::FromSeconds(change));
}

void TimedEventController::ForceEventFinished(const ITimedEvent& timedEvent) {
    Events().ForceEventFinished(timedEvent._pTimedEventId());
}

void TimedEventController::RegisterTimedEvent(const ITimedEvent& timedEvent, std::function<void()> onComplete) {
    Events().RegisterEvent(timedEvent._pTimedEventId(), std::move(onComplete));
}

void TimedEventController::UnRegisterTimedEvent(const ITimedEvent& timedEvent) {
    Events().UnRegisterEvent(timedEvent._pTimedEventId());
}

bool TimedEventController::IsEventActive(const ITimedEvent& timedEvent) {
    return Events().IsEventActive(timedEvent._pTimedEventId());
}

engine::TimeSpan TimedEventController::GetRemaingEventTime(const ITimedEvent& timedEvent) {
    return Events().GetEventExpiryDateTime(timedEvent._pTimedEventId()) - InternetTime::_pFallbackNow();
}

std::string TimedEventController::GetRemainingTimeFormatted(const ITimedEvent& timedEvent) {
    if (!IsEventActive(timedEvent) || Events().HasEventExpired(timedEvent._pTimedEventId())) return NO_TIME;
    return TimeSpanToFormattedStringStrippedMinimised(GetRemaingEventTime(timedEvent));
}

std::string TimedEventController::TimeSpanToFormattedStringStrippedMinimised(engine::TimeSpan timeSpan) {
    std::vector<std::string> parts;
    const auto add = [&](int amount, char unit) {
        if (amount != 0) parts.push_back(std::to_string(amount) + unit);
    };
    add(timeSpan.Days(), 'd');
    add(timeSpan.Hours(), 'h');
    add(timeSpan.Minutes(), 'm');
    if (timeSpan.Days() == 0) add(timeSpan.Seconds(), 's');
    return parts.empty() ? NO_TIME : engine::Join(parts, " ");
}

std::vector<TimedEventSystem::Item> TimedEventController::GetAllActiveEvents() {
    return Events().GetAllActiveEvents();
}

TimedEventController::Stats TimedEventController::EditorGetStats() {
    return {Events()._pNumEvents(), Events()._pNumExpiredEvents(), Events()._pNumActiveEvents()};
}

std::optional<std::string> TimedEventController::EditorGetEventIdByIndex(int eventIndex) {
    const TimedEventSystem::Item item = Events().GetEventByIndex(eventIndex);
    return item ? std::optional(item->_id) : std::nullopt;
}

engine::DateTime TimedEventController::EditorGetEventExpiryByIndex(int eventIndex) {
    const TimedEventSystem::Item item = Events().GetEventByIndex(eventIndex);
    return item ? item->GetExpiryDateTime() : engine::DateTime::Earliest();
}

}  // namespace VeltoEngine
