/*
 * Turns a JSON object into a condition by looking its "type" up in a table from keyword to builder
 * function. Three classes have a builder of their own; the other keywords carry a null builder,
 * which sends them to KeywordCondition::FromRow. Trees come back here for each operand, so nested
 * objects are built depth first.
 */
#include "quests/ConditionFactory.h"

#include <string>
#include <unordered_map>

#include "foundation/Exception.h"
#include "quests/ConditionTree.h"
#include "quests/ConditionTypes.h"
#include "quests/ConstantCondition.h"
#include "quests/QuerySimulatedCondition.h"

namespace town {

namespace {

using Builder = ConditionPtr (*)(const DictPtr&);

const std::unordered_map<std::string, Builder>& Keywords() {
    static const std::unordered_map<std::string, Builder> table = [] {
        std::unordered_map<std::string, Builder> built;
        // The 3 classes below plus the 30 rows of the keyword table; a wrong number costs a
        // rehash, not an entry.
        built.reserve(33);
        built.emplace(ConditionTree::LOAD_TOKEN,
                      [](const DictPtr& d) -> ConditionPtr { return ConditionTree::FromDict(d); });
        built.emplace(QuerySimulatedCondition::LOAD_TOKEN, [](const DictPtr& d) -> ConditionPtr {
            return QuerySimulatedCondition::FromDict(d);
        });
        built.emplace(ConstantCondition::LOAD_TOKEN, [](const DictPtr& d) -> ConditionPtr {
            return ConstantCondition::FromDict(d);
        });
        // emplace keeps an existing entry, so a row that reused a keyword of the three classes
        // above would not replace its builder.
        for (const std::string& keyword : KeywordCondition::Keywords())
            built.emplace(keyword, nullptr);
        return built;
    }();
    return table;
}

}  // namespace

ConditionPtr ConditionFactory::FromDict(const DictPtr& dict) {
    if (!dict) return nullptr;
    // A missing key is the dictionary's KeyNotFoundException naming it.
    const Value& type = dict->Get(LoadableCondition::TYPE);
    if (type.IsNull()) return nullptr;
    if (!type.IsString())
        throw InvalidCastException(std::string("The condition's \"type\" is a ") + type.KindName() +
                                   ", not text");
    const std::string& keyword = type.AsString();
    const auto& table = Keywords();
    const auto it = table.find(keyword);
    if (it == table.end()) return nullptr;
    if (!it->second) return KeywordCondition::FromRow(keyword, dict);
    return it->second(dict);
}

}  // namespace town
