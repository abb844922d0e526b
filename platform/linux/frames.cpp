#include "platform/convert.h"
#include "platform/linux/toolkit.h"
#include "platform/window.h"

#include <QFrame>

#include <algorithm>
#include <cstdlib>

namespace qtui {
namespace {

class Frame final : public Control<ui::Frame, QFrame> {
public:
    using Control::Control;
};

class PictureBox final : public Control<ui::PictureBox, QWidget> {
public:
    using Control::Control;
};

class Line final : public Control<ui::Line, QWidget> {
public:
    using Control::Control;
};

} // namespace

std::unique_ptr<ui::Frame> Toolkit::frame(ui::Container& parent, std::string_view name, ui::Place place)
{
    auto* widget = Make<QFrame>(parent, name, place);
    widget->setFrameShape(QFrame::Box);
    widget->setFrameShadow(QFrame::Sunken);
    return std::make_unique<Frame>(widget);
}

std::unique_ptr<ui::PictureBox> Toolkit::pictureBox(ui::Container& parent, std::string_view name, ui::Place place)
{
    auto* widget = Make<QWidget>(parent, name, place);
    // A plain widget reads as blank space; this one holds a group of options.
    SetControlRole(widget, ControlRole::Group);
    return std::make_unique<PictureBox>(widget);
}

std::unique_ptr<ui::Line> Toolkit::line(ui::Container& parent, int x1, int y1, int x2, int y2)
{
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
