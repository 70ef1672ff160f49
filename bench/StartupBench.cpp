// Start-up to the first painted view and the peak memory of that run, for the
// program and for the bare window it is compared with. Each repetition is one
// whole process, timed by the meter from its spawn to its exit. The Windows
// build's probe and floors run the same way under Wine, when they are built.
#include "BenchEnvironment.h"
#include "ChildProcess.h"
#include "WineServer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Generous: a child that shows an error box instead of its window waits forever.
constexpr int kTimeoutSeconds = 60;

// The first run of a binary may read it from disk; a user's later starts find it cached, and so do ours.
void WarmUpOnce(const std::vector<std::string>& command)
{
    static std::set<std::vector<std::string>> warmed;
    if (warmed.insert(command).second) {
        RunMetered(TESSARO_CHILD_METER, command, kTimeoutSeconds);
    }
}

// Wine's share is counted for Windows programs: much of what a window does
// happens in the wineserver and the desktop process, which the program's own
// CPU time leaves out.
void MeasureStartup(benchmark::State& state, const std::vector<std::string>& command, const TWineServer* server)
{
    WarmUpOnce(command);
    for (auto _ : state) {
        const double wineBefore = server ? server->CpuSeconds() : 0;
        const TChildRun run = RunMetered(TESSARO_CHILD_METER, command, kTimeoutSeconds);
        const double wineSeconds = server ? server->CpuSeconds() - wineBefore : 0;
        if (!run.Error.empty()) {
            state.SkipWithError(run.Error.c_str());
            break;
        }
        state.SetIterationTime(run.WallSeconds);
        state.counters["cpu_ms"] = (run.CpuSeconds + wineSeconds) * 1e3;
        if (server) {
            state.counters["process_cpu_ms"] = run.CpuSeconds * 1e3;
            state.counters["wine_cpu_ms"] = wineSeconds * 1e3;
        }
        state.counters["max_rss_kib"] = static_cast<double>(run.MaxRssKib);
    }
}

void MeasureLinuxStartup(benchmark::State& state, const char* path) { MeasureStartup(state, { path }, nullptr); }

void BM_StartupProgram(benchmark::State& state) { MeasureLinuxStartup(state, TESSARO_STARTUP_PROBE); }
void BM_StartupBareWindow(benchmark::State& state) { MeasureLinuxStartup(state, TESSARO_BARE_WINDOW); }
void BM_StartupBareWindowFonts(benchmark::State& state) { MeasureLinuxStartup(state, TESSARO_BARE_WINDOW_FONTS); }

// One process per repetition: the medians come from the repetitions. A start
// varies by a fifth from one to the next, so more of them are taken than of
// the other benchmarks; an odd number, so that the median is one start.
constexpr int kStartupRepetitions = 41;

BENCHMARK(BM_StartupProgram)
    ->Iterations(1)
    ->Repetitions(kStartupRepetitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupBareWindow)
    ->Iterations(1)
    ->Repetitions(kStartupRepetitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupBareWindowFonts)
    ->Iterations(1)
    ->Repetitions(kStartupRepetitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

std::unique_ptr<TWineServer> RegisterWindowsStartupBenchmarks()
{
    const std::string dir = TESSARO_WINDOWS_BENCH_DIR;
    // Wine's drive Z: is the root of the Linux file system.
    const std::string tree = std::string("Z:") + TESSARO_WINDOW_TREE;
    const std::pair<const char*, std::vector<std::string>> programs[] = {
        { "BM_StartupWindowsProgram", { "tessaro_startup_probe.exe" } },
        { "BM_StartupWindowsBareWindow", { "tessaro_bare_window.exe" } },
        { "BM_StartupWindowsBareWindowSetup", { "tessaro_bare_window_setup.exe" } },
        { "BM_StartupWindowsSameWindows", { "tessaro_same_windows.exe", tree } },
    };
    for (const auto& [name, arguments] : programs) {
        if (access((dir + '/' + arguments.front()).c_str(), R_OK) != 0) {
            return nullptr; // the Windows build has not made them
        }
    }
    auto server = std::make_unique<TWineServer>(TESSARO_SCRIPTS_DIR, TESSARO_WINE_PREFIX);
    if (!server->Running()) {
        std::fprintf(stderr, "Windows start-up not measured: %s\n", server->Error().c_str());
        return nullptr;
    }
    // The floor makes the windows the program made in this build.
    const TChildRun written = RunChild({ "wine", dir + "/tessaro_startup_probe.exe", tree }, kTimeoutSeconds);
    if (!written.Error.empty()) {
        std::fprintf(stderr, "Windows start-up not measured: the window tree: %s\n", written.Error.c_str());
        return nullptr;
    }
    for (const auto& [name, arguments] : programs) {
        std::vector<std::string> command { "wine", dir + '/' + arguments.front() };
        command.insert(command.end(), arguments.begin() + 1, arguments.end());
        const TWineServer* running = server.get();
        benchmark::RegisterBenchmark(
            name, [command, running](benchmark::State& state) { MeasureStartup(state, command, running); })
            ->Iterations(1)
            ->Repetitions(kStartupRepetitions)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return server;
}
