#pragma once

#include "platform/tray.h"

#include <chrono>
#include <cstdint>

// The tray record as the clock window hands it to the shell: identifier 1, flags 7,
// callback message 512, the tip "Dnivo".
NOTIFYICONDATA MakeTrayRecord(HWND hWnd, HICON hIcon);

// The index of the day icon for a date: the day of the month minus one.
inline std::int16_t DayIconIndex(std::chrono::year_month_day date)
{
    return std::int16_t(unsigned(date.day()) - 1);
}

// The mouse message that a tray notification carries in a mouse-move's x (in twips).
int TrayMessage(float xTwips, double twipsPerPixel);
