// Entity type words: the flag test order and the unknown-type log line.
#include "content/EntityTypeNamingHelper.h"

#include <array>
#include <utility>

#include "foundation/MVUtils.h"

namespace town {

namespace {

// Flag to word tests run in this order, so a set of several flags gives the first one's word.
constexpr std::array<std::pair<EntityType, const char*>, 9> kFlagOrder{{
    {EntityType::RESIDENT, "unit"},
    {EntityType::WORKER, "worker"},
    {EntityType::WANDERER, "wanderer"},
    {EntityType::DEBRIS, "debris"},
    {EntityType::LANDMARK, "landmark"},
    {EntityType::ANNEX, "annex"},
    {EntityType::BUILDING, "building"},
    {EntityType::TREASURE, "treasure"},
    {EntityType::COSTUME, "costume"},
}};

// Word to flag comparisons run in this order.
constexpr std::array<std::pair<const char*, EntityType>, 9> kWordOrder{{
    {"unit", EntityType::RESIDENT},
    {"worker", EntityType::WORKER},
    {"wanderer", EntityType::WANDERER},
    {"debris", EntityType::DEBRIS},
    {"landmark", EntityType::LANDMARK},
    {"building", EntityType::BUILDING},
    {"annex", EntityType::ANNEX},
    {"treasure", EntityType::TREASURE},
    {"costume", EntityType::COSTUME},
}};

void LogUnknownType(const std::string& value) {
    MVUtils::ErrorLog(Value("Encountered unknown type (" + value + ")"));
}

// The enumeration's own name for the two unworded values a failed lookup can meet, else the
// number itself.
std::string FlagName(EntityType type) {
    switch (type) {
        case EntityType::INVALID:
            return "INVALID";
        case EntityType::CORE:
            return "CORE";
        default:
            return std::to_string(static_cast<int32_t>(type));
    }
}

}  // namespace

std::optional<std::string> EntityTypeNamingHelper::TypeToString(EntityType type,
                                                                bool ignoreNotFoundError) {
    for (const auto& [flag, word] : kFlagOrder) {
        if ((type & flag) == flag) return std::string(word);
    }
    if (!ignoreNotFoundError) LogUnknownType(FlagName(type));
    return std::nullopt;
}

EntityType EntityTypeNamingHelper::StringToType(const std::optional<std::string>& type,
                                                bool ignoreNotFoundError) {
    if (type) {
        for (const auto& [word, flag] : kWordOrder) {
            if (*type == word) return flag;
        }
    }
    if (!ignoreNotFoundError) LogUnknownType(type.value_or(std::string()));
    return EntityType::INVALID;
}

std::string EntityTypeNamingHelper::GetBlueprintName(EntityType primaryType, int32_t did,
                                                     bool ignoreNotFoundError) {
    return GetBlueprintName(TypeToString(primaryType, ignoreNotFoundError), did);
}

std::string EntityTypeNamingHelper::GetBlueprintName(const std::optional<std::string>& primaryType,
                                                     int32_t did) {
    return primaryType.value_or(std::string()) + "_" + std::to_string(did);
}

}  // namespace town
