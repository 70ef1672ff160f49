#pragma once

#include "EmbeddedData.h"
#include "Resources.h"

#include <map>
#include <string>

// Resources the embed tool compiled in as byte arrays, by their entry names: a
// language's own versions named by LanguageResourceName ("de/OPTIONS").
class TEmbeddedResourceSet : public TResourceSet {
public:
    explicit TEmbeddedResourceSet(TEmbeddedTable table);

    const std::string_view* Find(std::string_view typeName, int id) const override;
    std::vector<std::string> Languages() const override;

private:
    std::map<std::string, std::string_view> FByType;
};
