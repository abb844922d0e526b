/*
 * Gives today's date from the system clock's local time as a chrono date.
 */
#include "platform/today.h"

#include <QDate>

std::chrono::year_month_day Today()
{
    const QDate today = QDate::currentDate();
    return std::chrono::year{today.year()} / today.month() / today.day();
}
