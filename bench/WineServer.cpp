#include "WineServer.h"

#include "ChildProcess.h"

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr int kSetUpTimeoutSeconds = 300;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The server is a daemon of its own: found by its name and the prefix in its environment.
int FindServer(const std::string& prefix)
{
    DIR* proc = opendir("/proc");
    if (!proc) {
        return -1;
    }
    int found = -1;
    const std::string wanted = std::string("WINEPREFIX=") + prefix + '\0';
    while (const dirent* entry = readdir(proc)) {
        const std::string pid = entry->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        if (ReadFile("/proc/" + pid + "/comm").rfind("wineserver", 0) != 0) {
            continue;
        }
        if (('\0' + ReadFile("/proc/" + pid + "/environ")).find('\0' + wanted) != std::string::npos) {
            found = std::stoi(pid);
            break;
        }
    }
    closedir(proc);
    return found;
}

} // namespace

TWineServer::TWineServer(std::string scriptsDir, std::string prefix)
    : FScriptsDir(std::move(scriptsDir))
    , FPrefix(std::move(prefix))
{
    setenv("WINEPREFIX", FPrefix.c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    for (const auto& command : { std::vector<std::string> { FScriptsDir + "/wine-prefix.sh", FPrefix, "headless" },
             std::vector<std::string> { FScriptsDir + "/wine-server.sh", "start", FPrefix } }) {
        const TChildRun run = RunChild(command, kSetUpTimeoutSeconds);
        if (!run.Error.empty()) {
            FError = command[0] + ": " + run.Error;
            return;
        }
    }
    FPid = FindServer(FPrefix);
    if (FPid < 0) {
        FError = "no wineserver running for " + FPrefix;
    }
}

TWineServer::~TWineServer()
{
    if (Running()) {
        RunChild({ FScriptsDir + "/wine-server.sh", "stop", FPrefix }, kSetUpTimeoutSeconds);
    }
}

double TWineServer::CpuSeconds() const
{
    if (!Running()) {
        return 0;
    }
    // The first field is the time spent on a CPU in nanoseconds, finer than the clock ticks of stat.
    const std::string schedstat = ReadFile("/proc/" + std::to_string(FPid) + "/schedstat");
    return schedstat.empty() ? 0 : std::strtod(schedstat.c_str(), nullptr) / 1e9;
}
