// Runs every benchmark, then prints each figure of the program beside its floor.
// Everything draws on Qt's offscreen platform, the child processes included.
#include <QCoreApplication>

#include "BenchEnvironment.h"
#include "ComparisonTable.h"
#include "Forms.h"
#include "QtNative.h"
#include "QuitAfterFirstPaint.h"
#include "StorageForm.h"
#include "WineServer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// Points at the form on main's stack. It is set before the benchmarks run and cleared once they
// are done.
TStorageForm* gForm = nullptr;

// Times are turned into seconds before these factors apply, so 0.0025 s times 1e3 shows as 2.5 ms.
constexpr double kMilliseconds = 1e3;
constexpr double kMicroseconds = 1e6;
// Turns the max_rss_kib counters into MiB: 51200 KiB times 1/1024 is 50 MiB.
constexpr double kMiBPerKiB = 1.0 / 1024;

// The rows of the final table, in printing order. Benchmark names are looked up as plain text
// among the finished runs, so a misspelt one makes its row vanish without an error.
std::vector<TComparison> Comparisons()
{
    // Floor descriptions are shared between rows on purpose: the list under the table joins the
    // figures whose floor text is equal, so two wordings for one floor would print as two entries.
    const char* const bare = "a bare Qt window with one label, same size, same quit after its first paint";
    const char* const noFonts = "the same bare window without the bundled fonts";
    const char* const bareWindows = "a bare Win32 window with one static label, same client size, same quit after its "
                                    "first paint, under the same Wine with a warm wineserver";
    // The set-up window serves twice, as a figure over the bare window and as a floor under the
    // program. The two ratios multiply to the program's ratio over the bare window: with medians
    // of 100, 150 and 200 ms they are 1.5 and 1.33, together 2.
    const char* const setupWindows = "the same bare Win32 window with COM, version 6 of the common controls (the "
                                     "program's manifest) and one push button drawn in the system's theme";
    const char* const sameWindows = "the program's own window tree, as its probe wrote it, made directly with the "
                                    "system's calls (same classes, styles, places, fonts, texts, list entries) after "
                                    "the same set-up, shown and painted once";
    const char* const welcomeFloor
        = "DEFAULT decoded by bare libjpeg (RGB, no conversion) plus one 228 x 255 copy of 32-bit pixels";
    const char* const answerFloor = "the answer's picture (personal use, first room choice) decoded by bare "
                                    "libjpeg plus one 228 x 255 copy of 32-bit pixels";
    const char* const bytesFloor = "the OPTIONS bytes read one at a time through the same resource stream";
    const char* const plainPage = "a plain page made from the built page's layout: the same elements at the same "
                                  "places, static, the welcome picture as one JPEG; same headless Chromium, cache "
                                  "and back/forward cache off, every load's files with bytes of their own, from the "
                                  "navigation's start to the first frame painted after the view is in place";
    // The last number of a row is the highest ratio that passes; 0 shows the ratio without judging
    // it. With 1.15, a floor of 100 ms lets the program take 115 ms. The counter's name is filled
    // in just for TFigure::Counter, and counters already in the shown unit have a scale of 1.
    return {
        { "Start-up to first paint", "BM_StartupProgram", "BM_StartupBareWindow", bare, TFigure::WallTime, "", "ms",
            kMilliseconds, 1.15 },
        { "Start-up CPU, user + system", "BM_StartupProgram", "BM_StartupBareWindow", bare, TFigure::Counter, "cpu_ms",
            "ms", 1, 1.15 },
        { "Peak memory (max RSS)", "BM_StartupProgram", "BM_StartupBareWindow", bare, TFigure::Counter, "max_rss_kib",
            "MiB", kMiBPerKiB, 1.15 },
        { "Bundled fonts: start-up", "BM_StartupBareWindowFonts", "BM_StartupBareWindow", noFonts, TFigure::WallTime,
            "", "ms", kMilliseconds, 0 },
        { "Bundled fonts: start-up CPU", "BM_StartupBareWindowFonts", "BM_StartupBareWindow", noFonts, TFigure::Counter,
            "cpu_ms", "ms", 1, 0 },
        { "Bundled fonts: peak memory", "BM_StartupBareWindowFonts", "BM_StartupBareWindow", noFonts, TFigure::Counter,
            "max_rss_kib", "MiB", kMiBPerKiB, 0 },
        { "Windows: start-up to first paint", "BM_StartupWindowsProgram", "BM_StartupWindowsBareWindow", bareWindows,
            TFigure::WallTime, "", "ms", kMilliseconds, 1.2 },
        { "Windows: CPU, process + Wine's", "BM_StartupWindowsProgram", "BM_StartupWindowsBareWindow", bareWindows,
            TFigure::Counter, "cpu_ms", "ms", 1, 1.2 },
        { "Windows: CPU of the process", "BM_StartupWindowsProgram", "BM_StartupWindowsBareWindow", bareWindows,
            TFigure::Counter, "process_cpu_ms", "ms", 1, 0 },
        { "Windows: CPU of wineserver + desktop", "BM_StartupWindowsProgram", "BM_StartupWindowsBareWindow",
            bareWindows, TFigure::Counter, "wine_cpu_ms", "ms", 1, 0 },
        { "Windows: peak memory (max RSS)", "BM_StartupWindowsProgram", "BM_StartupWindowsBareWindow", bareWindows,
            TFigure::Counter, "max_rss_kib", "MiB", kMiBPerKiB, 0 },
        { "Windows set-up: start-up", "BM_StartupWindowsBareWindowSetup", "BM_StartupWindowsBareWindow", bareWindows,
            TFigure::WallTime, "", "ms", kMilliseconds, 0 },
        { "Windows set-up: CPU", "BM_StartupWindowsBareWindowSetup", "BM_StartupWindowsBareWindow", bareWindows,
            TFigure::Counter, "cpu_ms", "ms", 1, 0 },
        { "Windows beyond the set-up: start-up", "BM_StartupWindowsProgram", "BM_StartupWindowsBareWindowSetup",
            setupWindows, TFigure::WallTime, "", "ms", kMilliseconds, 0 },
        { "Windows beyond the set-up: CPU", "BM_StartupWindowsProgram", "BM_StartupWindowsBareWindowSetup",
            setupWindows, TFigure::Counter, "cpu_ms", "ms", 1, 0 },
        { "Windows vs the same windows: start-up", "BM_StartupWindowsProgram", "BM_StartupWindowsSameWindows",
            sameWindows, TFigure::WallTime, "", "ms", kMilliseconds, 1.2 },
        { "Windows vs the same windows: CPU", "BM_StartupWindowsProgram", "BM_StartupWindowsSameWindows", sameWindows,
            TFigure::Counter, "cpu_ms", "ms", 1, 1.2 },
        { "LoadOptions", "BM_LoadOptions", "BM_LoadOptionsFloor", bytesFloor, TFigure::CpuTime, "", "us", kMicroseconds,
            0 },
        { "MakeWelcomePicture", "BM_WelcomePicture", "BM_WelcomePictureFloor", welcomeFloor, TFigure::CpuTime, "", "us",
            kMicroseconds, 2.0 },
        { "Calculate click", "BM_Calculate", "BM_CalculateFloor", answerFloor, TFigure::CpuTime, "", "us",
            kMicroseconds, 2.0 },
        { "Web: load to first painted view", "BM_WebLoadPage", "BM_WebLoadFloor", plainPage, TFigure::WallTime, "",
            "ms", kMilliseconds, 1.5 },
        // What the page pays before any of the wizard's own work: its share of the view's load.
        { "Web: program loaded, main not run", "BM_WebLoadProgram", "BM_WebLoadFloor", plainPage, TFigure::WallTime, "",
            "ms", kMilliseconds, 0 },
    };
}

