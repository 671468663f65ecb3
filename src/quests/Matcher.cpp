/*
 * Holds the properties of a matcher and multiplies their amounts for one trigger's data.
 * Registering turns condition data into properties: a plain value is stored as text, a comparison
 * stays a dictionary, and a missing key leaves a property without a target. MatchAmount then calls
 * the match functions of the required properties, stopping at the first 0. The default function
 * compares texts, while the comparison helpers at the end work on numbers.
 */
#include "quests/Matcher.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "foundation/Exception.h"

namespace town {

namespace {

const MatchableProperty::MatchFn& SharedDefaultMatch() {
    // One function object is built on first use; each registration takes a copy of it.
    static const MatchableProperty::MatchFn fn = &Matcher::DefaultMatchFn;
    return fn;
}

}  // namespace

// Members are initialised in declaration order, so matchableProperties must be declared before
// hasRequirements, which reads it.
Matcher::Matcher(std::vector<MatchableProperty> properties)
    : matchableProperties(std::move(properties)), hasRequirements(!matchableProperties.empty()) {}

std::vector<std::string> Matcher::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(matchableProperties.size());
    for (const MatchableProperty& property : matchableProperties) keys.push_back(property.Key());
    return keys;
}

uint32_t Matcher::MatchAmount(Game* game, const DictPtr& data) const {
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    // With nothing required the amount stays 1, so such a matcher accepts any trigger data, null
    // included.
    uint64_t product = 1;
    for (const MatchableProperty& property : matchableProperties) {
        if (!property.IsRequired()) continue;
        // The clamp keeps the product within 32 bits, so neither the next multiplication nor the
        // final cast can overflow.
        product = std::min(product * property.Evaluate(data, game), kMax);
        if (product == 0) return 0;
    }
    return static_cast<uint32_t>(product);
}

const MatchableProperty* Matcher::FindProperty(const std::string& key) const {
    for (const MatchableProperty& property : matchableProperties)
        if (property.Key() == key) return &property;
    return nullptr;
}

// The reference points into the vector, so a later registration that adds a property can
// invalidate it.
const MatchableProperty& Matcher::GetProperty(const std::string& key) const {
    const MatchableProperty* property = FindProperty(key);
    if (!property) throw KeyNotFoundException("The matcher has no property \"" + key + "\"");
    return *property;
}

bool Matcher::IsRequired(const std::string& property) const {
    return GetProperty(property).IsRequired();
}

std::string Matcher::GetTarget(const std::string& key) const {
    const MatchableProperty& property = GetProperty(key);
    if (!property.IsRequired())
        throw InvalidOperationException("The matcher property \"" + key + "\" has no target");
    return MatchableProperty::TargetText(property.Target());
}

std::string Matcher::ToString() const {
    std::string text = "Matcher:(properties=[";
    for (const MatchableProperty& property : matchableProperties)
        text += property.ToString() + ", ";
    return text + "])";
}

void Matcher::Put(MatchableProperty property) {
    // Registering a key again replaces its property in place, so it is not evaluated twice and
    // Keys() keeps its order.
    for (MatchableProperty& existing : matchableProperties)
        if (existing.Key() == property.Key()) {
            existing = std::move(property);
            return;
        }
    matchableProperties.push_back(std::move(property));
}

bool Matcher::RegisterProperty(const std::string& key, const DictPtr& data) {
    return RegisterProperty(key, data, SharedDefaultMatch());
}

bool Matcher::RegisterProperty(const std::string& key, const DictPtr& data,
                               MatchableProperty::MatchFn matchDelegate) {
    const Value* value = data ? data->Find(key) : nullptr;
    if (!value) {
        // An absent key is recorded too, so Keys() lists it and IsRequired answers false instead
        // of throwing.
        Put(MatchableProperty(false, key, Value(), std::move(matchDelegate)));
        return false;
    }
    if (value->IsNull()) throw ArgumentException("\"" + key + "\" is null");
    hasRequirements = true;
    // A number 12 becomes the text "12", the form DefaultMatchFn compares; a dictionary is kept
    // whole for match functions that read its operator.
    Value target = value->IsDictionary() ? *value : Value(MatchableProperty::MatchText(*value));
    Put(MatchableProperty(true, key, std::move(target), std::move(matchDelegate)));
    return true;
}

