/*
 * Keeps the QTimer in step with the enabled flag and the clamped interval. Every change goes
 * through sync, which starts the QTimer only when enabled with a positive interval, and stops it
 * otherwise.
 */
#include "timer.h"

#include <algorithm>

Timer::Timer(int intervalMs, bool enabled, QObject* parent)
    : QObject(parent), interval_(std::clamp(intervalMs, 0, 65535)), enabled_(enabled)
{
    // Coarse timers may fire 5 % late: a 5-s delay would end a quarter second late.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::fired);
    sync();
}

void Timer::setInterval(int ms)
{
    interval_ = std::clamp(ms, 0, 65535);
    // Stopping first lets sync start a new countdown; an active timer would otherwise keep running
    // on its old interval.
    timer_.stop();
    sync();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    sync();
}

void Timer::sync()
{
    if (enabled_ && interval_ > 0) {
        if (!timer_.isActive())
            timer_.start(interval_);
    } else {
        timer_.stop();
    }
}
