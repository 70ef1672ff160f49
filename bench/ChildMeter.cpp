// Runs one program and reports its wall time, CPU time and peak memory on one
// line. A separate small process, so that the peak is the child's own: Linux
// counts the peak of the process a child was spawned from into the child's.
#include "ChildProcess.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM TIMEOUT_SECONDS\n", argv[0]);
        return 2;
    }
    const TChildRun run = RunChild({ argv[1] }, std::stoi(argv[2]));
    std::fputs(FormatRun(run).c_str(), stdout);
    return run.Error.empty() ? 0 : 1;
}
