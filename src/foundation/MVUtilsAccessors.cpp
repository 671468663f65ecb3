// The typed dictionary readers and their data assertions.
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "platform/services/LogSink.h"
#include "services/sync/KXSettings.h"

namespace town {

// ------------------------------------------------------------------------------------------
// Lookup and checks.
// ------------------------------------------------------------------------------------------

const Value& MVUtils::Lookup(const DictPtr& d, std::string_view key) {
    // A null dictionary throws in both this function and Find, so even the TryLoad readers throw
    // for it; their empty result covers a missing key, not a missing dictionary.
    if (!d) throw NullReferenceException("Object reference not set to an instance of an object.");
    return d->Get(key);
}

// Returns a pointer so that callers can tell a missing key (null pointer) from a key whose stored
// value is null (non-null pointer to a null Value). The TryLoad readers depend on that difference.
const Value* MVUtils::Find(const DictPtr& d, std::string_view key) {
    if (!d) throw NullReferenceException("Object reference not set to an instance of an object.");
    return d->Find(key);
}

// Only reports; it returns nothing and does not stop the read. Callers still go through Lookup
// afterwards, which does its own null check when asserting is off.
void MVUtils::KeyCheckIfAsserting(const DictPtr& d, std::string_view key) {
    if (KXSettings::AssertDataValidity) AssertKeyExists(d, key);
}

void MVUtils::AssertKeyExists(const DictPtr& dict, std::string_view key) {
    if (!dict) {
        Assert(false, TextFormat::Format("Can't search for the key '{0}' in a null dictionary",
                                         std::string(key)));
        // If Assert comes back, this return keeps the ContainsKey call below from dereferencing
        // the null dictionary.
        return;
    }
    if (!dict->ContainsKey(key))
        Assert(false,
               TextFormat::Format("Could not find the key '{0}' in the given dictionary:\n{1}",
                                  std::string(key), DebugDictToString(dict)));
}

namespace {

// The message is rendered only when the check fails; it would read the same either way.
const Value& CheckedValue(const DictPtr& dict, std::string_view key, bool (*isX)(const Value&),
                          const char* typeName) {
    MVUtils::AssertKeyExists(dict, key);
    // Static because the function returns a reference: a local null would be gone by the time the
    // caller used it.
    static const Value null;
    const Value* stored = dict ? dict->Find(key) : nullptr;
    // Both arms are const Value lvalues, so this binds to the stored object itself and makes no
    // copy. The result therefore stays valid only as long as the dictionary keeps that entry.
    const Value& value = stored ? *stored : null;
    if (!isX(value))
        MVUtils::Assert(
            false, TextFormat::Format("Could not cast the key({0}) with value({1}) to type({2}) "
                                      "in dictionary{3}",
                                      std::string(key), value, typeName,
                                      MVUtils::DebugDictToString(dict)));
    // Reached after a failed check too, if Assert returns. The AssertCast specialisations then
    // call their As accessor on a value that did not match the type.
    return value;
}

}  // namespace

// Each specialisation pairs a kind test with the matching accessor. The lambdas must stay
// captureless, since CheckedValue takes a plain function pointer.
template <>
bool MVUtils::AssertCast<bool>(const DictPtr& dict, std::string_view key) {
    return CheckedValue(
               dict, key, [](const Value& v) { return v.IsBool(); }, "Boolean")
        .AsBool();
}

// Only ValueKind::Double passes. A number stored under another kind, such as an integer 3, fails
// this check even though its value would fit a double.
template <>
double MVUtils::AssertCast<double>(const DictPtr& dict, std::string_view key) {
    return CheckedValue(
               dict, key, [](const Value& v) { return v.Kind() == ValueKind::Double; }, "Double")
        .AsDouble();
}

template <>
std::string MVUtils::AssertCast<std::string>(const DictPtr& dict, std::string_view key) {
    return CheckedValue(
               dict, key, [](const Value& v) { return v.IsString(); }, "String")
        .AsString();
}

template <>
DictPtr MVUtils::AssertCast<DictPtr>(const DictPtr& dict, std::string_view key) {
    return CheckedValue(
               dict, key, [](const Value& v) { return v.IsDictionary(); }, "Dictionary")
        .AsDictionary();
}

template <>
ListPtr MVUtils::AssertCast<ListPtr>(const DictPtr& dict, std::string_view key) {
    return CheckedValue(
               dict, key, [](const Value& v) { return v.IsList(); }, "List")
        .AsList();
}

// ------------------------------------------------------------------------------------------
// Required readers.
// ------------------------------------------------------------------------------------------

int32_t MVUtils::LoadInt(const DictPtr& d, std::string_view key) {
    KeyCheckIfAsserting(d, key);
    return ConvertNumber<int32_t>(Lookup(d, key));
}

uint32_t MVUtils::LoadUint(const DictPtr& data, std::string_view key) {
    KeyCheckIfAsserting(data, key);
    return ConvertNumber<uint32_t>(Lookup(data, key));
}

int64_t MVUtils::LoadLong(const DictPtr& d, std::string_view key) {
    KeyCheckIfAsserting(d, key);
    return ConvertNumber<int64_t>(Lookup(d, key));
}

// Asserts only that the key exists, not that the value is a double, so its check is looser than
// the one in TryLoadFloat.
float MVUtils::LoadFloat(const DictPtr& d, std::string_view key) {
    KeyCheckIfAsserting(d, key);
    return ConvertNumber<float>(Lookup(d, key));
}

double MVUtils::LoadDouble(const DictPtr& d, std::string_view key) {
    KeyCheckIfAsserting(d, key);
    return ConvertNumber<double>(Lookup(d, key));
}

// The default covers a value that cannot be converted, not a missing key. This differs from the
// three-argument LoadInt and LoadBool, where the default is used for a missing key.
uint64_t MVUtils::LoadUlong(const DictPtr& data, std::string_view key, uint64_t defaultValue) {
    KeyCheckIfAsserting(data, key);
    return LoadUlongHelper(data, key, defaultValue);
}

// The AssertCast result is dropped; the call is made for its checks alone. The returned value
// comes from ConvertBool whether or not asserting is on.
bool MVUtils::LoadBool(const DictPtr& d, std::string_view key) {
    if (KXSettings::AssertDataValidity) AssertCast<bool>(d, key);
    return ConvertBool(Lookup(d, key));
}

// Any non-zero integer counts as true: 0 gives false, while 1, 2 and -1 give true.
bool MVUtils::LoadBoolAsInt(const DictPtr& d, std::string_view key) { return LoadInt(d, key) != 0; }

// Uses Find rather than Lookup, so with asserting off a missing key gives an empty optional
// instead of going through Get. A null dictionary still throws.
std::optional<std::string> MVUtils::LoadString(const DictPtr& data, std::string_view key) {
    if (KXSettings::AssertDataValidity) AssertCast<std::string>(data, key);
    const Value* v = Find(data, key);
    return v ? ConvertText(*v) : std::nullopt;
}

// Checks only for the key and skips the string type test, because a stored null is an expected
// value here.
std::optional<std::string> MVUtils::LoadNullableString(const DictPtr& data, std::string_view key) {
    KeyCheckIfAsserting(data, key);
    return ConvertText(Lookup(data, key));
}

DictPtr MVUtils::LoadDict(const DictPtr& data, std::string_view key) {
    KeyCheckIfAsserting(data, key);
    return ConvertDict(Lookup(data, key));
}

std::optional<bool> MVUtils::LoadNullableBool(const DictPtr& d, std::string_view key) {
    KeyCheckIfAsserting(d, key);
    const Value& v = Lookup(d, key);
    if (v.IsNull()) return std::nullopt;
    return ConvertBool(v);
}

// The null test has to come before LoadInt, which would hand the null to ConvertNumber. LoadInt
// then repeats the key check and the lookup.
std::optional<int32_t> MVUtils::LoadNullableInt(const DictPtr& d, std::string_view key) {
    KeyCheckIfAsserting(d, key);
    if (Lookup(d, key).IsNull()) return std::nullopt;
    return LoadInt(d, key);
}

std::optional<uint32_t> MVUtils::LoadNullableUInt(const DictPtr& d, std::string_view key) {
    KeyCheckIfAsserting(d, key);
    if (Lookup(d, key).IsNull()) return std::nullopt;
    return LoadUint(d, key);
}

std::optional<uint64_t> MVUtils::LoadNullableUlong(const DictPtr& d, std::string_view key) {
    KeyCheckIfAsserting(d, key);
    if (Lookup(d, key).IsNull()) return std::nullopt;
    // The 0 is the fallback for a failed conversion, so a non-null value that cannot become a
    // uint64 is returned as 0, not as an empty optional.
    return LoadUlong(d, key, 0);
}

// ------------------------------------------------------------------------------------------
// Optional readers.
// ------------------------------------------------------------------------------------------

std::optional<int32_t> MVUtils::TryLoadInt(const DictPtr& data, std::string_view key) {
    // Only a missing key gives an empty optional. A stored null passes the pointer test and
    // reaches ConvertNumber; TryLoadNullableInt is the reader that turns null into empty.
    const Value* v = Find(data, key);
    if (!v) return std::nullopt;
    return ConvertNumber<int32_t>(*v);
}

std::optional<uint32_t> MVUtils::TryLoadUint(const DictPtr& data, std::string_view key) {
    const Value* v = Find(data, key);
    if (!v) return std::nullopt;
    return ConvertNumber<uint32_t>(*v);
}

std::optional<int64_t> MVUtils::TryLoadLong(const DictPtr& data, std::string_view key) {
    const Value* v = Find(data, key);
    if (!v) return std::nullopt;
    return ConvertNumber<int64_t>(*v);
}

// Three outcomes: a missing key gives an empty optional, a convertible value gives that value, and
// a value whose conversion throws gives defaultValue after logging.
std::optional<uint64_t> MVUtils::TryLoadUlong(const DictPtr& data, std::string_view key,
                                              uint64_t defaultValue) {
    if (!Find(data, key)) return std::nullopt;
    return LoadUlongHelper(data, key, defaultValue);
}

std::optional<float> MVUtils::TryLoadFloat(const DictPtr& data, std::string_view key) {
    const Value* v = Find(data, key);
    if (!v) return std::nullopt;
    // Unlike the other readers, the asserted value is the one returned here: it is read as a
    // double and narrowed to float, bypassing ConvertNumber. The setting therefore selects the
    // conversion path as well as the checks.
    if (KXSettings::AssertDataValidity) return static_cast<float>(AssertCast<double>(data, key));
    return ConvertNumber<float>(*v);
}

std::optional<bool> MVUtils::TryLoadBool(const DictPtr& data, std::string_view key) {
    const Value* v = Find(data, key);
    if (!v) return std::nullopt;
    // Placed after the missing-key return, so an optional key that is absent raises no assertion;
    // only a present value of the wrong type does.
    if (KXSettings::AssertDataValidity) AssertCast<bool>(data, key);
    return ConvertBool(*v);
}

std::optional<std::string> MVUtils::TryLoadString(const DictPtr& data, std::string_view key) {
    const Value* v = Find(data, key);
    if (!v) return std::nullopt;
    if (KXSettings::AssertDataValidity) AssertCast<std::string>(data, key);
    return ConvertText(*v);
}

// Same as TryLoadString but without the string type assertion, so a stored null is not reported.
std::optional<std::string> MVUtils::TryLoadNullableString(const DictPtr& data,
                                                          std::string_view key) {
    const Value* v = Find(data, key);
    if (!v) return std::nullopt;
    return ConvertText(*v);
}

DictPtr MVUtils::TryLoadDict(const DictPtr& data, std::string_view key) {
    const Value* v = Find(data, key);
    if (!v) return nullptr;
    return ConvertDict(*v);
}

// A missing key and a stored null both come back empty, so the caller cannot tell them apart.
// Testing with Find first keeps LoadNullableInt from asserting on an absent key.
std::optional<int32_t> MVUtils::TryLoadNullableInt(const DictPtr& d, std::string_view key) {
    if (!Find(d, key)) return std::nullopt;
    return LoadNullableInt(d, key);
}

std::optional<uint32_t> MVUtils::TryLoadNullableUInt(const DictPtr& d, std::string_view key) {
    if (!Find(d, key)) return std::nullopt;
    return LoadNullableUInt(d, key);
}

std::optional<uint64_t> MVUtils::TryLoadNullableUlong(const DictPtr& d, std::string_view key) {
    if (!Find(d, key)) return std::nullopt;
    return LoadNullableUlong(d, key);
}

// ------------------------------------------------------------------------------------------
// Readers with a default.
// ------------------------------------------------------------------------------------------

int32_t MVUtils::LoadInt(const DictPtr& data, std::string_view key, int32_t default_val) {
    // The default applies only when the key is absent. With a default of 5, a stored 0 returns 0.
    return TryLoadInt(data, key).value_or(default_val);
}

bool MVUtils::LoadBool(const DictPtr& data, std::string_view key, bool default_value) {
    return TryLoadBool(data, key).value_or(default_value);
}

std::string MVUtils::LoadString(const DictPtr& data, std::string_view key,
                                const std::string& default_val) {
    // An empty string is treated like a missing one and replaced by the default, so callers cannot
    // read back a deliberately empty value. The integer and bool versions keep a stored 0 or
    // false.
    std::optional<std::string> s = TryLoadString(data, key);
    if (!s || s->empty()) return default_val;
    return *s;
}

// ------------------------------------------------------------------------------------------
// Single-value helpers.
// ------------------------------------------------------------------------------------------

int32_t MVUtils::LoadIntObjectHelper(const Value& obj) { return ConvertNumber<int32_t>(obj); }

int64_t MVUtils::LoadLongObjectHelper(const Value& obj) { return ConvertNumber<int64_t>(obj); }

// Null is tested before conversion so that it stays distinct from false.
std::optional<bool> MVUtils::LoadBoolObjectHelper(const Value& obj) {
    if (obj.IsNull()) return std::nullopt;
    return ConvertBool(obj);
}

std::optional<float> MVUtils::LoadFloatObjectHelper(const Value& obj) {
    if (obj.IsNull()) return std::nullopt;
    return ConvertNumber<float>(obj);
}

// Skips the key assertion that LoadInt makes, even when asserting is on; the null dictionary check
// in Lookup still applies.
int32_t MVUtils::LoadIntHelper(const DictPtr& d, std::string_view key) {
    return ConvertNumber<int32_t>(Lookup(d, key));
}

uint32_t MVUtils::LoadUintHelper(const DictPtr& data, std::string_view key) {
    return ConvertNumber<uint32_t>(Lookup(data, key));
}

int64_t MVUtils::LoadLongHelper(const DictPtr& d, std::string_view key) {
    return ConvertNumber<int64_t>(Lookup(d, key));
}

// Converts inside a try so that one bad value is logged and replaced by defaultValue instead of
// ending the load. Only Exception and types derived from it are caught; anything else passes
// straight through.
uint64_t MVUtils::LoadUlongHelper(const DictPtr& data, std::string_view key,
                                  uint64_t defaultValue) {
    try {
        return ConvertNumber<uint64_t>(Lookup(data, key));
    } catch (const Exception& e) {
        // Platform log only: these lines stay out of the in-memory logs.
        platform::LogSink::Warning(e.ToString());
        // Looking the value up again lets an absent key's error reach the caller.
        platform::LogSink::Error(TextFormat::Format(
            "Could not convert value to Uint64!\nKey={0}, Value={1}, Dictionary={2}",
            std::string(key), Lookup(data, key), DebugDictToString(data)));
        // Reached only if the second Lookup above succeeded, meaning the key exists but its value
        // would not convert. For example, with a default of 7, an unconvertible entry logs twice
        // and returns 7.
        return defaultValue;
    }
}

// An empty optional becomes a default-constructed Value, while a contained 0 becomes a Value built
// from 0, so the two remain distinguishable.
Value MVUtils::NullableToObject(const std::optional<uint64_t>& nullable) {
    return nullable ? Value(*nullable) : Value();
}

}  // namespace town
