#pragma once

#include "Ansi.h"
#include "Graphics.h"

#include <cstdint>

// The largest bold Arial size, 11 or more, at which text is no wider than
// limit pixels: one less than the first size from 12 up at which it is wider.
// Leaves the canvas font at "Arial", bold, one size above the result. Shared by
// the window and the build-time content check, which must agree on it.
std::int32_t SearchTitleFontSize(TCanvas& canvas, std::int32_t limit, const AnsiString& text);
