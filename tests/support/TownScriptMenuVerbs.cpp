// The town-script verbs of the menus: "keyboard", a year typed on the on-screen keyboard and
// accepted; "effects", the session's sound-effect manager made as the host's start-up makes it
// (the prepared one makes none) or ended; and the "expect" of "sound_effects" and of the help
// desk's last call.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/Value.h"
#include "platform/services/HelpDesk.h"
#include "platform/services/OnScreenKeyboard.h"
#include "presentation/SoundEffectManager.h"
#include "session/SessionDriver.h"
#include "session/modes/MenuModeShape.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

// {type}: the next keyboard opened types the text, waits a frame and is done.
bool Keyboard(TownScript&, const DictPtr& step) {
    const std::string text = MVUtils::LoadString(step, "type").value_or("");
    using Kind = platform::OnScreenKeyboard::Action::Kind;
    platform::OnScreenKeyboard::SetScript({{Kind::Type, text}, {Kind::Wait, ""}, {Kind::Done, ""}});
    return true;
}

// {on}: true makes the session's manager, switched on, when it has none; false ends it, so that
// no later town finds it.
bool Effects(TownScript& script, const DictPtr& step) {
    Session& session = script.Town().TheSession();
    if (MVUtils::LoadBool(step, "on")) {
        if (!session.TheSoundEffectManager)
            session.TheSoundEffectManager = &SoundEffectManager::CreateSoundEffectManager();
        session.TheSoundEffectManager->SetEnabled(true);
    } else {
        session.TheSoundEffectManager = nullptr;
        SoundEffectManager::Shutdown();
    }
    return true;
}

// {"sound_effects": bool}: whether the session's sound effects are on.
bool ExpectSoundEffects(TownScript& script, const DictPtr& step) {
    const bool expected = MVUtils::LoadBool(step, "sound_effects");
    if (MenuModeShape::SoundEffectsOn(script.Town().TheSession()) != expected)
        throw std::runtime_error(std::string("the sound effects are ") + (expected ? "off" : "on"));
    return true;
}

// {"help_desk": {kind, fields}}: the help desk's last call is of that kind ("login", "faq",
// "conversation") and carries each custom field's value given.
bool ExpectHelpDesk(TownScript&, const DictPtr& step) {
    const DictPtr want = MVUtils::LoadDict(step, "help_desk");
    if (!want) throw ArgumentException("\"help_desk\" is {kind, fields}");
    platform::HelpDesk* desk =
        SessionDriver::Instance ? SessionDriver::Instance->helpDesk.get() : nullptr;
    if (!desk) throw InvalidOperationException("no help desk");
    const std::vector<platform::HelpDesk::Call> calls = desk->Calls();
    if (calls.empty()) throw std::runtime_error("the help desk had no call");
    const platform::HelpDesk::Call& last = calls.back();
    const std::string kind = MVUtils::LoadString(want, "kind").value_or("");
    if (last.kind != kind)
        throw std::runtime_error("the help desk's last call is " + last.kind + ", not " + kind);
    if (const DictPtr fields = MVUtils::LoadDict(want, "fields")) {
        for (const auto& [name, value] : *fields) {
            const auto field = last.options.customIssueFields.find(std::string(name));
            const std::string shown =
                field == last.options.customIssueFields.end() ? "(none)" : field->second.second;
            if (shown != value.AsString())
                throw std::runtime_error("the field " + std::string(name) + " is " + shown +
                                         ", not " + value.AsString());
        }
    }
    return true;
}

}  // namespace

void RegisterMenuVerbs() {
    TownScript::AddVerb("keyboard", &Keyboard);
    TownScript::AddVerb("effects", &Effects);
    TownScript::AddExpectation("sound_effects", &ExpectSoundEffects);
    TownScript::AddExpectation("help_desk", &ExpectHelpDesk);
}

}  // namespace town::test
