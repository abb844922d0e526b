#pragma once

// The core's texts and dates at the Qt widgets' boundary. Both texts are UTF-16: a
// conversion is one copy.

#include "platform/clock.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <string>
#include <string_view>

inline QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

inline std::u16string ToU16String(QStringView text)
{
    return std::u16string(text.utf16(), std::size_t(text.size()));
}

inline QDate ToQDate(std::chrono::year_month_day date)
{
    return QDate(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())));
}

inline std::chrono::year_month_day ToYearMonthDay(const QDate& date)
{
    return std::chrono::year{date.year()} / date.month() / date.day();
}

inline LocalTime ToLocalTime(const QDateTime& time)
{
    return MakeLocalTime(ToYearMonthDay(time.date()), std::chrono::milliseconds{time.time().msecsSinceStartOfDay()});
}

struct LocaleFacts;
class QLocale;

// The facts of a Qt locale; UserLocale() is those of QLocale::system().
LocaleFacts LocaleFactsOf(const QLocale& locale);
