#include "Resources.h"

#include <map>
#include <string>
#include <utility>
#include <windows.h>

namespace {

// The executable's own resources, which windres compiled in: each under a
// type of its name. Windows itself matches the names without regard to case.
class TModuleResourceSet : public TResourceSet {
public:
    const std::string_view* Find(std::string_view typeName, int id) const override
    {
        const auto key = std::make_pair(ResourceTypeKey(typeName), id);
        const auto known = FFound.find(key);
        if (known != FFound.end()) {
            return &known->second;
        }
        const HMODULE module = GetModuleHandleW(nullptr);
        const std::string type(typeName);
        const HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), type.c_str());
        if (!resource) {
            return nullptr;
        }
        const HGLOBAL loaded = LoadResource(module, resource);
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (!bytes) {
            return nullptr;
        }
        // A module's resources stay mapped for the life of the process.
        const std::string_view data(static_cast<const char*>(bytes), SizeofResource(module, resource));
        return &FFound.emplace(key, data).first->second;
    }

private:
    mutable std::map<std::pair<std::string, int>, std::string_view> FFound;
};

} // namespace

const TResourceSet& BuiltInResources()
{
    static const TModuleResourceSet resources;
    return resources;
}
