// Holds the test prefix's desktop for a whole test run; scripts/wine-server.sh
// starts it with the warm wineserver, and ending the server ends it.
//
// Wine ends the desktop's own process, explorer.exe, a second after the last
// program using the desktop has gone, and the next program that needs the
// desktop starts it again, handing it its own standard error. For a test that
// is the pipe the test runner reads, and the runner waits for all of that
// output: the test is not over until explorer.exe ends, after the last test
// that uses the desktop. With this program using the desktop throughout,
// explorer.exe is started once, here, with its output going nowhere.
//
// Usage: tessaro_desktop_holder.exe READY-FILE
// Creates READY-FILE once the desktop is there, then waits to be ended.
#include <cstdio>
#include <windows.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: tessaro_desktop_holder.exe READY-FILE\n", stderr);
        return 2;
    }
    // Returns once explorer.exe has made the desktop window, starting it if need be.
    if (GetDesktopWindow() == nullptr) {
        return 1;
    }
    std::FILE* ready = std::fopen(argv[1], "w");
    if (ready == nullptr) {
        return 1;
    }
    std::fclose(ready);
    Sleep(INFINITE);
    return 0;
}
