// The cost of one keystroke in the lookup dialog: the whole lookup for a date, a name the
// calendar holds and a name it does not.
#include "core/lookup.h"
#include "platform/linux/qt_core.h"

#include <benchmark/benchmark.h>

namespace {

void LookupKeystroke(benchmark::State& state, const char* text)
{
    const std::u16string typed = ToU16String(QString::fromUtf8(text));
    const auto today = ToYearMonthDay(QDate(2026, 12, 13));
    for (auto _ : state)
        benchmark::DoNotOptimize(Lookup(typed, today, 0));
}
BENCHMARK_CAPTURE(LookupKeystroke, date, "24.12.");
BENCHMARK_CAPTURE(LookupKeystroke, found_name, "čestmír");
BENCHMARK_CAPTURE(LookupKeystroke, unknown_name, "Adamx");

} // namespace
