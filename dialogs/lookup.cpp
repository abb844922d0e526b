/*
 * Answers the lookup dialog. A text of three characters or more is read first as a date and then
 * as a name. Either way the result is a line pairing the name day with its date, and a line with
 * the weekday, the full date and the distance from today.
 */
#include "lookup.h"

#include "calendar/namedays.h"
#include "platform/convert.h"
#include "platform/linux/qt_core.h"

#include <QLocale>

namespace {

QString nameDayText(const QDate& date, qint16 Jazyk)
{
    // Only the day and month are used; the names come from the Slovak calendar for Jazyk 1 and
    // from the Czech one otherwise.
    const auto day = qint16(date.day());
    const auto month = qint16(date.month());
    return ToQString(Jazyk == 1 ? SvatekSK(day, month) : Svatek(day, month));
}

QString dateLine(const QDate& date, const QDate& today)
{
    // The weekday name comes from the system locale, followed by a date such as "4.5.2002" and the
    // distance in days.
    return QLocale::system().toString(date, QStringLiteral("dddd")) + QStringLiteral(", ") +
           date.toString(QStringLiteral("d.M.yyyy")) + QStringLiteral("  ") + DifferenceText(today.daysTo(date));
}

} // namespace

QString DifferenceText(qint64 days)
{
    // For example, 3 gives "(za 3 dní)" and -3 gives "(před 3 dny)".
    if (days > 0)
        return QStringLiteral("(za %1 dní)").arg(days);
    if (days < 0)
        return QStringLiteral("(před %1 dny)").arg(-days);
    return QStringLiteral("(dnes)");
}

std::optional<LookupAnswer> Lookup(const QString& text, const QDate& today, qint16 Jazyk)
{
    if (text.size() < 3)
        return LookupAnswer{QStringLiteral("---"), QStringLiteral("---")};

    // A final separator is cut off, so that "24.12." reads as a date of this year.
    QString dateText = text;
    if (dateText.endsWith(QLatin1Char('.')) || dateText.endsWith(QLatin1Char('-')) ||
        dateText.endsWith(QLatin1Char('/')))
        dateText.chop(1);
    // today supplies the parts of the date that the text leaves out.
    if (const auto read = TextToDate(ToU16String(dateText), ToYearMonthDay(today))) {
        const QDate date = ToQDate(*read);
        return LookupAnswer{date.toString(QStringLiteral("d.M.")) + QStringLiteral(" slaví ") +
                                nameDayText(date, Jazyk),
                            dateLine(date, today)};
    }

    std::u16string name = ToU16String(text); // the lookup normalises its argument; the box keeps what was typed
    // The name is looked up, relative to today, in the calendar of the chosen language.
    const auto found =
        Jazyk == 1 ? DatumSvatkuSK(name, ToYearMonthDay(today)) : DatumSvatku(name, ToYearMonthDay(today));
    if (!found)
        return std::nullopt;
    const QDate date = ToQDate(*found);
    return LookupAnswer{nameDayText(date, Jazyk) + QStringLiteral(" slaví ") + date.toString(QStringLiteral("d.M.")),
                        dateLine(date, today)};
}
