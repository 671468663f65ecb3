// The base of every condition read from and written to JSON: the keyword and the common keys.
#pragma once

#include <string>

#include "foundation/Dictionary.h"
#include "quests/BaseCondition.h"

namespace town {

class LoadableCondition : public BaseCondition {
  public:
    static constexpr const char* TYPE = "type";
    static constexpr const char* ID = "id";
    static constexpr const char* COUNT = "count";
    static constexpr const char* PREREQUISITES = "prerequisite_conditions";

    const std::string& LoadTokenType() const { return loadTokenType; }
    // False when the JSON lacked "count"; screens show met-of-needed only when true.
    bool HasCountField() const { return hasCountField; }

    // {"type", "id", "count"}; subclasses add their keys. Prerequisites are not written.
    virtual DictPtr ToDict() const;
    // "LoadableCondition:(loadTokenType=.., <BaseCondition text>)".
    std::string ToString() const override;

    // The common keys: "count" (1 when absent), "prerequisite_conditions" (empty when absent)
    // and "id" (required: a missing key is the accessor's KeyNotFoundException).
    void Parse(const DictPtr& loadedData, const std::string& loadToken, TypeList relevantTypes);
    void Initialize(uint32_t id, uint32_t count, const std::string& loadToken,
                    TypeList relevantTypes, std::vector<uint32_t> prerequisiteConditions);

  protected:
    std::string loadTokenType;
    bool hasCountField = true;
};

}  // namespace town
