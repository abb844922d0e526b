#pragma once

#include <QIcon>
#include <QPixmap>

#include <array>

// The pictures compiled into the program, for the screens' pixel density.
QIcon AppIcon();
QPixmap DialPixmap();
QPixmap StripPixmap();

// The 31 tray icons: element i shows the day number i + 1, drawn at 16, 22, 24, 32, 44, 48
// and 64 px at build time and at any other size when asked for.
std::array<QIcon, 31> DayIcons();

// The lookup dialog's two 16 x 16 pictures: a face, and a calendar sheet.
QPixmap FaceIcon();
QPixmap CalendarIcon();
