/*
 * Paints a day's tray icon with filled rectangles only, so every edge falls on whole pixels: a
 * silver square, a bevel, then the day's digits. digitMetrics sizes the digit box, stroke and gap
 * for the icon size. drawDigit maps each stroke's grid ends into that box and fills the stroke one
 * stroke-width thick. DrawDayIcon paints at x0 on any painter, so a strip of icons can be drawn
 * side by side; DayIconImage gives one icon its own image.
 */
#include "day_icon.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Digits as strokes on a grid 4 units wide and 6 high: drawn as whole pixels at every size,
// so the icons stay crisp.
struct Stroke {
    // The grid ends of one stroke; every stroke in the table is horizontal or vertical.
    int u1, v1, u2, v2;
};

const std::vector<Stroke>& digitStrokes(int digit)
{
    static const std::vector<Stroke> digits[10] = {
        {{0, 0, 4, 0}, {0, 6, 4, 6}, {0, 0, 0, 6}, {4, 0, 4, 6}},
        {{2, 0, 2, 6}, {1, 1, 2, 1}, {1, 6, 3, 6}},
        {{0, 0, 4, 0}, {4, 0, 4, 3}, {0, 3, 4, 3}, {0, 3, 0, 6}, {0, 6, 4, 6}},
        {{0, 0, 4, 0}, {4, 0, 4, 6}, {0, 6, 4, 6}, {1, 3, 4, 3}},
        {{0, 0, 0, 3}, {0, 3, 4, 3}, {4, 0, 4, 6}},
        {{0, 0, 4, 0}, {0, 0, 0, 3}, {0, 3, 4, 3}, {4, 3, 4, 6}, {0, 6, 4, 6}},
        {{0, 0, 4, 0}, {0, 0, 0, 6}, {0, 6, 4, 6}, {4, 3, 4, 6}, {0, 3, 4, 3}},
        {{0, 0, 4, 0}, {4, 0, 4, 6}},
        {{0, 0, 4, 0}, {0, 6, 4, 6}, {0, 0, 0, 6}, {4, 0, 4, 6}, {0, 3, 4, 3}},
        {{0, 0, 4, 0}, {0, 0, 0, 3}, {0, 3, 4, 3}, {4, 0, 4, 6}, {0, 6, 4, 6}},
    };
    return digits[digit];
}

struct DigitMetrics {
    int width, height, stroke, gap;
};

DigitMetrics digitMetrics(int size)
{
    switch (size) {
    case 16:
        return {5, 9, 1, 2};
    case 22:
        return {7, 13, 2, 2};
    case 24:
        return {8, 14, 2, 2};
    case 32:
        return {10, 18, 2, 3};
    default:
        // Strokes never thinner than at the small sizes before them.
        return {size * 15 / 48, size * 27 / 48, size < 20 ? 1 : std::max(2, size / 16), std::max(1, size / 12)};
    }
}

void drawDigit(QPainter& p, int x0, int y0, const DigitMetrics& m, int digit)
{
    // Grid units 0..4 span the width minus the stroke, so a stroke at u = 4 ends flush with the
    // box's right edge. At size 16 (width 5, stroke 1), x(u) is x0 + u.
    const auto x = [&](int u) { return x0 + int(std::lround(u * (m.width - m.stroke) / 4.0)); };
    const auto y = [&](int v) { return y0 + int(std::lround(v * (m.height - m.stroke) / 6.0)); };
    for (const Stroke& s : digitStrokes(digit)) {
        const int left = std::min(x(s.u1), x(s.u2));
        const int top = std::min(y(s.v1), y(s.v2));
        const int right = std::max(x(s.u1), x(s.u2)) + m.stroke;
        const int bottom = std::max(y(s.v1), y(s.v2)) + m.stroke;
        p.fillRect(left, top, right - left, bottom - top, QColor(0, 0, 128));
    }
}

} // namespace

void DrawDayIcon(QPainter& p, int x0, int size, int day)
{
    const int bevel = std::max(1, size / 16);
    const QRect r(x0, 0, size, size);
    p.fillRect(r, QColor(192, 192, 192));
    p.fillRect(r.x(), r.y(), size, bevel, QColor(128, 128, 128));
    p.fillRect(r.x(), r.y(), bevel, size, QColor(128, 128, 128));
    p.fillRect(r.x(), r.bottom() - bevel + 1, size, bevel, Qt::white);
    p.fillRect(r.right() - bevel + 1, r.y() + bevel, bevel, size - bevel, Qt::white);

    const DigitMetrics m = digitMetrics(size);
    const QString text = QString::number(day);
    // At size 16, day 25 is 2 x 5 + 2 = 12 px wide, so x starts 2 px in, and y is (16 - 9 + 1) / 2
    // = 4.
    const int width = int(text.size()) * m.width + int(text.size() - 1) * m.gap;
    int x = r.x() + (size - width + 1) / 2;
    const int y = (size - m.height + 1) / 2;
    for (const QChar c : text) {
        drawDigit(p, x, y, m, c.digitValue());
        x += m.width + m.gap;
    }
}

QImage DayIconImage(int size, int day)
{
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    DrawDayIcon(p, 0, size, day);
    return image;
}
