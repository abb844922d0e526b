#pragma once

#include <chrono>
#include <cstdint>

// The index of the day icon for a date: the day of the month minus one.
inline std::int16_t DayIconIndex(std::chrono::year_month_day date)
{
    return std::int16_t(unsigned(date.day()) - 1);
}

// The mouse message that a tray notification carries in a mouse-move's x (in twips).
int TrayMessage(float xTwips, double twipsPerPixel);
