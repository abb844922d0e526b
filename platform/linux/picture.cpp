// Picture holders showing one of the program's pictures, with lines drawn over them, and
// the straight lines of the other containers.

#include "assets/assets.h"
#include "core/convert.h"
#include "platform/linux/tool_window.h"
#include "platform/linux/toolkit.h"
#include "platform/linux/window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace qtui {
namespace {

// A line over a picture, in twips of the picture.
struct LineState {
    float X1;
    float Y1;
    float X2;
    float Y2;
    QColor colour;
    int widthPx;
    bool visible;
};

// Twips of the picture to the centre of the pixel they fall in.
QPointF toPixel(float x, float y)
{
    return {x / 15.0 + 0.5, y / 15.0 + 0.5};
}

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

// The area a line covers, with its pen, its round cap and antialiasing.
QRect areaOf(const LineState& line)
{
    const QRectF r = QRectF(toPixel(line.X1, line.Y1), toPixel(line.X2, line.Y2)).normalized();
    const int m = line.widthPx + 2;
    return r.toAlignedRect().adjusted(-m, -m, m, m);
}

class PictureWidget final : public QWidget {
public:
    PictureWidget(const QPixmap& picture, QWidget* parent)
        : QWidget(parent), picture_(picture), opaque_(isOpaque(picture))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(picture_.size() / picture_.devicePixelRatio());
        setMouseTracking(true);
    }

    ui::PictureBox* control = nullptr;
    // The first line made is drawn over the others.
    std::vector<LineState*> lines;

