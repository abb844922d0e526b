// The tray icon on X11: a small window of our own docked into the tray host by the
// freedesktop System Tray Protocol (XEmbed), so that the pointer moving over it is seen.
// Without an XEmbed host but with a StatusNotifierItem host, an item on the session bus
// (clicks only), and also where the XEmbed tray is only a proxy that hands its icons on to
// such a host. Either kind of host may appear at any time: the icon follows.

#include "platform/tray.h"

#include "assets/assets.h"
#include "platform/linux/qt_core.h"
#include "platform/linux/sni.h"
#include "platform/linux/window.h"
#include "platform/linux/xcb.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <xcb/res.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

// Docking is routine: its messages show only when asked for (QT_LOGGING_RULES).
Q_LOGGING_CATEGORY(lcTray, "dnivo.tray", QtInfoMsg)

using namespace api;

namespace {

// The system's icon is the Qt icon itself.
const QIcon* iconOf(HICON icon)
{
    return reinterpret_cast<const QIcon*>(icon);
}

// A tray host that has not embedded the icon by then has refused it.
constexpr int kEmbedWaitMs = 5000;

int screenNumber()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype dot = display.lastIndexOf('.');
    const qsizetype colon = display.lastIndexOf(':');
    return dot > colon ? display.mid(dot + 1).toInt() : 0;
}

xcb_window_t rootWindow(xcb_connection_t* c)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = screenNumber(); i > 0 && it.rem; --i)
        xcb_screen_next(&it);
    return it.rem ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Adds events to those this client already selects on a window.
void selectEvents(xcb_connection_t* c, xcb_window_t window, uint32_t mask)
{
    xcb_get_window_attributes_reply_t* attrs =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    if (!attrs)
        return;
    const uint32_t events = attrs->your_event_mask | mask;
    std::free(attrs);
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &events);
}

// The name of the process behind a window, where the X server can tell (a local client).
QByteArray processOf(xcb_connection_t* c, xcb_window_t window)
{
    const xcb_query_extension_reply_t* res = xcb_get_extension_data(c, &xcb_res_id);
    if (!res || !res->present)
        return {};
    // Only the process id is asked for, so every id in the answer is one.
    const xcb_res_client_id_spec_t query{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    xcb_res_query_client_ids_reply_t* reply =
        xcb_res_query_client_ids_reply(c, xcb_res_query_client_ids(c, 1, &query), nullptr);
    if (!reply)
        return {};
    QByteArray name;
    for (auto it = xcb_res_query_client_ids_ids_iterator(reply); it.rem; xcb_res_client_id_value_next(&it)) {
        if (xcb_res_client_id_value_value_length(it.data) == 1) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(*xcb_res_client_id_value_value(it.data)));
            // A process name is at most 15 bytes; readAll() would keep a 32 KiB buffer for good.
            if (comm.open(QIODevice::ReadOnly))
                name = comm.read(64).trimmed();
        }
    }
    std::free(reply);
    return name;
}

// XEmbed trays that only hand their icons on to a StatusNotifierItem host: Plasma's
// xembedsniproxy, and lxqt-panel's tray since 1.2. They pass clicks only, and their hidden
// containers get in the pointer's way; where such a host exists the icon goes to it directly.
bool isProxy(const QByteArray& process)
{
    return process == "xembedsniproxy" || process == "lxqt-panel";
}

QString tipText(const NOTIFYICONDATA& record)
{
    const std::u16string_view tip(record.szTip, std::size(record.szTip));
    return ToQString(tip.substr(0, std::min(tip.find(u'\0'), tip.size())));
}

