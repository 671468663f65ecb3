// The town-script verbs of the session's life: a state change requested as a mode requests it, the
// app going to the background or coming back and losing or gaining focus as the engine tells the
// session driver, and the "expect" of the session's state.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "session/Session.h"
#include "session/SessionDriver.h"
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

// The flag under key, fallback when it is missing (none: it must be there); another kind of
// value fails the step.
bool Flag(const DictPtr& step, const std::string& key, std::optional<bool> fallback) {
    const Value* value = step->Find(key);
    if (!value && fallback) return *fallback;
    if (!value || !value->IsBool())
        throw ArgumentException("\"" + key + "\" must be true or false");
    return value->AsBool();
}

// Only the road's driver has the engine's callbacks.
SessionDriver& Driver(TownScript& script) {
    SessionDriver* driver = script.Town().Driver();
    if (!driver) throw InvalidOperationException("needs the road (\"road\": true)");
    return *driver;
}

// The states entered as a list of names, for the error of a mismatch.
std::string Names(const std::vector<std::string>& names) {
    ListPtr list = List::Create();
    for (const std::string& name : names) list->Add(Value(name));
    return Json::Write(Value(list));
}

// {state, new_context (true)}: queued for the next frame as a mode's request is, refused the same
// way. A name the registry does not hold fails the step instead: in a script it is a slip.
bool Request(TownScript& script, const DictPtr& step) {
    const std::string state = Text(step, "state", "a state's name");
    if (!Session::FindState(state)) throw KeyNotFoundException("no state is named " + state);
    script.Town().TheSession().ChangeState(state, Flag(step, "new_context", true));
    return true;
}

// {"mailbox": key, "value": v}: the session mailbox holds v under the key (null: nothing there),
// looked at without taking it.
bool ExpectMailbox(TownScript& script, const DictPtr& step) {
    const std::string key = Text(step, "mailbox", "a mailbox key");
    const Value expected = step->ContainsKey("value") ? step->Get("value") : Value();
    const Value actual = script.Town().TheSession().PeekAsyncRequest(key);
    if (Json::Write(actual) != Json::Write(expected))
        throw std::runtime_error("mailbox " + key + " holds " + Json::Write(actual) + ", not " +
                                 Json::Write(expected));
    return true;
}

// {paused}: the app going to the background (true) or coming back (false).
bool Background(TownScript& script, const DictPtr& step) {
    const bool paused = Flag(step, "paused", std::nullopt);
    Driver(script).OnApplicationPause(paused);
    return true;
}

// {focus}: the app gaining (true) or losing (false) the focus.
bool Focus(TownScript& script, const DictPtr& step) {
    const bool focus = Flag(step, "focus", std::nullopt);
    Driver(script).OnApplicationFocus(focus);
    return true;
}

// {"session_state": name, "entered": [names]}: the current state by its registry name; with
// "entered" (on the road), also the states entered since the last such check, in order.
bool ExpectSessionState(TownScript& script, const DictPtr& step) {
    const std::string expected = Text(step, "session_state", "a state's name");
    const std::string actual = CurrentStateName(script.Town().TheSession());
    if (actual != expected)
        throw std::runtime_error("the session is in " + actual + ", not " + expected);
    const Value* entered = step->Find("entered");
    if (!entered) return true;
    Driver(script);
    if (!entered->IsList()) throw ArgumentException("\"entered\" must be a list of names");
    std::vector<std::string> expectedNames;
    for (const Value& name : *entered->AsList()) {
        if (!name.IsString()) throw ArgumentException("\"entered\" must be a list of names");
        expectedNames.push_back(name.AsString());
    }
    const std::vector<std::string> names = script.Town().TakeEnteredStates();
    if (names != expectedNames)
        throw std::runtime_error("the states entered were " + Names(names) + ", not " +
                                 Names(expectedNames));
    return true;
}

}  // namespace

void RegisterSessionVerbs() {
    TownScript::AddVerb("background", &Background);
    TownScript::AddVerb("focus", &Focus);
    TownScript::AddVerb("request", &Request);
    TownScript::AddExpectation("session_state", &ExpectSessionState);
    TownScript::AddExpectation("mailbox", &ExpectMailbox);
}

}  // namespace town::test
