#include "platform/linux/sni.h"

#include "platform/linux/tray_menu.h"
#include "platform/linux/window.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QtEndian>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSni, "dnivo.tray.sni")

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kMenuPath = QStringLiteral("/MenuBar");

// Pictures of the icon a second, after a first few at once: hosts ask at registration and
// after each new icon, never many times a second.
constexpr double kPixmapBurst = 8;
constexpr double kPixmapsPerSecond = 4;

std::function<QMenu*()>& sharedMenu()
{
    static std::function<QMenu*()> menu;
    return menu;
}

// Where the last context request from a host asked the menu to open, and when.
struct MenuPlace {
    QPoint at;
    QElapsedTimer since;
};

MenuPlace& requestedPlace()
{
    static MenuPlace place;
    return place;
}

// On Xwayland the X server sees the pointer only over X windows: elsewhere (a Wayland panel)
// its idea of the pointer is old. Known from the X server's outputs, or from the session.
bool pointerMayBeStale()
{
    // Xwayland names its outputs XWAYLAND0, XWAYLAND1, ...
    const QList<QScreen*> screens = QGuiApplication::screens();
    const bool xwayland = std::any_of(screens.begin(), screens.end(), [](const QScreen* screen) {
        return screen->name().startsWith(QLatin1String("XWAYLAND"));
    });
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           (xwayland || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

// The corner of the work area by the panel (the side that the work area leaves out), at the
// end where trays sit; the top right corner when no panel takes room.
QPoint panelCorner()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect all = screen->geometry();
    const QRect free = screen->availableGeometry();
    if (free.bottom() < all.bottom() && free.top() == all.top())
        return free.bottomRight();
    if (free.left() > all.left() && free.right() == all.right())
        return free.topLeft();
    return free.topRight();
}

// A menu text for dbusmenu: the access key's "&" becomes "_", a literal "_" is doubled.
QString menuLabel(const QString& text)
{
    QString label;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&') && i + 1 < text.size()) {
            label += text.at(i + 1) == QLatin1Char('&') ? QStringLiteral("&") : QStringLiteral("_");
            if (text.at(i + 1) == QLatin1Char('&'))
                ++i;
        } else if (c == QLatin1Char('_')) {
            label += QStringLiteral("__");
        } else {
            label += c;
        }
    }
    return label;
}

} // namespace

void ShareTrayMenu(std::function<QMenu*()> menu)
{
    sharedMenu() = std::move(menu);
}

QPoint TrayMenuPlace(const QPoint& pointer)
{
    MenuPlace& place = requestedPlace();
    // The request of a host just now; a request long past belongs to no menu opening now.
    if (place.since.isValid() && place.since.elapsed() < 2000) {
        place.since.invalidate();
        return place.at;
    }
    // On Xwayland a click in a Wayland panel (GNOME's tray, which passes clicks on with made-up
    // coordinates) leaves the X server's pointer where it last saw it, often mid-screen: the
    // panel's corner, where the trays sit, is nearer the icon.
    if (pointerMayBeStale())
        return panelCorner();
    return pointer;
}

QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& pixmap)
{
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.data;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& pixmap)
{
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.data;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& tip)
{
    argument.beginStructure();
    argument << tip.iconName << tip.pixmaps << tip.title << tip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& tip)
{
    argument.beginStructure();
    argument >> tip.iconName >> tip.pixmaps >> tip.title >> tip.text;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MenuLayout& item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    // Children are variants holding the same structure.
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const MenuLayout& child : item.children)
        argument << QDBusVariant(QVariant::fromValue(child));
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuLayout& item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    item.children.clear();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        item.children.append(qdbus_cast<MenuLayout>(child.variant()));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MenuItemProperties& item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItemProperties& item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MenuItemRemovedProperties& item)
{
    argument.beginStructure();
    argument << item.id << item.names;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItemRemovedProperties& item)
{
    argument.beginStructure();
    argument >> item.id >> item.names;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MenuEvent& event)
{
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuEvent& event)
{
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

StatusNotifierItem::StatusNotifierItem(std::function<void()> activate, std::function<void()> menu, QObject* parent)
    : QObject(parent), activate_(std::move(activate)), menu_(std::move(menu)), pixmapBudget_(kPixmapBurst)
{
    qDBusRegisterMetaType<SniPixmap>();
    qDBusRegisterMetaType<SniPixmaps>();
    qDBusRegisterMetaType<SniToolTip>();
    qDBusRegisterMetaType<MenuLayout>();
    qDBusRegisterMetaType<MenuItemProperties>();
    qDBusRegisterMetaType<QList<MenuItemProperties>>();
    qDBusRegisterMetaType<MenuItemRemovedProperties>();
    qDBusRegisterMetaType<QList<MenuItemRemovedProperties>>();
    qDBusRegisterMetaType<MenuEvent>();
    qDBusRegisterMetaType<QList<MenuEvent>>();
    new SniAdaptor(this);
    retry_ = new QTimer(this);
    retry_->setSingleShot(true);
    connect(retry_, &QTimer::timeout, this, &StatusNotifierItem::sendRegistration);
    iconAgain_ = new QTimer(this);
    iconAgain_->setSingleShot(true);
    iconAgain_->setInterval(1000);
    connect(iconAgain_, &QTimer::timeout, this, [this] {
        iconRefused_ = false;
        emit NewIcon();
    });
}

StatusNotifierItem::~StatusNotifierItem()
{
    if (!exported_)
        return;
    // Giving up the name tells the watcher that the item is gone.
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(kMenuPath);
    bus.unregisterObject(QStringLiteral("/StatusNotifierItem"));
    bus.unregisterService(service_);
}

bool StatusNotifierItem::watcherPresent()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kWatcher).value();
}

