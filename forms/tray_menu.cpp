/*
 * Creates the menu and its six items once and pops it up in one of two forms: from the tray with
 * Show as default, or at the pointer without Show and its separator.
 */
#include "tray_menu.h"

TrayMenu::TrayMenu(ui::Toolkit& toolkit, ui::Window& owner)
    : menu(toolkit.menu(owner, "sysmnu", u"dnivo")), mnuShow(menu->item("mnuShow", u"&Ukázat")),
      mnuSep1(menu->item("mnuSep1", u"")), mnuDateName(menu->item("mnuDateName", u"&Datum / jméno")),
      mnuSep2(menu->item("mnuSep2", u"")), mnuSetup(menu->item("mnuSetup", u"&Nastavení")),
      mnuEnd(menu->item("mnuEnd", u"&Konec"))
{
}

void TrayMenu::prepareForTray()
{
    mnuShow.setVisible(true);
    mnuSep1.setVisible(true);
}

void TrayMenu::popupFromTray()
{
    // A strip popup may have hidden Show, so each tray popup makes it visible again.
    prepareForTray();
    menu->popup(ui::Menu::At::TrayIcon, &mnuShow);
}

void TrayMenu::popupFromStrip()
{
    mnuShow.setVisible(false);
    mnuSep1.setVisible(false);
    menu->popup(ui::Menu::At::Pointer, nullptr);
}
