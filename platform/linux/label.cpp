#include "assets/assets.h"
#include "platform/linux/dialog.h"
#include "platform/linux/qt_core.h"
#include "platform/linux/toolkit.h"

#include <QLabel>

namespace qtui {
namespace {

class Label final : public Control<ui::Label, QLabel> {
public:
    using Control::Control;

    std::u16string text() const override { return ToU16String(widget->text()); }
    void setText(std::u16string_view text) override { widget->setText(ToQString(text)); }
    void setAlignment(Alignment alignment) override
    {
        switch (alignment) {
        case Alignment::Left:
            widget->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case Alignment::Right:
            widget->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case Alignment::TopLeft:
            widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
        }
    }
    void setWordWrap(bool wrap) override { widget->setWordWrap(wrap); }
    void setBold(bool bold) override { widget->setFont(DialogFont(bold)); }
    // A buddy names its control to screen readers (and a group's options through it).
    void setCaptionOf(ui::Control& control) override { widget->setBuddy(WidgetOf(control)); }
};

class Image final : public Control<ui::Image, QLabel> {
public:
    using Control::Control;
};

} // namespace

std::unique_ptr<ui::Label> Toolkit::label(ui::Container& parent, std::string_view name, std::u16string_view text,
                                          ui::Place place)
{
    return std::make_unique<Label>(Make<QLabel>(parent, name, place, ToQString(text)));
}

std::unique_ptr<ui::Image> Toolkit::image(ui::Container& parent, std::string_view name, ui::Picture picture,
                                          ui::Place place)
{
    auto* widget = Make<QLabel>(parent, name, place);
    widget->setPixmap(picture == ui::Picture::Face ? FaceIcon() : CalendarIcon());
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return std::make_unique<Image>(widget);
}

} // namespace qtui
