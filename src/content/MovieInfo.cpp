/*
 * Copies a movie's fields out of a dictionary once, at construction, so a null dictionary or a
 * failing read throws before any MovieInfo exists; afterwards the object has only const accessors
 * and no link to the dictionary.
 */
#include "content/MovieInfo.h"

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

std::optional<std::string> Text(const DictPtr& dict, std::string_view key) {
    return dict->Get(key).AsNullableString();
}

}  // namespace

MovieInfo::MovieInfo(const DictPtr& dict) {
    if (!dict)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    identity = MVUtils::LoadInt(dict, "did");
    name = Text(dict, "name");
    collectName = Text(dict, "collect_name");
    description = Text(dict, "description");
    moviefile = Text(dict, "movie");
    texture = Text(dict, "texture");
}

}  // namespace town
