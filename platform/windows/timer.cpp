/*
 * Timers for the toolkit, built on SetTimer over the shared message window. Each timer takes a
 * fresh id, never reused, and is entered in a map from id to timer. OnTimer is given the id of a
 * WM_TIMER, finds the timer in the map and calls its Tick handler. Every change of interval or
 * state kills the system timer and sets it again.
 */
#include "platform/windows/controls.h"

#include <algorithm>
#include <unordered_map>

namespace wui {
namespace {

class Timer;
std::unordered_map<UINT_PTR, Timer*>& timers()
{
    static std::unordered_map<UINT_PTR, Timer*> map;
    return map;
}

// A SetTimer of the message window; an interval of 0 never fires.
class Timer final : public ui::Timer {
public:
    // Intervals are clamped to 0..65535 ms: -5 gives 0, and 100000 gives 65535.
    Timer(int intervalMs, bool enabled) : interval_(std::clamp(intervalMs, 0, 65535)), enabled_(enabled)
    {
        static UINT_PTR nextId = 1;
        id_ = nextId++;
        timers()[id_] = this;
        restart();
    }
    ~Timer() override
    {
        KillTimer(MessageWindow(), id_);
        timers().erase(id_);
    }

    int interval() const override { return interval_; }
    void setInterval(int ms) override
    {
        interval_ = std::clamp(ms, 0, 65535);
        restart(); // counting anew
    }
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override
    {
        if (enabled == enabled_)
            return; // a running countdown goes on
        enabled_ = enabled;
        restart();
    }

    void tick()
    {
        const auto tick = Tick; // the handler may end this timer
        if (tick)
            tick();
    }

private:
    void restart()
    {
        KillTimer(MessageWindow(), id_);
        if (enabled_ && interval_ > 0 && !SetTimer(MessageWindow(), id_, UINT(interval_), nullptr))
            LogFailure(L"no timer");
    }

    int interval_;
    bool enabled_;
    UINT_PTR id_ = 0;
};

} // namespace

void OnTimer(UINT_PTR id)
{
    // An id that is no longer in the map, from a timer already destroyed, is ignored.
    const auto found = timers().find(id);
    if (found != timers().end())
        found->second->tick();
}

std::unique_ptr<ui::Timer> Toolkit::timer(int intervalMs, bool enabled)
{
    return std::make_unique<Timer>(intervalMs, enabled);
}

} // namespace wui
