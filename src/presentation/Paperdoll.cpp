/*
 * Sets up a doll prototype and fills its table of display states. The state table and the two
 * animation managers made here are what clones later share or derive from, while the root scene
 * object stays unset.
 */
#include "presentation/Paperdoll.h"

#include <exception>

#include "foundation/MVUtils.h"

namespace town {

Paperdoll::Paperdoll(platform::Vector2 center, float width, float height,
                     platform::Vector3 displayScale, bool flippable, PaperdollType dolltype)
    : paperDollType(dolltype),
      quadHitObject(std::make_shared<QuadHitObject>(center, width, height)),
      displayStates(Dictionary::Create()),
      displayScale(displayScale),
      flippable(flippable),
      animationGroupManager(std::make_shared<AnimationGroupManager>()),
      animationEventManager(std::make_shared<AnimationEventManager>()) {}

void Paperdoll::AddDisplayState(const DictPtr& dict) {
    if (!dict) return;
    const Value* name = dict->Find("name");
    if (!name || !name->IsString()) return;
    // Filed before the loading below, so a state whose group or events fail to load is still
    // listed under its name. The group step runs first; if it throws, the events step is skipped.
    displayStates->Set(name->AsString(), dict);
    // A bad entry or events file costs that state only.
    try {
        animationGroupManager->AddDisplayStateWithBlueprint(dict);
        animationEventManager->AddAnimationEventsWithBlueprint(dict);
    } catch (const std::exception& error) {
        MVUtils::ErrorLog("Paperdoll state " + name->AsString() + ": " + error.what());
    }
}

}  // namespace town
