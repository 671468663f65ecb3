// 2D and 3D vectors stored in dictionaries as {"x", "y", "z"}.
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "services/sync/KXSettings.h"

namespace town {

namespace {

// A null dictionary fails as a null reference, as every other accessor does.
float CoordinateOrDefault(const DictPtr& d, std::string_view key, float defaultValue) {
    if (!d) throw NullReferenceException("Object reference not set to an instance of an object.");
    // The default stands in only for an absent key; a key that is present goes through LoadFloat
    // whatever its value.
    return d->ContainsKey(key) ? MVUtils::LoadFloat(d, key) : defaultValue;
}

}  // namespace

// Each coordinate falls back on its own: {"x": 1, "z": 3} with default 0 gives (1, 0, 3). A null
// dictionary throws at x, before vector is changed.
void MVUtils::LoadVector3(platform::Vector3& vector, const DictPtr& d, float defaultValue) {
    vector.x = CoordinateOrDefault(d, "x", defaultValue);
    vector.y = CoordinateOrDefault(d, "y", defaultValue);
    vector.z = CoordinateOrDefault(d, "z", defaultValue);
}

void MVUtils::LoadVector2(platform::Vector2& vector, const DictPtr& d, float defaultValue) {
    // A null dictionary passes this check and fails in CoordinateOrDefault instead, with the same
    // exception as in LoadVector3.
    if (KXSettings::AssertDataValidity)
        Assert(!(d && d->ContainsKey("z")),
               "Don't call LoadVector2 on something that has a z value! (do you want to use "
               "LoadVector3?)");
    vector.x = CoordinateOrDefault(d, "x", defaultValue);
    vector.y = CoordinateOrDefault(d, "y", defaultValue);
}

// Stores the vector as a nested dictionary under name, in the form LoadVector3 reads. A new
// dictionary is built on each call, so saved vectors share no state.
void MVUtils::SaveVector3(const platform::Vector3& vector, std::string_view name,
                          const DictPtr& d) {
    DictPtr saved = std::make_shared<Dictionary>(3);
    saved->Add("x", vector.x);
    saved->Add("y", vector.y);
    saved->Add("z", vector.z);
    Find(d, name);  // a null dictionary fails before anything is made
    d->Set(name, saved);
}

platform::Vector3 MVUtils::ExpandVector(const platform::Vector2& vector, float z) {
    return platform::Vector3(vector.x, vector.y, z);
}

platform::Vector2 MVUtils::TruncateVector(const platform::Vector3& vector) {
    return platform::Vector2(vector.x, vector.y);
}

std::string MVUtils::DebugListToString(const std::vector<platform::Vector3>& list) {
    ListPtr shown = List::Create(ListKind::String);
    for (const platform::Vector3& v : list)
        shown->Add("\t(" + TextFormat::FloatToString(v.x) + ",\t" + TextFormat::FloatToString(v.y) +
                   ",\t" + TextFormat::FloatToString(v.z) + ")");
    // The argument is a ListPtr, so this picks the overload for lists and does not call itself.
    return DebugListToString(shown);
}

std::string MVUtils::DebugListToString(const std::vector<platform::Vector2>& list) {
    std::vector<platform::Vector3> widened;
    widened.reserve(list.size());
    // ExpandVector supplies its default z, so 2D vectors are printed with three coordinates as
    // well.
    for (const platform::Vector2& v : list) widened.push_back(ExpandVector(v));
    return DebugListToString(widened);
}

}  // namespace town