// Hands a tray message to the window named in the record, where a mouse-move's x goes.
void deliver(const NOTIFYICONDATA& record, quint32 message)
{
    if (!record.hWnd || record.uCallbackMessage != WM_MOUSEMOVE)
        return;
    QMouseEvent event(QEvent::MouseMove, QPointF(message, 0), QPointF(QCursor::pos()), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(WidgetOfHandle(record.hWnd), &event);
}

quint32 buttonMessage(Qt::MouseButton button, quint32 left, quint32 right, quint32 middle)
{
    switch (button) {
    case Qt::LeftButton:
        return left;
    case Qt::RightButton:
        return right;
    case Qt::MiddleButton:
        return middle;
    default:
        return 0;
    }
}

constexpr uint32_t XEMBED_EMBEDDED_NOTIFY = 0;

class TrayHost;

// The icon's own window, docked into the tray host.
class XEmbedIcon final : public QWidget {
public:
    explicit XEmbedIcon(const TrayHost& host);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const TrayHost& host_;
};

class TrayHost final : public QObject, public QAbstractNativeEventFilter {
public:
    static TrayHost& instance()
    {
        static auto* host = new TrayHost(QCoreApplication::instance());
        return *host;
    }

    const NOTIFYICONDATA& record() const { return record_; }

    bool add(const NOTIFYICONDATA& record)
    {
        if (added_)
            return false;
        record_ = record;
        added_ = true;
        if (xcb_connection_t* c = xcbConnection()) {
            root_ = rootWindow(c);
            selection_ = xcbAtom(c, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber()));
            manager_atom_ = xcbAtom(c, "MANAGER");
            xembed_atom_ = xcbAtom(c, "_XEMBED");
            // The MANAGER message of a tray host that starts goes to the root window.
            selectEvents(c, root_, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
        }
        // A StatusNotifierItem host that starts, or starts again, gets the item.
        if (!sniWatch_ && QDBusConnection::sessionBus().isConnected()) {
            sniWatch_ =
                new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"), QDBusConnection::sessionBus(),
                                        QDBusServiceWatcher::WatchForRegistration, this);
            connect(sniWatch_, &QDBusServiceWatcher::serviceRegistered, this, [this] { dock(); });
        }
        dock();
        return true;
    }

    bool modify(const NOTIFYICONDATA& record)
    {
        if (!added_)
            return false;
        record_ = record;
        if (icon_) {
            icon_->setToolTip(tipText(record_));
            icon_->setAccessibleName(tipText(record_));
            icon_->update();
        }
        if (sni_) {
            sni_->setIcon(record_.hIcon ? *iconOf(record_.hIcon) : QIcon());
            sni_->setToolTip(tipText(record_));
        }
        return true;
    }

    bool remove()
    {
        if (!added_)
            return false;
        added_ = false;
        dropIcon();
        sni_.reset();
        if (xcb_connection_t* c = xcbConnection())
            xcb_flush(c);
        return true;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (!added_ || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE: {
            const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(event);
            // The toolkit answers the tray's embedding notice by mapping the icon itself. Under
            // GNOME Shell that map request reaches the window manager, which then manages the
            // icon as an application window (listed, focused, drawn again on the desktop). The
            // tray maps it (XEMBED_MAPPED).
            if (icon_ && e->window == icon_window_ && e->type == xembed_atom_ &&
                e->data.data32[1] == XEMBED_EMBEDDED_NOTIFY)
                return true;
            // Whatever its window field names: wmdocker's names none.
            if (e->type == manager_atom_ && e->data.data32[1] == selection_)
                QMetaObject::invokeMethod(
                    this, [this] { dock(); }, Qt::QueuedConnection);
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            if (e->window == manager_) {
                manager_ = XCB_WINDOW_NONE;
                // The icon goes with the tray; a StatusNotifierItem host may take it.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        dropIcon();
                        dock();
                    },
                    Qt::QueuedConnection);
            }
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            if (icon_ && e->window == icon_window_) {
                // Inside the tray the host maps the window (the XEmbed info says mapped), and
                // the icon is shown when it does. Back on the root window the tray is gone.
                embedder_ = e->parent;
                if (e->parent != root_) {
                    embedWait_.stop();
                    qCDebug(lcTray) << "docked into the tray of" << process_ << "window" << Qt::hex << manager_;
                } else {
                    icon_->hide();
                }
            }
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            // The toolkit now and then keeps the size the icon had before the tray resized it,
            // and draws the design off its middle: the tray's size wins, once the toolkit has
            // seen the event.
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (icon_ && e->window == icon_window_) {
                const int width = e->width, height = e->height;
                QMetaObject::invokeMethod(
                    this, [this, width, height] { followTraySize(width, height); }, Qt::QueuedConnection);
            }
            break;
        }
        case XCB_MAP_NOTIFY: {
            // Mapped by the tray: the toolkit's own map request now changes nothing at the
            // server, where one before the tray's would be redirected like an application's.
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (icon_ && e->window == icon_window_ && !icon_->isVisible()) {
                fitIntoTray();
                icon_->show();
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    explicit TrayHost(QObject* parent) : QObject(parent)
    {
        QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
        embedWait_.setSingleShot(true);
        connect(&embedWait_, &QTimer::timeout, this, [this] {
            qCWarning(lcTray) << "the tray of" << process_ << "window" << Qt::hex << manager_ << Qt::dec
                              << "did not embed the icon within" << kEmbedWaitMs << "ms";
        });
    }

    void dock()
    {
        if (!added_)
            return;
        xcb_connection_t* c = xcbConnection();
        if (c) {
            xcb_get_selection_owner_reply_t* owner =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection_), nullptr);
            manager_ = owner ? owner->owner : xcb_window_t(XCB_WINDOW_NONE);
            std::free(owner);
        }
        process_ = c && manager_ != XCB_WINDOW_NONE ? processOf(c, manager_) : QByteArray();
        const bool watcher = StatusNotifierItem::watcherPresent();
        if (c && manager_ != XCB_WINDOW_NONE && !(watcher && isProxy(process_))) {
            sni_.reset();
            dockInto(c);
        } else if (watcher) {
            // No XEmbed host, or one that hands the icon on to a StatusNotifierItem host:
            // clicks only. A click there is the user's own act, as one on our own icon would be.
            if (c && manager_ != XCB_WINDOW_NONE) {
                qCDebug(lcTray) << "the tray of" << process_
                                << "is a proxy: the icon goes to the StatusNotifierItem host";
                // Its going away is watched all the same: a tray of its own may follow.
                selectEvents(c, manager_, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
            }
            dropIcon();
            if (!sni_) {
                sni_ = std::make_unique<StatusNotifierItem>(
                    [this] {
                        NoteUserAct();
                        deliver(record_, WM_LBUTTONUP);
                    },
                    [this] {
                        NoteUserAct();
                        deliver(record_, WM_RBUTTONUP);
                    });
                sni_->setIcon(record_.hIcon ? *iconOf(record_.hIcon) : QIcon());
                sni_->setToolTip(tipText(record_));
            }
            sni_->registerWithWatcher();
        }
        // Otherwise no tray host yet: the next MANAGER message, or the watcher's arrival on
        // the session bus, docks the icon.
    }

    void dockInto(xcb_connection_t* c)
    {
        // A fresh window for every dock: a host killed hard may have destroyed the last one.
        dropIcon();
        icon_ = new XEmbedIcon(*this);
        icon_window_ = xcb_window_t(icon_->winId());

        // Version 0, XEMBED_MAPPED: the tray maps the icon once it has embedded it.
        const uint32_t xembedInfo[2] = {0, 1};
        const xcb_atom_t info = xcbAtom(c, "_XEMBED_INFO");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, icon_window_, info, info, 32, 2, xembedInfo);
        selectEvents(c, manager_, XCB_EVENT_MASK_STRUCTURE_NOTIFY);

        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = manager_;
        request.type = xcbAtom(c, "_NET_SYSTEM_TRAY_OPCODE");
        request.data.data32[0] = XCB_CURRENT_TIME;
        request.data.data32[1] = 0; // SYSTEM_TRAY_REQUEST_DOCK
        request.data.data32[2] = icon_window_;
        xcb_send_event(c, 0, manager_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&request));
        xcb_flush(c);
        embedWait_.start(kEmbedWaitMs);
    }

    // A tray whose room for the icon is smaller than the icon's least size (GNOME Shell's:
    // 22 x 16) shows only part of it: the icon takes that room as its size.
    void fitIntoTray()
    {
        xcb_connection_t* c = xcbConnection();
        if (!c || embedder_ == XCB_WINDOW_NONE)
            return;
        xcb_get_geometry_reply_t* room = xcb_get_geometry_reply(c, xcb_get_geometry(c, embedder_), nullptr);
        if (!room)
            return;
        const qreal ratio = icon_->devicePixelRatioF(); // the room is in device pixels
        const QSize fit(qMin(int(room->width / ratio), icon_->width()),
                        qMin(int(room->height / ratio), icon_->height()));
        std::free(room);
        if (fit != icon_->size() && !fit.isEmpty()) {
            icon_->setMinimumSize(fit);
            icon_->resize(fit);
        }
    }

    void followTraySize(int width, int height)
    {
        if (!icon_)
            return;
        const qreal ratio = icon_->devicePixelRatioF(); // the event is in device pixels
        const QSize logical(qRound(width / ratio), qRound(height / ratio));
        // A size the scale cannot give exactly would be resized back and forth.
        if (logical.isEmpty() || logical == icon_->size() || qRound(logical.width() * ratio) != width ||
            qRound(logical.height() * ratio) != height)
            return;
        icon_->setMinimumSize(logical.boundedTo(icon_->minimumSize()));
        icon_->resize(logical);
    }

    void dropIcon()
    {
        embedWait_.stop();
        if (icon_)
            delete icon_.data();
        icon_window_ = XCB_WINDOW_NONE;
    }

    NOTIFYICONDATA record_{};
    bool added_ = false;
    QPointer<XEmbedIcon> icon_;
    xcb_window_t icon_window_ = XCB_WINDOW_NONE;
    std::unique_ptr<StatusNotifierItem> sni_;
    QDBusServiceWatcher* sniWatch_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t manager_ = XCB_WINDOW_NONE;
    xcb_window_t embedder_ = XCB_WINDOW_NONE;
    QByteArray process_; // behind the tray's manager window, where known
    QTimer embedWait_;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_atom_t manager_atom_ = XCB_ATOM_NONE;
    xcb_atom_t xembed_atom_ = XCB_ATOM_NONE;
};

