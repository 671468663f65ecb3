// What a matcher offers a condition: how many occurrences one trigger's data count for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"

namespace town {

class Game;

class IMatcher {
  public:
    virtual ~IMatcher() = default;
    // The keys of every registered property, required or not.
    virtual std::vector<std::string> Keys() const = 0;
    // 0 is no match, 1 one occurrence, more several at once.
    virtual uint32_t MatchAmount(Game* game, const DictPtr& data) const = 0;
    virtual bool IsRequired(const std::string& property) const = 0;
    // Whether the condition data gave any of the matcher's keys.
    virtual bool HasRequirements() const = 0;
    // The target of a required property as text.
    virtual std::string GetTarget(const std::string& key) const = 0;
    // What the matcher is about, for descriptions (a localisation key or plain text).
    virtual std::string DescribeSubject(Game* game) const = 0;
    virtual std::string ToString() const = 0;
};

}  // namespace town
