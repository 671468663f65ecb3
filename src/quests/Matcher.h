// The base of every matcher: properties by key, their product, and the numeric comparisons.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quests/IMatcher.h"
#include "quests/MatchableProperty.h"

namespace town {

class Matcher : public IMatcher {
  public:
    // The keys of a comparison object.
    static constexpr const char* OPERATOR = "operator";
    static constexpr const char* LOPERAND = "loperand";
    static constexpr const char* ROPERAND = "roperand";

    Matcher() = default;
    // Requirements when the list is not empty.
    explicit Matcher(std::vector<MatchableProperty> matchableProperties);
    // Match functions are bound to their matcher, so a matcher stays where it was made.
    Matcher(const Matcher&) = delete;
    Matcher& operator=(const Matcher&) = delete;

    std::vector<std::string> Keys() const override;
    // The product over the required properties, in registration order; 1 when none is. The
    // product stays at the largest count instead of wrapping.
    uint32_t MatchAmount(Game* game, const DictPtr& data) const override;
    // The key must be registered (KeyNotFoundException).
    bool IsRequired(const std::string& property) const override;
    bool HasRequirements() const override { return hasRequirements; }
    // The key must be registered and required (KeyNotFoundException, InvalidOperationException).
    std::string GetTarget(const std::string& key) const override;
    // "Matcher:(properties=[{..}, ])".
    std::string ToString() const override;

    // A present key becomes a required property (a dictionary value is kept as the target,
    // any other as its text; null is an ArgumentException naming the key); an absent one a
    // property that is not required. True when present. A later registration replaces.
    bool RegisterProperty(const std::string& key, const DictPtr& data);
    bool RegisterProperty(const std::string& key, const DictPtr& data,
                          MatchableProperty::MatchFn matchDelegate);
    // Adds or replaces a required property; always true.
    bool AddRequiredProperty(const std::string& key, const Value& val);
    bool AddRequiredProperty(const std::string& key, const Value& val,
                             MatchableProperty::MatchFn matchDelegate);
    // The key must be registered (KeyNotFoundException).
    const MatchableProperty& GetProperty(const std::string& key) const;

    // 0 without the key in the data; 1 when the value's text equals the target exactly.
    static uint32_t DefaultMatchFn(const MatchableProperty& property, const DictPtr& triggerData,
                                   Game* game);
    // A target whose text is a 32-bit integer matches that amount exactly; a comparison object
    // bounds it; anything else gives 0.
    static uint32_t CompareOperandRangesToAmount(const Value& target, int64_t amount);
    static uint32_t CompareOperatorAndROperand(const DictPtr& dict, int64_t loperand);
    // ">", ">=", "<", "<="; 1 when true, 0 when false or for any other operator.
    static uint32_t Compare(const std::string& operatorString, int64_t loperand, int64_t roperand);
    // The text as a 32-bit integer (surrounding spaces and a sign allowed); none otherwise.
    static std::optional<int32_t> ParseInt32(const std::string& text);

  protected:
    // RegisterProperty for a numerically matched key: a comparison object without a numeric
    // "roperand" is an ArgumentException naming the key.
    bool RegisterNumericProperty(const std::string& key, const DictPtr& data,
                                 MatchableProperty::MatchFn matchDelegate);
    // The registered property, or null.
    const MatchableProperty* FindProperty(const std::string& key) const;

  private:
    void Put(MatchableProperty property);

    std::vector<MatchableProperty> matchableProperties;
    bool hasRequirements = false;
};

}  // namespace town
