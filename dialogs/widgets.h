#pragma once

#include "platform/convert.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

// The dialogs' font: MS Sans Serif 8.25 points where it exists, else its metric stand-ins,
// at 11 pixels (8.25 points at 96 dots per inch).
inline QFont DialogFont(bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

// Places a control by its place in twips (left, top, width, height) within its parent.
template <typename W> W* placed(W* widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    return widget;
}

// A frame without caption at the dialog's top left corner, holding its controls.
inline QFrame* DialogFrame(QWidget* dialog, int width, int height)
{
    auto* frame = placed(new QFrame(dialog), 0, 0, width, height);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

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

// Option buttons that share a container, and only those, as one group: the arrow keys move
// the choice within it and wrap around, and Tab enters it at the checked option.
class OptionGroup final : public QButtonGroup {
public:
    OptionGroup(QObject* parent, std::initializer_list<QRadioButton*> buttons) : QButtonGroup(parent)
    {
        for (QRadioButton* button : buttons) {
            addButton(button);
            button->installEventFilter(this);
        }
        connect(this, &QButtonGroup::buttonToggled, this, &OptionGroup::fixTabStop);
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
