/*
 * Plays a JSON script against a TestTown, looking each step's "do" up in a table of verbs. The
 * tables of verbs, checks and frame work are static, so the scripts of one process share them,
 * while the town, the player and the bound names belong to one TownScript. Run makes the town,
 * lays the player's files and then alternates between steps that are due and frames of the town;
 * verbs reach back through TheGame, Target and Bind. TheGame therefore throws until Run has made
 * the town and a step has loaded a game into it.
 */
#include "support/TownScript.h"

#include <stdexcept>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "platform/services/FileSystem.h"
#include "platform/services/ManualTimerScheduler.h"
#include "world/simulation/Simulated.h"

namespace town::test {

namespace {

using platform::FileSystem;

// The path is taken from the source tree's root, not the working directory. An unreadable file
// throws, so a mistyped name cannot pass for an empty file.
std::string ReadSource(const std::string& relative) {
    const std::optional<std::string> text =
        FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) + "/" + relative);
    if (!text) throw IOException("Cannot read " + relative);
    return *text;
}

// The value at a dotted path: dictionary keys and list indexes.
Value At(const Value& root, const std::string& path) {
    Value current = root;
    size_t start = 0;
    // For "a.b" (size 3) the parts are "a" from 0 and "b" from 2; start then becomes 4 and the
    // walk ends. With <= rather than <, an empty path or a trailing dot still looks up one empty
    // part.
    while (start <= path.size()) {
        size_t end = path.find('.', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (current.IsDictionary()) {
            current = current.AsDictionary()->Get(part);
        } else if (current.IsList() && part.starts_with("did=")) {
            // The first entry of that did, so a check does not hang on where the entry sits.
            const ListPtr list = current.AsList();
            // The did is compared in its written JSON form, so "did=12" finds an entry whose did
            // is the number 12. Entries that are not dictionaries or have no did are passed over.
            const std::string did = part.substr(4);
            Value found;
            for (size_t i = 0; i < list->Count() && found.IsNull(); ++i) {
                const Value& entry = list->Get(i);
                if (entry.IsDictionary() && entry.AsDictionary()->ContainsKey("did") &&
                    Json::Write(entry.AsDictionary()->Get("did")) == did)
                    found = entry;
            }
            if (found.IsNull()) throw KeyNotFoundException("No did " + did + " in " + path);
            current = found;
        } else if (current.IsList()) {
            // A part that does not begin with a number makes std::stoul throw, which fails the
            // step.
            current = current.AsList()->Get(static_cast<size_t>(std::stoul(part)));
        } else {
            throw KeyNotFoundException("No " + part + " in " + path);
        }
        start = end + 1;
    }
    return current;
}

// Comparing the written text also compares types: the number 1 and the string "1" differ.
bool SameJson(const Value& a, const Value& b) { return Json::Write(a) == Json::Write(b); }

// A script that says so, or one whose town starts as the player starts it.
bool OnTheRoad(const DictPtr& script) {
    // Only a true value settles it here. With "road" false or absent, a "new_game" or "load" step
    // anywhere in the script still puts the town on the road.
    if (MVUtils::LoadBool(script, "road", false)) return true;
    const ListPtr steps = MVUtils::TryLoadList(script, "steps", ListKind::Any);
    for (size_t i = 0; steps && i < steps->Count(); ++i) {
        const DictPtr step = steps->Get(i).AsDictionary();
        const std::string verb = step ? MVUtils::LoadString(step, "do").value_or("") : "";
        if (verb == "new_game" || verb == "load") return true;
    }
    return false;
}

void RegisterBuiltInVerbs() {
    static bool done = false;
    if (done) return;
    // Set before the registrations below, because AddVerb and AddExpectation call this function
    // again; set after them, the first registration would recurse without end.
    done = true;
    RegisterPlayVerbs();
    RegisterStoreVerbs();
    RegisterAdVerbs();
    RegisterReminderVerbs();
    RegisterSocialVerbs();
    RegisterTapVerbs();
    RegisterQuestVerbs();
    RegisterRecordVerbs();
    RegisterTaskVerbs();
    RegisterSaveVerbs();
    RegisterSessionVerbs();
    RegisterEventVerbs();
    RegisterResolveVerbs();
    RegisterScreenVerbs();
    RegisterCameraVerbs();
    RegisterDollVerbs();
    RegisterHudVerbs();
    RegisterRoadVerbs();
    RegisterBarVerbs();
    RegisterStripVerbs();
    RegisterGuidanceVerbs();
    RegisterMoveVerbs();
    RegisterResidentScreenVerbs();
    RegisterEconomyScreenVerbs();
    RegisterMenuVerbs();
    RegisterGoodsVerbs();
    RegisterDragVerbs();
    RegisterCommunityVerbs();
    TownScript::AddVerb("game", [](TownScript& script, const DictPtr&) {
        script.Town().LoadGame(script.PlayerId());
        return true;
    });
    TownScript::AddVerb("record", [](TownScript& script, const DictPtr& step) {
        auto record =
            PersistedActionBuffer::PersistedAction::FromDict(MVUtils::LoadDict(step, "record"));
        if (!record) throw ArgumentException("not a record");
        Game& game = script.TheGame();
        // The kind of record chooses the way in: a simulated action needs a living object to act
        // on, a triggerable one goes to the game state alone, and other kinds are refused.
        if (auto simulated = std::dynamic_pointer_cast<PersistedSimulatedAction>(record)) {
            // A record aimed at no object of its own (a hand-in) is performed with "on".
            const std::optional<std::string> on = MVUtils::LoadString(step, "on");
            const Identity target = on ? script.Target(*on) : record->Target();
            Simulated* object = game.simulation ? game.simulation->FindSimulated(target) : nullptr;
            if (!object) throw KeyNotFoundException("no object " + target.Describe());
            game.ModifyGameStateSimulated(*object, simulated);
        } else if (auto triggerable =
                       std::dynamic_pointer_cast<PersistedTriggerableAction>(record)) {
            game.ModifyGameState(triggerable);
        } else {
            throw ArgumentException("a " + record->Type() + " record cannot be submitted");
        }
        // Bound only after the record was submitted without an error, and to the record's own
        // target even when "on" named another object to perform it.
        if (const auto name = MVUtils::LoadString(step, "as")) script.Bind(*name, record->Target());
        return true;
    });
    // {bind: name, target}: the object bound to "@name" for later steps.
    TownScript::AddVerb("bind", [](TownScript& script, const DictPtr& step) {
        // The target is resolved now, not when the name is used: binding "selected" keeps today's
        // selection under that name after the selection moves on.
        script.Bind(MVUtils::LoadString(step, "bind").value_or(""),
                    script.Target(MVUtils::LoadString(step, "target").value_or("")));
        return true;
    });
    TownScript::AddVerb("save", [](TownScript& script, const DictPtr&) {
        script.TheGame().SaveLocally(0, false, false, true);
        return true;
    });
    TownScript::AddVerb("reload", [](TownScript& script, const DictPtr&) {
        script.Town().LoadGame(script.PlayerId());
        return true;
    });
    TownScript::AddVerb("expect", [](TownScript& script, const DictPtr& step) {
        // Keys are tried in the map's sorted order and the first one the step holds decides alone,
        // so one step makes one check. Its result is passed on, so a check may return false to be
        // asked again next frame; the path comparison below never waits.
        for (const auto& [key, check] : TownScript::Expectations())
            if (step->ContainsKey(key)) return check(script, step);
        const std::string path = MVUtils::LoadString(step, "path").value_or("");
        const Value actual = At(Value(script.TheGame().gameState), path);
        const Value& expected = step->Get("value");
        if (!SameJson(actual, expected))
            throw std::runtime_error(path + " is " + Json::Write(actual) + ", not " +
                                     Json::Write(expected));
        return true;
    });
    // A later verb replaces an earlier one of the same name, so this call must stay below the
    // "reload" added above.
    RegisterVisitVerbs();
}

}  // namespace

