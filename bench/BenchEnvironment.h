#pragma once

#include <memory>

class TStorageForm;
class TWineServer;

// The window the in-process benchmarks work on: made, shown and painted once
// by the benchmark's main, on the program's own application object.
TStorageForm& BenchForm();

// Registers the Windows start-up benchmarks when the Windows build has made its
// probe and floors, with a warm wineserver for them to run on; nullptr and
// nothing registered otherwise. The server stops when the result is released.
std::unique_ptr<TWineServer> RegisterWindowsStartupBenchmarks();
