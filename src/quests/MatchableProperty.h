// One requirement of a matcher: a data key, its target and the function that matches it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/Dictionary.h"

namespace town {

class Game;

class MatchableProperty {
  public:
    // (property, trigger data, game) to an amount.
    using MatchFn = std::function<uint32_t(const MatchableProperty&, const DictPtr&, Game*)>;

    MatchableProperty(bool isRequired, std::string key, Value target, MatchFn matchFn)
        : isRequired(isRequired),
          key(std::move(key)),
          target(std::move(target)),
          matchFn(std::move(matchFn)) {}

    uint32_t Evaluate(const DictPtr& triggerData, Game* game) const {
        return matchFn(*this, triggerData, game);
    }
    bool IsRequired() const { return isRequired; }
    const std::string& Key() const { return key; }
    // A text, a comparison dictionary, or null for a property that is not required.
    const Value& Target() const { return target; }
    // "{key (isRequired=True, target=..)}".
    std::string ToString() const;

    // The text a value is matched by: an identity gives its text, anything else its Value text
    // (12 is "12", true "True").
    static std::string MatchText(const Value& value);
    // The target's text: scalars as stored, a comparison as operator, space, operand (">= 100").
    static std::string TargetText(const Value& target);

  private:
    bool isRequired;
    std::string key;
    Value target;
    MatchFn matchFn;
};

}  // namespace town
