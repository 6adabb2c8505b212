#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "framework/events/timed_event_system.h"

/// What names a timed event. The controller asks only for the id; the rest is for the implementer's own callers.
class ITimedEvent {
public:
    virtual ~ITimedEvent() = default;
    virtual std::string _pTimedEventId() const = 0;
    virtual void StartTimedEvent(const ITimedEvent& timedEvent, double duration) = 0;
    virtual void RegisterTimedEvent(const ITimedEvent& timedEvent, std::function<void()> onComplete) = 0;
    virtual void UnRegisterTimedEvent(const ITimedEvent& timedEvent) = 0;
};

namespace VeltoEngine {

/// Named events that run on the wall clock, so also while the game is closed. The events are saved but their callbacks
/// are not: register again after a restart. The component makes itself on first use. Times are in seconds.
class TimedEventController : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[TimedEventController] ";
    static constexpr const char* SAVE_DATA_GROUP_ID = "TEC";
    static constexpr const char* SAVE_DATA_KEY = "D";

    struct Stats {
        int _registered = 0;
        int _expired = 0;
        int _active = 0;
    };

    /// Does nothing to an event that is running.
    static void StartEvent(const ITimedEvent& timedEvent, double duration);
    /// Starts an event that is not running.
    static void AddToEventTime(const ITimedEvent& timedEvent, double additionalTime);
    static void DeductFromEventTime(const ITimedEvent& timedEvent, double deductedTime);
    /// Without calling back.
    static void ForceEventFinished(const ITimedEvent& timedEvent);

    /// The callback runs in the first frame at or after the expiry, while the event still reads as active. An event
    /// that has no callback stays active past its expiry.
    static void RegisterTimedEvent(const ITimedEvent& timedEvent, std::function<void()> onComplete);
    static void UnRegisterTimedEvent(const ITimedEvent& timedEvent);

    static bool IsEventActive(const ITimedEvent& timedEvent);
    /// Negative after the expiry.
    static engine::TimeSpan GetRemaingEventTime(const ITimedEvent& timedEvent);
    /// "0s" for an event that is not running.
    static std::string GetRemainingTimeFormatted(const ITimedEvent& timedEvent);
    /// "1h 1m 1s". Parts that are zero are left out, and so are the seconds once there are days.
    static std::string TimeSpanToFormattedStringStrippedMinimised(engine::TimeSpan timeSpan);
    static std::vector<TimedEventSystem::Item> GetAllActiveEvents();

    static Stats EditorGetStats();
    static std::optional<std::string> EditorGetEventIdByIndex(int eventIndex);
    static engine::DateTime EditorGetEventExpiryByIndex(int eventIndex);

private:
    void OnCreate() override;
    void OnFrame() override;
    void Initialise();
    void Load();
    void Save();

    static void EnsureInstance();
    /// The system, with the stored events in it.
    static TimedEventSystem& Events();
    static void Restart(const ITimedEvent& timedEvent, double change);

    static inline engine::Ref<TimedEventController> _instance;
    static inline TimedEventSystem _eventSystem;

    BOOST_DESCRIBE_CLASS(TimedEventController, (engine::Component), (), (), ())
};

}  // namespace VeltoEngine
