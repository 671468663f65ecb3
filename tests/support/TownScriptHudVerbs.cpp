// The town-script verbs of the main HUD: resource drops reaching it, guidance marking it, the
// audio heard through the null output, and expectations on what the HUD and the music show.
#include <memory>
#include <string>

#include "content/ResourceManager.h"
#include "economy/rewards/ItemDropKinds.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/toolkit/widgets/DeferredPulser.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIPulseImage.h"
#include "gui/toolkit/widgets/PulserMixin.h"
#include "platform/engine/NullAudioOutput.h"
#include "platform/engine/audio/AudioSource.h"
#include "presentation/MusicManager.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

// What the scripts hear; the output of every source while a script listens.
platform::NullAudioOutput& Heard() {
    static platform::NullAudioOutput output;
    return output;
}

// The HUD the own town's start posted under "standard_screen", posted back.
std::shared_ptr<KXGUIStandardScreen> Hud(TownScript& script) {
    Session& session = script.Town().TheSession();
    Value posted = session.CheckAsyncRequest("standard_screen");
    auto hud = posted.AsObject<KXGUIStandardScreen>();
    if (!hud) throw InvalidOperationException("no HUD is posted under \"standard_screen\"");
    session.AddAsyncResponse("standard_screen", posted, false);
    return hud;
}

int32_t ResourceOf(const std::string& name) {
    if (name == "soft") return ResourceManager::SOFT_CURRENCY;
    if (name == "hard") return ResourceManager::HARD_CURRENCY;
    if (name == "xp") return ResourceManager::XP;
    throw ArgumentException("\"resource\" is soft, hard or xp, not " + name);
}

// {resource, count}: that many drops of the resource reach the HUD in this frame.
bool Drop(TownScript& script, const DictPtr& step) {
    const int32_t did = ResourceOf(MVUtils::LoadString(step, "resource").value_or(""));
    const int32_t count = MVUtils::TryLoadInt(step, "count").value_or(1);
    for (int32_t drop = 0; drop < count; ++drop)
        script.Town().TheSession().AddAsyncResponse(ResourceDrop::MakeResourceKey(did),
                                                    Value(drop + 1), false);
    return true;
}

// {value}: scripted guidance marks the HUD as used (or no longer).
bool HudUsed(TownScript& script, const DictPtr& step) {
    Hud(script)->SetUsedInSessionAction(MVUtils::TryLoadBool(step, "value").value_or(true));
    return true;
}

// {on}: every audio source plays into the scripts' null output (true) or none (false). The
// session gets its music as the host's start-up makes it (the prepared start-up of the tests
// makes none).
bool ListenAudio(TownScript& script, const DictPtr& step) {
    const bool on = MVUtils::TryLoadBool(step, "on").value_or(true);
    Session& session = script.Town().TheSession();
    if (on && !session.musicManager) session.musicManager = MusicManager::CreateMusicManager();
    Heard().ClearLog();
    platform::AudioSource::SetOutput(on ? &Heard() : nullptr);
    return true;
}

std::string LabelText(const KXGUIStandardScreen& hud, const char* name) {
    auto label = std::dynamic_pointer_cast<KXGUILabel>(hud.FindChild(name));
    return label ? label->Text() : "<none>";
}

bool Pulsing(KXGUIPulseImage* image) {
    DeferredPulser* pulser = image ? image->Pulser() : nullptr;
    return pulser && pulser->mixin && pulser->mixin->isRunning;
}

// {"hud": {shown, currencies, soft_pulsing}}: the HUD shown or hidden; its coin and premium
// labels showing the game's amounts; the soft-currency bar pulsing or at rest.
bool ExpectHud(TownScript& script, const DictPtr& step) {
    const DictPtr expected = MVUtils::LoadDict(step, "hud");
    if (!expected) throw ArgumentException("\"hud\" is an object");
    std::shared_ptr<KXGUIStandardScreen> hud = Hud(script);
    if (const Value* shown = expected->Find("shown")) {
        const bool now = hud->isUiOn && hud->moneyBarHud && hud->moneyBarHud->IsActive();
        if (now != shown->AsBool())
            throw std::runtime_error(std::string("the HUD is ") + (now ? "shown" : "hidden"));
    }
    if (MVUtils::TryLoadBool(expected, "currencies").value_or(false)) {
        const ResourceManager& resources = *script.TheGame().resourceManager;
        const std::string coins = std::to_string(resources.Query(ResourceManager::SOFT_CURRENCY));
        const std::string premium = std::to_string(resources.Query(ResourceManager::HARD_CURRENCY));
        if (LabelText(*hud, "money_label") != coins || LabelText(*hud, "premium_label") != premium)
            throw std::runtime_error("the HUD shows " + LabelText(*hud, "money_label") + " and " +
                                     LabelText(*hud, "premium_label") + ", not " + coins + " and " +
                                     premium);
    }
    if (const Value* pulsing = expected->Find("soft_pulsing")) {
        const bool bar = Pulsing(hud->softCurrencyBar);
        const bool coin = Pulsing(hud->softCurrencyIcon);
        if (bar != pulsing->AsBool() || coin != pulsing->AsBool())
            throw std::runtime_error(std::string("the soft-currency bar is ") +
                                     (bar ? "pulsing" : "at rest") + ", its coin " +
                                     (coin ? "pulsing" : "at rest"));
    }
    return true;
}

// {"music": {clip, starts}}: the clip started that many times, each time looping.
bool ExpectMusic(TownScript&, const DictPtr& step) {
    const DictPtr expected = MVUtils::LoadDict(step, "music");
    if (!expected) throw ArgumentException("\"music\" is an object");
    const std::string clip = "\"" + MVUtils::LoadString(expected, "clip").value_or("") + "\"";
    const int32_t wanted = MVUtils::TryLoadInt(expected, "starts").value_or(1);
    int32_t starts = 0;
    for (const std::string& line : Heard().Log()) {
        if (line.rfind("start ", 0) != 0 || line.find(clip) == std::string::npos) continue;
        ++starts;
        if (line.find(" loop") == std::string::npos)
            throw std::runtime_error("the clip plays once: " + line);
    }
    if (starts != wanted)
        throw std::runtime_error(clip + " started " + std::to_string(starts) + " times, not " +
                                 std::to_string(wanted) + " (" +
                                 std::to_string(Heard().Log().size()) + " lines heard)");
    return true;
}

}  // namespace

void RegisterHudVerbs() {
    TownScript::AddVerb("drop", &Drop);
    TownScript::AddVerb("hud_used", &HudUsed);
    TownScript::AddVerb("listen_audio", &ListenAudio);
    TownScript::AddExpectation("hud", &ExpectHud);
    TownScript::AddExpectation("music", &ExpectMusic);
}

}  // namespace town::test
