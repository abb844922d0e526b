// Draws the program's pictures into a folder; the build compiles them in as resources.
//   dial.png     the clock dial, 140 x 140
//   strip.png    the title strip, 22 x 149, "DNIVO" bottom to top
//   dnivoN.png   the application icon (a clock dial), N = 16, 22, 24, 32, 48, 64, 128, 256
//   face.png     the lookup dialog's face, 16 x 16
//   calendar.png the lookup dialog's calendar sheet, 16 x 16
//   daysN.png    the 31 tray icons with the day numbers 1..31 side by side, each N x N,
//                N = 16, 22, 24, 32, 44, 48, 64
//   NAME@2x.png  dial, strip, face and calendar for screens of twice the pixel density
// With --days SIZE FILE it draws the 31 tray icons at any one size into FILE (for tests).
// With --windows FOLDER it draws the Windows program's resources instead:
//   NAME.bmp, NAME_2x.bmp  dial, strip, face and calendar as 24-bit opaque bitmaps, each on
//                          the background it sits on (the clock window's, the dialogs')
//   dnivo.ico              the application icon, 16 to 64 pixels
//   dayN.ico               the tray icon of day N (1..31), 16 to 64 pixels

#include "day_icon.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QPointF polar(QPointF centre, double radius, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return {centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a)};
}

// A round face shaded from white to light grey, with a black rim.
void drawFace(QPainter& p, QPointF centre, double radius, double rimWidth)
{
    QRadialGradient shade(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.6);
    shade.setColorAt(0.0, Qt::white);
    shade.setColorAt(1.0, QColor(196, 196, 196));
    p.setPen(QPen(Qt::black, rimWidth));
    p.setBrush(shade);
    p.drawEllipse(centre, radius - rimWidth / 2, radius - rimWidth / 2);
}

