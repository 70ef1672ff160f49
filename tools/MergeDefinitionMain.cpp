// Writes a language's whole window definition: the base definition with the
// texts of the language's overlay in place of its own (DefinitionOverlay.h).
// Usage: tessaro_merge_definition <base.txt> <overlay.txt> <output.txt>
#include "DefinitionOverlay.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

namespace {

// Binary mode keeps "\r\n" as it stands for the merge to carry over. An empty file gives an empty
// string, not nullopt, which is kept for a file that cannot be opened.
std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: tessaro_merge_definition <base.txt> <overlay.txt> <output.txt>\n";
        return 2;
    }
    const std::string basePath = argv[1];
    const std::string overlayPath = argv[2];
    const std::optional<std::string> base = ReadFile(basePath);
    const std::optional<std::string> overlay = ReadFile(overlayPath);
    // The pairs point to the optionals, so *text is the optional itself and !*text asks whether it
    // was read. The base is reported first.
    for (const auto& [path, text] : { std::pair { basePath, &base }, std::pair { overlayPath, &overlay } }) {
        if (!*text) {
            std::cerr << path << ": error: cannot be read\n";
            return 1;
        }
    }
    try {
        // The definitions only view the strings in base and overlay, which live on until main
        // returns. The merge is finished before the output is opened, so a refused overlay leaves
        // an earlier output file as it was.
        const std::string merged = MergeDefinitionOverlay({ basePath, *base }, { overlayPath, *overlay }).Text;
        std::ofstream output(argv[3], std::ios::binary);
        output << merged;
        if (!output) {
            std::cerr << argv[3] << ": error: cannot be written\n";
            return 1;
        }
    } catch (const EOverlayRefused& refusal) {
        std::cerr << refusal.what() << "\nThe language's definition was not made. See \"Languages\" in README.md.\n";
        return 1;
    }
    return 0;
}
