#include "platform/linux/window.h"

#include "platform/linux/xcb.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr double kTwipsPerPixel = 15.0;

// The user's own act: the click or key being handled now, or a command the program noted.
// It lasts while that event is handled, and ends when the pointer moves or the event loop
// turns: a hover that follows it, however soon, is no act of the user.
bool userActNow = false;

void beginUserAct()
{
    userActNow = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { userActNow = false; });
}

class UserInputWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
            if (event->spontaneous())
                beginUserAct();
            break;
        case QEvent::MouseMove:
        case QEvent::Enter:
            if (event->spontaneous())
                userActNow = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

void installUserInputWatch()
{
    QCoreApplication::instance()->installEventFilter(new UserInputWatch(QCoreApplication::instance()));
}
Q_COREAPP_STARTUP_FUNCTION(installUserInputWatch)

constexpr char kRoleProperty[] = "_dnivo_accessible_role";

// Plain widgets that were given a role report it; everything else is left to Qt.
QAccessibleInterface* roleFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    const QVariant role = widget ? widget->property(kRoleProperty) : QVariant();
    return role.isValid() ? new QAccessibleWidget(widget, QAccessible::Role(role.toInt())) : nullptr;
}

// A window's rectangle on the screen in device pixels, or an empty one; its root window too
// when asked.
QRect screenRect(xcb_connection_t* c, xcb_window_t window, xcb_window_t* root = nullptr)
{
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!geometry)
        return {};
    if (root)
        *root = geometry->root;
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, geometry->root, 0, 0), nullptr);
    QRect rect;
    if (at)
        rect = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
    std::free(at);
    std::free(geometry);
    return rect;
}

// Whether another program's window lies over this one. Only then is a raise needed: the
// window manager keeps a window marked above over ordinary ones, and some (xfwm4) activate
// a window that asks to be raised, which a show without activation must not do. Without
// the window manager's stacking list, or before it lists the window, the answer is yes.
bool coveredByOthers(xcb_connection_t* c, QWidget* widget)
{
    const auto window = xcb_window_t(widget->winId());
    xcb_window_t root = XCB_WINDOW_NONE;
    const QRect mine = screenRect(c, window, &root);
    if (root == XCB_WINDOW_NONE)
        return true;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, xcbAtom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (!reply)
        return true;
    std::vector<xcb_window_t> stacking; // bottom to top
    if (reply->format == 32 && reply->type == XCB_ATOM_WINDOW) {
        const auto* data = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        stacking.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    auto it = std::find(stacking.begin(), stacking.end(), window);
    if (it == stacking.end())
        return true;
    for (++it; it != stacking.end(); ++it) {
        if (QWidget::find(WId(*it)))
            continue; // the program's own dialogs, kept above it as theirs
        xcb_get_window_attributes_reply_t* attrs =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, *it), nullptr);
        const bool viewable = attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attrs);
        if (viewable && screenRect(c, *it).intersects(mine))
            return true;
    }
    return false;
}

QRect primaryScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

bool api::SetWindowPos(HWND handle, int hWndInsertAfter, int X, int Y, int cx, int cy, unsigned uFlags)
{
    QWidget* const hWnd = WidgetOfHandle(handle);
    if (!hWnd || !hWnd->isWindow())
        return false;
    hWnd->setGeometry(X, Y, cx, cy);
    if ((uFlags & SWP_SHOWWINDOW) && !hWnd->isVisible()) {
        ShowWithoutActivating(hWnd, (uFlags & SWP_NOACTIVATE) != 0);
        hWnd->show();
    }
    xcb_connection_t* c = xcbConnection();
    if (hWndInsertAfter == HWND_TOPMOST && c && coveredByOthers(c, hWnd))
        hWnd->raise();
    return true;
}

