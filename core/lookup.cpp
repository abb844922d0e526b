/*
 * Answers the date/name lookup. Lookup first tries the text as a date, then as a name in the
 * chosen calendar, and builds both answer lines with the helpers here. The second line ends with
 * DifferenceText's distance from today.
 */
#include "lookup.h"

#include "core/namedays.h"
#include "core/convert.h"
#include "platform/locale.h"

namespace {

std::u16string number(std::int64_t n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string nameDayText(std::chrono::year_month_day date, std::int16_t Jazyk)
{
    const auto day = std::int16_t(unsigned(date.day()));
    const auto month = std::int16_t(unsigned(date.month()));
    // Any Jazyk other than 1 uses the Czech calendar.
    return Jazyk == 1 ? SvatekSK(day, month) : Svatek(day, month);
}

// "d.M."
std::u16string dayAndMonth(std::chrono::year_month_day date)
{
    return number(unsigned(date.day())) + u'.' + number(unsigned(date.month())) + u'.';
}

// "d.M.yyyy", the year in at least four digits.
std::u16string fullDate(std::chrono::year_month_day date)
{
    std::u16string year = number(int(date.year()));
    if (year.size() < 4)
        year.insert(0, 4 - year.size(), u'0');
    return dayAndMonth(date) + year;
}

std::u16string dateLine(std::chrono::year_month_day date, std::chrono::year_month_day today)
{
    // The difference is negative for past dates; e.g. yesterday gives -1, shown as "(před 1 dny)".
    const auto days = (std::chrono::sys_days(date) - std::chrono::sys_days(today)).count();
    return WeekdayName(date) + u", " + fullDate(date) + u"  " + DifferenceText(days);
}

} // namespace

std::u16string DifferenceText(std::int64_t days)
{
    if (days > 0)
        return u"(za " + number(days) + u" dní)";
    if (days < 0)
        return u"(před " + number(-days) + u" dny)";
    return u"(dnes)";
}

std::optional<LookupAnswer> Lookup(std::u16string_view text, std::chrono::year_month_day today, std::int16_t Jazyk)
{
    // The length counts UTF-16 units, so "ab" gives the "---" lines without any lookup.
    if (text.size() < 3)
        return LookupAnswer{u"---", u"---"};

    // A final separator is cut off, so that "24.12." reads as a date of this year.
    std::u16string_view dateText = text;
    // Only one final separator is removed; "24.12.." still ends in an empty part and fails as a
    // date.
    if (dateText.ends_with(u'.') || dateText.ends_with(u'-') || dateText.ends_with(u'/'))
        dateText.remove_suffix(1);
    if (const auto date = TextToDate(dateText, today))
        return LookupAnswer{dayAndMonth(*date) + u" slaví " + nameDayText(*date, Jazyk), dateLine(*date, today)};

    std::u16string name(text); // the lookup normalises its argument; the box keeps what was typed
    // The text has at least three characters here, so the name is never empty, which the calendar
    // lookup would reject with an exception.
    const auto date = Jazyk == 1 ? DatumSvatkuSK(name, today) : DatumSvatku(name, today);
    if (!date)
        return std::nullopt;
    return LookupAnswer{nameDayText(*date, Jazyk) + u" slaví " + dayAndMonth(*date), dateLine(*date, today)};
}
