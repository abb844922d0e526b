/*
 * Turns the system Qt locale into the core's facts and texts: its decimal point, minus sign and
 * short date pattern, a date's weekday name, and numbers the user types.
 */
#include "platform/locale.h"

#include "platform/linux/qt_core.h"

#include <QLocale>

LocaleFacts LocaleFactsOf(const QLocale& locale)
{
    return {ToU16String(locale.decimalPoint()), ToU16String(locale.negativeSign()),
            ToU16String(locale.dateFormat(QLocale::ShortFormat))};
}

LocaleFacts UserLocale()
{
    return LocaleFactsOf(QLocale::system());
}

std::u16string WeekdayName(std::chrono::year_month_day date)
{
    return ToU16String(QLocale::system().toString(ToQDate(date), QStringLiteral("dddd")));
}

std::optional<double> ReadNumber(std::u16string_view text)
{
    const QStringView view(text.data(), qsizetype(text.size()));
    bool ok = false;
    double value = QLocale::system().toDouble(view, &ok);
    // Text the system locale rejects gets a second try in the C locale, whose decimal point is a
    // dot.
    if (!ok)
        value = QLocale::c().toDouble(view, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}