bool api::GetWindowRect(HWND handle, RECT* lpRect)
{
    QWidget* const hWnd = WidgetOfHandle(handle);
    if (!hWnd || !lpRect || !hWnd->isWindow())
        return false;
    QRect place = hWnd->geometry();
    xcb_connection_t* c = xcbConnection();
    // A frameless tool window's place is asked of the X server: the toolkit's own idea of it
    // can lag behind, or read 0, 0 under some window managers. A framed window's is not: until
    // the window manager has framed it, the server has it where its frame is to go.
    if (c && hWnd->testAttribute(Qt::WA_WState_Created) && hWnd->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        const QRect real = screenRect(c, xcb_window_t(hWnd->winId()));
        if (real.isEmpty())
            return false;
        // The X server counts device pixels; the program logical ones.
        const qreal ratio = hWnd->devicePixelRatioF();
        place = QRect(qRound(real.x() / ratio), qRound(real.y() / ratio), qRound(real.width() / ratio),
                      qRound(real.height() / ratio));
    }
    *lpRect = {place.left(), place.top(), place.left() + place.width(), place.top() + place.height()};
    return true;
}

void NoteUserAct()
{
    beginUserAct();
}

bool IsUserAct()
{
    return userActNow;
}

void ShowWithoutActivating(QWidget* hWnd, bool without)
{
    if (!hWnd)
        return;
    hWnd->setAttribute(Qt::WA_ShowWithoutActivating, without);
    // The toolkit hands the attribute to the native window only when it makes that window;
    // a window made earlier would take the focus at its next show (user time now).
    if (QWindow* native = hWnd->windowHandle())
        native->setProperty("_q_showWithoutActivating", without);
}

bool api::SetForegroundWindow(HWND handle)
{
    QWidget* const hWnd = WidgetOfHandle(handle);
    if (!hWnd || !hWnd->isWindow() || !userActNow)
        return false;
    if (xcbConnection())
        hWnd->raise();
    hWnd->activateWindow();
    return true;
}

void MarkTopmostToolWindow(QWidget* hWnd)
{
    xcb_connection_t* c = xcbConnection();
    if (!c || !hWnd)
        return;
    const auto window = xcb_window_t(hWnd->winId());
    const xcb_atom_t state = xcbAtom(c, "_NET_WM_STATE");
    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (reply) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
    }
    for (const char* name : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t atom = xcbAtom(c, name);
        if (atom != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), atom) == atoms.end())
            atoms.push_back(atom);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                        atoms.data());
    xcb_flush(c);
}

void AllowOnlyMoveAndClose(QWidget* hWnd)
{
    xcb_connection_t* c = xcbConnection();
    if (!c || !hWnd)
        return;
    // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status. The toolkit's
    // decorations stay; only the functions are set.
    constexpr uint32_t kHintsFunctions = 1, kFuncMove = 4, kFuncClose = 32;
    const auto window = xcb_window_t(hWnd->winId());
    const xcb_atom_t hintsAtom = xcbAtom(c, "_MOTIF_WM_HINTS");
    uint32_t hints[5] = {0, 0, 0, 0, 0};
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, hintsAtom, hintsAtom, 0, 5), nullptr);
    if (reply) {
        if (reply->format == 32 && xcb_get_property_value_length(reply) == int(sizeof hints))
            std::memcpy(hints, xcb_get_property_value(reply), sizeof hints);
        free(reply);
    }
    hints[0] |= kHintsFunctions;
    hints[1] = kFuncMove | kFuncClose;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, hintsAtom, hintsAtom, 32, 5, hints);
    xcb_flush(c);
}

void SetControlRole(QWidget* control, ControlRole role)
{
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    if (!control)
        return;
    QAccessible::Role accessible = QAccessible::Client;
    switch (role) {
    case ControlRole::Window:
        accessible = QAccessible::Window;
        break;
    case ControlRole::Picture:
        accessible = QAccessible::Graphic;
        break;
    case ControlRole::TitleBar:
        accessible = QAccessible::TitleBar;
        break;
    case ControlRole::Group:
        accessible = QAccessible::Grouping;
        break;
    }
    control->setProperty(kRoleProperty, int(accessible));
}

double api::ScreenWidthTwips()
{
    return primaryScreenGeometry().width() * kTwipsPerPixel;
}

double api::ScreenHeightTwips()
{
    return primaryScreenGeometry().height() * kTwipsPerPixel;
}

double api::TwipsPerPixelX()
{
    return kTwipsPerPixel;
}

double api::TwipsPerPixelY()
{
    return kTwipsPerPixel;
}
