#include "Resources.h"

#include "Errors.h"

#include <cstring>

namespace {

const TResourceSet* gReplacement = nullptr;

} // namespace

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
    FViews[key] = FBytes[key];
}

void TMemoryResourceSet::Remove(std::string_view typeName)
{
    const std::string key = ResourceTypeKey(typeName);
    FViews.erase(key);
    FBytes.erase(key);
}

const std::string_view* TMemoryResourceSet::Find(std::string_view typeName, int id) const
{
    if (id != 1) {
        return nullptr;
    }
    const auto it = FViews.find(ResourceTypeKey(typeName));
    return it == FViews.end() ? nullptr : &it->second;
}

const TResourceSet& ProgramResources() { return gReplacement ? *gReplacement : BuiltInResources(); }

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
        throw EResNotFound(ResourceTypeKey(typeName));
    }
    FData = *data;
}

TResourceStream::TResourceStream(std::string_view name, TResourceKind)
{
    const std::string_view* data = ProgramResources().FindData(name);
    if (!data) {
        throw EResNotFound(ResourceTypeKey(name));
    }
    FData = *data;
}

std::string TResourceStream::ReadToEnd()
{
    std::string rest(FData.substr(FPosition));
    FPosition = FData.size();
    return rest;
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