// Held inside the function, the map is built on first use, so registering from another source file
// does not depend on the order in which statics are initialised.
std::map<std::string, TownScript::Verb>& TownScript::Verbs() {
    static std::map<std::string, Verb> verbs;
    return verbs;
}

std::map<std::string, TownScript::Verb>& TownScript::Expectations() {
    static std::map<std::string, Verb> checks;
    return checks;
}

std::map<std::string, TownScript::FrameWork>& TownScript::FrameWorks() {
    static std::map<std::string, FrameWork> works;
    return works;
}

void TownScript::AddFrameWork(const std::string& name, FrameWork work) {
    FrameWorks()[name] = std::move(work);
}

// The built-ins go in first, so that a program's own verb of the same name (the services
// scripts' "backend") replaces the built-in one.
void TownScript::AddVerb(const std::string& name, Verb verb) {
    RegisterBuiltInVerbs();
    Verbs()[name] = std::move(verb);
}

void TownScript::AddExpectation(const std::string& key, Verb check) {
    // As in AddVerb, the built-in checks must be in place first, or they would later overwrite the
    // one added here.
    RegisterBuiltInVerbs();
    Expectations()[key] = std::move(check);
}

TownScript::TownScript(DictPtr script) : script_(std::move(script)) {
    RegisterBuiltInVerbs();
    playerId_ = MVUtils::LoadString(script_, "player").value_or("player");
}

