#pragma once

#include "platform/convert.h"

#include <QLineEdit>
#include <QTimer>
#include <QWidget>

// Places a control by its place in twips (left, top, width, height) within its parent.
template <typename W> W* placed(W* widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    return widget;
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
