/*
 * Looks resources up in the current set and language and serves their bytes as streams. Both
 * TResourceStream constructors try the translated versions first, then the base version, and throw
 * when neither exists. Two globals steer each lookup, the replacement set and the language; the
 * scoped classes save and restore them, so nested scopes must end in reverse order. Neither global
 * is locked, so they must not be changed while another thread reads resources. Streams and lookups
 * hand out views, not copies, so the set's bytes must outlive them.
 */
#include "Resources.h"

#include "Errors.h"
#include "Languages.h"

#include <algorithm>
#include <cstring>

namespace {

const TResourceSet* gReplacement = nullptr;
std::string gLanguage = kBaseLanguage;

constexpr char kLanguageSeparator = '/';

// Where a resource is looked for before its base version: the language read
// in, then that language without its region, as gettext goes from de_AT to
// de, so that a regional translation need only hold what differs.
template <typename FindIn> const std::string_view* FindTranslated(FindIn findIn)
{
    if (const std::string_view* regional = findIn(gLanguage)) {
        return regional;
    }
    const std::string primary = PrimaryLanguage(gLanguage);
    // A language without a region is its own primary, and asking again would only repeat the
    // failed lookup.
    return primary != gLanguage ? findIn(primary) : nullptr;
}

const std::string_view* FindInResourceLanguage(std::string_view typeName, int id)
{
    const TResourceSet& set = ProgramResources();
    // With the default FindIn and the language "de-AT", OPTIONS is sought as "de-AT/OPTIONS", then
    // "de/OPTIONS", and last as plain "OPTIONS".
    const std::string_view* translated
        = FindTranslated([&](const std::string& language) { return set.FindIn(language, typeName, id); });
    return translated ? translated : set.Find(typeName, id);
}

const std::string_view* FindDataInResourceLanguage(std::string_view name)
{
    const TResourceSet& set = ProgramResources();
    const std::string_view* translated
        = FindTranslated([&](const std::string& language) { return set.FindDataIn(language, name); });
    return translated ? translated : set.FindData(name);
}

} // namespace

std::string LanguageResourceName(std::string_view language, std::string_view name)
{
    return std::string(language) + kLanguageSeparator + std::string(name);
}

std::vector<std::string> LanguagesOfNames(const std::map<std::string, std::string_view>& resources)
{
    std::vector<std::string> languages = { kBaseLanguage };
    for (const auto& [name, bytes] : resources) {
        const std::size_t separator = name.find(kLanguageSeparator);
        // Keys may have been folded to capitals, so "DE-AT/OPTIONS" has to be normalized to list
        // "de-AT". A name without a separator, or with a prefix that is no tag, adds no language.
        const std::string language
            = separator == std::string::npos ? std::string() : NormalizeLanguageTag(name.substr(0, separator));
        // The base language is already in the list, so "en/OPTIONS" does not add it twice.
        if (!language.empty() && std::find(languages.begin(), languages.end(), language) == languages.end()) {
            languages.push_back(language);
        }
    }
    return languages;
}

// Find cannot enumerate what a set holds, so a set with translations must override this to have
// them listed.
std::vector<std::string> TResourceSet::Languages() const { return { kBaseLanguage }; }

std::string ResourceTypeKey(std::string_view name)
{
    std::string result(name);
    for (char& ch : result) {
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<char>(ch - 'a' + 'A');
        }
    }
    return result;
}

void TMemoryResourceSet::Add(std::string_view typeName, std::string bytes)
{
    const std::string key = ResourceTypeKey(typeName);
    FBytes[key] = std::move(bytes);
    // Renewed on each Add, because replacing the bytes under an existing key can free the storage
    // the old view pointed to. A stream opened on the old bytes is not updated and must not be
    // read afterwards.
    FViews[key] = FBytes[key];
}

void TMemoryResourceSet::Remove(std::string_view typeName)
{
    const std::string key = ResourceTypeKey(typeName);
    // The view goes before the bytes it points into.
    FViews.erase(key);
    FBytes.erase(key);
}

const std::string_view* TMemoryResourceSet::Find(std::string_view typeName, int id) const
{
    if (id != 1) {
        return nullptr;
    }
    const auto it = FViews.find(ResourceTypeKey(typeName));
    // Points into the map node, so it stays valid while other names are added or removed, until
    // this one is removed.
    return it == FViews.end() ? nullptr : &it->second;
}

std::vector<std::string> TMemoryResourceSet::Languages() const { return LanguagesOfNames(FViews); }

const TResourceSet& ProgramResources() { return gReplacement ? *gReplacement : BuiltInResources(); }

void SetProgramResources(const TResourceSet* resources) { gReplacement = resources; }

// FPrevious is set before the body runs, so it holds the outer replacement, or nullptr for the
// built-in set.
TScopedProgramResources::TScopedProgramResources(const TResourceSet& resources)
    : FPrevious(gReplacement)
{
    SetProgramResources(&resources);
}

TScopedProgramResources::~TScopedProgramResources() { SetProgramResources(FPrevious); }

const std::string& ResourceLanguage() { return gLanguage; }

// Stores the tag as given. FindTranslated cuts the region at '-', so pass the normalized form:
// "de_AT" would never fall back to "de".
void SetResourceLanguage(std::string language) { gLanguage = std::move(language); }

TScopedResourceLanguage::TScopedResourceLanguage(std::string language)
    : FPrevious(ResourceLanguage())
{
    SetResourceLanguage(std::move(language));
}

TScopedResourceLanguage::~TScopedResourceLanguage() { SetResourceLanguage(FPrevious); }

TResourceStream::TResourceStream(int id, std::string_view typeName)
{
    const std::string_view* data = FindInResourceLanguage(typeName, id);
    if (!data) {
        // Named as the resource is stored, in capitals, whatever case was asked.
        throw EResNotFound(ResourceTypeKey(typeName));
    }
    FData = *data;
}

// The unnamed kind only selects this overload; its value is not read.
TResourceStream::TResourceStream(std::string_view name, TResourceKind)
{
    const std::string_view* data = FindDataInResourceLanguage(name);
    if (!data) {
        throw EResNotFound(ResourceTypeKey(name));
    }
    FData = *data;
}

std::string TResourceStream::ReadToEnd()
{
    // Read and ReadToEnd never move FPosition past the size, so substr cannot throw; at the end it
    // gives an empty string.
    std::string rest(FData.substr(FPosition));
    FPosition = FData.size();
    return rest;
}

std::size_t TResourceStream::Read(void* buffer, std::size_t count)
{
    const std::size_t available = FData.size() - FPosition;
    // With 10 bytes and the position at 8, asking for 4 delivers 2, and the next call delivers 0.
    const std::size_t delivered = count < available ? count : available;
    // Keeps memcpy from being called with a null pointer, which even a length of 0 does not allow.
    if (delivered > 0) {
        std::memcpy(buffer, FData.data() + FPosition, delivered);
        FPosition += delivered;
    }
    return delivered;
}
