/*
 * Reads the system's local wall-clock time and passes it on as a LocalTime holding the date and
 * the time of day to the millisecond.
 */
#include "platform/clock.h"

#include <windows.h>

LocalTime SystemClock::now() const
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    using namespace std::chrono;
    return MakeLocalTime(year{now.wYear} / unsigned(now.wMonth) / unsigned(now.wDay),
                         hours{now.wHour} + minutes{now.wMinute} + seconds{now.wSecond} +
                             milliseconds{now.wMilliseconds});
}
