#include "guidance/SessionActionFactory.h"

#include <functional>
#include <map>
#include <string>

#include "foundation/MVUtils.h"
#include "guidance/ActivateHudButton.h"
#include "guidance/LockInput.h"
#include "guidance/SessionActionArray.h"
#include "guidance/SessionActionSequence.h"

namespace town {

namespace {

using Maker = std::function<SessionActionDefinitionPtr(
    const DictPtr& data, uint32_t id, ConditionPtr startConditions, uint32_t originatedFromQuest)>;

// The kinds of step by keyword, a row a line; a keyword without a row reads as unknown.
const std::map<std::string, Maker, std::less<>>& Keywords() {
    static const std::map<std::string, Maker, std::less<>> keywords = {
        // Composites, the UI handler's button press and the input lock.
        {"array", &SessionActionArray::Create},
        {"sequence", &SessionActionSequence::Create},
        {"activate_hud_button", &ActivateHudButton::Create},
        {"lock_input", &LockInput::Create},
    };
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
