// The town-script verbs of the account resolution: an account conflict the platform sign-in
// would leave pending, a wait for a screen, and the expectations of the top screen and of the
// player's files.
#include <memory>
#include <optional>
#include <string>

#include "backend/accounts/CirrantPlayerResolver.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Player.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/FileSystem.h"
#include "services/sync/KXAuth.h"
#include "session/Session.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

using Account = std::shared_ptr<CirrantKnownAccounts::CirrantPlayerData>;

// A known account of that tag and login type name ("Device", "GoogleGS", "Amazon"...).
Account AccountOf(const DictPtr& step, const char* key, const char* typeKey) {
    const std::optional<std::string> tag = MVUtils::LoadString(step, key);
    if (!tag) return nullptr;
    auto account = std::make_shared<CirrantKnownAccounts::CirrantPlayerData>();
    account->cirrantTag = *tag;
    account->platformID = "id-" + *tag;
    account->userID = "u-" + *tag;
    const std::string type = MVUtils::LoadString(step, typeKey).value_or("Device");
    if (type == "Device")
        account->loginType = CirrantLoginType::Device;
    else if (type == "Cirrant")
        account->loginType = CirrantLoginType::Cirrant;
    else if (type == "GoogleGS")
        account->loginType = CirrantLoginType::GoogleGS;
    else if (type == "Amazon")
        account->loginType = CirrantLoginType::Amazon;
    else
        throw ArgumentException("\"" + std::string(typeKey) + "\" names no login type: " + type);
    return account;
}

// {platform, platform_type, last, last_type, device}: the conflict between these accounts waits
// for the player's choice, as the sign-in leaves it when the platform account is not the last.
bool AccountConflict(TownScript& script, const DictPtr& step) {
    const std::shared_ptr<KXAuth>& auth = script.Town().TheSession().Auth();
    if (!auth) throw InvalidOperationException("the session has no authentication");
    auto resolver = std::make_shared<CirrantPlayerResolver>();
    resolver->ResolvePlatformData = AccountOf(step, "platform", "platform_type");
    resolver->ResolveLastUserData = AccountOf(step, "last", "last_type");
    resolver->ResolveDeviceData = AccountOf(step, "device", "device_type");
    auth->AwaitAccountChoice(resolver);
    return true;
}

// The name of the top screen's object without the " (Clone)" its template's copy adds; "no
// screen" without one.
std::string TopScreen() {
    KXGUI* gui = KXGUI::GetCurrentInstance();
    KXGUIScreen* top = gui ? gui->PeekGUIScreen() : nullptr;
    if (!top) return "no screen";
    std::string name = top->sceneObject()->name();
    const std::string clone = " (Clone)";
    if (name.size() > clone.size() && name.ends_with(clone))
        name.resize(name.size() - clone.size());
    return name;
}

// "screen": the top screen's object is named so.
bool ExpectScreen(TownScript&, const DictPtr& step) {
    const std::string name = MVUtils::LoadString(step, "screen").value_or("");
    const std::string shown = TopScreen();
    if (shown != name) throw std::runtime_error("the top screen is " + shown + ", not " + name);
    return true;
}

// {screen, within}: waits until the top screen's object is named so; a failure after "within"
// seconds (60 by default) of waiting.
bool AwaitScreen(TownScript& script, const DictPtr& step) {
    const std::string name = MVUtils::LoadString(step, "screen").value_or("");
    const double within = step->ContainsKey("within") ? MVUtils::LoadDouble(step, "within") : 60;
    if (!step->ContainsKey("_since")) step->Set("_since", script.Town().Time());
    if (TopScreen() == name) {
        step->Remove("_since");
        return true;
    }
    if (script.Town().Time() - MVUtils::LoadDouble(step, "_since") > within)
        throw std::runtime_error("no screen " + name + " within " + std::to_string(within) +
                                 " s; the top screen is " + TopScreen());
    return false;
}

// "player_file" {name, equals | empty}: the file in the signed-in player's folder holds the
// JSON of the source file given, or nothing.
bool ExpectPlayerFile(TownScript& script, const DictPtr& step) {
    const DictPtr check = step->Get("player_file").AsDictionary();
    if (!check) throw ArgumentException("\"player_file\" is {name, equals | empty}");
    const std::string name = MVUtils::LoadString(check, "name").value_or("");
    const std::shared_ptr<Player>& player = script.Town().TheSession().ThePlayer();
    const std::optional<std::string> path = player ? player->CacheFile(name) : std::nullopt;
    const std::optional<std::string> text =
        path ? platform::FileSystem::ReadAllText(*path) : std::nullopt;
    if (!text) throw std::runtime_error("the player has no " + name);
    if (MVUtils::LoadBool(check, "empty", false)) {
        if (!text->empty()) throw std::runtime_error(name + " is not empty: " + *text);
        return true;
    }
    const std::string source = MVUtils::LoadString(check, "equals").value_or("");
    const std::optional<std::string> expected =
        platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) + "/" + source);
    if (!expected) throw ArgumentException("cannot read " + source);
    if (Json::Write(Json::Parse(*text)) != Json::Write(Json::Parse(*expected)))
        throw std::runtime_error(name + " differs from " + source + ": " + *text);
    return true;
}

}  // namespace

void RegisterResolveVerbs() {
    TownScript::AddVerb("account_conflict", &AccountConflict);
    TownScript::AddVerb("await_screen", &AwaitScreen);
    TownScript::AddExpectation("screen", &ExpectScreen);
    TownScript::AddExpectation("player_file", &ExpectPlayerFile);
}

}  // namespace town::test
