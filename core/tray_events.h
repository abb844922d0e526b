#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// The index of the day icon for a date: the day of the month minus one.
inline std::int16_t DayIconIndex(std::chrono::year_month_day date)
{
    return std::int16_t(unsigned(date.day()) - 1);
}

// The mouse message that a tray notification carries in a mouse-move's x (in twips).
int TrayMessage(float xTwips, double twipsPerPixel);

// What the clock window does for a tray notification.
struct TrayResponse {
    bool show = false; // ShowClockWindow
    bool menu = false; // the tray menu, the clock window brought to the front first
};

// The hover trigger (Ukazokno 0) shows for every event, whatever the message; the click
// trigger (1) for a left release; a right release opens the menu. ukazokno reads the setting
// from the store: once for every event, and once more for a left release.
TrayResponse RespondToTray(int message, const std::function<double()>& ukazokno);
