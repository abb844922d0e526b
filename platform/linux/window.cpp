#include "platform/window.h"

#include "platform/linux/xcb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr double kTwipsPerPixel = 15.0;
// How long after the user's own click or key the program may take the focus.
constexpr qint64 kUserInputWindowMs = 1000;

QElapsedTimer& lastUserInput()
{
    static QElapsedTimer timer;
    return timer;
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
            lastUserInput().start();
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

bool answersUserInput()
{
    return lastUserInput().isValid() && lastUserInput().elapsed() <= kUserInputWindowMs;
}

QRect primaryScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

bool SetWindowPos(HWND hWnd, int hWndInsertAfter, int X, int Y, int cx, int cy, unsigned uFlags)
{
    if (!hWnd || !hWnd->isWindow())
        return false;
    hWnd->setGeometry(X, Y, cx, cy);
    if ((uFlags & SWP_SHOWWINDOW) && !hWnd->isVisible()) {
        hWnd->setAttribute(Qt::WA_ShowWithoutActivating, (uFlags & SWP_NOACTIVATE) != 0);
        hWnd->show();
    }
    if (hWndInsertAfter == HWND_TOPMOST && xcbConnection())
        hWnd->raise();
    return true;
}

void NoteUserAct()
{
    lastUserInput().start();
}

bool SetForegroundWindow(HWND hWnd)
{
    if (!hWnd || !hWnd->isWindow() || !answersUserInput())
        return false;
    if (xcbConnection())
        hWnd->raise();
    hWnd->activateWindow();
    return true;
}

void MarkTopmostToolWindow(HWND hWnd)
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

void AllowOnlyMoveAndClose(HWND hWnd)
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

double ScreenWidthTwips()
{
    return primaryScreenGeometry().width() * kTwipsPerPixel;
}

double ScreenHeightTwips()
{
    return primaryScreenGeometry().height() * kTwipsPerPixel;
}

double TwipsPerPixelX()
{
    return kTwipsPerPixel;
}

double TwipsPerPixelY()
{
    return kTwipsPerPixel;
}
