#include "assets.h"

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/assets/dnivo%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap DialPixmap()
{
    return QPixmap(QStringLiteral(":/assets/dial.png"));
}

QPixmap StripPixmap()
{
    return QPixmap(QStringLiteral(":/assets/strip.png"));
}
