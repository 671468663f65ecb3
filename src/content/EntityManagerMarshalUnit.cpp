// The walking kinds' marshallers: residents (with their wishing and bonus parts), workers and
// wanderers.
#include <memory>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/MarshalReads.h"
#include "content/RewardDefinition.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

// Shared first step of the three marshallers below. Both sizes are loaded with no fallback
// argument, then handed to MarshallCommon, whose blueprint the callers go on to fill with their
// own properties.
std::shared_ptr<Blueprint> Common(const DictPtr& data, EntityManager& mgr) {
    const int32_t width = MVUtils::LoadInt(data, "width");
    const int32_t height = MVUtils::LoadInt(data, "height");
    return EntityManager::MarshallCommon(data, width, height, mgr);
}

// A list of texts under key, each element a stored text; the one fallback text when absent.
ListPtr SoundList(const DictPtr& data, std::string_view key, const char* fallback) {
    ListPtr result = List::Create(ListKind::String);
    // Only an absent key brings in the fallback. A key that holds an empty list gives an empty
    // list, so a definition can ask for no sounds at all.
    if (!data->ContainsKey(key)) {
        result->Add(fallback);
        return result;
    }
    ListPtr stored = MarshalReads::Stored(data, key).AsList();
    // A key that is present but yields no list throws here instead of using the fallback.
    if (!stored)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    // One element that is not a string fails the whole load. The result is still local at that
    // point, so no partly filled list gets out, and the message names both the element's kind and
    // the key.
    for (const Value& element : *stored) {
        if (!element.IsString())
            throw InvalidCastException("Unable to cast object of type '" +
                                       std::string(element.KindName()) +
                                       "' to type 'String' (list '" + std::string(key) + "').");
        result->Add(element);
    }
    return result;
}

// "base_speed" and variable "speed" from the required float "speed".
void SetSpeed(Blueprint& blueprint, const DictPtr& data) {
    // Read once, so both properties start from the same number: base_speed among the invariable
    // ones, speed among the variable ones.
    const float speed = MVUtils::LoadFloat(data, "speed");
    blueprint.Invariable().SetItem("base_speed", speed);
    blueprint.Variable().SetItem("speed", speed);
}

// Keeps three cases apart: true, false and no flag. The last becomes a null Value rather than
// false, so the property is set in every case and its readers have to allow for null.
Value OptionalBoolValue(const DictPtr& data, std::string_view key) {
    std::optional<bool> flag = MarshalReads::OptionalBool(data, key);
    return flag ? Value(*flag) : Value();
}

}  // namespace

std::shared_ptr<Blueprint> EntityManager::MarshallUnit(const DictPtr& data, EntityManager& mgr) {
    std::shared_ptr<Blueprint> blueprint = Common(data, mgr);
    ReadWriteIndexer& properties = blueprint->Invariable();

    SetSpeed(*blueprint, data);
    MarshalReads::SetStates(*blueprint, UnitMachine, ResidentActions, "idle");
    properties.SetItem("immobile", false);
    properties.SetItem("join_paytables", OptionalBoolValue(data, "join_paytables"));
    properties.SetItem("task_open_sounds", SoundList(data, "task_open_sounds", "OpenMenu"));
    properties.SetItem("task_selected_sounds",
                       SoundList(data, "task_selected_sounds", "TaskSelected"));
    // These helpers share this blueprint's invariable properties. The bonus part sets its key in
    // both of its branches, while the wishing part may set nothing.
    MarshallWishingInfo(*blueprint, data);
    MarshallBonusInfo(*blueprint, data);
    // A definition that lacks one of these ids still gets the property, with -1 in it, so readers
    // test the value and not the presence of the key.
    for (const char* key :
         {"wish_table_did", "gross_items_wish_table_id", "forbidden_items_wish_table_id"})
        properties.SetItem(key, MVUtils::LoadInt(data, key, -1));
    properties.SetItem("favorite_reward", MarshalReads::OptionalReward(data, "favorite_reward"));
    properties.SetItem("satisfaction_reward",
                       MarshalReads::OptionalReward(data, "satisfaction_reward"));
    properties.SetItem("timer_duration", MVUtils::LoadFloat(data, "timer_duration"));
    MarshalReads::SetIdleTimings(*blueprint, data);
    properties.SetItem("go_home_exempt", MVUtils::LoadBool(data, "go_home_exempt", false));
    // A quest id that cannot be read leaves its property out altogether. This differs from
    // default_costume_did below, which is set to null in that case.
    for (const char* key : {"auto_quest_intro", "auto_quest_outro"}) {
        if (std::optional<int32_t> quest = MVUtils::TryLoadInt(data, key))
            properties.SetItem(key, *quest);
    }
    for (const char* key : {"character_dialog_portrait", "quest_reminder_icon"}) {
        if (data->ContainsKey(key)) properties.SetItem(key, MVUtils::TryLoadString(data, key));
    }
    std::optional<int32_t> costume = MVUtils::TryLoadNullableInt(data, "default_costume_did");
    // An absent id and a negative one both end as null, while 0 counts as a real costume: -1 gives
    // null, 0 stays 0. The test for a value comes first, so an empty optional is not dereferenced.
    properties.SetItem("default_costume_did", costume && *costume >= 0 ? Value(*costume) : Value());
    return blueprint;
}

