/*
 * Reads a reply as a dictionary; status is tested before parsing, so even a 201 with valid JSON
 * gives null.
 */
#include "services/sync/MVWebResponse.h"

#include "foundation/Json.h"

namespace town {

DictPtr MVWebResponse::GetAsJSONDict() const {
    if (!Data || StatusCode != 200) return nullptr;
    Value parsed;
    if (!Json::TryParse(std::string_view(*Data), parsed) || !parsed.IsDictionary()) return nullptr;
    return parsed.AsDictionary();
}

}  // namespace town
