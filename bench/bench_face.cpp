// The cost of the clock face's 125 ms update, with nothing to change and with a new second,
// and of the calendar lookups it makes.
#include "core/namedays.h"
#include "forms/form1.h"
#include "platform/clock.h"
#include "platform/settings_store.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A clock that returns a fixed time until a benchmark moves now_ by hand.
class SteppingClock final : public Clock {
public:
    LocalTime now() const override { return now_; }
    LocalTime now_ = MakeLocalTime(std::chrono::year{2026} / 12 / 13,
                                   std::chrono::hours{14} + std::chrono::minutes{30} + std::chrono::seconds{15});
};

// The settings live in a temporary folder. form is declared last so it is destroyed first, before
// the store and clock it refers to; dir is destroyed last.
struct Window {
    Window()
    {
        // Set before OpenSettingsStore so the store resolves into the temporary folder.
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", dir.path().toLocal8Bit()); // no autostart folder: nothing registered
        store = OpenSettingsStore(u"tesmar\\dnivo", u"Nastaveni");
        form = std::make_unique<Form1>(ui::SystemToolkit(), *store, clock);
        form->Form_Load();
        form->Timer1->setEnabled(false); // the benchmark drives the ticks
        // Start-up's pending events are handled here, outside the measured loop.
        QCoreApplication::processEvents();
    }
    QTemporaryDir dir;
    SteppingClock clock;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<Form1> form;
};

void FaceUpdateNothingChanged(benchmark::State& state)
{
    Window w;
    for (auto _ : state)
        w.form->Timer1_Timer();
}
BENCHMARK(FaceUpdateNothingChanged);

void FaceUpdateNewSecondWithRepaint(benchmark::State& state)
{
    Window w;
    for (auto _ : state) {
        w.clock.now_ += std::chrono::seconds{1};
        w.form->Timer1_Timer();
        // Runs the repaint that the new second posts, so each iteration includes it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(FaceUpdateNewSecondWithRepaint);

void NameDayOfADate(benchmark::State& state)
{
    qint16 day = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Svatek(day, 7));
        // Cycles through 1..31 (31 % 31 + 1 = 1), each a valid day of July.
        day = qint16(day % 31 + 1);
    }
}
BENCHMARK(NameDayOfADate);

} // namespace

int main(int argc, char** argv)
{
    // Offscreen, so no display is needed; it must be set before QApplication exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