void StatusNotifierItem::setIcon(const QIcon& icon)
{
    pixmaps_.clear();
    for (const QSize& size : icon.availableSizes()) {
        const QImage image = icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        SniPixmap pixmap{image.width(), image.height(), {}};
        pixmap.data.resize(qsizetype(image.width()) * image.height() * 4);
        auto* out = reinterpret_cast<quint32*>(pixmap.data.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                *out++ = qToBigEndian(line[x]);
        }
        pixmaps_.append(pixmap);
    }
    emit NewIcon();
}

SniPixmaps StatusNotifierItem::iconPixmap()
{
    // The clock of the system may be set by hand: the time since the last answer is measured.
    const double seconds = budgetClock_.isValid() ? double(budgetClock_.restart()) / 1000.0 : 0.0;
    if (!budgetClock_.isValid())
        budgetClock_.start();
    pixmapBudget_ = qMin(kPixmapBurst, pixmapBudget_ + seconds * kPixmapsPerSecond);
    if (pixmapBudget_ >= 1) {
        pixmapBudget_ -= 1;
        return pixmaps_;
    }
    // Over the budget: no pictures. Once the asking stops, a new-icon signal tells every host
    // to fetch the icon again, so that none keeps the empty answer.
    if (!iconRefused_) {
        iconRefused_ = true;
        qCWarning(lcSni) << "the icon's pictures were asked for too often; answering without them for a while";
    }
    iconAgain_->start();
    return {};
}

void StatusNotifierItem::setToolTip(const QString& tip)
{
    if (tip == tip_)
        return;
    tip_ = tip;
    emit NewToolTip();
    emit NewTitle();
}

void StatusNotifierItem::registerWithWatcher()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    if (!exported_) {
        static int count = 0;
        service_ =
            QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
        auto* menu = new DBusMenu(this);
        exported_ = bus.registerService(service_) &&
                    bus.registerObject(QStringLiteral("/StatusNotifierItem"), this, QDBusConnection::ExportAdaptors) &&
                    bus.registerObject(kMenuPath, menu, QDBusConnection::ExportAdaptors);
        if (!exported_) {
            qCWarning(lcSni) << "cannot export the item on the session bus:" << bus.lastError().message();
            return;
        }
    }
    if (!watchingHosts_) {
        // A host that starts (or starts again) beside a running watcher wants the items again.
        watchingHosts_ = bus.connect(kWatcher, kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostRegistered"),
                                     this, SLOT(registerWithWatcher()));
    }
    retries_ = 0;
    sendRegistration();
}

void StatusNotifierItem::sendRegistration()
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(kWatcher, kWatcherPath, kWatcher, QStringLiteral("RegisterStatusNotifierItem"));
    call << service_;
    // Not waited for: the user-interface thread never blocks on another program.
    auto* pending = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 5000), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending] {
        pending->deleteLater();
        if (!pending->isError()) {
            qCDebug(lcSni) << "registered with the watcher as" << service_;
            return;
        }
        // A watcher that has just taken its name may not have its object yet: try again soon.
        const QDBusError error = pending->error();
        if (retries_ >= 8) {
            qCWarning(lcSni) << "the watcher refused the item:" << error.name() << error.message();
            return;
        }
        qCDebug(lcSni) << "registration failed, trying again:" << error.name() << error.message();
        retry_->start(100 << qMin(retries_++, 5));
    });
}

void StatusNotifierItem::contextMenu(int x, int y)
{
    // One menu at a time: a call while a menu is open or one is on its way is not taken, so
    // that calls from the bus never stack menus, each in an event loop of its own.
    if (menuBusy_ || QApplication::activePopupWidget()) {
        if (!menuRefused_)
            qCDebug(lcSni) << "context requests while a menu is open: not taken";
        menuRefused_ = true;
        return;
    }
    menuBusy_ = true;
    menuRefused_ = false;
    // A host that knows where it was clicked says so; 0,0 is no place. Without one, the menu
    // opens where the tray's menus open (TrayMenuPlace).
    MenuPlace& place = requestedPlace();
    if (x != 0 || y != 0) {
        place.at = QPoint(x, y);
        place.since.start();
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The item may go while its menu is open (a tray host came, the program ends).
            const QPointer<StatusNotifierItem> self(this);
            menu_();
            if (self)
                menuBusy_ = false;
        },
        Qt::QueuedConnection);
}

SniAdaptor::SniAdaptor(StatusNotifierItem* item) : QDBusAbstractAdaptor(item), item_(item)
{
    setAutoRelaySignals(true);
}

