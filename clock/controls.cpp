#include "controls.h"

#include "platform/window.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

Frame::Frame(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void Frame::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void Frame::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), kBackColour);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

DialPicture::DialPicture(const QPixmap& dial, QWidget* parent) : QWidget(parent), dial_(dial)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(140, 140);
    SetControlRole(this, ControlRole::Picture);
    setAccessibleName(QStringLiteral("Ručičkové hodiny"));
    const float c = 1050.0f;
    Line1 = {c, c, c, c, QColor(192, 0, 0), 1};
    Line2 = {c, c, c, c, QColor(0, 0, 0), 2};
    Line3 = {c, c, c, c, QColor(0, 0, 0), 3};
}

namespace {

// Twips of the dial to the centre of the pixel they fall in.
QPointF toPixel(float x, float y)
{
    return {x / 15.0 + 0.5, y / 15.0 + 0.5};
}

} // namespace

namespace {

// The part of the segment from a to b that lies in r (Liang and Barsky's clipping), if any.
std::optional<QLineF> partWithin(QPointF a, QPointF b, const QRectF& r)
{
    const QPointF d = b - a;
    const double p[] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    double from = 0;
    double to = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
    }
    if (from > to)
        return std::nullopt;
    return QLineF(a + d * from, a + d * to);
}

} // namespace

QRect DialPicture::areaOf(const HandLine& line) const
{
    const QRectF r = QRectF(toPixel(line.X1, line.Y1), toPixel(line.X2, line.Y2)).normalized();
    const int m = line.widthPx + 2; // pen, its round cap and antialiasing
    return r.toAlignedRect().adjusted(-m, -m, m, m);
}

void DialPicture::setHandEnd(HandLine& line, float X2, float Y2)
{
    if (line.X2 == X2 && line.Y2 == Y2)
        return;
    const QRect before = areaOf(line);
    line.X2 = X2;
    line.Y2 = Y2;
    update(before.united(areaOf(line)));
}

void DialPicture::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // The dial is opaque and covers the whole picture: nothing to paint under it.
    if (dial_.isNull())
        p.fillRect(event->rect(), kBackColour);
    // A picture drawn for twice the density is scaled down smoothly on 1.5x screens.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(0, 0, dial_);
    p.setRenderHint(QPainter::Antialiasing);
    // Hour, then minute, then the second hand on top; a hand outside the area being
    // repainted is not stroked (once a second only the second hand's area is).
    // Only the part of a hand near that area is stroked: the cost of a stroke grows with its
    // length, and the ends cut off lie outside the area with their caps.
    for (const HandLine* line : {&Line3, &Line2, &Line1}) {
        if (!event->region().intersects(areaOf(*line)))
            continue;
        const int m = line->widthPx + 2;
        const auto part = partWithin(toPixel(line->X1, line->Y1), toPixel(line->X2, line->Y2),
                                     QRectF(event->rect().adjusted(-m, -m, m, m)));
        if (!part)
            continue;
        p.setPen(QPen(line->colour, line->widthPx, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(*part);
    }
}

TitleStrip::TitleStrip(const QPixmap& picture, QWidget* parent) : QWidget(parent), picture_(picture)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(picture_.size() / picture_.devicePixelRatio());
    setMouseTracking(true);
    SetControlRole(this, ControlRole::TitleBar);
    setAccessibleName(QStringLiteral("Záhlaví okna"));
    setAccessibleDescription(QStringLiteral("Tažením přesunete okno, pravým tlačítkem otevřete nabídku"));
}

void TitleStrip::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), kBackColour);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(0, 0, picture_);
}

namespace {

int buttonValue(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int buttonsValue(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int shiftValue(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

void TitleStrip::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(buttonValue(event->button()), shiftValue(event->modifiers()), event->globalPosition());
}

void TitleStrip::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(buttonsValue(event->buttons()), shiftValue(event->modifiers()), event->globalPosition());
}

void TitleStrip::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(buttonValue(event->button()), shiftValue(event->modifiers()), event->globalPosition());
}
