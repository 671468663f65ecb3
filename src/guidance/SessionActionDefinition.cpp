/*
 * Reads, writes and prints the keys that all kinds of step have in common, and supplies the
 * neutral default for each hook of a run. A derived kind calls Parse with its own default end
 * condition, then reads its extra keys, using RequiredKey for those it cannot do without. Nested
 * steps go through the factory, so Parse, ToDict and ToString all recurse along the chain of
 * slaves.
 */
#include "guidance/SessionActionDefinition.h"

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "guidance/SessionActionFactory.h"
#include "quests/ConditionFactory.h"
#include "quests/DumbCondition.h"
#include "quests/LoadableCondition.h"

namespace town {

void SessionActionDefinition::Parse(const DictPtr& actionData, uint32_t actionId,
                                    ConditionPtr starting, ConditionPtr defaultSuccessConditions,
                                    uint32_t originatedFromQuest) {
    id = actionId;
    startConditions = std::move(starting);
    type = MVUtils::AssertCast<std::string>(actionData, "type");
    // Without the key the member keeps its initial false; any number other than 0 counts as true.
    if (actionData->ContainsKey("failproof"))
        isFailproof = MVUtils::LoadInt(actionData, "failproof") != 0;
    sound =
        actionData->ContainsKey("sound") ? MVUtils::LoadString(actionData, "sound") : std::nullopt;
    postpone =
        actionData->ContainsKey("postpone") ? MVUtils::LoadFloat(actionData, "postpone") : 0.0f;
    if (actionData->ContainsKey("end_conditions")) {
        succeedConditions =
            ConditionFactory::FromDict(MVUtils::LoadDict(actionData, "end_conditions"));
        // ToDict relies on this flag to tell a condition read from data from the default one,
        // which the kind of step supplies again on the next read.
        usingDefaultSucceedConditions = false;
    } else {
        succeedConditions = std::move(defaultSuccessConditions);
        usingDefaultSucceedConditions = true;
    }
    // The slave is a complete step and may have a slave of its own. If the factory returns null
    // for it, this step still loads and simply has none.
    if (actionData->ContainsKey("slave"))
        slave = SessionActionFactory::Create(MVUtils::LoadDict(actionData, "slave"),
                                             std::make_shared<DumbCondition>(0),
                                             originatedFromQuest, 0);
}

DictPtr SessionActionDefinition::ToDict() const {
    DictPtr dict = Dictionary::Create();
    dict->Set("type", type);
    dict->Set("sound", sound ? Value(*sound) : Value());
    dict->Set("postpone", postpone);
    // Only a LoadableCondition can be turned back into a dictionary, so an end condition of
    // another type is not written.
    if (!usingDefaultSucceedConditions)
        if (auto loadable = std::dynamic_pointer_cast<const LoadableCondition>(succeedConditions))
            dict->Set("end_conditions", loadable->ToDict());
    dict->Set("failproof", isFailproof ? 1 : 0);
    if (slave) dict->Set("slave", slave->ToDict());
    return dict;
}

const Value& SessionActionDefinition::RequiredKey(const DictPtr& actionData,
                                                  const std::string& key) {
    // A null dictionary is treated like one without the key. Only presence is tested here; the
    // type of the value is left to the caller.
    const Value* found = actionData ? actionData->Find(key) : nullptr;
    if (!found) {
        KeyNotFoundException error("A session action needs the key " + key);
        // The factory reads the key from this data entry for its log line, so the entry's name
        // must match the one MissingKey looks up.
        error.Data()->Set("key", key);
        throw error;
    }
    // The reference points into the dictionary, so it must not be kept beyond the dictionary or a
    // change to that entry.
    return *found;
}

std::optional<Identity> SessionActionDefinition::TryLoadIdentity(const DictPtr& actionData,
                                                                 const std::string& key) {
    const std::optional<std::string> text = MVUtils::TryLoadNullableString(actionData, key);
    return text ? std::optional<Identity>(Identity(*text)) : std::nullopt;
}

void SessionActionDefinition::PreActivate(Game& /*game*/, SessionActionTracker& /*action*/) const {}

bool SessionActionDefinition::ActiveProcess(Game& /*game*/,
                                            SessionActionTracker& /*action*/) const {
    // False means that nothing changed, so a step without its own processing does not ask for
    // further passes.
    return false;
}

void SessionActionDefinition::PostComplete(Game& /*game*/, SessionActionTracker& /*action*/) const {
}

void SessionActionDefinition::SetDynamicProperties(DictPtr& /*propertiesDict*/) const {}

void SessionActionDefinition::OnObliterate(Game& /*game*/,
                                           SessionActionTracker& /*tracker*/) const {}

void SessionActionDefinition::OnDestroy(Game& /*game*/) const {}

std::string SessionActionDefinition::ToString() const {
    const auto text = [](const ConditionPtr& condition) {
        // Either condition may be null here, so it is printed as a word instead of being
        // dereferenced.
        return condition ? condition->ToString() : std::string("null");
    };
    return "SessionActionDefinition:(id=" + std::to_string(id) + ", type=" + type +
           ", start_conditions=" + text(startConditions) +
           ", succeed_conditions=" + text(succeedConditions) + ", sound=" + sound.value_or("") +
           ", postpone=" + Value(postpone).ToString() +
           ", failproof=" + (isFailproof ? "True" : "False") +
           ", slave=" + (slave ? slave->ToString() : "") + ")";
}

}  // namespace town
