// The cost of a settings read (the tray trigger is read at every mouse event over the icon)
// on the program's own small file and on one that is not the program's (64 MB), and of the
// timers' lateness: the auto-hide delay and the day check must keep their interval.
#include "platform/linux/timer.h"
#include "platform/settings_store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void SettingsRead(benchmark::State& state)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    QDir(dir.path()).mkpath(QStringLiteral("tesmar"));
    QFile file(dir.path() + QStringLiteral("/tesmar/dnivo.conf"));
    if (!file.open(QIODevice::WriteOnly))
        state.SkipWithError("no settings file");
    file.write("[Nastaveni]\nUkazokno=0\nInterval=5\nJazyk=0\n");
    if (state.range(0) > 0)
        file.resize(state.range(0) << 20); // not one of ours: judged by its size
    file.close();
    const auto store = OpenSettingsStore(u"tesmar\\dnivo", u"Nastaveni");
    for (auto _ : state)
        benchmark::DoNotOptimize(store->read(u"Ukazokno", u"0"));
}
BENCHMARK(SettingsRead)->Arg(0)->Arg(64)->Unit(benchmark::kMicrosecond);

// How late a 200 ms timer fires (the application object is the one bench_face's main makes), in milliseconds (5 % slack
// would be 10 ms).
void TimerLateness(benchmark::State& state)
{
    double worst = 0;
    for (auto _ : state) {
        qtui::Timer timer(200, false);
        QEventLoop loop;
        QElapsedTimer clock;
        timer.Tick = [&loop] { loop.quit(); };
        clock.start();
        timer.setEnabled(true);
        loop.exec();
        const double late = double(clock.nsecsElapsed()) / 1e6 - 200.0;
        worst = std::max(worst, late);
        state.SetIterationTime(late / 1000.0);
    }
    state.counters["worst_late_ms"] = worst;
}
BENCHMARK(TimerLateness)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
