#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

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

// The com.canonical.dbusmenu types: an item with its properties and, in a layout, its children.
struct MenuLayout {
    int id = 0;
    QVariantMap properties;
    QList<MenuLayout> children;
};
struct MenuItemProperties {
    int id = 0;
    QVariantMap properties;
};
struct MenuItemRemovedProperties {
    int id = 0;
    QStringList names;
};
struct MenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};

Q_DECLARE_METATYPE(SniPixmap)
Q_DECLARE_METATYPE(SniToolTip)
Q_DECLARE_METATYPE(MenuLayout)
Q_DECLARE_METATYPE(MenuItemProperties)
Q_DECLARE_METATYPE(MenuItemRemovedProperties)
Q_DECLARE_METATYPE(MenuEvent)

QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& tip);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuLayout& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuLayout& item);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuItemRemovedProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItemRemovedProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuEvent& event);

class QMenu;

// The tray menu on the session bus as com.canonical.dbusmenu, for hosts that draw the menu
// themselves: the shared tray menu's items (ids 1.. in their order under the root 0), read
// from the menu whenever a host asks; a host's click on an item triggers the item.
// A call that names no item or property is answered with an error (QDBusContext: adaptor
// calls are delivered in the context of this, their parent).
class DBusMenu final : public QObject, public QDBusContext {
    Q_OBJECT
public:
    explicit DBusMenu(QObject* parent);

    // The shared menu as the tray opens it; null when the program shares none.
    QMenu* menu();
    MenuLayout layout(int parentId, int depth, const QStringList& names);
    QVariantMap properties(int id, const QStringList& names);
    bool exists(int id);
    // A host's event on an item: "clicked" runs it.
    void event(int id, const QString& eventId);
    uint revision() const { return revision_; }

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QMenu> watched_;
    uint revision_ = 1;
    bool changePending_ = false;
};

// The com.canonical.dbusmenu interface of the menu.
class DBusMenuAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ Version)
    Q_PROPERTY(QString TextDirection READ TextDirection)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QStringList IconThemePath READ IconThemePath)
public:
    explicit DBusMenuAdaptor(DBusMenu* menu);

    uint Version() const { return 3; }
    QString TextDirection() const { return QStringLiteral("ltr"); }
    QString Status() const { return QStringLiteral("normal"); }
    QStringList IconThemePath() const { return {}; }

public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames, MenuLayout& layout);
    QList<MenuItemProperties> GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const QList<MenuEvent>& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

signals:
    void ItemsPropertiesUpdated(const QList<MenuItemProperties>& updatedProps,
                                const QList<MenuItemRemovedProperties>& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    DBusMenu* menu_;
};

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

    // The icon's pictures, about 43 KB: within a budget, so that a peer that asks again and
    // again without reading the answers cannot make the program hold them all.
    SniPixmaps iconPixmap();
    SniToolTip toolTip() const { return {QString(), {}, tip_, QString()}; }
    QString title() const { return tip_; }

public slots:
    // Exports the item, once, and registers it with the watcher; again after an error, and
    // whenever the watcher says that a host has come.
    void registerWithWatcher();

signals:
    void NewIcon();
    void NewToolTip();
    void NewTitle();

private:
    friend class SniAdaptor;

    void sendRegistration();
    void contextMenu(int x, int y);

    std::function<void()> activate_;
    std::function<void()> menu_;
    SniPixmaps pixmaps_;
    QString tip_;
    QString service_;
    bool exported_ = false;
    bool watchingHosts_ = false;
    // A context request waits or its menu is open: later ones are not taken.
    bool menuBusy_ = false;
    bool menuRefused_ = false;
    int retries_ = 0;
    QTimer* retry_ = nullptr;
    QTimer* iconAgain_ = nullptr;
    // The pictures' budget: answers left, refilled over time.
    double pixmapBudget_ = 0;
    QElapsedTimer budgetClock_;
    bool iconRefused_ = false;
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
    Q_PROPERTY(QDBusObjectPath Menu READ Menu)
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
    QDBusObjectPath Menu() const { return QDBusObjectPath(QStringLiteral("/MenuBar")); }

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
