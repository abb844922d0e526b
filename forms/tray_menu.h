#pragma once

#include "platform/toolkit.h"

#include <memory>

// The tray menu "dnivo": Show, Date / name, Settings, End. Opened from the tray icon with
// Show as its default item, or from the title strip without Show and its separator.
class TrayMenu {
public:
    TrayMenu(ui::Toolkit& toolkit, ui::Window& owner);

    const std::unique_ptr<ui::Menu> menu;
    ui::MenuItem& mnuShow;
    ui::MenuItem& mnuSep1;
    ui::MenuItem& mnuDateName;
    ui::MenuItem& mnuSep2;
    ui::MenuItem& mnuSetup;
    ui::MenuItem& mnuEnd;

    // Shows Show and its separator: the menu as the tray opens it (also for tray hosts
    // that draw it themselves, with Show as the default item).
    void prepareForTray();
    // Each returns once the menu is closed, the chosen item's command having run.
    void popupFromTray();
    void popupFromStrip();
};