// Figures held against a fixed limit instead of a measured floor. KB means 1000 bytes here: 240000
// gzip_bytes times 1e-3 is 240, which is within the limit of 250.
std::vector<TBudget> Budgets()
{
    return {
        { "Web: download, wasm + js gzipped", "BM_WebDownload", "gzip_bytes", "KB", 1e-3, 250,
            "the budget of 250 KB (gzip -9) for what a visitor downloads" },
    };
}

// Flags placed before the command line's, so that any flag given there wins.
const char* const kDefaultFlags[] = {
    "--benchmark_repetitions=15",
    // A figure and its floor take turns, so that a change in the machine's load meets both alike.
    "--benchmark_enable_random_interleaving=true",
    "--benchmark_min_time=0.1",
};

// Whether the benchmarks chosen by the command line include the Windows ones,
// which need a Wine server started for them.
bool WindowsStartupWanted(int argc, char** argv)
{
    const std::string flag = "--benchmark_filter=";
    std::string filter;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(flag, 0) == 0) {
            filter = arg.substr(flag.size());
        }
    }
    if (filter.empty() || filter == "all" || filter == ".") {
        return true;
    }
    const bool negative = filter[0] == '-';
    const bool matches
        = std::regex_search("BM_StartupWindowsProgram", std::regex(negative ? filter.substr(1) : filter));
    return matches != negative;
}

