#include "platform/linux/toolkit.h"

#include "core/convert.h"
#include "platform/linux/dialog.h"
#include "platform/linux/qt_core.h"
#include "platform/linux/window.h"

QWidget* WidgetOf(const ui::Control& control)
{
    const auto* holder = dynamic_cast<const qtui::Holder*>(&control);
    return holder ? holder->qwidget() : nullptr;
}

std::unique_ptr<ui::Window> WindowOf(QWidget* widget)
{
    return std::make_unique<qtui::Control<ui::Window, QWidget>>(widget);
}

api::HWND api::WindowHandle(const ui::Window& window)
{
    return HandleOf(WidgetOf(window));
}

ui::Toolkit& ui::SystemToolkit()
{
    static qtui::Toolkit toolkit;
    return toolkit;
}

namespace qtui {

QWidget* ParentOf(ui::Container& parent)
{
    const auto* holder = dynamic_cast<const Holder*>(&parent);
    return holder ? holder->inside() : nullptr;
}

QFont FontOf(const ui::Font& font)
{
    QFont qfont(ToQString(font.name));
    qfont.setPixelSize(int(RoundHalfEven(font.points * 96.0 / 72.0)));
    qfont.setBold(font.bold);
    // Digits, dates and Czech or Slovak words in composed letters need no OpenType shaping;
    // skipping it spares HarfBuzz's tables for both weights (0.8 MB). Scripts that need
    // shaping are shaped all the same.
    qfont.setStyleStrategy(QFont::PreferNoShaping);
    return qfont;
}

void Place(QWidget* widget, std::string_view name, ui::Place place)
{
    widget->setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
    widget->setGeometry(TwipsToPixels(place.left), TwipsToPixels(place.top), TwipsToPixels(place.width),
                        TwipsToPixels(place.height));
    if (widget->focusPolicy() != Qt::NoFocus)
        if (auto* dialog = qobject_cast<DialogWidget*>(widget->window()))
            dialog->appendToTabOrder(widget);
}

} // namespace qtui
