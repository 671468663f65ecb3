/*
 * Keeps an entity definition as two property tables and answers typed questions about it. Kind,
 * name and instance limit are looked up in the invariable table on each call, with nothing cached,
 * while the variable defaults are handed out as copies.
 */
#include "content/Blueprint.h"

#include "content/AmountDictionary.h"
#include "foundation/TextFormat.h"
#include "world/simulation/entities/EntityCtor.h"

namespace town {

// Each table is declared before its indexer in the class, so it already exists when the indexer is
// built on it.
Blueprint::Blueprint()
    : iproperties(Dictionary::Create()),
      iindexer(iproperties),
      vproperties(Dictionary::Create()),
      vindexer(vproperties) {}

DictPtr Blueprint::VariableProperties() const {
    auto copy = std::make_shared<Dictionary>(vproperties->Count());
    for (const auto& [key, value] : *vproperties) copy->Set(key, value);
    return copy;
}

EntityType Blueprint::PrimaryType() const {
    const Value& type = iindexer.Item("type");
    if (type.Kind() != ValueKind::Int32)
        throw InvalidCastException(std::string("Property 'type' holds ") + type.KindName() +
                                   ", not Int32.");
    return static_cast<EntityType>(type.AsInt32());
}

std::optional<int32_t> Blueprint::GetInstanceLimitByLevel(int32_t level) const {
    if (level < 0 || !iindexer.ContainsKey("instance_limit")) return std::nullopt;
    AmountMapPtr limits = InvariableObject<AmountMap>("instance_limit");
    if (!limits) return std::nullopt;
    // The highest level in 0 ... level: the first one met walking down from level.
    std::optional<int32_t> best;
    std::optional<int32_t> limit;
    // The table iterates in insertion order, not by level, so every entry is looked at. With {1:
    // 2, 5: 4, 3: 3} and level 4, level 1 is taken, 5 is too high, and 3 replaces 1, giving 3.
    for (const auto& [at, value] : *limits) {
        if (at < 0 || at > level || (best && at <= *best)) continue;
        best = at;
        limit = value;
    }
    return limit;
}

std::string Blueprint::ToString() const {
    Value type;
    Value name;
    if (!iindexer.TryGetValue("type", type) || !iindexer.TryGetValue("name", name))
        return "Blueprint";
    std::string kind = type.Kind() == ValueKind::Int32
                           ? EntityCtor::TypeName(static_cast<EntityType>(type.AsInt32()))
                           : TextFormat::Format("{0}", type);
    return kind + " blueprint: " + TextFormat::Format("{0}", name);
}

}  // namespace town
