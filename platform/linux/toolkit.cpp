#include "platform/linux/toolkit.h"

#include "platform/convert.h"
#include "platform/linux/dialog.h"

QWidget* WidgetOf(const ui::Control& control)
{
    const auto* holder = dynamic_cast<const qtui::Holder*>(&control);
    return holder ? holder->qwidget() : nullptr;
}

std::unique_ptr<ui::Window> WindowOf(QWidget* widget)
{
    return std::make_unique<qtui::Control<ui::Window, QWidget>>(widget);
}

ui::Toolkit& ui::SystemToolkit()
{
    static qtui::Toolkit toolkit;
    return toolkit;
}

namespace qtui {

QWidget* ParentOf(ui::Container& parent)
{
    return WidgetOf(parent);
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
