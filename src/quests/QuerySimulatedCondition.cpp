/*
 * Builds a condition whose single matcher is a querier made from the same dictionary, and writes
 * its targets back out on top of the common keys.
 */
#include "quests/QuerySimulatedCondition.h"

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "quests/SimulatedQuerier.h"

namespace town {

std::shared_ptr<QuerySimulatedCondition> QuerySimulatedCondition::FromDict(const DictPtr& dict) {
    // Read before the querier is built so that a failure there can be reported with the id of the
    // condition it belongs to.
    const uint32_t id = MVUtils::LoadUint(dict, ID);
    MatcherList matchers;
    try {
        matchers.push_back(SimulatedQuerier::FromDict(dict));
    } catch (const ArgumentException& error) {
        throw ArgumentException("Invalid condition " + std::to_string(id) + ": " + error.Message());
    }
    auto condition = std::make_shared<QuerySimulatedCondition>();
    condition->Parse(dict, LOAD_TOKEN, std::nullopt, std::move(matchers), -1);
    return condition;
}

DictPtr QuerySimulatedCondition::ToDict() const {
    DictPtr dict = LoadableCondition::ToDict();
    WriteTargets(dict, true);
    return dict;
}

}  // namespace town
