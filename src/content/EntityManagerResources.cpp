// The display assets of loaded blueprints, made once every blueprint file has been read.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "foundation/MVUtils.h"
#include "presentation/IDisplayController.h"

namespace town {

namespace {

// The doll type of a kind's main display: characters, buildings, and everything else.
PaperdollType DollTypeOf(EntityType type) {
    // The switch compares the whole value and does not test single flags. A combined set such as
    // CORE | RESIDENT, which is 3, matches no case and gives Other, so callers should pass one
    // kind, as InitializeBlueprintAssets does with PrimaryType().
    switch (type) {
        case EntityType::RESIDENT:
        case EntityType::WORKER:
        case EntityType::WANDERER:
            return PaperdollType::Character;
        case EntityType::BUILDING:
            return PaperdollType::Building;
        default:
            return PaperdollType::Other;
    }
}

// An optional display: its prototype when the definition has the key, else a null property.
void LoadOptionalDisplay(const DictPtr& data, const std::string& key, Blueprint& blueprint,
                         DisplayControllerManager* mgr) {
    if (data->ContainsKey(key))
        EntityManager::Prototypes.displayController(data, key, blueprint, mgr,
                                                    PaperdollType::Other);
    else
        blueprint.Invariable().SetItem(key, Value());
}

// Wraps the prototype's shadow object in a Value so that it can be stored as a property. Units
// pass one diameter twice; workers pass their width and height.
Value ShadowValue(float width, float height) {
    return Value::FromObject(EntityManager::Prototypes.dropShadow(width, height));
}

}  // namespace

// Runs all remaining batches in one go. The loop body is empty because the call in the condition
// does the work and reports whether more is left.
void EntityManager::LoadBlueprintResources() {
    while (LoadNextBlueprintResources()) {
    }
}

// Loads one batch and returns true while blueprints remain, so the work can be spread over several
// calls. The position is kept in blueprintResourceEnumerator between calls; adding or removing
// blueprints in the middle of a pass would shift positions and could skip or repeat some.
bool EntityManager::LoadNextBlueprintResources() {
    // The minimum keeps the last batch inside the container. With 25 blueprints and batches of 10,
    // the calls would stop at 10, 20 and 25, and the third would return false.
    const size_t end =
        std::min(blueprints.size(), blueprintResourceEnumerator + RESOURCES_PER_CALL);
    for (; blueprintResourceEnumerator < end; ++blueprintResourceEnumerator) {
        Blueprint& blueprint =
            *(blueprints.begin() + static_cast<std::ptrdiff_t>(blueprintResourceEnumerator))
                 ->second;
        LoadResources(blueprint, displayControllerManager.get());
    }
    if (blueprintResourceEnumerator < blueprints.size()) return true;
    // The definitions may go only now, since LoadResources looks up each blueprint in this map.
    // Resetting the position lets a later pass start from the first blueprint, but that pass loads
    // nothing for blueprints whose definitions have not been registered again.
    blueprintsToData.clear();
    blueprintResourceEnumerator = 0;
    return false;
}

void EntityManager::LoadResources(Blueprint& blueprint, DisplayControllerManager* mgr) {
    if (blueprint.Disabled) return;
    // A handle that owns nothing, only to look the blueprint up by address.
    const auto found =
        blueprintsToData.find(std::shared_ptr<Blueprint>(std::shared_ptr<Blueprint>(), &blueprint));
    // A blueprint with no definition, or with a null one, is passed over without a log line, and
    // the pass goes on.
    if (found == blueprintsToData.end()) return;
    const DictPtr data = found->second;
    if (!data) return;
    MVUtils::DebugLog(Value("Loading resources for " + blueprint.ToString()),
                      MVUtils::LogFilter::Assets);
    // The assets common to all kinds come first, so the initializer chosen by the type word runs
    // on a blueprint that already has them.
    InitializeBlueprintAssets(blueprint, data, mgr);
    std::optional<std::string> word = MVUtils::LoadString(data, "type");
    auto initializer = AssetsInitializerTypeRegistry.find(word.value_or(""));
    // A type word with no registered initializer, or with an empty one, is not an error: the
    // blueprint just keeps the common assets.
    if (initializer != AssetsInitializerTypeRegistry.end() && initializer->second)
        initializer->second(blueprint, data, mgr);
}

void EntityManager::InitializeBlueprintAssets(Blueprint& blueprint, const DictPtr& data,
                                              DisplayControllerManager* mgr) {
    // One doll type serves both the main display and the costumes, so the two stay matched. The
    // thought displays use Other for every kind.
    PaperdollType dollType = DollTypeOf(blueprint.PrimaryType());
    Prototypes.displayController(data, "display", blueprint, mgr, dollType);
    Prototypes.displayController(data, "thought_display", blueprint, mgr, PaperdollType::Other);
    LoadOptionalDisplay(data, "thought_item_bubble_display", blueprint, mgr);
    LoadOptionalDisplay(data, "thought_mask_display", blueprint, mgr);
    if (data->ContainsKey("costumes"))
        Prototypes.costumes(data, "costumes", blueprint, mgr, dollType);
    else
        blueprint.Invariable().SetItem("costumes", Value());
}

void EntityManager::InitializeUnitAssets(Blueprint& blueprint, const DictPtr& data,
                                         DisplayControllerManager*) {
    // One diameter is used for both sides of the shadow, and 20 stands in when the definition has
    // no such key.
    float diameter = data->ContainsKey("dropshadow_diameter")
                         ? MVUtils::LoadFloat(data, "dropshadow_diameter")
                         : 20.0f;
    blueprint.Invariable().SetItem("dropshadow", ShadowValue(diameter, diameter));
}

// Takes the shadow's two sides from the worker's own width and height, so dropshadow_diameter has
// no effect here.
void EntityManager::InitializeWorkerAssets(Blueprint& blueprint, const DictPtr& data,
                                           DisplayControllerManager*) {
    blueprint.Invariable().SetItem(
        "dropshadow", ShadowValue(static_cast<float>(MVUtils::LoadInt(data, "width")),
                                  static_cast<float>(MVUtils::LoadInt(data, "height"))));
}

}  // namespace town