// scale: 1, or 2 for screens of twice the pixel density (drawn there, not enlarged).
// Drawn on the clock window's back colour: an opaque picture is copied to the screen as it
// is, with nothing under it to paint first and no blending.
QImage dial(int scale)
{
    QImage image(140 * scale, 140 * scale, QImage::Format_RGB32);
    image.fill(QColor(224, 224, 224));
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    // Pixel (70, 70) is the centre: the hands start there.
    const QPointF c(70.5, 70.5);
    drawFace(p, c, 69.0, 2.0);
    for (int minute = 0; minute < 60; ++minute) {
        const double angle = minute * 6.0;
        if (minute % 15 == 0) {
            p.setPen(QPen(Qt::black, 3.0, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(polar(c, 52, angle), polar(c, 65, angle));
        } else if (minute % 5 == 0) {
            p.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(polar(c, 57, angle), polar(c, 65, angle));
        } else {
            p.setPen(QPen(QColor(128, 128, 128), 1.0, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(polar(c, 61, angle), polar(c, 65, angle));
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(c, 3.0, 3.0);
    return image;
}

QImage strip(int scale)
{
    QImage image = blank(22 * scale, 149 * scale);
    QPainter p(&image);
    p.scale(scale, scale);
    QLinearGradient gradient(0, 0, 0, 149);
    gradient.setColorAt(0.0, QColor(224, 224, 224));
    gradient.setColorAt(1.0, QColor(24, 64, 168));
    p.fillRect(QRect(0, 0, 22, 149), gradient);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(font);
    p.setPen(Qt::white);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Bottom to top, centred in the lower half.
    p.translate(0, 149);
    p.rotate(-90);
    const QRectF lowerHalf(0, 0, 149.0 / 2, 22);
    p.drawText(lowerHalf.translated(4, 0), Qt::AlignCenter, QStringLiteral("DNIVO"));
    return image;
}

QImage appIcon(int size)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const QPointF c(s / 2, s / 2);
    const double r = s / 2 - 0.5;
    drawFace(p, c, r, std::max(1.0, s / 20));
    for (int hour = 0; hour < 12; ++hour) {
        const double w = hour % 3 == 0 ? std::max(1.0, s / 16) : std::max(1.0, s / 32);
        p.setPen(QPen(Qt::black, w, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(polar(c, r * (hour % 3 == 0 ? 0.70 : 0.78), hour * 30.0), polar(c, r * 0.90, hour * 30.0));
    }
    // Ten past ten, the clockmakers' smile.
    p.setPen(QPen(Qt::black, std::max(1.5, s / 12), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, polar(c, r * 0.48, 305));
    p.setPen(QPen(Qt::black, std::max(1.0, s / 18), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, polar(c, r * 0.70, 60));
    p.setPen(QPen(QColor(192, 0, 0), std::max(1.0, s / 40), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, polar(c, r * 0.78, 180));
    return image;
}

QImage dayIcons(int size)
{
    QImage image(size * 31, size, QImage::Format_RGB32);
    QPainter p(&image);
    for (int day = 1; day <= 31; ++day)
        DrawDayIcon(p, (day - 1) * size, size, day);
    return image;
}

// Pixel art from rows of characters, each a colour from the palette or '.' for transparent.
QImage pixelArt(const char* const rows[16], const QHash<char, QColor>& palette)
{
    QImage image = blank(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 && rows[y][x]; ++x)
            if (rows[y][x] != '.')
                image.setPixelColor(x, y, palette.value(rows[y][x]));
    return image;
}

// A stylised head turned to the right: black hair, one blue eye, a dark red mouth.
QImage face()
{
    static const char* const rows[16] = {
        ".....kkkkkk.....",
        "...kkkkkkkkkk...",
        "..kkkkkkkkkkkk..",
        "..kkkssssssskk..",
        ".kkssssssssssk..",
        ".kkssssssssbbs..",
        ".kkssssssssbws..",
        ".kkssssssssssso.",
        ".ksssssssossssso",
        "..ssssssssossss.",
        "..sssssssssssss.",
        "..ssssrrrrrssss.",
        "...sssssrrssss..",
        "....sssssssss...",
        ".....sssssss....",
        "......ooooo.....",
    };
    return pixelArt(rows, {{'k', QColor(16, 16, 16)},
                           {'s', QColor(250, 214, 170)},
                           {'o', QColor(214, 160, 120)},
                           {'b', QColor(0, 64, 200)},
                           {'w', Qt::white},
                           {'r', QColor(160, 0, 0)}});
}

// A calendar sheet: a blue bar over white cells on a beige page, one cell framed in dark red.
QImage calendar()
{
    static const char* const rows[16] = {
        "..g..g..g..g..g.",
        "gbgbbgbbgbbgbbgg",
        "gbbbbbbbbbbbbbbg",
        "gbbbbbbbbbbbbbbg",
        "gppppppppppppppg",
        "gpwwpwwpwwpwwppg",
        "gpwwpwwpwwpwwppg",
        "gppppppppppppppg",
        "gpwwpwwprrrrwppg",
        "gpwwpwwprwwrwppg",
        "gppppppprwwrpppg",
        "gpwwpwwprrrrwppg",
        "gpwwpwwpwwpwwppg",
        "gppppppppppppppg",
        "gppppppppppppppg",
        "gggggggggggggggg",
    };
    return pixelArt(rows, {{'g', QColor(96, 96, 96)},
                           {'b', QColor(32, 80, 200)},
                           {'p', QColor(240, 226, 190)},
                           {'w', Qt::white},
                           {'r', QColor(160, 0, 0)}});
}

bool opaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return true;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

bool save(const QImage& image, const QString& folder, const QString& name)
{
    const QString path = folder + QLatin1Char('/') + name;
    // An opaque picture is written without an alpha channel: it is read back ready to draw.
    const QImage written = opaque(image) ? image.convertToFormat(QImage::Format_RGB32) : image;
    if (written.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// Windows pictures sit on these backgrounds: the clock window's and a dialog's (the face
// colour of Windows 10 and 11).
const QColor kClockBack(224, 224, 224);
const QColor kDialogBack(240, 240, 240);

// An opaque copy of the picture drawn over a background.
QImage onBackground(const QImage& image, const QColor& back)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(back);
    QPainter p(&flat);
    p.drawImage(0, 0, image);
    return flat;
}

bool saveBitmap(const QImage& image, const QColor& back, const QString& folder, const QString& name)
{
    const QString path = folder + QLatin1Char('/') + name;
    // 24 bits a pixel: a resource compiler takes the file as it is, and Windows draws it with
    // no blending.
    if (onBackground(image, back).convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// One icon file holding the same picture at several sizes. Qt writes an icon file of one
// image; the images are written that way one by one and their entries gathered under one
// directory (6 bytes of header, 16 a directory entry, then the images' data).
bool saveIcon(const QList<QImage>& images, const QString& folder, const QString& name)
{
    QByteArray directory;
    QByteArray data;
    const auto put16 = [](QByteArray& bytes, int value) {
        bytes.append(char(value & 0xff)).append(char((value >> 8) & 0xff));
    };
    const auto put32 = [&](QByteArray& bytes, quint32 value) {
        put16(bytes, int(value & 0xffff));
        put16(bytes, int(value >> 16));
    };
    const int headerSize = 6 + 16 * int(images.size());
    for (const QImage& image : images) {
        QByteArray single;
        QBuffer buffer(&single);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "ICO");
        if (!writer.write(image)) {
            std::fprintf(stderr, "cannot encode an icon of %s: %s\n", qPrintable(name),
                         qPrintable(writer.errorString()));
            return false;
        }
        // Its one directory entry: size, colours, planes, bits, then the data's length and
        // offset, which moves.
        const quint32 length = quint32(single.size()) - 22;
        directory.append(single.mid(6, 8));
        put32(directory, length);
        put32(directory, quint32(headerSize + data.size()));
        data.append(single.mid(22));
    }
    QByteArray file;
    put16(file, 0);
    put16(file, 1);
    put16(file, int(images.size()));
    file.append(directory).append(data);
    const QString path = folder + QLatin1Char('/') + name;
    QFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(file) == file.size() && out.flush())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

bool saveWindowsPictures(const QString& folder)
{
    const auto doubled = [](const QImage& image) {
        return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    };
    bool ok = saveBitmap(dial(1), kClockBack, folder, QStringLiteral("dial.bmp")) &&
              saveBitmap(dial(2), kClockBack, folder, QStringLiteral("dial_2x.bmp")) &&
              saveBitmap(strip(1), kClockBack, folder, QStringLiteral("strip.bmp")) &&
              saveBitmap(strip(2), kClockBack, folder, QStringLiteral("strip_2x.bmp")) &&
              saveBitmap(face(), kDialogBack, folder, QStringLiteral("face.bmp")) &&
              saveBitmap(doubled(face()), kDialogBack, folder, QStringLiteral("face_2x.bmp")) &&
              saveBitmap(calendar(), kDialogBack, folder, QStringLiteral("calendar.bmp")) &&
              saveBitmap(doubled(calendar()), kDialogBack, folder, QStringLiteral("calendar_2x.bmp"));
    // The sizes Windows asks for at 100 % to 200 % (small icons 16..32, large 32..64).
    QList<QImage> app;
    for (int size : {16, 20, 24, 32, 40, 48, 64})
        app.append(appIcon(size));
    ok = ok && saveIcon(app, folder, QStringLiteral("dnivo.ico"));
    for (int day = 1; day <= 31 && ok; ++day) {
        QList<QImage> sizes;
        for (int size : {16, 20, 24, 32, 40, 48, 64})
            sizes.append(DayIconImage(size, day));
        ok = saveIcon(sizes, folder, QStringLiteral("day%1.ico").arg(day));
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--days") == 0) {
        const int size = QByteArray(argv[2]).toInt();
        return size > 0 && size <= 1024 && dayIcons(size).save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
    }
    if (argc == 3 && qstrcmp(argv[1], "--windows") == 0) {
        const QString folder = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(folder);
        return saveWindowsPictures(folder) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n       %s --days SIZE FILE\n       %s --windows FOLDER\n", argv[0],
                     argv[0], argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool ok = save(dial(1), folder, QStringLiteral("dial.png")) &&
              save(strip(1), folder, QStringLiteral("strip.png")) && save(face(), folder, QStringLiteral("face.png")) &&
              save(calendar(), folder, QStringLiteral("calendar.png"));
    // Twice the density: the dial and strip drawn anew; the pixel art with each pixel doubled.
    ok = ok && save(dial(2), folder, QStringLiteral("dial@2x.png")) &&
         save(strip(2), folder, QStringLiteral("strip@2x.png")) &&
         save(face().scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation), folder,
              QStringLiteral("face@2x.png")) &&
         save(calendar().scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation), folder,
              QStringLiteral("calendar@2x.png"));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        ok = ok && save(appIcon(size), folder, QStringLiteral("dnivo%1.png").arg(size));
    for (int size : {16, 22, 24, 32, 44, 48, 64})
        ok = ok && save(dayIcons(size), folder, QStringLiteral("days%1.png").arg(size));
    return ok ? 0 : 1;
}
