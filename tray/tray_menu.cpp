/*
 * Opens one menu two ways: from the tray with Show as default, from the strip without Show.
 */
#include "tray_menu.h"

#include "platform/tray_menu.h"

// Members initialize in declaration order, which fixes the menu's item order.
TrayMenu::TrayMenu(QWidget* parent)
    : QMenu(QStringLiteral("dnivo"), parent), mnuShow(addAction(QStringLiteral("&Ukázat"))), mnuSep1(addSeparator()),
      mnuDateName(addAction(QStringLiteral("&Datum / jméno"))), mnuSep2(addSeparator()),
      mnuSetup(addAction(QStringLiteral("&Nastavení"))), mnuEnd(addAction(QStringLiteral("&Konec")))
{
}

void TrayMenu::prepareForTray()
{
    mnuShow->setVisible(true);
    mnuSep1->setVisible(true);
    setDefaultAction(mnuShow);
}

void TrayMenu::popupFromTray(const QPoint& at)
{
    prepareForTray();
    exec(TrayMenuPlace(at));
}

void TrayMenu::popupFromStrip(const QPoint& at)
{
    // These stay hidden until prepareForTray runs, which popupFromTray always calls first.
    mnuShow->setVisible(false);
    mnuSep1->setVisible(false);
    setDefaultAction(nullptr);
    exec(at);
}
