#pragma once

#include <QImage>

class QPainter;

// The tray icon of a day (1..31): silver, a bevel dark above and left and white below and
// right, the day in navy digits filling the middle. Whole pixels only, at any size, so the
// digits stay sharp however large a tray makes the icon.
void DrawDayIcon(QPainter& p, int x0, int size, int day);
QImage DayIconImage(int size, int day);
