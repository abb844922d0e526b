#include "platform/linux/qt_core.h"
#include "platform/linux/toolkit.h"

#include <QLineEdit>
#include <QTimer>

namespace qtui {
namespace {

// A text box that selects its whole text when it takes the focus, so that typing replaces it.
class SelectingLineEdit final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

class TextBox final : public Control<ui::TextBox, QLineEdit> {
public:
    explicit TextBox(QLineEdit* widget) : Control(widget)
    {
        QObject::connect(widget, &QLineEdit::textChanged, &connections, [this] {
            if (Change)
                Change();
        });
    }

    std::u16string text() const override { return ToU16String(widget->text()); }
    void setText(std::u16string_view text) override { widget->setText(ToQString(text)); }
    void selectAll() override { widget->selectAll(); }
};

} // namespace

std::unique_ptr<ui::TextBox> Toolkit::textBox(ui::Container& parent, std::string_view name, std::u16string_view text,
                                              ui::Place place)
{
    return std::make_unique<TextBox>(Make<SelectingLineEdit>(parent, name, place, ToQString(text)));
}

} // namespace qtui