TownScript TownScript::Load(const std::string& path) {
    return TownScript(Json::Parse(ReadSource(path)).AsDictionary());
}

// "game" finishes at its first call, so Run plays no frame: the caller gets the game as loaded and
// moves it on through Town().
std::unique_ptr<TownScript> TownScript::StartedGame(const std::string& gameJson) {
    DictPtr files = Dictionary::Create();
    files->Set("game.json", gameJson);
    DictPtr script = Json::Parse(R"({"player":"p","steps":[{"at":0,"do":"game"}]})").AsDictionary();
    script->Set("files", files);
    auto started = std::make_unique<TownScript>(script);
    started->Run();
    return started;
}

Game& TownScript::TheGame() {
    if (!town_ || !town_->TheGame()) throw InvalidOperationException("no game yet (run \"game\")");
    return *town_->TheGame();
}

Identity TownScript::Target(const std::string& text) const {
    if (text == "selected") {
        const Simulated* selected =
            town_ && town_->TheGame() ? town_->TheGame()->selected : nullptr;
        if (!selected) throw KeyNotFoundException("no object is selected");
        return selected->Id();
    }
    if (text.starts_with("@")) {
        auto it = names_.find(text.substr(1));
        if (it == names_.end()) throw KeyNotFoundException("no object bound as " + text);
        return it->second;
    }
    if (text.starts_with("did:")) {
        // The optional selects the search by did instead of the one by Identity: "did:12" looks
        // for the object with did 12. Without a loaded world the result is the same error as for
        // an unknown did.
        Simulated* object =
            town_ && town_->World()
                ? town_->World()->FindSimulated(std::optional<int32_t>(std::stoi(text.substr(4))))
                : nullptr;
        if (!object) throw KeyNotFoundException("no object of " + text);
        return object->Id();
    }
    // Other text is taken as an identity without looking for its object, so a wrong one shows up
    // where the caller uses it.
    return Identity(text);
}

