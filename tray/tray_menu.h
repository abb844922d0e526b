#pragma once

#include <QMenu>

// The tray menu "dnivo": Show, Date / name, Settings, End. Opened from the tray icon with
// Show as its default item, or from the title strip without Show and its separator.
class TrayMenu : public QMenu {
public:
    explicit TrayMenu(QWidget* parent);

    QAction* const mnuShow;
    QAction* const mnuSep1;
    QAction* const mnuDateName;
    QAction* const mnuSep2;
    QAction* const mnuSetup;
    QAction* const mnuEnd;

    // Shows Show and its separator, Show as the default item: the menu as the tray opens it
    // (also for tray hosts that draw it themselves).
    void prepareForTray();
    // Blocks until the menu is closed; the chosen item's command has run by then.
    void popupFromTray(const QPoint& at);
    void popupFromStrip(const QPoint& at);
};
