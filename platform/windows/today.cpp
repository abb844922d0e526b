/*
 * Gives today's local date from the Windows clock as year, month, day.
 */
#include "platform/today.h"

#include <windows.h>

std::chrono::year_month_day Today()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return std::chrono::year{now.wYear} / unsigned(now.wMonth) / unsigned(now.wDay);
}
