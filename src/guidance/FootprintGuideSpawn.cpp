/*
 * Shows footprint guides through a single sprite kept in a process-wide slot. Constructing a spawn
 * fills the slot when needed, Spawn then sizes, places and shows the sprite, and Destroy hides it
 * but leaves it in the slot for the next guide.
 */
#include "guidance/FootprintGuideSpawn.h"

#include "gamestate/Game.h"
#include "presentation/BasicSprite.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

// Returned by reference so that the constructor can put a new sprite into the slot.
std::shared_ptr<BasicSprite>& FootprintGuideSpawn::Shared() {
    // Never destroyed: guides still standing as the process ends hide it through this slot.
    static auto* shared = new std::shared_ptr<BasicSprite>();
    return *shared;
}

std::shared_ptr<BasicSprite> FootprintGuideSpawn::Template() {
    const std::shared_ptr<BasicSprite>& shared = Shared();
    // A destroyed sprite counts as none, which is what makes the constructor replace it.
    return shared && !shared->IsDestroyed() ? shared : nullptr;
}

std::shared_ptr<BasicSprite> FootprintGuideSpawn::CreateTemplate() {
    auto made = std::make_shared<BasicSprite>(std::string(MATERIAL), std::nullopt,
                                              platform::Vector2(-10.0f, -10.0f), 20.0f, 20.0f);
    made->Initialize();
    if (made->sceneObject) made->sceneObject->SetName(kObjectName);
    return made;
}

FootprintGuideSpawn::FootprintGuideSpawn() {
    if (!Template()) Shared() = CreateTemplate();
}

std::shared_ptr<FootprintGuideSpawn> FootprintGuideSpawn::Spawn(
    Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
    platform::Vector3 position, float width, float height) {
    // Has to come before Template() below, since this constructor makes the sprite when there is
    // none.
    auto spawn = std::make_shared<FootprintGuideSpawn>();
    spawn->RegisterNewInstance(game, parentAction);
    spawn->sprite = Template();
    if (!spawn->sprite) return spawn;
    BasicSprite& shown = *spawn->sprite;
    shown.Resize(platform::Vector2(-width / 2.0f, -height / 2.0f), width, height);
    shown.SetPosition(position);
    shown.SetVisible(true);
    shown.SetColor(Simulated::COLOR_FOOTPRINT_FREE);
    // The only update the guide gives the sprite, made after size, position and colour are set;
    // without a simulation the camera passed is null.
    shown.OnUpdate(game.simulation ? game.simulation->TheCamera() : nullptr, nullptr);
    return spawn;
}

void FootprintGuideSpawn::Destroy() {
    // The sprite may have been destroyed while this spawn still held it, so that is checked before
    // hiding it.
    if (sprite && !sprite->IsDestroyed()) sprite->SetVisible(false);
    sprite.reset();
}

}  // namespace town
