/*
 * Turns triggers into a dictionary form that can be saved, and back. ToDict runs the data through
 * SavedData and SavedValue, which call each other to copy nested dictionaries and lists, so the
 * trigger's own data stays untouched. FromDict reads the same keys but leaves the data as it finds
 * it: an identity saved inside the data comes back as text, while target and dropID become
 * identities again.
 */
#include "world/simulation/Trigger.h"

#include <utility>

#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

// Shared by ToDict and FromDict; renaming one makes forms saved under the old name unreadable.
constexpr const char* kType = "type";
constexpr const char* kTimeStamp = "utcTimeStamp";
constexpr const char* kData = "data";
constexpr const char* kTarget = "target";
constexpr const char* kDropId = "dropID";
// The live world object that simulated triggers carry; it has no saved form.
constexpr const char* kSimulated = "simulated";

DictPtr SavedData(const DictPtr& data);

// Identities become their text wherever they are held, in dictionaries and lists alike.
Value SavedValue(const Value& value) {
    if (auto id = value.AsObject<Identity>()) return Value(id->Describe());
    if (value.IsDictionary()) return Value(SavedData(value.AsDictionary()));
    if (value.IsList()) {
        const ListPtr& list = value.AsList();
        ListPtr saved = List::Create(list->ElementKind());
        for (const Value& element : *list) saved->Add(SavedValue(element));
        return Value(saved);
    }
    return value;
}

DictPtr SavedData(const DictPtr& data) {
    auto saved = std::make_shared<Dictionary>(data->Count());
    for (const auto& [key, value] : *data) {
        // Since nested dictionaries come through here too, the key is skipped at every depth.
        if (key == kSimulated) continue;
        saved->Set(key, SavedValue(value));
    }
    return saved;
}

const Value& Required(const DictPtr& dict, const char* key) {
    if (!dict)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    return dict->Get(key);
}

std::optional<Identity> OptionalIdentity(const DictPtr& dict, const char* key) {
    if (!dict->ContainsKey(key)) return std::nullopt;
    return Identity(MVUtils::LoadString(dict, key));
}

}  // namespace

// In the initializers, data names the parameter, so both the test and the move act on the
// argument.
Trigger::Trigger(std::string type, DictPtr data)
    : type(std::move(type)), data(data ? std::move(data) : Dictionary::Create()) {}

Trigger::Trigger(std::string type, DictPtr data, uint64_t utcTimeStamp,
                 std::optional<Identity> target, std::optional<Identity> dropID)
    : type(std::move(type)),
      data(data ? std::move(data) : Dictionary::Create()),
      utcTimeStamp(utcTimeStamp),
      target(std::move(target)),
      dropID(std::move(dropID)) {}

// Built on the first call and shared from then on, so an entry added to its data would show up for
// every holder.
const std::shared_ptr<Trigger>& Trigger::Null() {
    static const std::shared_ptr<Trigger> nullTrigger =
        std::make_shared<Trigger>(NULL_TYPE, Dictionary::Create());
    return nullTrigger;
}

DictPtr Trigger::ToDict() const {
    auto dict = Dictionary::Create();
    dict->Set(kType, type);
    dict->Set(kTimeStamp, utcTimeStamp);
    dict->Set(kData, SavedData(data));
    // Leaving the key out is how an unset target is recorded: OptionalIdentity reads an absent key
    // as none.
    if (target) dict->Set(kTarget, target->Describe());
    if (dropID) dict->Set(kDropId, dropID->Describe());
    return dict;
}

std::shared_ptr<Trigger> Trigger::FromDict(const DictPtr& dict) {
    // Called only for its exceptions; the value itself is read by the next statement.
    Required(dict, kType);
    std::string type = MVUtils::LoadString(dict, kType).value_or("");

    const Value& stamp = Required(dict, kTimeStamp);
    uint64_t time = 0;
    // Null and empty text skip the conversion and keep time at 0.
    if (!stamp.IsNull() && !(stamp.IsString() && stamp.AsString().empty()))
        time = MVUtils::LoadUlong(dict, kTimeStamp, 0);

    DictPtr data = MVUtils::LoadDict(dict, kData);

    return std::make_shared<Trigger>(std::move(type), std::move(data), time,
                                     OptionalIdentity(dict, kTarget),
                                     OptionalIdentity(dict, kDropId));
}

std::string Trigger::ToString() const {
    return "Trigger:(type=" + type + ", data=" + MVUtils::DebugDictToString(data) + ")";
}

}  // namespace town
