#include "platform/linux/timer.h"

#include "platform/linux/toolkit.h"

#include <algorithm>

namespace qtui {

Timer::Timer(int intervalMs, bool enabled) : interval_(std::clamp(intervalMs, 0, 65535)), enabled_(enabled)
{
    // Coarse timers may fire 5 % late: a 5-s delay would end a quarter second late.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // The handler may change the timer: it gets a copy of itself.
        const auto tick = Tick;
        if (tick)
            tick();
    });
    sync();
}

void Timer::setInterval(int ms)
{
    interval_ = std::clamp(ms, 0, 65535);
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

std::unique_ptr<ui::Timer> Toolkit::timer(int intervalMs, bool enabled)
{
    return std::make_unique<Timer>(intervalMs, enabled);
}

} // namespace qtui
