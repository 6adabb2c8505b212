#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A signed length of time, counted in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}

    /// These round to the nearest millisecond. NaN gives zero, and no span is longer than the calendar.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000); }
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromMinutes(hours * 60); }
    static TimeSpan FromDays(double days) { return FromHours(days * 24); }

    constexpr int64_t Ticks() const { return _ticks; }

    /// The parts of the span as a clock shows them; each has the sign of the whole.
    int Days() const { return static_cast<int>(_ticks / TICKS_PER_DAY); }
    int Hours() const { return static_cast<int>(_ticks / TICKS_PER_HOUR % 24); }
    int Minutes() const { return static_cast<int>(_ticks / TICKS_PER_MINUTE % 60); }
    int Seconds() const { return static_cast<int>(_ticks / TICKS_PER_SECOND % 60); }
    int Milliseconds() const { return static_cast<int>(_ticks / TICKS_PER_MILLISECOND % 1000); }

    double TotalDays() const { return static_cast<double>(_ticks) / TICKS_PER_DAY; }
    double TotalHours() const { return static_cast<double>(_ticks) / TICKS_PER_HOUR; }
    double TotalMinutes() const { return static_cast<double>(_ticks) / TICKS_PER_MINUTE; }
    double TotalSeconds() const { return static_cast<double>(_ticks) / TICKS_PER_SECOND; }
    double TotalMilliseconds() const { return static_cast<double>(_ticks) / TICKS_PER_MILLISECOND; }

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan operator/(int64_t divisor) const { return TimeSpan(_ticks / divisor); }
    constexpr bool operator==(const TimeSpan&) const = default;
    // Written out: clang-tidy 14 reads a defaulted operator<=> as comparing a pointer with 0.
    constexpr auto operator<=>(const TimeSpan& other) const { return _ticks <=> other._ticks; }

private:
    int64_t _ticks = 0;
};

/// A date and time of day in the years 1 to 9999, with no zone: local time unless a function says otherwise.
/// The default is the earliest one, which serves as the "no time" marker. Arithmetic stops at the calendar's ends.
class DateTime {
public:
    constexpr DateTime() = default;
    /// From ticks since the start of year 1.
    explicit DateTime(int64_t ticks);
    /// Throws std::out_of_range when the calendar has no such moment.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime Earliest() { return {}; }
    static DateTime Latest();

    /// What the wall clock shows; see SetWallClock.
    static DateTime Now();
    static DateTime Today() { return Now().Date(); }

    /// Reads "MM/dd/yyyy HH:mm:ss" or "MM/dd/yyyy", with outer blanks allowed.
    static std::optional<DateTime> Parse(std::string_view text);
    /// Reads exactly the form "Sun, 06 Nov 1994 08:49:37 GMT" and answers in local time.
    static std::optional<DateTime> ParseHttpDate(std::string_view text);

    constexpr int64_t Ticks() const { return _ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    /// Midnight at the start of this day.
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TICKS_PER_DAY); }

    /// Takes this as universal time and gives the device's local time at that moment.
    DateTime ToLocal() const;
    /// Takes this as the device's local time.
    DateTime ToUniversal() const;

    /// "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    /// "MM/dd/yyyy".
    std::string ToDateString() const;
    /// This local time in the form that ParseHttpDate reads.
    std::string ToHttpDate() const;

    DateTime operator+(TimeSpan span) const { return DateTime(_ticks + span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr bool operator==(const DateTime&) const = default;
    constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

private:
    int64_t _ticks = 0;
};

/// Replaces the source of DateTime::Now, which answers in local time. An empty function restores the device's clock.
void SetWallClock(std::function<DateTime()> localNow);

}  // namespace engine