// Builds the argument list as program name, defaults, then the user's flags. With
// --benchmark_repetitions=3 on the command line the list holds 15 first and 3 later, and the later
// one counts. The pointers refer to argv and to string literals, both of which outlive the vector.
std::vector<char*> WithDefaultFlags(int argc, char** argv)
{
    std::vector<char*> args { argv[0] };
    for (const char* flag : kDefaultFlags) {
        args.push_back(const_cast<char*>(flag));
    }
    args.insert(args.end(), argv + 1, argv + argc);
    // Ends the list with a null as argv does; main subtracts it from the count again.
    args.push_back(nullptr);
    return args;
}

// Shows the window and runs the event loop until it has been painted once.
void ShowAndPaint(TStorageForm& form)
{
    // Must be in place before Show, as the first paint is what ends the event loop below.
    new TQuitAfterFirstPaint(NativeWidget(form)); // owned by the window
    form.Show();
    QCoreApplication::exec();
}

} // namespace

// Valid just while main holds the form in gForm; a call before or after that would dereference
// null.
TStorageForm& BenchForm() { return *gForm; }

int main(int argc, char** argv)
{
    // The 1 replaces a value the user may have set. It has to precede the application object, and
    // child processes inherit it through the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<char*> args = WithDefaultFlags(argc, argv);
    int count = static_cast<int>(args.size()) - 1;
    // Initialize removes the flags it knows and lowers count, so anything left besides the
    // program's name is unknown and stops the run before a window is made.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }

    TApplication application(args[0]);
    application.SetTitle("Tessaro");
    // Declared after the application, so it is destroyed before it: Qt widgets must not outlive
    // their application object.
    TStorageForm form;
    StorageForm = &form;
    gForm = &form;
    // Painting once here keeps the cost of the first show out of the benchmarks that work on this
    // form.
    ShowAndPaint(form);

    // The server lives until the benchmarks are done.
    const std::unique_ptr<TWineServer> wineServer
        = WindowsStartupWanted(count, args.data()) ? RegisterWindowsStartupBenchmarks() : nullptr;
    // Takes the place of the library's own console reporter. It gathers runs while the benchmarks
    // go on and prints the comparisons when they end.
    TComparisonReporter reporter(Comparisons(), Budgets());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Both pointers are cleared while the form still exists, so neither is left dangling when it
    // is destroyed at the end of main.
    StorageForm = nullptr;
    gForm = nullptr;
    // The status is 0 even when a row says MISS; the verdicts are for reading, not for failing a
    // build.
    return 0;
}
