#pragma once

#include "platform/toolkit.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class QKeyEvent;

namespace qtui {

// The clock window's back colour, also its frames' and pictures'.
inline const QColor kBackColour(224, 224, 224);

// A frameless tool window that stays on top, with a raised three-pixel frame of its own
// drawn around its inside.
class ToolWindowWidget final : public QWidget {
public:
    ToolWindowWidget();

    // Where its controls go.
    QWidget* const inside;
    // Its events go here while the control lives.
    ui::ToolWindow* control = nullptr;

    // The place and outer size in twips, kept here: the window system may not report a
    // frameless tool window's place reliably, and may not have caught up with a move.
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    void moveToPlace();
    void resizeToSize();
    // Takes the window's place from the window system, which may have moved it.
    void adoptRealPlace();
    // A point on the screen in twips from the widget's top left corner, this window being
    // where the program put it.
    QPointF twipsFrom(const QWidget* widget, QPointF global) const;

    bool shownOnce = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Whether a key press reached a widget of this window first, not on its way up from a child.
    bool firstSight(QObject* watched, QKeyEvent* event);

    const QEvent* lastKey_ = nullptr;
    QPointer<QObject> lastKeyTarget_;
};

// Mouse buttons and modifiers as the toolkit's events give them.
int ButtonValue(Qt::MouseButton button);
int ShiftValue(Qt::KeyboardModifiers modifiers);

} // namespace qtui