bool Matcher::RegisterNumericProperty(const std::string& key, const DictPtr& data,
                                      MatchableProperty::MatchFn matchDelegate) {
    const bool present = RegisterProperty(key, data, std::move(matchDelegate));
    if (present) {
        const Value& target = GetProperty(key).Target();
        if (target.IsDictionary()) {
            // Checking the operand while registering brings a bad comparison to light here rather
            // than at the first trigger that evaluates it.
            const Value* operand = target.AsDictionary()->Find(ROPERAND);
            if (!operand || !ParseInt32(operand->ToString()))
                throw ArgumentException("\"" + key + "\" compares with no numeric \"roperand\"");
        }
    }
    return present;
}

bool Matcher::AddRequiredProperty(const std::string& key, const Value& val) {
    return AddRequiredProperty(key, val, SharedDefaultMatch());
}

bool Matcher::AddRequiredProperty(const std::string& key, const Value& val,
                                  MatchableProperty::MatchFn matchDelegate) {
    hasRequirements = true;
    Value target = val.IsDictionary() ? val : Value(MatchableProperty::MatchText(val));
    Put(MatchableProperty(true, key, std::move(target), std::move(matchDelegate)));
    return true;
}

uint32_t Matcher::DefaultMatchFn(const MatchableProperty& property, const DictPtr& triggerData,
                                 Game* /*game*/) {
    const Value* value = triggerData ? triggerData->Find(property.Key()) : nullptr;
    // A comparison dictionary never matches by text; it needs a match function of its own.
    if (!value || !property.Target().IsString()) return 0;
    return MatchableProperty::MatchText(*value) == property.Target().AsString() ? 1 : 0;
}

std::optional<int32_t> Matcher::ParseInt32(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (start == std::string::npos) return std::nullopt;
    // std::from_chars accepts no leading plus, so it is skipped: " +7 " gives 7.
    if (text[start] == '+') ++start;
    if (start > end) return std::nullopt;
    int32_t n = 0;
    auto [stop, error] = std::from_chars(text.data() + start, text.data() + end + 1, n);
    // Rejects leftovers, as in "7a", and values out of range, such as 2147483648.
    if (error != std::errc() || stop != text.data() + end + 1) return std::nullopt;
    return n;
}

uint32_t Matcher::CompareOperandRangesToAmount(const Value& target, int64_t amount) {
    if (!target.IsDictionary()) {
        // A text that is no int32 matches nothing.
        const std::optional<int32_t> exact = ParseInt32(target.ToString());
        return exact && *exact == amount ? 1 : 0;
    }
    return CompareOperatorAndROperand(target.AsDictionary(), amount);
}

uint32_t Matcher::CompareOperatorAndROperand(const DictPtr& dict, int64_t loperand) {
    const Value* operand = dict->Find(ROPERAND);
    const std::optional<int32_t> roperand =
        operand ? ParseInt32(operand->ToString()) : std::nullopt;
    if (!roperand) throw ArgumentException("A comparison needs a numeric \"roperand\"");
    const Value* op = dict->Find(OPERATOR);
    return Compare(op ? op->ToString() : "", loperand, *roperand);
}

// Operators other than these four give 0; equality is asked for with a plain target. For example,
// ">=" with 120 and 100 gives 1.
uint32_t Matcher::Compare(const std::string& operatorString, int64_t loperand, int64_t roperand) {
    bool result = false;
    if (operatorString == ">")
        result = loperand > roperand;
    else if (operatorString == ">=")
        result = loperand >= roperand;
    else if (operatorString == "<")
        result = loperand < roperand;
    else if (operatorString == "<=")
        result = loperand <= roperand;
    return result ? 1 : 0;
}

}  // namespace town