// Answered at once; what the program does with it runs after the reply (a menu runs an
// event loop of its own).
void SniAdaptor::Activate(int, int)
{
    QMetaObject::invokeMethod(item_, item_->activate_, Qt::QueuedConnection);
}

void SniAdaptor::SecondaryActivate(int, int) {}

void SniAdaptor::ContextMenu(int x, int y)
{
    item_->contextMenu(x, y);
}

void SniAdaptor::Scroll(int, const QString&) {}

DBusMenu::DBusMenu(QObject* parent) : QObject(parent)
{
    new DBusMenuAdaptor(this);
}

QMenu* DBusMenu::menu()
{
    QMenu* menu = sharedMenu() ? sharedMenu()() : nullptr;
    if (menu && menu != watched_) {
        // Any change of its items reaches the hosts.
        watched_ = menu;
        menu->installEventFilter(this);
    }
    return menu;
}

bool DBusMenu::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
        // Several changes come together (an item and its separator): one notice for them.
        if (!changePending_) {
            changePending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    changePending_ = false;
                    ++revision_;
                    emit changed();
                },
                Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool DBusMenu::exists(int id)
{
    QMenu* m = menu();
    return id == 0 || (m && id > 0 && id <= m->actions().size());
}

QVariantMap DBusMenu::properties(int id, const QStringList& names)
{
    QVariantMap all;
    QMenu* m = menu();
    if (id == 0) {
        all.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else if (m && id > 0 && id <= m->actions().size()) {
        const QAction* action = m->actions().at(id - 1);
        if (action->isSeparator()) {
            all.insert(QStringLiteral("type"), QStringLiteral("separator"));
        } else {
            all.insert(QStringLiteral("label"), menuLabel(action->text()));
            // dbusmenu has no bold: the default item is the one the host's click activates.
        }
        if (!action->isEnabled())
            all.insert(QStringLiteral("enabled"), false);
        if (!action->isVisible())
            all.insert(QStringLiteral("visible"), false);
    }
    if (names.isEmpty())
        return all;
    QVariantMap chosen;
    for (const QString& name : names)
        if (all.contains(name))
            chosen.insert(name, all.value(name));
    return chosen;
}

MenuLayout DBusMenu::layout(int parentId, int depth, const QStringList& names)
{
    MenuLayout item{parentId, properties(parentId, names), {}};
    QMenu* m = menu();
    if (parentId != 0 || depth == 0 || !m)
        return item;
    for (int i = 0; i < m->actions().size(); ++i)
        item.children.append(MenuLayout{i + 1, properties(i + 1, names), {}});
    return item;
}

void DBusMenu::event(int id, const QString& eventId)
{
    QMenu* m = menu();
    if (eventId != QLatin1String("clicked") || !m || id <= 0 || id > m->actions().size())
        return;
    QPointer<QAction> action = m->actions().at(id - 1);
    if (action->isSeparator() || !action->isEnabled())
        return;
    // The user's own choice in the host's menu; run after the answer has gone.
    NoteUserAct();
    QMetaObject::invokeMethod(
        this,
        [action] {
            if (action)
                action->trigger();
        },
        Qt::QueuedConnection);
}

DBusMenuAdaptor::DBusMenuAdaptor(DBusMenu* menu) : QDBusAbstractAdaptor(menu), menu_(menu)
{
    connect(menu, &DBusMenu::changed, this, [this] { emit LayoutUpdated(menu_->revision(), 0); });
}

uint DBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames, MenuLayout& layout)
{
    layout = menu_->layout(parentId, recursionDepth, propertyNames);
    return menu_->revision();
}

QList<MenuItemProperties> DBusMenuAdaptor::GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames)
{
    QList<MenuItemProperties> list;
    for (int id : ids)
        if (menu_->exists(id))
            list.append({id, menu_->properties(id, propertyNames)});
    return list;
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString& name)
{
    const QVariant value = menu_->properties(id, {name}).value(name);
    if (!value.isValid()) {
        // A null variant cannot be sent: the caller would wait out its timeout.
        menu_->sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no property %1 of item %2").arg(name).arg(id));
        return QDBusVariant(QVariant(0));
    }
    return QDBusVariant(value);
}

void DBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant&, uint)
{
    menu_->event(id, eventId);
}

QList<int> DBusMenuAdaptor::EventGroup(const QList<MenuEvent>& events)
{
    QList<int> errors;
    for (const MenuEvent& e : events) {
        if (menu_->exists(e.id))
            menu_->event(e.id, e.eventId);
        else
            errors.append(e.id);
    }
    return errors;
}

bool DBusMenuAdaptor::AboutToShow(int id)
{
    // The shared menu is made ready as the tray opens it; a change reaches the host as a new
    // layout.
    const uint before = menu_->revision();
    menu_->menu();
    return id == 0 && menu_->revision() != before;
}

QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
{
    QList<int> updates;
    for (int id : ids) {
        if (!menu_->exists(id))
            idErrors.append(id);
        else if (AboutToShow(id))
            updates.append(id);
    }
    return updates;
}
