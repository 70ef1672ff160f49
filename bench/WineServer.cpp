/*
 * Brings up a Wine prefix with its server and desktop process, and adds up the CPU time the two
 * use from what /proc says. The constructor runs the set-up scripts in order, notes the server's
 * pid, then starts a program and waits for the desktop process to appear. A script that fails
 * leaves its reason in FError and ends the set-up there. CpuSeconds looks the desktop process up
 * again on each call but keeps to the server pid found at the start. The destructor ends the
 * kept-open program before it stops the server.
 */
#include "WineServer.h"

#include "ChildProcess.h"

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kSetUpTimeoutSeconds = 300;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Wine's processes are found by their name and the prefix in their environment.
std::vector<int> FindProcesses(const std::string& prefix, const std::string& name)
{
    DIR* proc = opendir("/proc");
    if (!proc) {
        return {};
    }
    std::vector<int> found;
    // The closing NUL is part of the search, so that the prefix /tmp/a does not match a process of
    // /tmp/ab.
    const std::string wanted = std::string("WINEPREFIX=") + prefix + '\0';
    while (const dirent* entry = readdir(proc)) {
        const std::string pid = entry->d_name;
        // Processes are the entries of /proc named by digits alone, which std::stoi below also
        // relies on.
        if (pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        // The name need only begin comm, which ends in a line feed. A process that has gone
        // meanwhile reads as empty and is passed over.
        if (ReadFile("/proc/" + pid + "/comm").rfind(name, 0) != 0) {
            continue;
        }
        // The NUL put in front lets the first variable match like the rest, and keeps out a
        // variable whose name merely ends in WINEPREFIX.
        if (('\0' + ReadFile("/proc/" + pid + "/environ")).find('\0' + wanted) != std::string::npos) {
            found.push_back(std::stoi(pid));
        }
    }
    closedir(proc);
    return found;
}

double CpuSecondsOf(int pid)
{
    // The first field is the time spent on a CPU in nanoseconds, finer than the clock ticks of stat.
    const std::string schedstat = ReadFile("/proc/" + std::to_string(pid) + "/schedstat");
    // A process that has ended counts as 0; a first field of 2500000000 gives 2.5 seconds.
    return schedstat.empty() ? 0 : std::strtod(schedstat.c_str(), nullptr) / 1e9;
}

} // namespace

TWineServer::TWineServer(std::string scriptsDir, std::string prefix)
    : FScriptsDir(std::move(scriptsDir))
    , FPrefix(std::move(prefix))
{
    // The member is used because the parameter has been moved from.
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
    const std::vector<int> servers = FindProcesses(FPrefix, "wineserver");
    if (servers.empty()) {
        FError = "no wineserver running for " + FPrefix;
        return;
    }
    FPid = servers.front();
    FKeeperPid = StartChild({ "wine", "notepad.exe" }, FError);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSetUpTimeoutSeconds);
    // If the program did not start, there is nothing to wait for and the loop is skipped. After a
    // timeout FPid stays set, so the destructor still stops the server.
    while (FKeeperPid > 0 && FindProcesses(FPrefix, "explorer.exe").empty()) {
        if (std::chrono::steady_clock::now() > deadline) {
            FError = "Wine's desktop process did not start";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

TWineServer::~TWineServer()
{
    StopChild(FKeeperPid);
    if (Running()) {
        RunChild({ FScriptsDir + "/wine-server.sh", "stop", FPrefix }, kSetUpTimeoutSeconds);
    }
}

double TWineServer::CpuSeconds() const
{
    if (!Running()) {
        return 0;
    }
    double seconds = CpuSecondsOf(FPid);
    for (const int desktop : FindProcesses(FPrefix, "explorer.exe")) {
        seconds += CpuSecondsOf(desktop);
    }
    return seconds;
}
