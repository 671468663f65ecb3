/*
 * Reads which GUI element a guidance step points at and, when asked, restricts taps to that
 * element while the step runs. Parse settles the target and the restriction flag, Handle adds
 * whitelist entries for an element that was found, and OnDestroy takes them back. The entries are
 * recorded on the definition itself, in mutable members, because Handle and OnDestroy are const
 * and the runs of one step share them. What Handle adds must therefore stay matched by what
 * OnDestroy removes.
 */
#include "guidance/UiTargetingSessionActionDefinition.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIElement.h"
#include "guidance/RestrictInteraction.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {
constexpr const char* kBothTargets =
    "UiTargetingSessionActionDefinition had both a procedural target and a loaded target. Must "
    "be one or the other!\ndefinition=";
constexpr const char* kNoTarget =
    "UiTargetingSessionActionDefinition had neither a procedural target nor a loaded target. "
    "Must be one or the other!\ndefinition=";

Value OrNull(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }
}  // namespace

void UiTargetingSessionActionDefinition::Parse(const DictPtr& data, uint32_t id,
                                               ConditionPtr startConditions,
                                               uint32_t originatedFromQuest) {
    // With no procedural target, a step whose data lacks "target" is logged as an error but still
    // parsed, and its target stays empty.
    Parse(data, id, std::move(startConditions), originatedFromQuest, std::nullopt);
}

void UiTargetingSessionActionDefinition::Parse(const DictPtr& data, uint32_t id,
                                               ConditionPtr startConditions,
                                               uint32_t originatedFromQuest,
                                               const std::optional<std::string>& proceduralTarget) {
    SessionActionDefinition::Parse(data, id, std::move(startConditions),
                                   std::make_shared<DumbCondition>(0), originatedFromQuest);
    const std::optional<std::string> loaded = MVUtils::TryLoadString(data, "target");
    if (loaded) {
        // Set before the error below is built, so the logged text names the target that won.
        target = *loaded;
        if (proceduralTarget) MVUtils::ErrorLog(Value(kBothTargets + ToString()));
    } else if (proceduralTarget) {
        target = *proceduralTarget;
    } else {
        MVUtils::ErrorLog(Value(kNoTarget + ToString()));
    }
    dynamicSubTarget = MVUtils::TryLoadString(data, "dynamic_subtarget");
    dynamicScrolledSubTarget = MVUtils::TryLoadString(data, "dynamic_scrolled_subtarget");
    if (data->ContainsKey("restrict_clicks")) restrict = MVUtils::LoadBool(data, "restrict_clicks");
}

DictPtr UiTargetingSessionActionDefinition::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    // An empty target is written as null, the same form the unset sub-targets take.
    dict->Set("target", target.empty() ? Value() : Value(target));
    dict->Set("dynamic_subtarget", OrNull(dynamicSubTarget));
    dict->Set("dynamic_scrolled_subtarget", OrNull(dynamicScrolledSubTarget));
    return dict;
}

std::string UiTargetingSessionActionDefinition::ToString() const {
    return SessionActionDefinition::ToString() +
           "UiInteractingSessionActionDefinition:(target=" + target +
           ", subTarget=" + dynamicSubTarget.value_or("") +
           ", scrolledSubTarget=" + dynamicScrolledSubTarget.value_or("") +
           ", restrict_clicks=" + (restrict ? "True" : "False") + ")";
}

void UiTargetingSessionActionDefinition::Handle(Session& session, SessionActionTracker& /*action*/,
                                                const std::shared_ptr<KXGUIElement>& targetElement,
                                                KXGUIScreen* /*containingScreen*/) const {
    using R = RestrictInteraction;
    if (!restrict || !targetElement) return;
    // Recorded before the world is looked up, because OnDestroy returns early on an empty list:
    // the element's entry must be taken back even when there was no simulation to lock.
    targets.push_back(targetElement);
    R::AddWhitelistElement(targetElement.get());
    Simulation* simulation = session.TheGame() ? session.TheGame()->simulation.get() : nullptr;
    if (!simulation) return;
    R::AddWhitelistSimulated(*simulation, R::RESTRICT_SIM_ID);
    R::AddWhitelistExpansion(*simulation, R::RESTRICT_EXPANSION_ID);
    // Counted only after both sentinels were added, so the count can be lower than the number of
    // targets. Two targets handled with a world and one without give three targets and two locks,
    // and OnDestroy then removes two pairs.
    ++worldLocks;
}

void UiTargetingSessionActionDefinition::OnDestroy(Game& game) const {
    using R = RestrictInteraction;
    // An unrestricted step never records a target, so it leaves here, as does a second call after
    // the list was cleared.
    if (targets.empty()) return;
    // As many as were added: a target held by two screens locks the world twice, and one
    // removal alone would leave it locked after the step.
    if (Simulation* simulation = game.simulation.get()) {
        for (; worldLocks > 0; --worldLocks) {
            R::RemoveWhitelistSimulated(*simulation, R::RESTRICT_SIM_ID);
            R::RemoveWhitelistExpansion(*simulation, R::RESTRICT_EXPANSION_ID);
        }
    }
    // Reset even when there is no simulation, so that locks counted for a world that is gone are
    // not taken from a later one.
    worldLocks = 0;
    for (const auto& recorded : targets)
        if (std::shared_ptr<KXGUIElement> element = recorded.lock())
            R::RemoveWhitelistElement(element.get());
    targets.clear();
}

}  // namespace town
