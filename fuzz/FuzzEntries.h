#pragma once

#include <string_view>

// What each fuzz target does with one input. The libFuzzer executables and the
// regression test in the normal build both call these, so a kept input replays
// exactly as it was found. Errors the program expects for bad data are caught
// here; anything else (another exception, a broken invariant) escapes.

// The input as the OPTIONS text: loaded as the window would at start-up, then
// read line by line and paragraph by paragraph.
void FuzzContent(std::string_view data);

// The input as a JPEG resource: decoded into a bitmap and fitted to the picture
// box as the window fits its pictures.
void FuzzJpeg(std::string_view data);

// The input as a BMP resource: loaded into a bitmap and drawn as the logo is.
void FuzzBmp(std::string_view data);

// The input as the window definition (TSTORAGEFORM): read as the program reads
// it at start-up and checked against the window's fields and handlers.
void FuzzFormDefinition(std::string_view data);