void TownScript::Run() {
    const double dt = script_->ContainsKey("dt") ? MVUtils::LoadDouble(script_, "dt") : 0.1;
    const uint64_t clock = MVUtils::TryLoadUlong(script_, "clock", 0).value_or(1577836800);
    const uint64_t seed = MVUtils::TryLoadUlong(script_, "seed", 0).value_or(1);
    std::vector<std::string> patches;
    if (const ListPtr sheets = MVUtils::TryLoadList(script_, "patch_sheets", ListKind::Any))
        for (const Value& sheet : *sheets) patches.push_back(sheet.AsString());
    // Worker timers run on the script's time: they fire as the frames pass. A test that set
    // fake timers of its own keeps them.
    const std::shared_ptr<platform::TimerScheduler> savedTimers =
        platform::TimerScheduler::Current();
    auto timers = std::dynamic_pointer_cast<platform::ManualTimerScheduler>(savedTimers);
    if (!timers) timers = std::make_shared<platform::ManualTimerScheduler>();
    platform::TimerScheduler::SetCurrent(timers);
    // The destructor puts the earlier scheduler back on each way out of Run, a failing step's
    // exception included, so the next test does not inherit this script's timers.
    struct RestoreTimers {
        std::shared_ptr<platform::TimerScheduler> saved;
        ~RestoreTimers() { platform::TimerScheduler::SetCurrent(saved); }
    } restoreTimers{savedTimers};
    // Offline the device's id is the player's, whose folder it names; a peer's accounts name
    // the road's one device.
    const std::optional<RoadBackend::Tables> backend = RoadBackendOf(script_);
    town_ = std::make_unique<TestTown>(
        dt, clock, seed, nullptr, patches, MVUtils::LoadString(script_, "data_folder").value_or(""),
        OnTheRoad(script_), backend, backend ? RoadBackend::kDeviceID : playerId_);
    StaticStateGuard::UseActionFile(MVUtils::LoadBool(script_, "action_file", false));
    if (const DictPtr files = MVUtils::TryLoadDict(script_, "files")) {
        for (const auto& [name, source] : *files) {
            const std::optional<std::string> path = Player::PlayerCacheFile(playerId_, name);
            if (!path) throw ArgumentException("file " + name + " leaves the player's folder");
            FileSystem::CreateDirectory(Player::CACHE_ROOT() + playerId_);
            FileSystem::WriteFileAtomic(*path, ReadSource(source.AsString()));
        }
    }
    const ListPtr steps = MVUtils::LoadList(script_, "steps", ListKind::Any);
    size_t next = 0;
    // A frame limit keeps a step that never finishes from hanging the test.
    for (int frame = 0; next < steps->Count() && frame < 1000000; ++frame) {
        // Several steps may finish in one frame. With dt 0.1, steps at 0, 0 and 0.25 run as two
        // together and the third once the town's time reads 0.3.
        while (next < steps->Count()) {
            const DictPtr step = steps->Get(next).AsDictionary();
            const double at = step->ContainsKey("at") ? MVUtils::LoadDouble(step, "at") : 0;
            // The margin absorbs rounding: ten additions of 0.1 give 0.9999999999999999, and a
            // step at 1 would otherwise slip by a frame.
            if (town_->Time() + 1e-9 < at) break;
            const std::string verb = MVUtils::LoadString(step, "do").value_or("");
            bool finished = false;
            try {
                finished = RunStep(step);
            } catch (const std::exception& error) {
                // Steps count from 1 in messages. Whatever standard exception the verb threw, the
                // caller sees a runtime_error.
                throw std::runtime_error("step " + std::to_string(next + 1) + " (" + verb +
                                         "): " + error.what());
            }
            // An unfinished step holds back the ones after it, even those whose time has come, and
            // is called again after the next frame.
            if (!finished) break;
            ++next;
        }
        // Nothing moves once the last step has finished, so the caller finds the town just as that
        // step left it.
        if (next < steps->Count()) {
            for (const auto& [name, work] : FrameWorks()) work(*this);
            town_->Frame();
            // dt is in seconds and the timers count milliseconds: 0.1 advances them by 100. They
            // fire after the town's frame and before the next steps are looked at.
            timers->Advance(dt * 1000);
        }
    }
    // Reached with steps left only through the frame limit, whether the step kept returning false
    // or its "at" never came. An empty list of steps passes.
    if (next < steps->Count())
        throw std::runtime_error("step " + std::to_string(next + 1) + " never finished");
}

bool TownScript::RunStep(const DictPtr& step) {
    auto it = Verbs().find(MVUtils::LoadString(step, "do").value_or(""));
    // The name is left out because Run puts it in front, as in "step 3 (jump): unknown verb". A
    // step without "do" is looked up under an empty name.
    if (it == Verbs().end()) throw ArgumentException("unknown verb");
    return it->second(*this, step);
}

}  // namespace town::test
