#pragma once

#include <string>

// The lasting wineserver of one Wine prefix, which the Windows start-up
// benchmarks keep warm: a Windows program's windows, messages and painting go
// through it, so its CPU time is part of what a start-up costs.
class TWineServer {
public:
    // Makes the prefix if it is not there yet and starts its server.
    TWineServer(std::string scriptsDir, std::string prefix);
    ~TWineServer();
    TWineServer(const TWineServer&) = delete;
    TWineServer& operator=(const TWineServer&) = delete;

    bool Running() const { return FPid > 0; }
    const std::string& Error() const { return FError; }
    // The CPU time the server has used since it started, in seconds; 0 when it is not running.
    double CpuSeconds() const;

private:
    std::string FScriptsDir;
    std::string FPrefix;
    std::string FError;
    int FPid = -1;
};
