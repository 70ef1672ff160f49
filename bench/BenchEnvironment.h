#pragma once

class TStorageForm;

// The window the in-process benchmarks work on: made, shown and painted once
// by the benchmark's main, on the program's own application object.
TStorageForm& BenchForm();
