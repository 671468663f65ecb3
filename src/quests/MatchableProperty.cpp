/*
 * Gives the texts by which values and targets are compared and shown.
 */
#include "quests/MatchableProperty.h"

#include "foundation/Json.h"
#include "gamestate/Identity.h"

namespace town {

std::string MatchableProperty::ToString() const {
    return "{" + key + " (isRequired=" + (isRequired ? "True" : "False") +
           ", target=" + TargetText(target) + ")}";
}

std::string MatchableProperty::MatchText(const Value& value) {
    // Identities are described rather than printed, so a text target can match one.
    if (auto id = value.AsObject<Identity>()) return id->Describe();
    return value.ToString();
}

std::string MatchableProperty::TargetText(const Value& target) {
    if (!target.IsDictionary()) return target.ToString();
    const DictPtr dict = target.AsDictionary();
    const Value* op = dict->Find("operator");
    const Value* operand = dict->Find("roperand");
    // Both parts are needed for the short form; a dictionary lacking either is written as JSON.
    if (op && operand) return op->ToString() + " " + operand->ToString();
    return Json::Write(target);
}

}  // namespace town
