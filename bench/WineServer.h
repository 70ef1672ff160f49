#pragma once

#include <string>

// The lasting wineserver of one Wine prefix, which the Windows start-up
// benchmarks keep warm, with Wine's desktop process (explorer.exe) beside it,
// as a Windows session always has its shell: a program's windows, messages and
// painting go through both, so their CPU time is part of what a start-up costs.
class TWineServer {
public:
    // Makes the prefix if it is not there yet and starts its server.
    TWineServer(std::string scriptsDir, std::string prefix);
    ~TWineServer();
    TWineServer(const TWineServer&) = delete;
    TWineServer& operator=(const TWineServer&) = delete;

    bool Running() const { return FPid > 0; }
    const std::string& Error() const { return FError; }
    // The CPU time the server and the desktop process have used since they
    // started, in seconds; 0 when the server is not running.
    double CpuSeconds() const;

private:
    std::string FScriptsDir;
    std::string FPrefix;
    std::string FError;
    int FPid = -1;
    // A program left open for the whole run, so that the desktop process
    // stays up: Wine ends it a moment after the last window has gone.
    int FKeeperPid = -1;
};
