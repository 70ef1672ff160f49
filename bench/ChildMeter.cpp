// Runs one program and reports its wall time, CPU time and peak memory on one
// line. A separate small process, so that the peak is the child's own: Linux
// counts the peak of the process a child was spawned from into the child's.
#include "ChildProcess.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TIMEOUT_SECONDS PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const TChildRun run = RunChild(std::vector<std::string>(argv + 2, argv + argc), std::stoi(argv[1]));
    std::fputs(FormatRun(run).c_str(), stdout);
    return run.Error.empty() ? 0 : 1;
}
