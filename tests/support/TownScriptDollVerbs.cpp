// The town-script verbs of skinned residents: the costume step a task start runs, waiting for
// and the "expect" of what a resident's doll shows (its state, the clip playing, its mirror pose,
// the skin it wears and the props it holds).
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "economy/costumes/CostumeManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/ChangeCostumeAction.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/Animation.h"
#include "presentation/AnimationEventParticlesNode.h"
#include "presentation/Paperdoll.h"
#include "support/TownScript.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {

namespace {

Simulated& Resident(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    const std::string target = MVUtils::LoadString(step, "target").value_or("");
    Simulated* object =
        game.simulation ? game.simulation->FindSimulated(script.Target(target)) : nullptr;
    if (!object || !object->GetEntity<ResidentEntity>())
        throw KeyNotFoundException("no resident " + target);
    return *object;
}

Paperdoll& Doll(Simulated& resident) {
    auto* doll = dynamic_cast<Paperdoll*>(resident.DisplayController().get());
    if (!doll) throw std::runtime_error("the resident is not drawn by a doll");
    return *doll;
}

// The effects the doll's particle key frames queued or asked the particle manager for.
std::vector<std::string> EffectsAsked(Paperdoll& doll) {
    std::vector<std::string> asked;
    if (!doll.animationEventManager) return asked;
    for (const auto& [file, data] : doll.animationEventManager->animationEvents) {
        if (!data) continue;
        for (const auto& [name, node] : data->eventDict) {
            auto* particles = dynamic_cast<AnimationEventParticlesNode*>(node.get());
            if (!particles) continue;
            for (const auto& pending : particles->pendingRequestDelegates)
                asked.push_back(pending->Particles());
            for (const auto& [time, request] : particles->activeRequests) {
                auto at = particles->data.find(time);
                if (at != particles->data.end()) asked.push_back(at->second.particles);
            }
        }
    }
    return asked;
}

// {target, costume}: the costume a task start puts on, as the resident's window chose it: a
// locked, unknown or already worn costume does nothing; otherwise "cca" is recorded, the
// resident's costume set and its doll dressed.
bool Dress(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    Simulated& simulated = Resident(script, step);
    ResidentEntity& resident = *simulated.GetEntity<ResidentEntity>();
    const int32_t chosen = MVUtils::LoadInt(step, "costume");
    if (!game.costumeManager) throw InvalidOperationException("the game has no costumes");
    if (!game.costumeManager->IsCostumeUnlocked(chosen) || resident.CostumeDID() == chosen)
        return true;
    const auto costume = game.costumeManager->GetCostume(chosen);
    if (!costume) return true;
    Simulation& world = *game.simulation;
    if (world.ModifyGameStateSimulated)
        world.ModifyGameStateSimulated(simulated,
                                       std::make_shared<ChangeCostumeAction>(simulated, chosen));
    resident.SetCostumeDID(chosen);
    simulated.SetCostume(costume.get());
    return true;
}

// {"target", "doll": {"state", "playing", "mirrored", "skin", "holds", "effect"}}: each key
// given is compared; "skin" "" means none worn, "holds" names the item prop hung, "effect" an
// effect its particle key frames have asked for.
bool ExpectDoll(TownScript& script, const DictPtr& step) {
    Paperdoll& doll = Doll(Resident(script, step));
    const Value* entry = step->Find("doll");
    if (!entry || !entry->IsDictionary()) throw std::runtime_error("needs \"doll\": {...}");
    const DictPtr expected = entry->AsDictionary();
    auto fail = [](const std::string& what, const std::string& is, const std::string& not_) {
        throw std::runtime_error("the doll's " + what + " is " + is + ", not " + not_);
    };
    const std::string state = doll.GetDisplayState().value_or("");
    if (auto want = MVUtils::LoadString(expected, "state"); want && *want != state)
        fail("state", state, *want);
    if (auto want = MVUtils::LoadString(expected, "playing")) {
        const platform::Animation* animation =
            doll.animationController ? doll.animationController->TargetAnimation() : nullptr;
        const bool playing = animation && animation->IsPlaying(*want);
        if (!playing) fail("clip " + *want, "stopped", "playing");
    }
    if (expected->ContainsKey("mirrored")) {
        const bool want = MVUtils::LoadBool(expected, "mirrored");
        const platform::SceneObjectPtr shown =
            doll.currentAnimGroup ? doll.GroupSkeleton(*doll.currentAnimGroup) : nullptr;
        const bool mirrored = shown && shown->transform().localScale().x < 0.0f;
        if (mirrored != want)
            fail("pose", mirrored ? "mirrored" : "plain", want ? "mirrored" : "plain");
    }
    if (auto want = MVUtils::LoadString(expected, "skin")) {
        const std::string skin = doll.dollSkin ? doll.dollSkin->name.value_or("") : "";
        if (skin != *want) fail("skin", "'" + skin + "'", "'" + *want + "'");
    }
    if (auto want = MVUtils::LoadString(expected, "effect")) {
        const std::vector<std::string> asked = EffectsAsked(doll);
        if (std::find(asked.begin(), asked.end(), *want) == asked.end())
            fail("effect " + *want, "not asked for", "asked for");
    }
    if (auto want = MVUtils::LoadString(expected, "holds")) {
        const std::string held = doll.hungItem ? doll.hungItem->name() : "";
        if (held != *want) fail("item", "'" + held + "'", "'" + *want + "'");
    }
    return true;
}

// {target, doll, within}: waits until the doll shows what "doll" says; a failure after
// "within" seconds (60 by default) of waiting.
bool AwaitDoll(TownScript& script, const DictPtr& step) {
    const double within = step->ContainsKey("within") ? MVUtils::LoadDouble(step, "within") : 60;
    if (!step->ContainsKey("_since")) step->Set("_since", script.Town().Time());
    try {
        ExpectDoll(script, step);
    } catch (const std::exception& notYet) {
        if (script.Town().Time() - MVUtils::LoadDouble(step, "_since") > within)
            throw std::runtime_error(std::string(notYet.what()) + " after " +
                                     std::to_string(within) + " s");
        return false;
    }
    step->Remove("_since");
    return true;
}

}  // namespace

void RegisterDollVerbs() {
    TownScript::AddVerb("dress", &Dress);
    TownScript::AddVerb("await_doll", &AwaitDoll);
    TownScript::AddExpectation("doll", &ExpectDoll);
}

}  // namespace town::test
