/*
 * Registers up to three properties from a dictionary, each with a callback that yields a match
 * amount, and answers them from the trigger's data or the player's holdings. The resource id is
 * the hub: the amount lookup, the balance check and the description all parse it from the
 * registered property, so the bounds are refused without it. Amounts are handled as signed 64-bit
 * numbers and leave as unsigned 32-bit match amounts.
 */
#include "quests/ResourceMatcher.h"

#include <cstdlib>
#include <limits>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "gamestate/Game.h"

namespace town {

std::unique_ptr<ResourceMatcher> ResourceMatcher::FromDict(const DictPtr& dict) {
    auto matcher = std::make_unique<ResourceMatcher>();
    // The callbacks capture this raw pointer. It stays good after the return, because handing over
    // the unique_ptr does not move the object.
    ResourceMatcher* self = matcher.get();
    const bool hasId = matcher->RegisterProperty(
        RESOURCE_ID, dict, [self](const MatchableProperty&, const DictPtr& data, Game*) {
            return self->MatchResource(data);
        });
    const bool hasBalance = matcher->RegisterNumericProperty(
        BALANCE, dict, [self](const MatchableProperty& property, const DictPtr&, Game* game) {
            return self->MatchBalance(property, game);
        });
    const bool hasDelta = matcher->RegisterNumericProperty(
        DELTA, dict, [self](const MatchableProperty& property, const DictPtr& data, Game*) {
            return self->MatchDelta(property, data);
        });
    if ((hasBalance || hasDelta) && !hasId)
        throw ArgumentException(std::string("\"") + (hasBalance ? BALANCE : DELTA) +
                                "\" needs \"resource_id\"");
    return matcher;
}

std::optional<int32_t> ResourceMatcher::ResourceId() const {
    const MatchableProperty* property = FindProperty(RESOURCE_ID);
    if (!property || !property->IsRequired()) return std::nullopt;
    return ParseInt32(property->Target().ToString());
}

std::optional<int64_t> ResourceMatcher::AmountIn(const DictPtr& data) const {
    const Value* amounts = data ? data->Find(RESOURCE_AMOUNTS) : nullptr;
    if (!amounts || !amounts->IsDictionary()) return std::nullopt;
    const std::optional<int32_t> id = ResourceId();
    if (!id) return std::nullopt;
    // The amounts are keyed by decimal text, so id 3 is looked up as "3".
    const Value* amount = amounts->AsDictionary()->Find(std::to_string(*id));
    if (!amount || !amount->IsNumber()) return std::nullopt;
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int64_t>(amount->NumberAsDouble());
}

// Yields the size of the change without its sign: -5 and 5 both give 5. A bound on the sign
// belongs to MatchDelta, which compares the signed amount.
uint32_t ResourceMatcher::MatchResource(const DictPtr& data) const {
    const std::optional<int64_t> amount = AmountIn(data);
    if (!amount) return 0;
    // Computed in 64 bits, so the most negative 32-bit amount counts in full.
    const uint64_t size = static_cast<uint64_t>(std::llabs(*amount));
    // Capped, since a plain cast would wrap: 5000000000 gives 4294967295 here instead of
    // 705032704.
    return static_cast<uint32_t>(std::min<uint64_t>(size, std::numeric_limits<uint32_t>::max()));
}

uint32_t ResourceMatcher::MatchBalance(const MatchableProperty& property, Game* game) const {
    if (!game || !game->resourceManager) return 0;
    const std::optional<int32_t> id = ResourceId();
    const auto& resources = game->resourceManager->Resources();
    // An unknown resource holds nothing.
    const auto it = id ? resources.find(*id) : resources.end();
    const int64_t holding = it == resources.end() ? 0 : it->second->Amount();
    return CompareOperandRangesToAmount(property.Target(), holding);
}

uint32_t ResourceMatcher::MatchDelta(const MatchableProperty& property, const DictPtr& data) const {
    const std::optional<int64_t> amount = AmountIn(data);
    // An absent amount is no match at all; it is not compared as 0 the way an unknown holding is
    // in MatchBalance.
    if (!amount) return 0;
    return CompareOperandRangesToAmount(property.Target(), *amount);
}

std::string ResourceMatcher::DescribeSubject(Game* game) const {
    const std::optional<int32_t> id = ResourceId();
    if (!game || !game->resourceManager || !id) return "";
    const auto& resources = game->resourceManager->Resources();
    const auto it = resources.find(*id);
    if (it == resources.end()) return "";
    return it->second->Amount() >= 2 ? it->second->Name_Plural() : it->second->Name();
}

}  // namespace town
