#include "Resources.h"

#include "EmbeddedData.h"
#include "Errors.h"

#include <cstring>

namespace {

// Resource type names are stored in capitals and matched as Windows does,
// by folding ASCII letters.
std::string UpperCase(std::string_view name)
{
    std::string result(name);
    for (char& ch : result) {
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<char>(ch - 'a' + 'A');
        }
    }
    return result;
}

const TResourceSet* gReplacement = nullptr;

} // namespace

TEmbeddedResourceSet::TEmbeddedResourceSet()
{
    const TEmbeddedTable table = EmbeddedResources();
    for (std::size_t i = 0; i < table.Count; ++i) {
        const TEmbeddedEntry& entry = table.Entries[i];
        FByType.emplace(UpperCase(entry.Name), std::string_view(reinterpret_cast<const char*>(entry.Data), entry.Size));
    }
}

const std::string_view* TEmbeddedResourceSet::Find(std::string_view typeName, int id) const
{
    if (id != 1) {
        return nullptr;
    }
    const auto it = FByType.find(UpperCase(typeName));
    return it == FByType.end() ? nullptr : &it->second;
}

void TMemoryResourceSet::Add(std::string_view typeName, std::string bytes)
{
    const std::string key = UpperCase(typeName);
    FBytes[key] = std::move(bytes);
    FViews[key] = FBytes[key];
}

void TMemoryResourceSet::Remove(std::string_view typeName)
{
    const std::string key = UpperCase(typeName);
    FViews.erase(key);
    FBytes.erase(key);
}

const std::string_view* TMemoryResourceSet::Find(std::string_view typeName, int id) const
{
    if (id != 1) {
        return nullptr;
    }
    const auto it = FViews.find(UpperCase(typeName));
    return it == FViews.end() ? nullptr : &it->second;
}

const TResourceSet& ProgramResources()
{
    static const TEmbeddedResourceSet embedded;
    return gReplacement ? *gReplacement : embedded;
}

void SetProgramResources(const TResourceSet* resources) { gReplacement = resources; }

TScopedProgramResources::TScopedProgramResources(const TResourceSet& resources)
    : FPrevious(gReplacement)
{
    SetProgramResources(&resources);
}

TScopedProgramResources::~TScopedProgramResources() { SetProgramResources(FPrevious); }

TResourceStream::TResourceStream(int id, std::string_view typeName)
{
    const std::string_view* data = ProgramResources().Find(typeName, id);
    if (!data) {
        // Named as the resource is stored, in capitals, whatever case was asked.
        throw EResNotFound(UpperCase(typeName));
    }
    FData = *data;
}

std::size_t TResourceStream::Read(void* buffer, std::size_t count)
{
    const std::size_t available = FData.size() - FPosition;
    const std::size_t delivered = count < available ? count : available;
    if (delivered > 0) {
        std::memcpy(buffer, FData.data() + FPosition, delivered);
        FPosition += delivered;
    }
    return delivered;
}
