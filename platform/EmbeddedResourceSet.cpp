/*
 * Indexes embedded files by the ResourceTypeKey of their names and looks them up through the same
 * key; the views point at the table's bytes, uncopied.
 */
#include "EmbeddedResourceSet.h"

TEmbeddedResourceSet::TEmbeddedResourceSet(TEmbeddedTable table)
{
    for (std::size_t i = 0; i < table.Count; ++i) {
        const TEmbeddedEntry& entry = table.Entries[i];
        // emplace keeps the first entry when two names give the same key.
        FByType.emplace(
            ResourceTypeKey(entry.Name), std::string_view(reinterpret_cast<const char*>(entry.Data), entry.Size));
    }
}

const std::string_view* TEmbeddedResourceSet::Find(std::string_view typeName, int id) const
{
    // Entries carry no id, so only 1 finds anything.
    if (id != 1) {
        return nullptr;
    }
    const auto it = FByType.find(ResourceTypeKey(typeName));
    return it == FByType.end() ? nullptr : &it->second;
}

std::vector<std::string> TEmbeddedResourceSet::Languages() const { return LanguagesOfNames(FByType); }

const TResourceSet& BuiltInResources()
{
    static const TEmbeddedResourceSet embedded(EmbeddedResources());
    return embedded;
}
