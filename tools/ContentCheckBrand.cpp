// The brand's names (brand.txt). The build reads them at configure time and
// writes them into the desktop entry, the package and the Windows resources,
// where a wrong one shows only on another machine: a launcher that finds no
// program, a link that opens nothing, a company name garbled in Explorer.
#include <QString>

#include "Ansi.h"
#include "ContentCheckParts.h"

#include <cctype>
#include <map>

namespace {

struct TBrandLine {
    int Line = 0;
    std::string Value;
};

std::map<std::string, TBrandLine> ReadBrandLines(std::string_view text)
{
    std::map<std::string, TBrandLine> lines;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line(text.substr(start, end - start));
        ++number;
        start = end + 1;
        const auto equals = line.find('=');
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#' || equals == std::string::npos) {
            continue;
        }
        auto trim = [](const std::string& part) {
            const auto from = part.find_first_not_of(" \t\r");
            return from == std::string::npos ? std::string()
                                             : part.substr(from, part.find_last_not_of(" \t\r") - from + 1);
        };
        lines[trim(line.substr(0, equals))] = { number, trim(line.substr(equals + 1)) };
    }
    return lines;
}

// Desktop entries, AppStream and D-Bus all take the id in this form: the
// company's domain backwards, then the program; letters, digits and _, parts
// that do not start with a digit.
bool IsReverseDns(const std::string& id)
{
    int parts = 0;
    std::size_t start = 0;
    for (;;) {
        const auto dot = id.find('.', start);
        const std::string part = id.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        const bool valid = !part.empty() && !std::isdigit(static_cast<unsigned char>(part.front()))
            && std::all_of(part.begin(), part.end(), [](unsigned char ch) { return std::isalnum(ch) || ch == '_'; });
        if (!valid) {
            return false;
        }
        ++parts;
        if (dot == std::string::npos) {
            return parts >= 3;
        }
        start = dot + 1;
    }
}

// The first character of a UTF-8 value that Windows-1252 has no place for.
std::string FirstCharacterOutsideWindows1252(const std::string& value)
{
    const QString text = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const bool unmapped = Utf16ToAnsi(std::u16string(1, ch.unicode())) == "?" && ch != QLatin1Char('?');
        if (unmapped || ch == QChar::ReplacementCharacter) {
            // A character beyond the first 65,536 is two UTF-16 units; show it whole.
            return text.mid(i, ch.isHighSurrogate() ? 2 : 1).toStdString();
        }
    }
    return {};
}

// The names Windows shows from the version block and that the program shows
// as its title: the version block's strings are Windows-1252.
const char* const kWindowsNames[] = { "display_name", "vendor", "copyright_holder", "copyright_year" };

} // namespace

std::vector<TFinding> CheckBrandNames(std::string_view text, const std::string& file)
{
    TFindings findings;
    const std::map<std::string, TBrandLine> lines = ReadBrandLines(text);
    auto find = [&](const char* key) { return lines.count(key) ? lines.at(key) : TBrandLine(); };

    const TBrandLine appId = find("app_id");
    if (!IsReverseDns(appId.Value)) {
        findings.Error(file, appId.Line,
            "the application id \"" + appId.Value
                + "\" is not in reverse-DNS form: write a domain the company owns backwards and then the program's "
                  "name, such as com.example.Tessaro (letters, digits and _ in at least three parts split by dots, "
                  "none starting with a digit)");
    }
    const TBrandLine homepage = find("homepage");
    const std::string addressProblem = AddressProblem(homepage.Value);
    if (!addressProblem.empty()) {
        findings.Error(file, homepage.Line,
            "the homepage \"" + homepage.Value + "\" is not an http or https address: " + addressProblem
                + "; give the address as a browser shows it, such as https://www.example.com/tessaro/");
    }
    for (const char* key : kWindowsNames) {
        const TBrandLine name = find(key);
        const std::string outside = FirstCharacterOutsideWindows1252(name.Value);
        if (!outside.empty()) {
            findings.Error(file, name.Line,
                std::string(key) + " \"" + name.Value + "\" holds \"" + outside
                    + "\", which Windows-1252 has no character for, and the Windows version block and the "
                      "program's title are Windows-1252: write it with letters of Western European languages");
        }
    }
    return findings.Items();
}
