#pragma once

#include <cstddef>

// A file built into the executable by the embed tool: its name and its bytes.
struct TEmbeddedEntry {
    const char* Name;
    const unsigned char* Data;
    std::size_t Size;
};

struct TEmbeddedTable {
    const TEmbeddedEntry* Entries;
    std::size_t Count;
};

// The program's own resources, keyed by resource type name in capitals.
TEmbeddedTable EmbeddedResources();
// The fonts the program draws with, keyed by file name.
TEmbeddedTable EmbeddedFonts();
// The application icon as PNG files, one per size.
TEmbeddedTable EmbeddedIcons();
