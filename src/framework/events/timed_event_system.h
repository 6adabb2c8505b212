#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/event.h"
#include "engine/system/date_time.h"

/// Every timed event there has ever been, as it is stored. Game code uses VeltoEngine::TimedEventController.
class TimedEventSystem {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[TimedEventSystem] ";

    struct EventItem {
        /// Reads the expiry back from its text. An unreadable one is logged and ignored.
        void Initialise();
        /// Drops the fraction of a second, as the stored text does.
        void SetExpiryDateTime(engine::DateTime dateTime);
        engine::DateTime GetExpiryDateTime() const { return _expiryDate; }

        std::string _id;
        std::string _expiryDateTimeStr;
        bool _hasExpired = false;
        bool _isActive = false;
        std::function<void()> _onComplete;
        engine::DateTime _expiryDate;

        BOOST_DESCRIBE_CLASS(EventItem, (), (_id, _expiryDateTimeStr, _hasExpired, _isActive), (), ())
    };
    using Item = std::shared_ptr<EventItem>;

    /// To be called after reading the system from its stored form.
    void Initialise();
    /// Ends the events that are due and have a callback. One without a callback stays active.
    void Update();

    void StartEvent(const std::string& id, double duration);
    void StartEventUntil(const std::string& id, engine::DateTime expiry);
    /// Neither calls back nor raises _OnAnyEventEnd.
    void ForceEventFinished(const std::string& id);
    void RegisterEvent(const std::string& id, std::function<void()> onComplete);
    void UnRegisterEvent(const std::string& id);

    bool IsEventActive(const std::string& id) const;
    bool HasEventExpired(const std::string& id) const;
    /// The earliest date for an unknown event.
    engine::DateTime GetEventExpiryDateTime(const std::string& id) const;

    // These two give none when there is no such item.
    Item TryGetEventItem(const std::string& id) const;
    Item GetEventByIndex(int index) const;
    EventItem& GetOrCreateEventItem(const std::string& id);
    std::vector<Item> GetAllActiveEvents() const;

    int _pNumEvents() const { return static_cast<int>(_eventItems.size()); }
    int _pNumActiveEvents() const;
    int _pNumExpiredEvents() const;

    engine::Event<const std::string&> _OnAnyEventStart;
    engine::Event<const std::string&> _OnAnyEventEnd;

private:
    std::vector<Item> _eventItems;

    BOOST_DESCRIBE_CLASS(TimedEventSystem, (), (), (), (_eventItems))
};
