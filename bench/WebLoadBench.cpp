// The web page's load to its first painted welcome view beside a plain page's
// and beside its own program loaded without running main, and its download
// size. One script (web_load.py) drives one headless Chromium for the whole
// run; each repetition asks it for one load.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The load script as a child answering one line for each line it is sent.
class TWebLoads {
public:
    TWebLoads()
    {
        if (!std::filesystem::exists(std::string(TESSARO_WEB_BUILD_DIR) + "/index.html")) {
            FError = "no web build in " TESSARO_WEB_BUILD_DIR " (make web)";
            return;
        }
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            FError = std::string("pipe: ") + std::strerror(errno);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        const char* argv[]
            = { "/usr/bin/python3", TESSARO_WEB_LOAD_SCRIPT, TESSARO_WEB_BUILD_DIR, TESSARO_WELCOME_JPEG, nullptr };
        const int failed = posix_spawn(&FPid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        if (failed != 0) {
            FError = std::string("cannot start the load script: ") + std::strerror(failed);
            FPid = -1;
            close(toChild[1]);
            close(fromChild[0]);
            return;
        }
        FToChild = fdopen(toChild[1], "w");
        FFromChild = fdopen(fromChild[0], "r");
    }

    ~TWebLoads()
    {
        // End of its input ends the script, and Chromium with it.
        if (FToChild) {
            std::fclose(FToChild);
        }
        if (FFromChild) {
            std::fclose(FFromChild);
        }
        if (FPid > 0) {
            waitpid(FPid, nullptr, 0);
        }
    }

    TWebLoads(const TWebLoads&) = delete;
    TWebLoads& operator=(const TWebLoads&) = delete;

    // The script's number for the command; false with the error when there is none.
    bool Ask(const char* command, double& value, std::string& error)
    {
        if (!FError.empty()) {
            error = FError;
            return false;
        }
        char answer[512];
        if (std::fprintf(FToChild, "%s\n", command) < 0 || std::fflush(FToChild) != 0
            || !std::fgets(answer, sizeof answer, FFromChild)) {
            FError = "the load script ended";
            error = FError;
            return false;
        }
        char* end = nullptr;
        value = std::strtod(answer, &end);
        if (end == answer) {
            error = answer;
            return false;
        }
        return true;
    }

private:
    pid_t FPid = -1;
    FILE* FToChild = nullptr;
    FILE* FFromChild = nullptr;
    std::string FError;
};

// Started at the first load asked for, so that runs without the web figures start no browser.
TWebLoads& Loads()
{
    static TWebLoads loads;
    return loads;
}

void MeasureLoad(benchmark::State& state, const char* command)
{
    for (auto _ : state) {
        double milliseconds = 0;
        std::string error;
        if (!Loads().Ask(command, milliseconds, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(milliseconds / 1e3);
    }
}

void BM_WebLoadPage(benchmark::State& state) { MeasureLoad(state, "page"); }
void BM_WebLoadFloor(benchmark::State& state) { MeasureLoad(state, "floor"); }
void BM_WebLoadProgram(benchmark::State& state) { MeasureLoad(state, "program"); }

void BM_WebDownload(benchmark::State& state)
{
    for (auto _ : state) {
        double bytes = 0;
        std::string error;
        if (!Loads().Ask("size", bytes, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.counters["gzip_bytes"] = bytes;
    }
}

// One load per repetition; an odd number, so that the median is one load.
constexpr int kLoadRepetitions = 21;

BENCHMARK(BM_WebLoadPage)->Iterations(1)->Repetitions(kLoadRepetitions)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebLoadFloor)
    ->Iterations(1)
    ->Repetitions(kLoadRepetitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebLoadProgram)
    ->Iterations(1)
    ->Repetitions(kLoadRepetitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The size is the same at every asking: once is enough.
BENCHMARK(BM_WebDownload)->Iterations(1)->Repetitions(1);

} // namespace
