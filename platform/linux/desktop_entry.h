#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A desktop entry (Type=Application, Name=Dnivo) whose Exec starts exactly the program at
// this absolute path, quoted and escaped by the Desktop Entry rules. Nothing for a path that
// cannot be written there safely (relative, or holding a control character).
std::optional<QByteArray> DesktopEntryFor(const QString& programPath);

// The machine-wide autostart folder: the first folder of $XDG_CONFIG_DIRS (else /etc/xdg),
// then "autostart".
QString AutostartFolder();
