#include "engine/system/date_time.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/text/string_helpers.h"

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr int LAST_YEAR = 9999;
constexpr chrono::sys_days FIRST_DAY = chrono::year(1) / 1 / 1;
constexpr chrono::sys_days END_DAY = chrono::year(LAST_YEAR + 1) / 1 / 1;
constexpr int64_t LATEST_TICKS = (END_DAY - FIRST_DAY).count() * TimeSpan::TICKS_PER_DAY - 1;
constexpr int64_t SYSTEM_EPOCH_TICKS = (chrono::sys_days() - FIRST_DAY).count() * TimeSpan::TICKS_PER_DAY;

constexpr std::array<std::string_view, 7> DAY_NAMES = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> MONTH_NAMES = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::function<DateTime()> s_wallClock;

/// A moment as people write it. It may name no real moment.
struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

bool IsWithin(int value, int min, int max) {
    return value >= min && value <= max;
}

std::optional<DateTime> ToDateTime(const Fields& f) {
    if (!IsWithin(f.year, 1, LAST_YEAR) || !IsWithin(f.month, 1, 12) || !IsWithin(f.day, 1, 31)) return std::nullopt;
    if (!IsWithin(f.hour, 0, 23) || !IsWithin(f.minute, 0, 59) || !IsWithin(f.second, 0, 59)) return std::nullopt;
    const chrono::year_month_day date = chrono::year(f.year) / f.month / f.day;
    if (!date.ok()) return std::nullopt;
    return DateTime((chrono::sys_days(date) - FIRST_DAY).count() * TimeSpan::TICKS_PER_DAY +
                    ((f.hour * 60 + f.minute) * 60 + f.second) * TimeSpan::TICKS_PER_SECOND);
}

chrono::sys_days DayOf(DateTime time) {
    return FIRST_DAY + chrono::days(time.Ticks() / TimeSpan::TICKS_PER_DAY);
}

/// How far local time is ahead of universal time at the given universal time.
TimeSpan ZoneOffsetAt(DateTime universal) {
    const std::time_t seconds = (universal.Ticks() - SYSTEM_EPOCH_TICKS) / TimeSpan::TICKS_PER_SECOND;
    std::tm local{};
    tzset();
    localtime_r(&seconds, &local);
    return TimeSpan(local.tm_gmtoff * TimeSpan::TICKS_PER_SECOND);
}

DateTime SystemUniversalNow() {
    using Ticks = chrono::duration<int64_t, std::ratio<1, TimeSpan::TICKS_PER_SECOND>>;
    return DateTime(SYSTEM_EPOCH_TICKS + chrono::floor<Ticks>(chrono::system_clock::now().time_since_epoch()).count());
}

std::string ClockText(DateTime time) {
    return fmt::format("{:02}:{:02}:{:02}", time.Hour(), time.Minute(), time.Second());
}

std::string HttpText(DateTime universal) {
    return fmt::format("{}, {:02} {} {:04} {} GMT", DAY_NAMES[chrono::weekday(DayOf(universal)).c_encoding()],
                       universal.Day(), MONTH_NAMES[universal.Month() - 1], universal.Year(), ClockText(universal));
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    constexpr int64_t WHOLE_MILLISECONDS = LATEST_TICKS / TICKS_PER_MILLISECOND;
    constexpr double LONGEST = WHOLE_MILLISECONDS;
    if (std::isnan(milliseconds)) return {};
    return TimeSpan(std::llround(std::clamp(milliseconds, -LONGEST, LONGEST)) * TICKS_PER_MILLISECOND);
}

DateTime::DateTime(int64_t ticks) : _ticks(std::clamp<int64_t>(ticks, 0, LATEST_TICKS)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const auto time = ToDateTime({year, month, day, hour, minute, second});
    if (!time) throw std::out_of_range("No such date or time of day");
    *this = *time;
}

DateTime DateTime::Latest() {
    return DateTime(LATEST_TICKS);
}

DateTime DateTime::Now() {
    return s_wallClock ? s_wallClock() : SystemUniversalNow().ToLocal();
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const std::string trimmed(Trim(text));
    Fields f;
    int parsedLength = -1;  // Set after the date, and again after the time of day if there is one.
    std::sscanf(trimmed.c_str(), "%2d/%2d/%4d%n%*[ ]%2d:%2d:%2d%n", &f.month, &f.day, &f.year, &parsedLength, &f.hour,
                &f.minute, &f.second, &parsedLength);
    return parsedLength == std::ssize(trimmed) ? ToDateTime(f) : std::nullopt;
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view text) {
    Fields f;
    char month[4] = {};
    std::sscanf(std::string(text).c_str(), "%*3s, %2d %3s %4d %2d:%2d:%2d", &f.day, month, &f.year, &f.hour, &f.minute,
                &f.second);
    f.month = static_cast<int>(std::ranges::find(MONTH_NAMES, std::string_view(month)) - MONTH_NAMES.begin()) + 1;

    // Writing the moment out again checks the rest: the weekday, the padding and the zone.
    const auto universal = ToDateTime(f);
    if (!universal || !EqualsIgnoreCase(HttpText(*universal), text)) return std::nullopt;
    return universal->ToLocal();
}

int DateTime::Year() const {
    return static_cast<int>(chrono::year_month_day(DayOf(*this)).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(DayOf(*this)).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(DayOf(*this)).day()));
}

DateTime DateTime::ToLocal() const {
    return *this + ZoneOffsetAt(*this);
}

DateTime DateTime::ToUniversal() const {
    // The offset is known only by universal time, so a first guess finds the right side of a summer-time change.
    const DateTime guess = *this - ZoneOffsetAt(*this);
    return *this - ZoneOffsetAt(guess);
}

std::string DateTime::ToString() const {
    return ToDateString() + " " + ClockText(*this);
}

std::string DateTime::ToDateString() const {
    return fmt::format("{:02}/{:02}/{:04}", Month(), Day(), Year());
}

std::string DateTime::ToHttpDate() const {
    return HttpText(ToUniversal());
}

void SetWallClock(std::function<DateTime()> localNow) {
    s_wallClock = std::move(localNow);
}

}  // namespace engine
