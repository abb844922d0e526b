#include "assets.h"

#include "day_icon.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <iterator>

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

// An icon drawn by its own pixmap() at the sizes it was designed for, painted at the
// device's density.
template <std::size_t N>
class DesignedIconEngine : public QIconEngine {
public:
    explicit DesignedIconEngine(const int (&sizes)[N]) : sizes_(sizes) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int s : sizes_)
            sizes.append(QSize(s, s));
        return sizes;
    }

private:
    const int (&sizes_)[N];
};

constexpr int kDaySizes[] = {16, 22, 24, 32, 44, 48, 64};

// One day's tray icon at the size asked, when it is asked for: a common size is cut from the
// strip drawn at build time, any other (a tray may make the icon 128 px) is drawn anew, so
// the digits fill the icon and stay sharp. 31 icons at every size would otherwise hold their
// pixels for the whole run. The sizes it names are those drawn at build time.
class DayIconEngine final : public DesignedIconEngine<std::size(kDaySizes)> {
public:
    explicit DayIconEngine(int index) : DesignedIconEngine(kDaySizes), index_(index) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::max(1, std::min(size.width(), size.height()));
        if (std::find(std::begin(kDaySizes), std::end(kDaySizes), side) == std::end(kDaySizes))
            return QPixmap::fromImage(DayIconImage(side, index_ + 1));
        return QPixmap::fromImage(
            png(QStringLiteral(":/assets/days%1.png").arg(side)).copy(index_ * side, 0, side, side));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::max(1, std::min(size.width(), size.height()));
        return {side, side};
    }

    QIconEngine* clone() const override { return new DayIconEngine(index_); }
    QString key() const override { return QStringLiteral("DayIconEngine"); }

private:
    int index_;
};

constexpr int kAppIconSizes[] = {16, 32, 48, 64};

// The application icon, decoded at the size asked for when it is asked for: the window
// system keeps its own copy of a window's icon, so the program keeps none.
class AppIconEngine final : public DesignedIconEngine<std::size(kAppIconSizes)> {
public:
    AppIconEngine() : DesignedIconEngine(kAppIconSizes) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        // The smallest design that is large enough, else the largest; scaled down to fit.
        int design = kAppIconSizes[std::size(kAppIconSizes) - 1];
        for (int s : kAppIconSizes) {
            if (s >= side) {
                design = s;
                break;
            }
        }
        QImage image = png(QStringLiteral(":/assets/dnivo%1.png").arg(design));
        if (design > side && side > 0)
            image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(std::move(image));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min({size.width(), size.height(), kAppIconSizes[std::size(kAppIconSizes) - 1]});
        return {side, side};
    }

    QIconEngine* clone() const override { return new AppIconEngine; }
    QString key() const override { return QStringLiteral("AppIconEngine"); }
};

} // namespace

QIcon AppIcon()
{
    return QIcon(new AppIconEngine);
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
