#include "Languages.h"
#include "Resources.h"
#include "WindowsLanguages.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <windows.h>

namespace {

// The resources that hold a language's own texts: its content and its window definition.
struct TLanguageResource {
    const wchar_t* Type;
    const wchar_t* Name;
};
const TLanguageResource kLanguageResources[] = {
    { L"OPTIONS", MAKEINTRESOURCEW(1) }, { MAKEINTRESOURCEW(10), L"TSTORAGEFORM" }, // RT_RCDATA
};

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found)
{
    reinterpret_cast<std::vector<LANGID>*>(found)->push_back(language);
    return TRUE;
}

// The executable's own Windows resources, found by type name and numeric id
// as Windows finds them (type names without regard to case). A resource stays
// mapped for the life of the process, so its view stays valid. The base
// texts are stored language-neutral; a language's own under its identifier,
// where FindResourceEx finds them, a region's falling back to its language's.
class TModuleResourceSet : public TResourceSet {
public:
    const std::string_view* Find(std::string_view typeName, int id) const override
    {
        // Only named types with a 16-bit id: "#24" would be Windows' numbered
        // type 24, the manifest, not a type of that name.
        if (id < 1 || id > 0xFFFF || typeName.empty() || typeName.front() == '#') {
            return nullptr;
        }
        const std::string type = ResourceTypeKey(typeName);
        return Remember(
            { type, id, kBase }, [&] { return FindResourceA(Module(), MAKEINTRESOURCEA(id), type.c_str()); });
    }

    const std::string_view* FindData(std::string_view name) const override
    {
        if (name.empty() || name.front() == '#') {
            return nullptr;
        }
        const std::string key = ResourceTypeKey(name);
        // Type 10 is RT_RCDATA.
        return Remember({ key, 0, kBase }, [&] { return FindResourceA(Module(), key.c_str(), MAKEINTRESOURCEA(10)); });
    }

    // The base language's texts are the neutral ones, which Find reads.
    const std::string_view* FindIn(std::string_view language, std::string_view typeName, int id) const override
    {
        const LANGID languageId = LanguageId(language);
        if (languageId == kBase || id < 1 || id > 0xFFFF || typeName.empty() || typeName.front() == '#') {
            return nullptr;
        }
        const std::string type = ResourceTypeKey(typeName);
        return Remember({ type, id, languageId },
            [&] { return FindResourceExA(Module(), type.c_str(), MAKEINTRESOURCEA(id), languageId); });
    }

    const std::string_view* FindDataIn(std::string_view language, std::string_view name) const override
    {
        const LANGID languageId = LanguageId(language);
        if (languageId == kBase || name.empty() || name.front() == '#') {
            return nullptr;
        }
        const std::string key = ResourceTypeKey(name);
        return Remember({ key, 0, languageId },
            [&] { return FindResourceExA(Module(), MAKEINTRESOURCEA(10), key.c_str(), languageId); });
    }

    std::vector<std::string> Languages() const override
    {
        std::vector<std::string> languages = { kBaseLanguage };
        for (const TLanguageResource& resource : kLanguageResources) {
            std::vector<LANGID> ids;
            EnumResourceLanguagesW(
                Module(), resource.Type, resource.Name, CollectLanguage, reinterpret_cast<LONG_PTR>(&ids));
            for (const LANGID id : ids) {
                const std::string tag = ResourceLanguageTag(id);
                if (!tag.empty() && std::find(languages.begin(), languages.end(), tag) == languages.end()) {
                    languages.push_back(tag);
                }
            }
        }
        return languages;
    }

private:
    // Type or name, id (0 for RCDATA by name) and language.
    using TKey = std::tuple<std::string, int, LANGID>;
    static constexpr LANGID kBase = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

    static HMODULE Module() { return GetModuleHandleW(nullptr); }

    static LANGID LanguageId(std::string_view language)
    {
        return NormalizeLanguageTag(language) == kBaseLanguage ? kBase : ResourceLanguageId(language);
    }

    template <typename TFind> const std::string_view* Remember(const TKey& key, TFind find) const
    {
        const auto known = FFound.find(key);
        if (known != FFound.end()) {
            return &known->second;
        }
        const std::optional<std::string_view> bytes = Load(find());
        return bytes ? &FFound.emplace(key, *bytes).first->second : nullptr;
    }

    static std::optional<std::string_view> Load(HRSRC resource)
    {
        const HGLOBAL loaded = resource ? LoadResource(Module(), resource) : nullptr;
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (!bytes) {
            return std::nullopt;
        }
        return std::string_view(static_cast<const char*>(bytes), SizeofResource(Module(), resource));
    }

    mutable std::map<TKey, std::string_view> FFound;
};

} // namespace

const TResourceSet& BuiltInResources()
{
    static const TModuleResourceSet module;
    return module;
}
