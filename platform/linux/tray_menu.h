#pragma once

#include <QPoint>

#include <functional>

class QMenu;

// Tray hosts that draw the icon's menu themselves (StatusNotifierItem hosts read it over the
// session bus) show this menu: the function gives it as the tray opens it, built if need be.
// Its items, texts and default item are read from it whenever a host asks.
void ShareTrayMenu(std::function<QMenu*()> menu);

// Where the tray's menu opens: where the tray host said it was clicked; else at the pointer,
// unless the pointer's place is not known (on Xwayland, clicks in Wayland panels): then at the
// corner of the screen's panel, where trays sit.
QPoint TrayMenuPlace(const QPoint& pointer);
