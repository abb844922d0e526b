#pragma once

#include <QObject>
#include <QTimer>

// A timer with an interval of 0 to 65535 ms, where 0 never fires (QTimer would fire
// continuously). Enabling a running timer does not restart its countdown.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(int intervalMs, bool enabled, QObject* parent = nullptr);

    int interval() const { return interval_; }
    // Takes effect at once: a running countdown starts anew with the new interval.
    void setInterval(int ms);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Whether a countdown is actually running (enabled with a non-zero interval).
    bool isCounting() const { return timer_.isActive(); }
    // Milliseconds left of a running countdown; -1 when none runs.
    int remainingTime() const { return timer_.remainingTime(); }

signals:
    void fired();

private:
    void sync();

    QTimer timer_;
    int interval_;
    bool enabled_;
};
