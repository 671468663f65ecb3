// The town-script verbs of the session's modes: a state change requested as a mode requests it,
// and the "expect" of the session's current state.
#include <stdexcept>
#include <string>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "session/Session.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

// The registry's name of the session's current state (not its class's text form: "vending",
// "Expansion" and others differ from it).
std::string CurrentStateName(const Session& session) {
    for (const Session::RegisteredState& row : Session::States())
        if (row.state == session.TheState()) return row.name;
    throw std::runtime_error("the session's state is not in the registry");
}

// The text under key; a missing one, another kind of value or an empty text fails the step.
std::string Text(const DictPtr& step, const std::string& key, const std::string& what) {
    const Value* value = step->Find(key);
    if (!value || !value->IsString() || value->AsString().empty())
        throw ArgumentException("needs \"" + key + "\": " + what);
    return value->AsString();
}

// The flag under key, fallback when it is missing; another kind of value fails the step.
bool Flag(const DictPtr& step, const std::string& key, bool fallback) {
    const Value* value = step->Find(key);
    if (!value) return fallback;
    if (!value->IsBool()) throw ArgumentException("\"" + key + "\" must be true or false");
    return value->AsBool();
}

// {state, new_context (true)}: queued for the next frame as a mode's request is, refused the same
// way. A name the registry does not hold fails the step instead: in a script it is a slip.
bool Request(TownScript& script, const DictPtr& step) {
    const std::string state = Text(step, "state", "a state's name");
    if (!Session::FindState(state)) throw KeyNotFoundException("no state is named " + state);
    script.Town().TheSession().ChangeState(state, Flag(step, "new_context", true));
    return true;
}

// {"session_state": name}: the current state, by its registry name.
bool ExpectSessionState(TownScript& script, const DictPtr& step) {
    const std::string expected = Text(step, "session_state", "a state's name");
    const std::string actual = CurrentStateName(script.Town().TheSession());
    if (actual != expected)
        throw std::runtime_error("the session is in " + actual + ", not " + expected);
    return true;
}

}  // namespace

void RegisterSessionVerbs() {
    TownScript::AddVerb("request", &Request);
    TownScript::AddExpectation("session_state", &ExpectSessionState);
}

}  // namespace town::test
