// Tiny per-kind blueprints for entity tests: only the keys the kinds' constructors read.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "content/Blueprint.h"
#include "content/EntityType.h"
#include "foundation/Value.h"

namespace town::test {

class KindBlueprints {
  public:
    using Entries = std::initializer_list<std::pair<const char*, Value>>;

    // A blueprint of that primary type and did, with the given invariable and variable entries.
    static std::shared_ptr<Blueprint> Make(EntityType type, int32_t did, Entries invariable = {},
                                           Entries variable = {}) {
        auto blueprint = std::make_shared<Blueprint>();
        blueprint->Invariable().SetItem("type", static_cast<int32_t>(type));
        blueprint->Invariable().SetItem("did", did);
        for (const auto& [key, value] : invariable) blueprint->Invariable().SetItem(key, value);
        for (const auto& [key, value] : variable) blueprint->Variable().SetItem(key, value);
        return blueprint;
    }

    // A building; "product" is null (no rent) unless asked for, "vendor_id" absent unless given.
    static std::shared_ptr<Blueprint> Building(bool product = false,
                                               std::optional<Value> vendorId = std::nullopt) {
        auto blueprint = Make(EntityType::BUILDING, 1001);
        if (product)
            blueprint->Invariable().SetItem("product", 1);
        else
            blueprint->Invariable().SetItem("product", Value());
        if (vendorId) blueprint->Invariable().SetItem("vendor_id", *vendorId);
        return blueprint;
    }

    static std::shared_ptr<Blueprint> Annex() {
        auto blueprint = Make(EntityType::ANNEX, 1101);
        blueprint->Invariable().SetItem("product", Value());
        return blueprint;
    }

    // A resident whose idle cooldown and idle duration both run from min to max seconds.
    static std::shared_ptr<Blueprint> Resident(int32_t idleMin = 5, int32_t idleMax = 5,
                                               EntityType type = EntityType::RESIDENT) {
        return Make(type, 201,
                    {{"idle.cooldown.min", idleMin},
                     {"idle.cooldown.max", idleMax},
                     {"idle.duration.min", idleMin},
                     {"idle.duration.max", idleMax}});
    }
};

}  // namespace town::test
