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

std::array<QIcon, 31> DayIcons()
{
    std::array<QIcon, 31> icons;
    for (int size : {16, 22, 24, 32, 48}) {
        const QPixmap strip(QStringLiteral(":/assets/days%1.png").arg(size));
        for (int i = 0; i < 31; ++i)
            icons[i].addPixmap(strip.copy(i * size, 0, size, size));
    }
    return icons;
}

QPixmap FaceIcon()
{
    return QPixmap(QStringLiteral(":/assets/face.png"));
}

QPixmap CalendarIcon()
{
    return QPixmap(QStringLiteral(":/assets/calendar.png"));
}
