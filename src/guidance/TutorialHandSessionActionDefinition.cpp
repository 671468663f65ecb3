/*
 * Parses a step into a hand template plus the object, icon and duration of the drag, and writes
 * the same values back out. Handling a requested run looks up the object in the game's simulation,
 * spawns a guide from the template and then lets the base class do its part. The template is never
 * shown itself; each spawn gets a guide of its own.
 */
#include "guidance/TutorialHandSessionActionDefinition.h"

#include <optional>
#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "guidance/SessionActionTracker.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"

namespace town {

std::shared_ptr<TutorialHandSessionActionDefinition> TutorialHandSessionActionDefinition::Create(
    const DictPtr& data, uint32_t id, ConditionPtr startConditions, uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<TutorialHandSessionActionDefinition>(
        new TutorialHandSessionActionDefinition());
    step->Parse(data, id, std::move(startConditions), originatedFromQuest);
    step->hand = std::make_shared<TutorialHandDragGuide>();
    // Screen pixels, taken as they stand.
    step->hand->Parse(data, false, platform::Vector3(), 1.0f);
    // The comma runs RequiredKey on the key first and drops its result; the stored value comes
    // from the typed loader. The two reads below work the same way.
    step->targetSimulatedDid =
        (RequiredKey(data, SIMULATED_DID), MVUtils::LoadUint(data, SIMULATED_DID));
    // A texture that the loader cannot give as a string becomes an empty name.
    step->iconTexture =
        (RequiredKey(data, TEXTURE), MVUtils::LoadString(data, TEXTURE).value_or(""));
    step->duration = (RequiredKey(data, DURATION), MVUtils::LoadFloat(data, DURATION));
    return step;
}

DictPtr TutorialHandSessionActionDefinition::ToDict() const {
    DictPtr dict = UiTargetingSessionActionDefinition::ToDict();
    // The hand adds its own placement keys to the same dictionary, next to those of the base
    // class.
    hand->AddToDict(dict);
    dict->Set(SIMULATED_DID, Value(targetSimulatedDid));
    dict->Set(TEXTURE, Value(iconTexture));
    dict->Set(DURATION, Value(duration));
    return dict;
}

void TutorialHandSessionActionDefinition::Handle(Session& session, SessionActionTracker& action,
                                                 const std::shared_ptr<KXGUIElement>& targetElement,
                                                 KXGUIScreen* containingScreen) const {
    // A run that has already started or ended gets no second hand when further screens or passes
    // reach this step.
    if (action.Status() != SessionActionTracker::StatusCode::REQUESTED || !targetElement) return;
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulation* simulation = game ? game->simulation.get() : nullptr;
    if (!simulation) return;
    // Without an object there is no end to drag to.
    Simulated* object =
        simulation->FindSimulated(std::optional<int32_t>(static_cast<int32_t>(targetSimulatedDid)));
    // Returns with the run untouched and still requested, so a later call can find the object.
    if (!object) return;
    // A missing screen is allowed and handed on as null.
    std::shared_ptr<KXGUIScreen> screen =
        containingScreen
            ? std::static_pointer_cast<KXGUIScreen>(containingScreen->shared_from_this())
            : nullptr;
    hand->Spawn(*game, action.shared_from_this(), targetElement, screen, object, iconTexture,
                duration);
    UiTargetingSessionActionDefinition::Handle(session, action, targetElement, containingScreen);
}

}  // namespace town
