#pragma once

#include "platform/tray.h"

#include <QDate>

// The tray record as the clock window hands it to the shell: identifier 1, flags 7,
// callback message 512, the tip "Dnivo".
NOTIFYICONDATA MakeTrayRecord(HWND hWnd, HICON hIcon);

// The index of the day icon for a date: the day of the month minus one.
inline qint16 DayIconIndex(const QDate& date)
{
    return qint16(date.day() - 1);
}

// The mouse message that a tray notification carries in a mouse-move's x (in twips).
int TrayMessage(float xTwips, double twipsPerPixel);
