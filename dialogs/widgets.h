#pragma once

#include "platform/convert.h"

#include <QFont>
#include <QFrame>
#include <QLineEdit>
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
