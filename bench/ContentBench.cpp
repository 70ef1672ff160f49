// Reading the wizard's content, beside reading the same OPTIONS bytes one at a
// time through the same resource stream: the difference is the parsing.
#include "Resources.h"
#include "WizardContent.h"

#include <benchmark/benchmark.h>

namespace {

constexpr char kOptionsResource[] = "Options";

void BM_LoadOptions(benchmark::State& state)
{
    for (auto _ : state) {
        // A fresh object each time, as the window loads into fresh fields once.
        TWizardContent content;
        content.LoadOptions();
        benchmark::DoNotOptimize(content.FFAQURL.data());
    }
}

void BM_LoadOptionsFloor(benchmark::State& state)
{
    for (auto _ : state) {
        TResourceStream stream(1, kOptionsResource);
        char ch = 0;
        while (stream.Read(&ch, 1) == 1) {
            benchmark::DoNotOptimize(ch);
        }
    }
}

BENCHMARK(BM_LoadOptions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadOptionsFloor)->Unit(benchmark::kMicrosecond);

} // namespace
