#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures compiled into the program.
QIcon AppIcon();
QPixmap DialPixmap();
QPixmap StripPixmap();