XEmbedIcon::XEmbedIcon(const TrayHost& host) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), host_(host)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setMouseTracking(true);
    // Trays size their icons from the size hints: ask for at least 22 x 22.
    setMinimumSize(22, 22);
    resize(22, 22);
    setToolTip(tipText(host.record()));
    setAccessibleName(tipText(host.record()));
}

bool XEmbedIcon::event(QEvent* event)
{
    const NOTIFYICONDATA& record = host_.record();
    switch (event->type()) {
    case QEvent::MouseMove:
        // Only the pointer's own movement. A crossing alone (the end of a menu's or a drag's
        // grab, a window unmapped under the pointer) is no movement; a real crossing into
        // the icon comes with its motion.
        if (event->spontaneous())
            deliver(record, WM_MOUSEMOVE);
        return true;
    case QEvent::MouseButtonPress:
        deliver(record, buttonMessage(static_cast<QMouseEvent*>(event)->button(), WM_LBUTTONDOWN, WM_RBUTTONDOWN,
                                      WM_MBUTTONDOWN));
        return true;
    case QEvent::MouseButtonDblClick:
        deliver(record, buttonMessage(static_cast<QMouseEvent*>(event)->button(), WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK,
                                      WM_MBUTTONDBLCLK));
        return true;
    case QEvent::MouseButtonRelease:
        deliver(record,
                buttonMessage(static_cast<QMouseEvent*>(event)->button(), WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP));
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}

void XEmbedIcon::paintEvent(QPaintEvent*)
{
    // Opaque: without a compositor transparent pixels would show black.
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 192, 192));
    const QIcon* icon = iconOf(host_.record().hIcon);
    if (!icon)
        return;
    // The design drawn for the icon's size in device pixels, unscaled, so the digits fill
    // the icon and stay sharp however large the tray makes it and on dense screens too.
    const qreal ratio = devicePixelRatioF();
    const int room = int(qMin(width(), height()) * ratio);
    QPixmap pixmap = icon->pixmap(QSize(room, room), 1.0);
    pixmap.setDevicePixelRatio(ratio);
    const QSizeF logical = QSizeF(pixmap.size()) / ratio;
    p.drawPixmap(QPointF((width() - logical.width()) / 2, (height() - logical.height()) / 2), pixmap);
}

} // namespace

bool api::Shell_NotifyIcon(std::uint32_t dwMessage, NOTIFYICONDATA* lpData)
{
    if (!lpData || !QCoreApplication::instance())
        return false;
    TrayHost& host = TrayHost::instance();
    switch (dwMessage) {
    case NIM_ADD:
        return host.add(*lpData);
    case NIM_MODIFY:
        return host.modify(*lpData);
    case NIM_DELETE:
        return host.remove();
    default:
        return false;
    }
}

std::array<api::HICON, 31> api::DayIcons()
{
    // Kept to the very end: a tray host may still ask for the icon while the program ends.
    static auto* const icons = new std::array<QIcon, 31>(::DayIcons());
    std::array<HICON, 31> handles{};
    for (std::size_t i = 0; i < icons->size(); ++i)
        handles[i] = reinterpret_cast<HICON>(&(*icons)[i]);
    return handles;
}