// Does not go through SetSpeed: this method sets only the variable speed and no base_speed. It
// adds no idle timings either, unlike the other two walking kinds.
std::shared_ptr<Blueprint> EntityManager::MarshallWorker(const DictPtr& data, EntityManager& mgr) {
    std::shared_ptr<Blueprint> blueprint = Common(data, mgr);
    blueprint->Invariable().SetItem("immobile", false);
    blueprint->Variable().SetItem("speed", MVUtils::LoadFloat(data, "speed"));
    MarshalReads::SetStates(*blueprint, WorkerMachine, WorkerActions, "idle");
    return blueprint;
}

// Shares the speed pair and idle timings with residents, but passes "hidden" where they pass
// "idle", and has no wishing, bonus or sound properties. hide_duration is loaded as a whole number
// with no fallback.
std::shared_ptr<Blueprint> EntityManager::MarshallWanderer(const DictPtr& data,
                                                           EntityManager& mgr) {
    std::shared_ptr<Blueprint> blueprint = Common(data, mgr);
    ReadWriteIndexer& properties = blueprint->Invariable();
    SetSpeed(*blueprint, data);
    MarshalReads::SetStates(*blueprint, WandererMachine, WandererActions, "hidden");
    properties.SetItem("immobile", false);
    properties.SetItem("hide_duration", MVUtils::LoadInt(data, "hide_duration"));
    properties.SetItem("disable_if_will_flee", OptionalBoolValue(data, "disable_if_will_flee"));
    MarshalReads::SetIdleTimings(*blueprint, data);
    return blueprint;
}

void EntityManager::MarshallWishingInfo(Blueprint& blueprint, const DictPtr& data) {
    ReadWriteIndexer& properties = blueprint.Invariable();
    // A wishing dictionary takes precedence over time.hungry, and all three of its values are
    // loaded without a fallback. The Units sheet loader writes this dictionary only when the
    // minimum cooldown is 0 or more.
    if (DictPtr wishing = MVUtils::TryLoadDict(data, "wishing")) {
        for (const char* key : {"wish_cooldown_min", "wish_cooldown_max", "wish_duration"})
            properties.SetItem(key, MVUtils::LoadInt(wishing, key));
    } else if (data->ContainsKey("time.hungry")) {
        // The value of time.hungry is not read; its presence alone selects these fixed numbers.
        // With neither key, this method leaves the three properties unset.
        properties.SetItem("wish_cooldown_min", 5);
        properties.SetItem("wish_cooldown_max", 30);
        properties.SetItem("wish_duration", 60);
    }
}

void EntityManager::MarshallBonusInfo(Blueprint& blueprint, const DictPtr& data) {
    ListPtr paytables;
    if (data->ContainsKey("match_bonus_paytables")) {
        paytables = MVUtils::LoadList(data, "match_bonus_paytables", ListKind::UInt32);
    } else {
        // Without the key the unit gets a list holding just 1, built with the same element kind as
        // a loaded list. An empty list under the key is kept and does not lead here.
        paytables = List::Create(ListKind::UInt32);
        paytables->Add(uint32_t{1});
    }
    blueprint.Invariable().SetItem("match_bonus_paytables", paytables);
}

}  // namespace town
