#include "convert.h"

#include <QLocale>

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>

double RoundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even by default.
    const int mode = std::fegetround();
    if (mode != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    if (mode != FE_TONEAREST)
        std::fesetround(mode);
    return r;
}

std::optional<double> TextToNumber(const QString& text)
{
    bool ok = false;
    double value = QLocale::system().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString NumberToText(float value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buf, res.ptr - buf);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    const QLocale locale = QLocale::system();
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    text.replace(QLatin1Char('-'), locale.negativeSign());
    return text;
}

int TwipsToPixels(double twips)
{
    const double pixels = RoundHalfEven(twips / 15.0);
    if (std::isnan(pixels))
        return 0;
    if (!(pixels > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (pixels > double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(pixels);
}
