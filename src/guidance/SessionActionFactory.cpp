#include "guidance/SessionActionFactory.h"

#include <functional>
#include <map>
#include <string>

#include "foundation/MVUtils.h"

namespace town {

namespace {

using Maker = std::function<SessionActionDefinitionPtr(
    const DictPtr& data, uint32_t id, ConditionPtr startConditions, uint32_t originatedFromQuest)>;

// The kinds of step by keyword. None is built yet, so every keyword reads as unknown.
const std::map<std::string, Maker, std::less<>>& Keywords() {
    static const std::map<std::string, Maker, std::less<>> keywords;
    return keywords;
}

}  // namespace

SessionActionDefinitionPtr SessionActionFactory::Create(const DictPtr& data,
                                                        ConditionPtr startingConditions,
                                                        uint32_t originatedFromQuest, uint32_t id) {
    const std::optional<std::string> type = data ? MVUtils::LoadString(data, "type") : std::nullopt;
    if (!type) return nullptr;
    auto found = Keywords().find(*type);
    if (found == Keywords().end()) return nullptr;
    return found->second(data, id, std::move(startingConditions), originatedFromQuest);
}

SessionActionDefinitionPtr SessionActionFactory::Create(const DictPtr& data,
                                                        ConditionPtr startingConditions) {
    return Create(data, std::move(startingConditions), 0, nextId++);
}

}  // namespace town
