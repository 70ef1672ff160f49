#pragma once

#include <string>
#include <vector>

// What one run of a program cost, as seen from its parent.
struct TChildRun {
    double WallSeconds = 0; // from the spawn to the collected exit
    double CpuSeconds = 0; // user plus system time of the child
    long MaxRssKib = 0; // the child's peak resident memory
    std::string Error; // empty when the child exited with status 0
};

// Runs the program with the arguments, its output discarded, and waits for it;
// a child still running after timeoutSeconds is killed and reported as an error.
// The peak memory is only the child's when this process is smaller than the
// child: Linux counts the parent's peak into a spawned child's (see RunMetered).
TChildRun RunChild(const std::vector<std::string>& command, int timeoutSeconds);

// Runs the command through the small meter program, which runs it with RunChild
// and reports what it cost, so that the peak memory is the child's own whatever
// the size of this process.
TChildRun RunMetered(const std::string& meter, const std::vector<std::string>& command, int timeoutSeconds);

// Starts the command in the background, its output discarded; -1 and the
// error when it cannot start. StopChild ends it and collects it.
int StartChild(const std::vector<std::string>& command, std::string& error);
void StopChild(int pid);

// The report line the meter writes, and its reading.
std::string FormatRun(const TChildRun& run);
TChildRun ParseRun(const std::string& line);
