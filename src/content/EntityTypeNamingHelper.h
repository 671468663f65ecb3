// Entity type flags to and from their type words, and blueprint names (word + "_" + did).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/EntityType.h"

namespace town {

class EntityTypeNamingHelper {
  public:
    EntityTypeNamingHelper() = default;

    // The word of the first worded flag of the set, tested in the order RESIDENT, WORKER,
    // WANDERER, DEBRIS, LANDMARK, ANNEX, BUILDING, TREASURE, COSTUME; null when the set holds
    // none of them, logged as an error unless ignoreNotFoundError.
    static std::optional<std::string> TypeToString(EntityType type,
                                                   bool ignoreNotFoundError = false);
    // The flag of a type word, compared exactly and case-sensitively; INVALID for any other
    // text (and for null), logged as an error unless ignoreNotFoundError.
    static EntityType StringToType(const std::optional<std::string>& type,
                                   bool ignoreNotFoundError = false);

    // The blueprint name of a kind's flag and a did; an unworded flag gives "_" + did.
    static std::string GetBlueprintName(EntityType primaryType, int32_t did,
                                        bool ignoreNotFoundError = false);
    // word + "_" + did in decimal; a null word counts as empty.
    static std::string GetBlueprintName(const std::optional<std::string>& primaryType, int32_t did);
};

}  // namespace town
