#include "tray_menu.h"

TrayMenu::TrayMenu(QWidget* parent)
    : QMenu(QStringLiteral("dnivo"), parent), mnuShow(addAction(QStringLiteral("&Ukázat"))), mnuSep1(addSeparator()),
      mnuDateName(addAction(QStringLiteral("&Datum / jméno"))), mnuSep2(addSeparator()),
      mnuSetup(addAction(QStringLiteral("&Nastavení"))), mnuEnd(addAction(QStringLiteral("&Konec")))
{
}

void TrayMenu::popupFromTray(const QPoint& at)
{
    mnuShow->setVisible(true);
    mnuSep1->setVisible(true);
    setDefaultAction(mnuShow);
    exec(at);
}

void TrayMenu::popupFromStrip(const QPoint& at)
{
    mnuShow->setVisible(false);
    mnuSep1->setVisible(false);
    setDefaultAction(nullptr);
    exec(at);
}
