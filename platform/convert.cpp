/*
 * Converts between numbers, text and dates in the user's locale, and twips to pixels.
 * RoundHalfEven is the one rounding used: for the delay check, the milliseconds and the pixel
 * count. TextToDate reads a typed date in the order of the locale's short date format.
 */
#include "convert.h"

#include <QLocale>
#include <QRegularExpression>

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>

double RoundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even by default.
    const int mode = std::fegetround();
    // The rounding mode is per-thread state, switched only for this call and then restored. E.g.
    // 2.5 gives 2, 3.5 gives 4.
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
    // Text the system locale rejects is tried in the C locale, so a dot as decimal sign is
    // accepted too.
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
    // Fixed notation with the shortest digits that read back as the same float, never an exponent:
    // 2.5f gives "2.5".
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
    // 15 twips per pixel: 1000 twips give 66.67, rounded to 67; NaN gives 0 and values out of
    // range clamp to the int limits.
    const double pixels = RoundHalfEven(twips / 15.0);
    if (std::isnan(pixels))
        return 0;
    if (!(pixels > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (pixels > double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(pixels);
}

namespace {

// The order of day, month and year in a locale's short date format, as 'd', 'M', 'y'.
QString fieldOrder(const QLocale& locale)
{
    QString order;
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        const QChar field = c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y') ? c : QChar();
        if (!field.isNull() && !order.contains(field))
            order += field;
    }
    // A format lacking any of the three fields falls back to day, month, year.
    return order.size() == 3 ? order : QStringLiteral("dMy");
}

} // namespace

std::optional<QDate> TextToDate(const QString& text, const QDate& today, const QLocale& locale)
{
    QList<int> numbers;
    QList<qsizetype> lengths;
    static const QRegularExpression separators(QStringLiteral("[./-]"));
    for (const QString& part : text.split(separators)) {
        const QString digits = part.trimmed();
        if (digits.isEmpty() || digits.size() > 4)
            return std::nullopt;
        for (const QChar c : digits)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        numbers += digits.toInt();
        lengths += digits.size();
    }
    // Two numbers are day and month in today's year; three add the year.
    if (numbers.size() != 2 && numbers.size() != 3)
        return std::nullopt;

    QString order = fieldOrder(locale);
    if (numbers.size() == 2)
        order.remove(QLatin1Char('y'));
    int day = 0, month = 0, year = today.year();
    for (qsizetype i = 0; i < order.size(); ++i) {
        const int n = numbers[i];
        if (order[i] == QLatin1Char('y')) {
            // A one- or two-digit year falls in 1930 to 2029: 29 gives 2029, 30 gives 1930; longer
            // years are taken as written when at least 100, so "099" is rejected.
            if (lengths[i] <= 2)
                year = n < 30 ? 2000 + n : 1900 + n;
            else if (n >= 100)
                year = n;
            else
                return std::nullopt;
        } else if (lengths[i] > 2) {
            return std::nullopt;
        } else if (order[i] == QLatin1Char('d')) {
            day = n;
        } else {
            month = n;
        }
    }
    const QDate date(year, month, day);
    // QDate rejects day or month 0 and a day past the month's end, e.g. day 31 in month 4.
    if (!date.isValid() || year < 100 || year > 9999)
        return std::nullopt;
    return date;
}
