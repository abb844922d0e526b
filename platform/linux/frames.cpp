#include "core/convert.h"
#include "platform/linux/tool_window.h"
#include "platform/linux/toolkit.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

namespace qtui {
namespace {

// A frame around controls. In the clock window a flat panel in the window's back colour
// with a one-pixel line around it.
class FrameWidget final : public QFrame {
public:
    FrameWidget(bool flat, QWidget* parent) : QFrame(parent), flat_(flat)
    {
        if (flat_) {
            setAttribute(Qt::WA_OpaquePaintEvent);
        } else {
            setFrameShape(QFrame::Box);
            setFrameShadow(QFrame::Sunken);
        }
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!flat_) {
            QFrame::paintEvent(event);
            return;
        }
        QPainter p(this);
        p.fillRect(event->rect(), kBackColour);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // Pointer moves over a frame are the frame's: they do not reach the window's handler.
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }

private:
    const bool flat_;
};

class Frame final : public Control<ui::Frame, FrameWidget> {
public:
    using Control::Control;

    void move(int left, int top) override { widget->move(TwipsToPixels(left), TwipsToPixels(top)); }
};

} // namespace

std::unique_ptr<ui::Frame> Toolkit::frame(ui::Container& parent, std::string_view name, ui::Place place)
{
    QWidget* const in = ParentOf(parent);
    const bool flat = dynamic_cast<ToolWindowWidget*>(in->window()) != nullptr;
    return std::make_unique<Frame>(Make<FrameWidget>(parent, name, place, flat));
}

} // namespace qtui
