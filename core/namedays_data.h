#pragma once

#include <string_view>

namespace dnivo::calendar {

// The text of a day of a leap year, by month and day (both from 1); empty for any other pair.
std::u16string_view czechDayText(int month, int day);
std::u16string_view slovakDayText(int month, int day);

} // namespace dnivo::calendar
