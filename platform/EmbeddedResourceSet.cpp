#include "EmbeddedData.h"
#include "Resources.h"

#include <map>
#include <string>

namespace {

// The resources the embed tool compiled into the executable as byte arrays.
class TEmbeddedResourceSet : public TResourceSet {
public:
    TEmbeddedResourceSet()
    {
        const TEmbeddedTable table = EmbeddedResources();
        for (std::size_t i = 0; i < table.Count; ++i) {
            const TEmbeddedEntry& entry = table.Entries[i];
            FByType.emplace(
                ResourceTypeKey(entry.Name), std::string_view(reinterpret_cast<const char*>(entry.Data), entry.Size));
        }
    }

    const std::string_view* Find(std::string_view typeName, int id) const override
    {
        if (id != 1) {
            return nullptr;
        }
        const auto it = FByType.find(ResourceTypeKey(typeName));
        return it == FByType.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, std::string_view> FByType;
};

} // namespace

const TResourceSet& BuiltInResources()
{
    static const TEmbeddedResourceSet embedded;
    return embedded;
}
