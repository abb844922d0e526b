#include "platform/linux/qt_core.h"
#include "platform/linux/toolkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace qtui {
namespace {

// The option buttons of one container, and only those, as one group: the arrow keys move the
// choice within it and wrap around, and Tab enters it at the checked option. (Qt's own
// grouping of auto-exclusive buttons searches the whole parent and would join the groups of
// a container that also holds others.)
class OptionGroup final : public QButtonGroup {
public:
    explicit OptionGroup(QWidget* container) : QButtonGroup(container)
    {
        connect(this, &QButtonGroup::buttonToggled, this, &OptionGroup::fixTabStop);
    }

    static OptionGroup* of(QWidget* container)
    {
        auto* group = container->findChild<OptionGroup*>(QString(), Qt::FindDirectChildrenOnly);
        return group ? group : new OptionGroup(container);
    }

    void add(QRadioButton* button)
    {
        addButton(button);
        button->installEventFilter(this);
        fixTabStop();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        int step = 0;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        default:
            return false;
        }
        const QList<QAbstractButton*> list = buttons();
        const qsizetype n = list.size();
        const qsizetype at = list.indexOf(static_cast<QAbstractButton*>(watched));
        for (qsizetype i = 1; at >= 0 && i < n; ++i) {
            QAbstractButton* next = list[((at + step * i) % n + n) % n];
            if (next->isEnabled() && next->isVisibleTo(next->window())) {
                next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                next->click();
                break;
            }
        }
        return true;
    }

private:
    // Only the checked option (the first, while none is) is a Tab stop.
    void fixTabStop()
    {
        QAbstractButton* stop = checkedButton();
        if (!stop && !buttons().isEmpty())
            stop = buttons().first();
        for (QAbstractButton* button : buttons())
            button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
};

// Click forwarded from the button's clicked signal.
template <typename Interface, typename W> class Button : public Control<Interface, W> {
public:
    explicit Button(W* widget) : Control<Interface, W>(widget)
    {
        QObject::connect(widget, &QAbstractButton::clicked, &this->connections, [this] {
            if (this->Click)
                this->Click();
        });
    }
};

class CommandButton final : public Button<ui::CommandButton, QPushButton> {
public:
    using Button::Button;

    void setFont(const ui::Font& font) override { widget->setFont(FontOf(font)); }
    void setToolTip(std::u16string_view tip) override
    {
        widget->setToolTip(ToQString(tip));
        widget->setAccessibleName(ToQString(tip));
    }
};

class OptionButton final : public Button<ui::OptionButton, QRadioButton> {
public:
    using Button::Button;

    bool value() const override { return widget->isChecked(); }
    void setValue(bool chosen) override
    {
        QButtonGroup* group = widget->group();
        if (chosen || !group) {
            widget->setChecked(chosen);
            return;
        }
        // An exclusive group keeps its choice: clearing it leaves none chosen.
        group->setExclusive(false);
        widget->setChecked(false);
        group->setExclusive(true);
    }
};

class CheckBox final : public Button<ui::CheckBox, QCheckBox> {
public:
    using Button::Button;

    bool value() const override { return widget->isChecked(); }
    void setValue(bool ticked) override { widget->setChecked(ticked); }
};

} // namespace

std::unique_ptr<ui::CommandButton> Toolkit::commandButton(ui::Container& parent, std::string_view name,
                                                          std::u16string_view text, ui::Place place)
{
    auto* widget = Make<QPushButton>(parent, name, place, ToQString(text));
    // In a dialog Enter presses the command button that has the focus; the default one while
    // none has it.
    if (qobject_cast<QDialog*>(widget->window()))
        widget->setAutoDefault(true);
    return std::make_unique<CommandButton>(widget);
}

std::unique_ptr<ui::OptionButton> Toolkit::optionButton(ui::Container& parent, std::string_view name,
                                                        std::u16string_view text, ui::Place place)
{
    auto* widget = Make<QRadioButton>(parent, name, place, ToQString(text));
    OptionGroup::of(ParentOf(parent))->add(widget);
    return std::make_unique<OptionButton>(widget);
}

std::unique_ptr<ui::CheckBox> Toolkit::checkBox(ui::Container& parent, std::string_view name, std::u16string_view text,
                                                ui::Place place)
{
    return std::make_unique<CheckBox>(Make<QCheckBox>(parent, name, place, ToQString(text)));
}

} // namespace qtui
