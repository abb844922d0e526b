/*
 * Reports the current local time by converting Qt's current date and time.
 */
#include "platform/clock.h"

#include "platform/linux/qt_core.h"

LocalTime SystemClock::now() const
{
    return ToLocalTime(QDateTime::currentDateTime());
}
