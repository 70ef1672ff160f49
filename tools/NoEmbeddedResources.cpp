// The content check runs before the resources are embedded, so the program's
// reader it is built with links against this empty set instead; the check
// always puts the files it reads in the set's place.
#include "Resources.h"

namespace {

class TNoResources : public TResourceSet {
public:
    const std::string_view* Find(std::string_view, int) const override { return nullptr; }
};

} // namespace

const TResourceSet& BuiltInResources()
{
    static const TNoResources none;
    return none;
}
