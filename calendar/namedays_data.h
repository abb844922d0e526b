#pragma once

#include <array>

namespace dnivo::calendar {

// One text per day of a leap year, by month and day (both from 0); nullptr past a month's end.
using DayTexts = std::array<std::array<const char16_t*, 31>, 12>;

extern const DayTexts kCzechDays;
extern const DayTexts kSlovakDays;

} // namespace dnivo::calendar
