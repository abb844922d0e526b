#pragma once

#include <chrono>

// A date and time as the user's wall clock shows it (local time), to the millisecond.
using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

// The current local date and time; tests put a hand-set clock in its place.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
};

// The system's clock in the user's time zone.
class SystemClock final : public Clock {
public:
    LocalTime now() const override;
};

inline std::chrono::year_month_day DateOf(LocalTime time)
{
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(time)};
}

inline std::chrono::hh_mm_ss<std::chrono::milliseconds> TimeOfDay(LocalTime time)
{
    return std::chrono::hh_mm_ss<std::chrono::milliseconds>{time - std::chrono::floor<std::chrono::days>(time)};
}

inline LocalTime MakeLocalTime(std::chrono::year_month_day date, std::chrono::milliseconds timeOfDay = {})
{
    return LocalTime{std::chrono::local_days{date}} + timeOfDay;
}
