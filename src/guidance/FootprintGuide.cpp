/*
 * Reads and writes the footprint step and puts its rectangle on the ground. SpawnFootprint hands
 * the drawing to FootprintGuideSpawn and, if asked to, gives the terrain the same rectangle as a
 * placement lock. OnDestroy takes only that lock off; hiding the sprite is the spawn's own work.
 */
#include "guidance/FootprintGuide.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "gamestate/Game.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/VisualSpawn.h"
#include "quests/DumbCondition.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulation.h"

namespace town {

std::shared_ptr<FootprintGuide> FootprintGuide::Create(const DictPtr& data, uint32_t id,
                                                       ConditionPtr startConditions,
                                                       uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<FootprintGuide>(new FootprintGuide());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    RequiredKey(data, POSITION);
    step->position = ReadOffsetValue(data, POSITION, 1.0f);
    // The comma runs the required-key check first and then yields the loaded number.
    step->width = (RequiredKey(data, WIDTH), MVUtils::LoadFloat(data, WIDTH));
    step->height = (RequiredKey(data, HEIGHT), MVUtils::LoadFloat(data, HEIGHT));
    step->lockPlacement = MVUtils::LoadBool(data, LOCK_PLACEMENT, false);
    // Kept for what its constructor does: it makes the shared sprite if there is none, so the
    // sprite exists before the first guide is shown.
    step->spawnTemplate = std::make_unique<FootprintGuideSpawn>();
    return step;
}

DictPtr FootprintGuide::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    dict->Set(POSITION, VectorValue(position));
    dict->Set(WIDTH, Value(width));
    dict->Set(HEIGHT, Value(height));
    dict->Set(LOCK_PLACEMENT, Value(lockPlacement));
    return dict;
}

std::string FootprintGuide::ToString() const {
    return SessionActionDefinition::ToString() + "FootprintGuide:(position=" + position.ToString() +
           "width=" + TextFormat::FloatToString(width) +
           "height=" + TextFormat::FloatToString(height) +
           "lock_placement=" + (lockPlacement ? "True" : "False") + ")";
}

void FootprintGuide::SpawnFootprint(Game& game, SessionActionTracker& tracker) const {
    // Spawning registers with the run and so starts it, which makes further calls for the same run
    // stop here instead of adding another spawn.
    if (tracker.Status() != SessionActionTracker::StatusCode::REQUESTED) return;
    FootprintGuideSpawn::Spawn(game, tracker.shared_from_this(), position, width, height);
    Terrain* terrain = game.simulation ? game.simulation->Terrain() : nullptr;
    // The box takes both x limits, then both y limits: position (10, 20) with width 4 and height 6
    // gives 10 to 14 and 20 to 26.
    if (lockPlacement && terrain)
        terrain->FootprintGuide(
            AlignedBox(position.x, position.x + width, position.y, position.y + height));
}

void FootprintGuide::OnDestroy(Game& game) const {
    SessionActionDefinition::OnDestroy(game);
    Terrain* terrain = game.simulation ? game.simulation->Terrain() : nullptr;
    // Only a step that locks placement clears the lock, so a purely visual guide that ends does
    // not lift one set by another step.
    if (lockPlacement && terrain) terrain->FootprintGuide(std::nullopt);
}

}  // namespace town
