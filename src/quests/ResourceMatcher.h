// Matches a resource amount: the amount a trigger carries, a bound on it, or the player's
// present holding.
#pragma once

#include <memory>
#include <optional>

#include "quests/Matcher.h"

namespace town {

class ResourceMatcher : public Matcher {
  public:
    static constexpr const char* RESOURCE_ID = "resource_id";
    static constexpr const char* BALANCE = "balance";
    static constexpr const char* DELTA = "delta";
    static constexpr const char* RESOURCE_AMOUNTS = "resource_amounts";

    // "balance" or "delta" without "resource_id", or a comparison without a numeric
    // "roperand", is an ArgumentException naming the key.
    static std::unique_ptr<ResourceMatcher> FromDict(const DictPtr& dict);
    // With a game, the resource's plural name while the player holds 2 or more, else its name;
    // empty text without a game, a resource id or such a resource.
    std::string DescribeSubject(Game* game) const override;

  private:
    std::optional<int32_t> ResourceId() const;
    // The signed amount of the resource in the data's "resource_amounts"; none when absent.
    std::optional<int64_t> AmountIn(const DictPtr& data) const;
    uint32_t MatchResource(const DictPtr& data) const;
    uint32_t MatchBalance(const MatchableProperty& property, Game* game) const;
    uint32_t MatchDelta(const MatchableProperty& property, const DictPtr& data) const;
};

}  // namespace town
