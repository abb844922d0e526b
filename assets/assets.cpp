#include "assets.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace {

// A compiled-in PNG, read as one: no format plugin is asked, and no copy is kept in the
// pixmap cache beside the one the program holds.
QImage png(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// A picture for the screens' pixel density: the one drawn at twice the density where
// pixels are denser, so that nothing is enlarged.
QPixmap picture(const QString& name)
{
    const QString dense = QStringLiteral(":/assets/%1@2x.png").arg(name);
    if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0 && QFile::exists(dense)) {
        QPixmap pixmap = QPixmap::fromImage(png(dense));
        pixmap.setDevicePixelRatio(2.0);
        return pixmap;
    }
    return QPixmap::fromImage(png(QStringLiteral(":/assets/%1.png").arg(name)));
}

constexpr int kDaySizes[] = {16, 22, 24, 32, 44, 48, 64};

// One day's tray icon, cut from the strip drawn for the size asked when it is asked for:
// 31 icons at seven sizes would otherwise hold their pixels for the whole run.
class DayIconEngine final : public QIconEngine {
public:
    explicit DayIconEngine(int index) : index_(index) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = designFor(size);
        return QPixmap::fromImage(
            png(QStringLiteral(":/assets/days%1.png").arg(side)).copy(index_ * side, 0, side, side));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int s : kDaySizes)
            sizes.append(QSize(s, s));
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = designFor(size);
        return {side, side};
    }

    QIconEngine* clone() const override { return new DayIconEngine(index_); }
    QString key() const override { return QStringLiteral("DayIconEngine"); }

private:
    // The largest design that fits, else the smallest.
    static int designFor(const QSize& size)
    {
        int best = kDaySizes[0];
        for (int s : kDaySizes)
            if (s <= std::min(size.width(), size.height()))
                best = s;
        return best;
    }

    int index_;
};

} // namespace

QIcon AppIcon()
{
    // One icon for every window: its pictures are decoded once.
    static const QIcon icon = [] {
        QIcon drawn;
        for (int size : {16, 32, 48, 64})
            drawn.addPixmap(QPixmap::fromImage(png(QStringLiteral(":/assets/dnivo%1.png").arg(size))));
        return drawn;
    }();
    return icon;
}

QPixmap DialPixmap()
{
    return picture(QStringLiteral("dial"));
}

QPixmap StripPixmap()
{
    return picture(QStringLiteral("strip"));
}

std::array<QIcon, 31> DayIcons()
{
    std::array<QIcon, 31> icons;
    for (int i = 0; i < 31; ++i)
        icons[i] = QIcon(new DayIconEngine(i));
    return icons;
}

QPixmap FaceIcon()
{
    return picture(QStringLiteral("face"));
}

QPixmap CalendarIcon()
{
    return picture(QStringLiteral("calendar"));
}
