#include "platform/linux/sni.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QImage>
#include <QtEndian>

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

} // namespace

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

StatusNotifierItem::StatusNotifierItem(std::function<void()> activate, std::function<void()> menu, QObject* parent)
    : QObject(parent), activate_(std::move(activate)), menu_(std::move(menu))
{
    qDBusRegisterMetaType<SniPixmap>();
    qDBusRegisterMetaType<SniPixmaps>();
    qDBusRegisterMetaType<SniToolTip>();
    new SniAdaptor(this);
}

StatusNotifierItem::~StatusNotifierItem()
{
    if (!exported_)
        return;
    // Giving up the name tells the watcher that the item is gone.
    QDBusConnection bus = QDBusConnection::sessionBus();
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
        exported_ = bus.registerService(service_) &&
                    bus.registerObject(QStringLiteral("/StatusNotifierItem"), this, QDBusConnection::ExportAdaptors);
        if (!exported_)
            return;
    }
    // Not waited for: the user-interface thread never blocks on another program.
    QDBusMessage call = QDBusMessage::createMethodCall(kWatcher, QStringLiteral("/StatusNotifierWatcher"), kWatcher,
                                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << service_;
    bus.asyncCall(call);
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

void SniAdaptor::ContextMenu(int, int)
{
    QMetaObject::invokeMethod(item_, item_->menu_, Qt::QueuedConnection);
}

void SniAdaptor::Scroll(int, const QString&) {}
