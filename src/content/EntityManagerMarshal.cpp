// The marshaller registry, the properties every kind shares, and the clearable and fixed kinds:
// debris, landmarks and treasure.
#include <memory>

#include "content/AmountDictionary.h"
#include "content/Blueprint.h"
#include "content/Cost.h"
#include "content/EntityManager.h"
#include "content/EntityTypeNamingHelper.h"
#include "content/MarshalReads.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "foundation/MVUtils.h"
#include "platform/engine/Vector2.h"
#include "presentation/IDisplayController.h"
#include "world/grid/AlignedBox.h"

namespace town {

namespace {

Value FootprintSprite(int32_t width, int32_t height) {
    return Value::FromObject(
        EntityManager::Prototypes.footprint(static_cast<float>(width), static_cast<float>(height)));
}

// The box starts at the origin, so the two arguments are its far edges and also its width and
// height.
Value Box(float xmax, float ymax) {
    return Value::FromObject(std::make_shared<AlignedBox>(0.0f, xmax, 0.0f, ymax));
}

// The common part and "width" by "height" of any kind.
std::shared_ptr<Blueprint> Common(const DictPtr& data, EntityManager& mgr) {
    const int32_t width = MVUtils::LoadInt(data, "width");
    const int32_t height = MVUtils::LoadInt(data, "height");
    return EntityManager::MarshallCommon(data, width, height, mgr);
}

// What debris and treasure end with: the point of interest, the waypoint flag and the
// clearing reward (required).
void ClearableTail(Blueprint& blueprint, const DictPtr& data) {
    // Shared by debris and treasure. A landmark sets the same first two properties itself, since
    // this would also ask it for a clearing_reward.
    MarshalReads::SetPointOfInterest(blueprint, data);
    MarshalReads::SetStoredBoolIfPresent(blueprint, data, "is_waypoint");
    blueprint.Invariable().SetItem("clearing_reward",
                                   Value::FromObject(RewardDefinition::FromObject(
                                       MarshalReads::Stored(data, "clearing_reward"))));
}

}  // namespace

// The words are the "type" values that LoadBlueprintFromDict looks up; a type missing here makes
// its definition fail. A new kind needs a line in this list.
void EntityManager::RegisterMarshallers() {
    // Emptied first because emplace keeps an existing entry, so a repeated call would otherwise
    // leave the old marshallers in place.
    TypeRegistry.clear();
    TypeRegistry.emplace("building", &EntityManager::MarshallBuilding);
    TypeRegistry.emplace("annex", &EntityManager::MarshallAnnex);
    TypeRegistry.emplace("debris", &EntityManager::MarshallDebris);
    TypeRegistry.emplace("landmark", &EntityManager::MarshallLandmark);
    TypeRegistry.emplace("unit", &EntityManager::MarshallUnit);
    TypeRegistry.emplace("worker", &EntityManager::MarshallWorker);
    TypeRegistry.emplace("wanderer", &EntityManager::MarshallWanderer);
    TypeRegistry.emplace("treasure", &EntityManager::MarshallTreasure);
}

// Makes the blueprint that the kind's own marshaller then adds to, so it has to run first. Width
// and height are parameters, which leaves each caller to decide where they come from.
std::shared_ptr<Blueprint> EntityManager::MarshallCommon(const DictPtr& data, int32_t width,
                                                         int32_t height, EntityManager& /*mgr*/) {
    auto blueprint = std::make_shared<Blueprint>();
    ReadWriteIndexer& properties = blueprint->Invariable();

    properties.SetItem("name", MarshalReads::StoredText(data, "name"));
    const std::optional<std::string> typeWord = MVUtils::LoadString(data, "type");
    properties.SetItem("type",
                       static_cast<int32_t>(EntityTypeNamingHelper::StringToType(typeWord)));
    const int32_t did = MVUtils::LoadInt(data, "did");
    properties.SetItem("did", did);
    // LoadBlueprintsFromFile reads this property back as the key for the factory and for its
    // duplicate check, so every kind must carry it.
    properties.SetItem("blueprint", EntityTypeNamingHelper::GetBlueprintName(typeWord, did));

    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    properties.SetItem("footprint", Box(w, h));
    properties.SetItem("footprintSprite", FootprintSprite(width, height));
    // The sides change places for the flipped footprint: a 3 by 2 entity has a box of 3 by 2 in
    // "footprint" and one of 2 by 3 here.
    properties.SetItem("footprint.flip", Box(h, w));
    properties.SetItem("display.position_offset",
                       Value::FromObject(std::make_shared<platform::Vector2>(0.0f, 0.0f)));
    properties.SetItem("dropshadow", Value());
    properties.SetItem("debugBoxSprite", FootprintSprite(width, height));

    properties.SetItem("sound_on_select",
                       MarshalReads::StoredTextOr(data, "sound_on_select", "SelectSimulated"));
    // Set just when the definition has the key, so code that reads "disabled" must allow for its
    // absence.
    if (data->ContainsKey("disabled"))
        properties.SetItem("disabled", MVUtils::LoadBool(data, "disabled"));
    properties.SetItem("sound_on_touch_error", "Error");
    properties.SetItem("sound_on_touch",
                       MarshalReads::StoredTextOr(data, "sound_on_touch", "TouchSimulated"));
    // A definition that does not mention the key gets true.
    properties.SetItem("thought_display_movement",
                       data->ContainsKey("thought_display_movement")
                           ? MarshalReads::StoredBool(data, "thought_display_movement")
                           : true);

    // Without limits the property holds an empty map and not null, so a reader gets a map to look
    // in.
    AmountMapPtr limits =
        data->ContainsKey("instance_limit")
            ? AmountDictionary::FromJSONDict(MVUtils::LoadDict(data, "instance_limit"))
            : std::make_shared<AmountMap>();
    properties.SetItem("instance_limit", Value::FromObject(limits));

    // Runs last, when the blueprint already holds all the common properties, but before those of
    // the particular kind are added.
    Prototypes.effects(data, *blueprint);
    return blueprint;
}

// Beyond the common part, debris has a cost and a rush price for clearing it, which treasure and
// landmarks do not have.
std::shared_ptr<Blueprint> EntityManager::MarshallDebris(const DictPtr& data, EntityManager& mgr) {
    std::shared_ptr<Blueprint> blueprint = Common(data, mgr);
    ReadWriteIndexer& properties = blueprint->Invariable();
    properties.SetItem("immobile", true);
    MarshalReads::SetStoredTextIfPresent(*blueprint, data, "portrait");
    // An absent clear_time counts as 0. The same number is stored and used for the rush price
    // below, so the two cannot drift apart.
    const uint64_t clearTime = MVUtils::LoadUlong(data, "clear_time", 0);
    properties.SetItem("time.clear", clearTime);
    // Read without a test for the key, unlike the portrait: the cost goes through the same Stored
    // call as the required clearing_reward.
    properties.SetItem("cost",
                       Value::FromObject(Cost::FromObject(MarshalReads::Stored(data, "cost"))));
    properties.SetItem("timer_duration", MVUtils::LoadFloat(data, "timer_duration"));
    properties.SetItem("clear_rush_cost",
                       Value::FromObject(ResourceManager::CalculateDebrisRushCost(clearTime)));
    MarshalReads::SetStates(*blueprint, DebrisMachine, DebrisActions, "inactive");
    ClearableTail(*blueprint, data);
    return blueprint;
}

// A landmark has no timer, cost or reward; its definition needs just the common part, with the
// point of interest and the waypoint flag on top.
std::shared_ptr<Blueprint> EntityManager::MarshallLandmark(const DictPtr& data,
                                                           EntityManager& mgr) {
    std::shared_ptr<Blueprint> blueprint = Common(data, mgr);
    blueprint->Invariable().SetItem("immobile", true);
    MarshalReads::SetPointOfInterest(*blueprint, data);
    MarshalReads::SetStoredBoolIfPresent(*blueprint, data, "is_waypoint");
    MarshalReads::SetStates(*blueprint, LandmarkMachine, LandmarkActions, "inactive");
    return blueprint;
}

std::shared_ptr<Blueprint> EntityManager::MarshallTreasure(const DictPtr& data,
                                                           EntityManager& mgr) {
    std::shared_ptr<Blueprint> blueprint = Common(data, mgr);
    ReadWriteIndexer& properties = blueprint->Invariable();
    properties.SetItem("immobile", true);
    MarshalReads::SetStoredTextIfPresent(*blueprint, data, "portrait");
    // Widened to 64 bits so that "time.clear" has the same type for treasure as for debris. No
    // fallback is passed here, while debris falls back to 0.
    properties.SetItem("time.clear", static_cast<uint64_t>(MVUtils::LoadUint(data, "clear_time")));
    properties.SetItem("timer_duration", MVUtils::LoadFloat(data, "timer_duration"));
    // An absent quick_clear means false.
    properties.SetItem("quick_clear", MVUtils::LoadBool(data, "quick_clear", false));
    // Treasure is set up with "buried", where debris and landmarks use "inactive".
    MarshalReads::SetStates(*blueprint, TreasureMachine, TreasureActions, "buried");
    ClearableTail(*blueprint, data);
    return blueprint;
}

}  // namespace town
