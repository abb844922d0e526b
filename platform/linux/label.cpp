/*
 * Builds text labels and picture images as QLabel-based controls placed in a container. Label maps
 * each ui alignment onto Qt alignment flags and sets font, bold dialog font, colour, wrapping and
 * a screen-reader buddy. For top-centred text it narrows the contents box with margins wherever a
 * command button to its right overlaps it. Image shows one of two fixed icons, chosen by the
 * picture kind and aligned top left.
 */
#include "assets/assets.h"
#include "platform/linux/dialog.h"
#include "platform/linux/qt_core.h"
#include "platform/linux/toolkit.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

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
        // Only this alignment adjusts the margins. The check reads the label's geometry and its
        // sibling buttons at the moment of the call, so buttons created later are not taken into
        // account.
        case Alignment::TopCenter:
            widget->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            keepClearOfButtons();
            break;
        }
    }
    void setWordWrap(bool wrap) override { widget->setWordWrap(wrap); }
    void setBold(bool bold) override { widget->setFont(DialogFont(bold)); }
    // A buddy names its control to screen readers (and a group's options through it).
    void setCaptionOf(ui::Control& control) override { widget->setBuddy(WidgetOf(control)); }
    void setFont(const ui::Font& font) override { widget->setFont(FontOf(font)); }
    // Without a colour, the label falls back to the default palette's button text colour, not to
    // its own current colour.
    void setForeColour(std::optional<ui::Colour> colour) override
    {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, colour ? QColor(colour->red, colour->green, colour->blue)
                                                      : QPalette().color(QPalette::ButtonText));
        widget->setPalette(palette);
    }

private:
    // A label repaints its contents' box whenever its text changes (the clock's time every
    // second): kept clear of a command button beside it that the box overlaps, the button
    // is not repainted with it. The text stays centred where it was.
    void keepClearOfButtons()
    {
        const QRect box = widget->geometry();
        int overlap = 0;
        // Only buttons whose left edge lies right of the label's centre count. With a box right
        // edge of 200 and a button left edge of 180, the overlap is 21 pixels. Equal margins on
        // both sides keep the text centred.
        for (const auto* button : widget->parentWidget()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            if (box.intersects(button->geometry()) && button->geometry().left() > box.center().x())
                overlap = std::max(overlap, box.right() - button->geometry().left() + 1);
        if (overlap > 0)
            widget->setContentsMargins(overlap, 0, overlap, 0);
    }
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
    // Any picture other than Face shows the calendar icon.
    widget->setPixmap(picture == ui::Picture::Face ? FaceIcon() : CalendarIcon());
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return std::make_unique<Image>(widget);
}

} // namespace qtui
