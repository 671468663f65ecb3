/*
 * Turns stored dictionary values into blueprint properties for the kind marshallers. The strict
 * reads all go through Stored, which rejects a null dictionary, then check the value's kind and
 * throw instead of converting. The "IfPresent" setters and the optional reads look for the key
 * first, so an absent key is a normal case while a present value of the wrong kind still fails.
 * The last two methods read nested objects and supply defaults when those are absent.
 */
#include "content/MarshalReads.h"

#include "content/RewardDefinition.h"
#include "foundation/MVUtils.h"
#include "platform/engine/Vector2.h"

namespace town {

namespace {

// Marked noreturn because the callers rely on it: the code after each kind check runs only for a
// value of the right kind.
[[noreturn]] void ThrowStoredCast(std::string_view key, const Value& value, const char* wanted) {
    throw InvalidCastException("Unable to cast object of type '" + std::string(value.KindName()) +
                               "' to type '" + wanted + "' (key '" + std::string(key) + "').");
}

}  // namespace

const Value& MarshalReads::Stored(const DictPtr& data, std::string_view key) {
    if (!data)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    return data->Get(key);
}

bool MarshalReads::StoredBool(const DictPtr& data, std::string_view key) {
    const Value& value = Stored(data, key);
    if (!value.IsBool()) ThrowStoredCast(key, value, "Boolean");
    return value.AsBool();
}

Value MarshalReads::StoredText(const DictPtr& data, std::string_view key) {
    const Value& value = Stored(data, key);
    // Null is let through on purpose, so callers must handle a null text as well as a string.
    if (!value.IsNull() && !value.IsString()) ThrowStoredCast(key, value, "String");
    return value;
}

Value MarshalReads::StoredTextOr(const DictPtr& data, std::string_view key, const char* fallback) {
    // The fallback stands in for an absent key only: a key stored as null gives null, not the
    // fallback.
    if (!data->ContainsKey(key)) return Value(fallback);
    return StoredText(data, key);
}

void MarshalReads::SetStoredBoolIfPresent(Blueprint& blueprint, const DictPtr& data,
                                          std::string_view key) {
    if (data->ContainsKey(key)) blueprint.Invariable().SetItem(key, StoredBool(data, key));
}

void MarshalReads::SetStoredTextIfPresent(Blueprint& blueprint, const DictPtr& data,
                                          std::string_view key) {
    if (data->ContainsKey(key)) blueprint.Invariable().SetItem(key, StoredText(data, key));
}

std::optional<bool> MarshalReads::OptionalBool(const DictPtr& data, std::string_view key) {
    if (!data->ContainsKey(key)) return std::nullopt;
    return MVUtils::LoadNullableBool(data, key);
}

Value MarshalReads::OptionalReward(const DictPtr& data, std::string_view key) {
    // Find tells an absent key (no pointer) from a stored null, which is still handed to
    // RewardDefinition::FromObject.
    const Value* stored = data->Find(key);
    if (!stored) return Value();
    return Value::FromObject(RewardDefinition::FromObject(*stored));
}

void MarshalReads::SetPointOfInterest(Blueprint& blueprint, const DictPtr& data) {
    // A new vector is made on each call, so no two blueprints share one, and the property is set
    // even without a stored point.
    auto point = std::make_shared<platform::Vector2>(0.0f, 0.0f);
    if (DictPtr poi = MVUtils::TryLoadDict(data, "point_of_interest")) {
        point->x = static_cast<float>(MVUtils::LoadInt(poi, "x"));
        point->y = static_cast<float>(MVUtils::LoadInt(poi, "y"));
    }
    blueprint.Invariable().SetItem("point_of_interest", Value::FromObject(point));
}

void MarshalReads::SetIdleTimings(Blueprint& blueprint, const DictPtr& data) {
    int32_t cooldownMin = 10;
    int32_t cooldownMax = 45;
    int32_t durationMin = 3;
    int32_t durationMax = 15;
    // The defaults are all or nothing: once "idle" is found, all four numbers are read from it.
    // They are written only after the last read, so a read that throws leaves no timing property
    // set.
    if (DictPtr idle = MVUtils::TryLoadDict(data, "idle")) {
        DictPtr cooldown = MVUtils::LoadDict(idle, "cooldown");
        DictPtr duration = MVUtils::LoadDict(idle, "duration");
        cooldownMin = MVUtils::LoadInt(cooldown, "min");
        cooldownMax = MVUtils::LoadInt(cooldown, "max");
        durationMin = MVUtils::LoadInt(duration, "min");
        durationMax = MVUtils::LoadInt(duration, "max");
    } else {
        MVUtils::WarningLog("No values specified for idling. Using default values");
    }
    ReadWriteIndexer& properties = blueprint.Invariable();
    properties.SetItem("idle.cooldown.min", cooldownMin);
    properties.SetItem("idle.cooldown.max", cooldownMax);
    properties.SetItem("idle.duration.min", durationMin);
    properties.SetItem("idle.duration.max", durationMax);
}

}  // namespace town
