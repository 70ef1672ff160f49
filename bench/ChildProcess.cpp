#include "ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// Waits for the child's exit without reaping it; false on timeout. A pidfd
// wakes us the moment the child ends, where polling would add its own delay.
bool WaitForExit(pid_t pid, int timeoutSeconds)
{
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) {
        return true; // no pidfd: the wait that follows blocks without a timeout
    }
    pollfd entry { pidfd, POLLIN, 0 };
    int ready;
    do {
        ready = poll(&entry, 1, timeoutSeconds * 1000);
    } while (ready < 0 && errno == EINTR);
    close(pidfd);
    return ready != 0;
}

std::string DescribeStatus(int status)
{
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status) == 0 ? std::string() : "exit status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return std::string("killed by signal ") + strsignal(WTERMSIG(status));
    }
    return "stopped";
}

// The child's standard output goes to outputFd, or nowhere when it is -1; its
// errors always go nowhere, as Qt's warnings would break up the report.
pid_t Spawn(const std::vector<std::string>& command, int outputFd, std::string& error)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp starts the child without copying this process, so the start costs the same whatever our size;
    // a command without a slash is looked up on the PATH, as wine is.
    const int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        error = "cannot start " + command[0] + ": " + std::strerror(result);
        return -1;
    }
    return pid;
}

// Reaps the child, killing it first if it has not ended in time.
int Reap(pid_t pid, int timeoutSeconds, rusage& usage, bool& inTime)
{
    inTime = WaitForExit(pid, timeoutSeconds);
    if (!inTime) {
        kill(pid, SIGKILL);
    }
    int status = 0;
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    return status;
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[256];
    ssize_t count;
    while ((count = read(fd, buffer, sizeof buffer)) != 0) {
        if (count > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        } else if (errno != EINTR) {
            break;
        }
    }
    return text;
}

} // namespace

TChildRun RunChild(const std::vector<std::string>& command, int timeoutSeconds)
{
    TChildRun run;
    const TClock::time_point start = TClock::now();
    const pid_t pid = Spawn(command, -1, run.Error);
    if (pid < 0) {
        return run;
    }
    rusage usage {};
    bool inTime = false;
    const int status = Reap(pid, timeoutSeconds, usage, inTime);
    run.WallSeconds = std::chrono::duration<double>(TClock::now() - start).count();
    run.CpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    run.MaxRssKib = usage.ru_maxrss;
    run.Error = inTime ? DescribeStatus(status) : command[0] + " did not finish in time";
    return run;
}

int StartChild(const std::vector<std::string>& command, std::string& error) { return Spawn(command, -1, error); }

void StopChild(int pid)
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    }
}

TChildRun RunMetered(const std::string& meter, const std::vector<std::string>& command, int timeoutSeconds)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return TChildRun { 0, 0, 0, std::string("no pipe: ") + std::strerror(errno) };
    }
    std::string error;
    std::vector<std::string> metered { meter, std::to_string(timeoutSeconds) };
    metered.insert(metered.end(), command.begin(), command.end());
    const pid_t pid = Spawn(metered, pipeFds[1], error);
    close(pipeFds[1]);
    const std::string report = pid < 0 ? std::string() : ReadAll(pipeFds[0]);
    close(pipeFds[0]);
    if (pid < 0) {
        return TChildRun { 0, 0, 0, error };
    }
    rusage usage {};
    bool inTime = false;
    // The meter enforces the timeout itself; this one only keeps a broken meter from hanging us.
    Reap(pid, 2 * timeoutSeconds, usage, inTime);
    return ParseRun(report);
}

std::string FormatRun(const TChildRun& run)
{
    char line[128];
    std::snprintf(line, sizeof line, "%.9f %.9f %ld ", run.WallSeconds, run.CpuSeconds, run.MaxRssKib);
    return line + run.Error + '\n';
}

TChildRun ParseRun(const std::string& line)
{
    TChildRun run;
    std::istringstream in(line);
    if (!(in >> run.WallSeconds >> run.CpuSeconds >> run.MaxRssKib)) {
        run.Error = "the meter gave no report";
        return run;
    }
    std::getline(in >> std::ws, run.Error);
    return run;
}
