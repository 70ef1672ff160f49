#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The name a language's own version of a resource is kept under where a set
// keys resources by name alone: "de/OPTIONS" beside the base "OPTIONS".
std::string LanguageResourceName(std::string_view language, std::string_view name);

// A set of resources looked up by type name and numeric id. The program's own
// set is the one compiled into the executable; tests put another in its place.
// Beside the base version of its texts, a set may hold others per language.
class TResourceSet {
public:
    virtual ~TResourceSet() = default;
    // The bytes of the resource, or nullptr when there is none. Type names
    // match without regard to case.
    virtual const std::string_view* Find(std::string_view typeName, int id) const = 0;
    // The bytes of the RCDATA resource of that name, or nullptr. Sets that
    // keep no resource types of Windows' own hold it as the type of that name.
    virtual const std::string_view* FindData(std::string_view name) const { return Find(name, 1); }
    // A language's own version of the resource, or nullptr when the language
    // has none and the base version serves for it.
    virtual const std::string_view* FindIn(std::string_view language, std::string_view typeName, int id) const
    {
        return Find(LanguageResourceName(language, typeName), id);
    }
    virtual const std::string_view* FindDataIn(std::string_view language, std::string_view name) const
    {
        return FindData(LanguageResourceName(language, name));
    }
    // The languages the set holds texts in, the base language first.
    virtual std::vector<std::string> Languages() const;
};

// Windows' own resource types that the program reads by name.
enum class TResourceKind { RcData };

// The resources built into the executable: the module's own resources on
// Windows, the embedded table elsewhere. Each build links one of the two.
const TResourceSet& BuiltInResources();

// A type name as resources are keyed: ASCII letters folded to capitals, as
// Windows matches resource names.
std::string ResourceTypeKey(std::string_view typeName);

// The languages that resources keyed by LanguageResourceName hold, the base
// language first: what a set keyed so lists as its Languages().
std::vector<std::string> LanguagesOfNames(const std::map<std::string, std::string_view>& resources);

// Resources held in memory, each with id 1; for tests and tools.
class TMemoryResourceSet : public TResourceSet {
public:
    TMemoryResourceSet() = default;
    // Moving keeps the map nodes, so the views stay valid; a copy would not.
    TMemoryResourceSet(TMemoryResourceSet&&) = default;
    TMemoryResourceSet& operator=(TMemoryResourceSet&&) = default;
    TMemoryResourceSet(const TMemoryResourceSet&) = delete;
    TMemoryResourceSet& operator=(const TMemoryResourceSet&) = delete;

    void Add(std::string_view typeName, std::string bytes);
    void Remove(std::string_view typeName);
    const std::string_view* Find(std::string_view typeName, int id) const override;
    std::vector<std::string> Languages() const override;

private:
    std::map<std::string, std::string> FBytes;
    std::map<std::string, std::string_view> FViews;
};

// The set that TResourceStream reads from: the built-in one unless replaced.
const TResourceSet& ProgramResources();
// Replaces the program's set; nullptr goes back to the built-in one. The set
// must outlive its use.
void SetProgramResources(const TResourceSet* resources);

// Puts a resource set in place for the life of the scope.
class TScopedProgramResources {
public:
    explicit TScopedProgramResources(const TResourceSet& resources);
    ~TScopedProgramResources();
    TScopedProgramResources(const TScopedProgramResources&) = delete;
    TScopedProgramResources& operator=(const TScopedProgramResources&) = delete;

private:
    const TResourceSet* FPrevious;
};

// The language TResourceStream reads in: each resource in that language's
// version where the set holds one, else in the base version. The base
// language until the backend chooses the user's at start-up.
const std::string& ResourceLanguage();
void SetResourceLanguage(std::string language);

// Reads in a language for the life of the scope.
class TScopedResourceLanguage {
public:
    explicit TScopedResourceLanguage(std::string language);
    ~TScopedResourceLanguage();
    TScopedResourceLanguage(const TScopedResourceLanguage&) = delete;
    TScopedResourceLanguage& operator=(const TScopedResourceLanguage&) = delete;

private:
    std::string FPrevious;
};

// Read-only stream over one resource of the program's set, in the resource
// language.
class TResourceStream {
public:
    // Raises EResNotFound, naming the type in capitals, when there is no such resource.
    TResourceStream(int id, std::string_view typeName);
    // Raises EResNotFound, naming it in capitals, when there is no such resource.
    TResourceStream(std::string_view name, TResourceKind kind);
    virtual ~TResourceStream() = default;

    // Copies up to count bytes from the read position and moves it on;
    // returns how many were delivered (0 at the end of the data).
    std::size_t Read(void* buffer, std::size_t count);
    // Everything from the read position to the end, which moves there.
    std::string ReadToEnd();

    std::int64_t Position() const { return static_cast<std::int64_t>(FPosition); }
    std::int64_t Size() const { return static_cast<std::int64_t>(FData.size()); }
    // The whole resource, whatever the read position.
    std::string_view Memory() const { return FData; }

private:
    std::string_view FData;
    std::size_t FPosition = 0;
};
