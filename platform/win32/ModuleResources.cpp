#include "Resources.h"

#include <map>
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
        const HMODULE module = GetModuleHandleW(nullptr);
        const HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), type.c_str());
        if (!resource) {
            return nullptr;
        }
        const HGLOBAL loaded = LoadResource(module, resource);
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (!bytes) {
            return nullptr;
        }
        const auto added
            = FFound.emplace(key, std::string_view(static_cast<const char*>(bytes), SizeofResource(module, resource)));
        return &added.first->second;
    }

private:
    mutable std::map<std::pair<std::string, int>, std::string_view> FFound;
};

} // namespace

const TResourceSet& BuiltInResources()
{
    static const TModuleResourceSet module;
    return module;
}