    void changed(const QRect& area) { update(area); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        // An opaque picture covers the whole holder: nothing to paint under it.
        if (!opaque_)
            p.fillRect(event->rect(), kBackColour);
        // A picture drawn for twice the density is scaled down smoothly on 1.5x screens.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(0, 0, picture_);
        p.setRenderHint(QPainter::Antialiasing);
        // A line outside the area being repainted is not stroked (once a second only the
        // second hand's area is), and of the others only the part near that area: the cost of
        // a stroke grows with its length, and the ends cut off lie outside the area with their
        // caps.
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            const LineState* line = *it;
            if (!line->visible || !event->region().intersects(areaOf(*line)))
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

    void mousePressEvent(QMouseEvent* event) override
    {
        // A press starts from where the window really is.
        if (auto* window = dynamic_cast<ToolWindowWidget*>(this->window()))
            window->adoptRealPlace();
        report(control ? &control->MouseDown : nullptr, ButtonValue(event->button()), event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!control || !control->MouseMove) {
            event->ignore();
            return;
        }
        report(&control->MouseMove, 0, event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        report(control ? &control->MouseUp : nullptr, ButtonValue(event->button()), event);
    }

private:
    void report(const std::function<void(int, int, float, float)>* handler, int button, QMouseEvent* event)
    {
        if (!handler || !*handler)
            return;
        QPointF at;
        if (auto* window = dynamic_cast<ToolWindowWidget*>(this->window()))
            at = window->twipsFrom(this, event->globalPosition());
        else
            at = event->position() * 15.0;
        // The handler may change the window: it gets a copy of itself.
        const auto call = *handler;
        call(button, ShiftValue(event->modifiers()), float(at.x()), float(at.y()));
    }

    // The picture generator writes an opaque picture without an alpha channel.
    static bool isOpaque(const QPixmap& picture) { return !picture.isNull() && !picture.hasAlphaChannel(); }

    QPixmap picture_;
    const bool opaque_;
};

class Picture final : public Control<ui::PictureBox, PictureWidget> {
public:
    explicit Picture(PictureWidget* w) : Control(w) { w->control = this; }
    ~Picture() override
    {
        if (widget)
            widget->control = nullptr;
    }
};

class PictureBox final : public Control<ui::PictureBox, QWidget> {
public:
    using Control::Control;
};

class Line final : public Control<ui::Line, QWidget> {
public:
    using Control::Control;
    // A line of a plain container stays where it was made, grey and one pixel wide.
    void setEnds(float, float, float, float) override {}
    void setColour(ui::Colour) override {}
    void setBorderWidth(int) override {}
};

// A line drawn over a picture: only what it leaves and what it enters is painted again.
class PictureLine final : public ui::Line, public Holder {
public:
    PictureLine(PictureWidget* picture, LineState state) : picture_(picture), state_(state)
    {
        picture_->lines.push_back(&state_);
    }
    ~PictureLine() override
    {
        if (picture_) {
            std::erase(picture_->lines, &state_);
            picture_->changed(areaOf(state_));
        }
    }

    QWidget* qwidget() const override { return picture_; }
    bool enabled() const override { return true; }
    void setEnabled(bool) override {}
    bool visible() const override { return state_.visible; }
    void setVisible(bool visible) override
    {
        if (visible == state_.visible)
            return;
        state_.visible = visible;
        repaint(areaOf(state_));
    }
    void setFocus() override {}

    void setEnds(float x1, float y1, float x2, float y2) override
    {
        if (state_.X1 == x1 && state_.Y1 == y1 && state_.X2 == x2 && state_.Y2 == y2)
            return;
        const QRect before = areaOf(state_);
        state_.X1 = x1;
        state_.Y1 = y1;
        state_.X2 = x2;
        state_.Y2 = y2;
        repaint(before.united(areaOf(state_)));
    }
    void setColour(ui::Colour colour) override
    {
        state_.colour = QColor(colour.red, colour.green, colour.blue);
        repaint(areaOf(state_));
    }
    void setBorderWidth(int pixels) override
    {
        const QRect before = areaOf(state_);
        state_.widthPx = pixels;
        repaint(before.united(areaOf(state_)));
    }

private:
    void repaint(const QRect& area)
    {
        if (picture_)
            picture_->changed(area);
    }

    const QPointer<PictureWidget> picture_;
    LineState state_;
};

QPixmap pixmapOf(ui::Picture picture)
{
    switch (picture) {
    case ui::Picture::Face:
        return FaceIcon();
    case ui::Picture::Calendar:
        return CalendarIcon();
    case ui::Picture::Dial:
        return DialPixmap();
    case ui::Picture::Strip:
        return StripPixmap();
    }
    return {};
}

} // namespace

std::unique_ptr<ui::PictureBox> Toolkit::pictureBox(ui::Container& parent, std::string_view name, ui::Place place)
{
    auto* widget = Make<QWidget>(parent, name, place);
    // A plain widget reads as blank space; this one holds a group of options.
    SetControlRole(widget, ControlRole::Group);
    return std::make_unique<PictureBox>(widget);
}

std::unique_ptr<ui::PictureBox> Toolkit::picture(ui::Container& parent, std::string_view name, ui::Picture picture,
                                                 ui::Place place)
{
    auto* widget = new PictureWidget(pixmapOf(picture), ParentOf(parent));
    widget->setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
    widget->move(TwipsToPixels(place.left), TwipsToPixels(place.top));
    // What the picture is, to screen readers.
    if (picture == ui::Picture::Strip) {
        SetControlRole(widget, ControlRole::TitleBar);
        widget->setAccessibleName(QStringLiteral("Záhlaví okna"));
        widget->setAccessibleDescription(QStringLiteral("Tažením přesunete okno, pravým tlačítkem otevřete nabídku"));
    } else {
        SetControlRole(widget, ControlRole::Picture);
        if (picture == ui::Picture::Dial)
            widget->setAccessibleName(QStringLiteral("Ručičkové hodiny"));
    }
    return std::make_unique<Picture>(widget);
}

std::unique_ptr<ui::Line> Toolkit::line(ui::Container& parent, int x1, int y1, int x2, int y2)
{
    if (auto* picture = dynamic_cast<PictureWidget*>(ParentOf(parent)))
        return std::make_unique<PictureLine>(
            picture, LineState{float(x1), float(y1), float(x2), float(y2), QColor(128, 128, 128), 1, true});
    auto* widget = new QWidget(ParentOf(parent));
    const int left = TwipsToPixels(std::min(x1, x2));
    const int top = TwipsToPixels(std::min(y1, y2));
    widget->setGeometry(left, top, TwipsToPixels(std::abs(x2 - x1)) + 1, TwipsToPixels(std::abs(y2 - y1)) + 1);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    widget->setPalette(palette);
    return std::make_unique<Line>(widget);
}

} // namespace qtui
