#pragma once

#include "platform/toolkit.h"

#include <QTimer>

namespace qtui {

// A timer over QTimer, which would fire continuously at an interval of 0: here 0 never fires.
class Timer final : public ui::Timer {
public:
    Timer(int intervalMs, bool enabled);

    int interval() const override { return interval_; }
    void setInterval(int ms) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;

    // Whether a countdown is actually running (enabled with a non-zero interval).
    bool isCounting() const { return timer_.isActive(); }
    // Milliseconds left of a running countdown; -1 when none runs.
    int remainingTime() const { return timer_.remainingTime(); }

private:
    void sync();

    QTimer timer_;
    int interval_;
    bool enabled_;
};

} // namespace qtui
