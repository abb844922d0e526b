#include "platform/linux/tool_window.h"

#include "assets/assets.h"
#include "core/convert.h"
#include "platform/linux/qt_core.h"
#include "platform/linux/toolkit.h"
#include "platform/linux/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace qtui {
namespace {

constexpr int kBorderPx = 3; // the fixed dialog frame, drawn by the window itself

// Whether the event loop has turned since the program started.
bool eventLoopRan = false;

// The window system places windows in whole pixels: the place read back is whole pixels too.
float wholePixels(float twips)
{
    return float(TwipsToPixels(twips)) * 15.0f;
}

// A key as the system's virtual-key code; 0 for keys the program has no code for.
int keyCode(int key)
{
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

class ToolWindow final : public Control<ui::ToolWindow, ToolWindowWidget> {
public:
    explicit ToolWindow(ToolWindowWidget* w) : Control(w) { w->control = this; }
    ~ToolWindow() override { delete widget.data(); }

    QWidget* inside() const override { return widget->inside; }

    float left() const override { return widget->left; }
    float top() const override { return widget->top; }
    float width() const override { return widget->width; }
    float height() const override { return widget->height; }
    void setLeft(float twips) override
    {
        widget->left = wholePixels(twips);
        widget->moveToPlace();
    }
    void setTop(float twips) override
    {
        widget->top = wholePixels(twips);
        widget->moveToPlace();
    }
    void setWidth(float twips) override
    {
        widget->width = wholePixels(twips);
        widget->resizeToSize();
    }
    void setHeight(float twips) override
    {
        widget->height = wholePixels(twips);
        widget->resizeToSize();
    }
    void show() override
    {
        widget->setWindowState(widget->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        // Only the user's own act takes the focus from where it is.
        const bool act = IsUserAct();
        ShowWithoutActivating(widget, !act);
        widget->show();
        if (!eventLoopRan)
            QTimer::singleShot(0, QCoreApplication::instance(), [] { eventLoopRan = true; });
        if (act && !eventLoopRan) {
            // At start, before the event loop runs, the window may be hidden again (not shown
            // at start): it is activated once the loop runs, if still shown. A window manager
            // would otherwise focus a window already unmapped.
            QTimer::singleShot(0, widget, [w = widget.data()] {
                if (w->isVisible())
                    w->activateWindow();
            });
        } else if (act) {
            widget->activateWindow();
        }
        if (!widget->shownOnce) {
            widget->shownOnce = true;
            widget->repaint();
        }
    }
    void hide() override { widget->hide(); }
};

} // namespace

int ButtonValue(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int ShiftValue(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

ToolWindowWidget::ToolWindowWidget()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), inside(new QWidget(this))
{
    SetControlRole(this, ControlRole::Window);
    setWindowIcon(AppIcon());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackColour);
    setPalette(palette);
    setAutoFillBackground(true);
    // Pointer moves over the bare inside reach the window's handler.
    setMouseTracking(true);
    inside->setMouseTracking(true);
    installEventFilter(this);
}

void ToolWindowWidget::moveToPlace()
{
    move(TwipsToPixels(left), TwipsToPixels(top));
}

void ToolWindowWidget::resizeToSize()
{
    // A fixed, non-sizable window: the window manager gets the size as both limits.
    setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
    inside->setGeometry(kBorderPx, kBorderPx, QWidget::width() - 2 * kBorderPx, QWidget::height() - 2 * kBorderPx);
}

void ToolWindowWidget::adoptRealPlace()
{
    api::RECT real{};
    if (!api::GetWindowRect(HandleOf(this), &real))
        return;
    left = float(real.left) * 15.0f;
    top = float(real.top) * 15.0f;
}

QPointF ToolWindowWidget::twipsFrom(const QWidget* widget, QPointF global) const
{
    const QPoint corner = widget->mapTo(this, QPoint(0, 0)) + QPoint(TwipsToPixels(left), TwipsToPixels(top));
    const QPointF pixels = global - QPointF(corner);
    return {pixels.x() * api::TwipsPerPixelX(), pixels.y() * api::TwipsPerPixelY()};
}

bool ToolWindowWidget::firstSight(QObject* watched, QKeyEvent* event)
{
    // Qt hands a key that the widget ignores on to its parents, the same event each time.
    if (event == lastKey_ && lastKeyTarget_) {
        for (QObject* up = lastKeyTarget_->parent(); up; up = up->parent())
            if (up == watched) {
                if (watched == this)
                    lastKey_ = nullptr; // the end of its way
                return false;
            }
    }
    lastKey_ = event;
    lastKeyTarget_ = watched;
    return true;
}

bool ToolWindowWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Key preview, for this window's own widgets only: its menu and dialogs are windows of
    // their own and keep their keys.
    if (event->type() == QEvent::KeyPress && control && control->KeyDown) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (widget && widget->window() == this && firstSight(watched, key)) {
            int code = keyCode(key->key());
            if (code != 0) {
                control->KeyDown(code, ShiftValue(key->modifiers()));
                if (code == 0)
                    return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ToolWindowWidget::mouseMoveEvent(QMouseEvent* event)
{
    // The pointer over the window's frame is not over its inside. Moves the program hands
    // over (the tray's messages) keep their X as it is.
    const QPointF at = event->position();
    const bool pointer = event->spontaneous();
    if (pointer && !inside->geometry().contains(at.toPoint()))
        return;
    const QPointF from = pointer ? at - QPointF(inside->pos()) : at;
    if (control && control->MouseMove)
        control->MouseMove(0, ShiftValue(event->modifiers()), float(from.x() * api::TwipsPerPixelX()),
                           float(from.y() * api::TwipsPerPixelY()));
}

void ToolWindowWidget::paintEvent(QPaintEvent*)
{
    // A raised three-pixel dialog frame: light above and left, dark below and right.
    QPainter p(this);
    const QRect r = rect();
    const QColor rings[][2] = {{QColor(224, 224, 224), QColor(64, 64, 64)},
                               {QColor(255, 255, 255), QColor(128, 128, 128)},
                               {kBackColour, kBackColour}};
    for (int i = 0; i < kBorderPx; ++i) {
        // QRect's right and bottom are the last pixel column and row.
        const QRect ring = r.adjusted(i, i, -i, -i);
        p.setPen(rings[i][0]);
        p.drawLine(ring.topLeft(), ring.topRight());
        p.drawLine(ring.topLeft(), ring.bottomLeft());
        p.setPen(rings[i][1]);
        p.drawLine(ring.bottomLeft(), ring.bottomRight());
        p.drawLine(ring.topRight(), ring.bottomRight());
    }
}

void ToolWindowWidget::showEvent(QShowEvent* event)
{
    MarkTopmostToolWindow(this);
    AllowOnlyMoveAndClose(this);
    // Key preview: every widget of the window, however late it was made.
    for (QWidget* child : findChildren<QWidget*>())
        if (child->window() == this)
            child->installEventFilter(this);
    QWidget::showEvent(event);
}

void ToolWindowWidget::closeEvent(QCloseEvent* event)
{
    // Closing the clock window unloads it, which ends the program.
    if (control && control->Unload)
        control->Unload();
    event->accept();
    QCoreApplication::quit();
}

std::unique_ptr<ui::ToolWindow> Toolkit::toolWindow(std::string_view name, std::u16string_view caption, ui::Place place)
{
    auto* widget = new ToolWindowWidget;
    widget->setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
    widget->setWindowTitle(ToQString(caption));
    auto window = std::make_unique<ToolWindow>(widget);
    // The place is the inside's; the frame takes 45 twips on each side.
    window->setWidth(float(place.width + 90));
    window->setHeight(float(place.height + 90));
    window->setLeft(float(place.left));
    window->setTop(float(place.top));
    return window;
}

} // namespace qtui
