#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// One picture of a StatusNotifierItem icon: ARGB32 in network byte order.
struct SniPixmap {
    int width = 0;
    int height = 0;
    QByteArray data;
};
using SniPixmaps = QList<SniPixmap>;

struct SniToolTip {
    QString iconName;
    SniPixmaps pixmaps;
    QString title;
    QString text;
};

Q_DECLARE_METATYPE(SniPixmap)
Q_DECLARE_METATYPE(SniToolTip)

QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& tip);

// The tray icon as a StatusNotifierItem on the session bus (KDE Plasma, GNOME with the
// AppIndicator extension). It registers with org.kde.StatusNotifierWatcher whenever one
// appears, also one that starts after the program or starts again.
class StatusNotifierItem final : public QObject {
    Q_OBJECT
public:
    // activate: a click (primary); menu: the context request.
    StatusNotifierItem(std::function<void()> activate, std::function<void()> menu, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // Whether a watcher is on the session bus now.
    static bool watcherPresent();

    void setIcon(const QIcon& icon);
    void setToolTip(const QString& tip);
    // Exports the item, once, and registers it with the watcher.
    void registerWithWatcher();

    SniPixmaps iconPixmap() const { return pixmaps_; }
    SniToolTip toolTip() const { return {QString(), {}, tip_, QString()}; }
    QString title() const { return tip_; }

signals:
    void NewIcon();
    void NewToolTip();
    void NewTitle();

private:
    friend class SniAdaptor;

    std::function<void()> activate_;
    std::function<void()> menu_;
    SniPixmaps pixmaps_;
    QString tip_;
    QString service_;
    bool exported_ = false;
};

// The org.kde.StatusNotifierItem interface of the item.
class SniAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(int WindowId READ WindowId)
    Q_PROPERTY(QString IconName READ IconName)
    Q_PROPERTY(SniPixmaps IconPixmap READ IconPixmap)
    Q_PROPERTY(QString OverlayIconName READ OverlayIconName)
    Q_PROPERTY(SniPixmaps OverlayIconPixmap READ OverlayIconPixmap)
    Q_PROPERTY(QString AttentionIconName READ AttentionIconName)
    Q_PROPERTY(SniPixmaps AttentionIconPixmap READ AttentionIconPixmap)
    Q_PROPERTY(QString AttentionMovieName READ AttentionMovieName)
    Q_PROPERTY(SniToolTip ToolTip READ ToolTip)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
public:
    explicit SniAdaptor(StatusNotifierItem* item);

    QString Category() const { return QStringLiteral("ApplicationStatus"); }
    QString Id() const { return QStringLiteral("dnivo"); }
    QString Title() const { return item_->title(); }
    QString Status() const { return QStringLiteral("Active"); }
    int WindowId() const { return 0; }
    QString IconName() const { return {}; }
    SniPixmaps IconPixmap() const { return item_->iconPixmap(); }
    QString OverlayIconName() const { return {}; }
    SniPixmaps OverlayIconPixmap() const { return {}; }
    QString AttentionIconName() const { return {}; }
    SniPixmaps AttentionIconPixmap() const { return {}; }
    QString AttentionMovieName() const { return {}; }
    SniToolTip ToolTip() const { return item_->toolTip(); }
    bool ItemIsMenu() const { return false; }

public slots:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

signals:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    StatusNotifierItem* item_;
};
