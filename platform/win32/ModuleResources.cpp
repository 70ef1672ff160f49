#include "Resources.h"

#include <map>
#include <optional>
#include <string>
#include <windows.h>

namespace {

// The executable's own Windows resources, found by type name and numeric id
// as Windows finds them (type names without regard to case). A resource stays
// mapped for the life of the process, so its view stays valid.
class TModuleResourceSet : public TResourceSet {
public:
    const std::string_view* Find(std::string_view typeName, int id) const override
    {
        // Only named types with a 16-bit id: "#24" would be Windows' numbered
        // type 24, the manifest, not a type of that name.
        if (id < 1 || id > 0xFFFF || typeName.empty() || typeName.front() == '#') {
            return nullptr;
        }
        const std::string type(typeName);
        const auto key = std::make_pair(ResourceTypeKey(type), id);
        const auto known = FFound.find(key);
        if (known != FFound.end()) {
            return &known->second;
        }
        const std::optional<std::string_view> bytes = Load(FindResourceA(Module(), MAKEINTRESOURCEA(id), type.c_str()));
        return bytes ? &FFound.emplace(key, *bytes).first->second : nullptr;
    }

    const std::string_view* FindData(std::string_view name) const override
    {
        if (name.empty() || name.front() == '#') {
            return nullptr;
        }
        const std::string key = ResourceTypeKey(name);
        const auto known = FFoundData.find(key);
        if (known != FFoundData.end()) {
            return &known->second;
        }
        // Type 10 is RT_RCDATA.
        const std::optional<std::string_view> bytes = Load(FindResourceA(Module(), key.c_str(), MAKEINTRESOURCEA(10)));
        return bytes ? &FFoundData.emplace(key, *bytes).first->second : nullptr;
    }

private:
    static HMODULE Module() { return GetModuleHandleW(nullptr); }

    static std::optional<std::string_view> Load(HRSRC resource)
    {
        const HGLOBAL loaded = resource ? LoadResource(Module(), resource) : nullptr;
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (!bytes) {
            return std::nullopt;
        }
        return std::string_view(static_cast<const char*>(bytes), SizeofResource(Module(), resource));
    }

    mutable std::map<std::pair<std::string, int>, std::string_view> FFound;
    mutable std::map<std::string, std::string_view> FFoundData;
};

} // namespace

const TResourceSet& BuiltInResources()
{
    static const TModuleResourceSet module;
    return module;
}
