// Checks the content text and pictures before the build embeds them.
// Usage: tessaro_content_check [--root <dir>] [--stamp <file>] [--brand <brand.txt>] NAME=path...
// The entries are those of TESSARO_RESOURCES, the brand file the brand
// folder's names (cmake/Brand.cmake); paths under the root are shown
// relative to it. The stamp is written only when the check passes, so the
// embedding step that waits for it runs only then.
#include <QString>
#include <QtGlobal>

#include "ContentCheck.h"
#include "ContentCheckMeasure.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

// Qt's own notes (no runtime folder, and the like) say nothing about the
// content and would only clutter the build log; the check reports in its own words.
void KeepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << "content check: " << message.toStdString() << '\n';
    }
}

struct TArguments {
    std::string Root;
    std::string Stamp;
    std::string Brand;
    std::vector<std::pair<std::string, std::string>> Entries;
};

bool ParseArguments(int argc, char** argv, TArguments& arguments)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--root" || arg == "--stamp" || arg == "--brand") && i + 1 < argc) {
            (arg == "--root" ? arguments.Root : arg == "--stamp" ? arguments.Stamp : arguments.Brand) = argv[++i];
            continue;
        }
        const auto eq = arg.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "content check: expected NAME=path, got " << arg << '\n';
            return false;
        }
        arguments.Entries.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
    }
    return !arguments.Entries.empty();
}

std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Label(const std::string& path, const std::string& root)
{
    const std::string prefix = root.empty() || root.back() == '/' ? root : root + "/";
    return !prefix.empty() && path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
}

int Report(const std::vector<TFinding>& findings)
{
    int errors = 0;
    for (const TFinding& finding : findings) {
        std::cerr << FormatFinding(finding) << '\n';
        errors += finding.Severity == TSeverity::Error ? 1 : 0;
    }
    if (errors > 0) {
        std::cerr << "content check: " << errors << (errors == 1 ? " error" : " errors")
                  << " in the content text, pictures or brand names, so they were not embedded. See \"Rebranding\" in "
                     "README.md.\n";
    }
    return errors;
}

} // namespace

int main(int argc, char** argv)
{
    TArguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        std::cerr
            << "usage: tessaro_content_check [--root <dir>] [--stamp <file>] [--brand <brand.txt>] NAME=path...\n";
        return 2;
    }
    // A stamp left from an earlier pass must not let a broken copy through.
    if (!arguments.Stamp.empty()) {
        std::remove(arguments.Stamp.c_str());
    }
    std::vector<TResourceFile> files;
    for (const auto& [name, path] : arguments.Entries) {
        files.push_back({ name, Label(path, arguments.Root), ReadFile(path) });
    }
    qInstallMessageHandler(KeepQtQuiet);
    const TTextMeasuring measuring;
    std::vector<TFinding> findings = CheckResources(files);
    if (!arguments.Brand.empty()) {
        const std::string label = Label(arguments.Brand, arguments.Root);
        const std::optional<std::string> brand = ReadFile(arguments.Brand);
        const std::vector<TFinding> brandFindings = brand
            ? CheckBrandNames(*brand, label)
            : std::vector<TFinding> { { TSeverity::Error, label, 0, "cannot be read; every brand folder holds one" } };
        findings.insert(findings.end(), brandFindings.begin(), brandFindings.end());
    }
    if (Report(findings) > 0) {
        return 1;
    }
    if (!arguments.Stamp.empty()) {
        std::ofstream stamp(arguments.Stamp);
        stamp << "content checked\n";
        if (!stamp) {
            std::cerr << "content check: cannot write " << arguments.Stamp << '\n';
            return 1;
        }
    }
    return 0;
}
