/*
 * Turns one event dictionary from the backend into typed objects. The CirrantEvent constructor
 * reads the name and the flag, then builds an action or requirement object from each element of
 * its two lists. The lookup helpers accept a null dictionary and answer a missing or wrongly typed
 * entry with a default, so malformed data gives plain fields instead of a failure.
 * HasDisplayBannerEvent then searches the finished actions for a banner.
 */
#include "backend/services/CirrantEvent.h"

#include <cctype>

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"

namespace town {

namespace {

std::shared_ptr<CirrantValue> ValueOf(const std::shared_ptr<CirrantDictionary>& data,
                                      std::string_view key) {
    return data ? std::dynamic_pointer_cast<CirrantValue>(data->objectWithKey(key)) : nullptr;
}

std::string TextOf(const std::shared_ptr<CirrantDictionary>& data, std::string_view key) {
    return CirrantValue::ToText(ValueOf(data, key)).value_or("");
}

// Only a Boolean entry counts: the Int 1 or the text "true" reads as false.
bool FlagOf(const std::shared_ptr<CirrantDictionary>& data, std::string_view key) {
    auto value = ValueOf(data, key);
    return value && value->Type() == CirrantObjectBase::IsType::Boolean && value->IntVal() != 0;
}

// A number sent as text, such as "5", gives 0, the same as a missing entry.
int32_t IntOf(const std::shared_ptr<CirrantDictionary>& data, std::string_view key) {
    auto value = ValueOf(data, key);
    return value && value->Type() == CirrantObjectBase::IsType::Int ? CirrantValue::ToInt(value)
                                                                    : 0;
}

std::shared_ptr<CirrantDictionary> DictionaryOf(const std::shared_ptr<CirrantDictionary>& data,
                                                std::string_view key) {
    return data ? std::dynamic_pointer_cast<CirrantDictionary>(data->objectWithKey(key)) : nullptr;
}

std::shared_ptr<CirrantArray<CirrantObjectBase>> ListOf(
    const std::shared_ptr<CirrantDictionary>& data, std::string_view key) {
    return data ? std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
                      data->objectWithKey(key))
                : nullptr;
}

}  // namespace

// A null action is accepted and leaves empty texts, zero numbers and the type Custom.
CirrantEvent::CirrantEventAction::CirrantEventAction(
    const std::shared_ptr<CirrantDictionary>& action)
    : CirrantObjectBase(IsType::Object) {
    Key = TextOf(action, "key");
    Value = TextOf(action, "value");
    Quantity = IntOf(action, "quantity");
    // "display" comes in two shapes. {"display" : true, "priority" : 2} gives Display true and
    // Priority 2, while a plain true sets Display and leaves Priority 0 and AutoHandle false.
    if (auto display = DictionaryOf(action, "display")) {
        Display = FlagOf(display, "display");
        Priority = IntOf(display, "priority");
        AutoHandle = FlagOf(display, "auto");
    } else {
        Display = FlagOf(action, "display");
    }
    Custom = DictionaryOf(action, "custom");
    // The match is made on a lower-case copy, so "Hard_Currency" is recognised and Key keeps its
    // own spelling. The cast to unsigned char is needed because tolower is undefined for negative
    // char values.
    std::string key = Key;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key == "display_banner")
        Type = CirrantEventActionType::DisplayBanner;
    else if (key == "hard_currency")
        Type = CirrantEventActionType::HardCurrency;
    else if (key == "soft_currency")
        Type = CirrantEventActionType::SoftCurrency;
    else if (key == "item")
        Type = CirrantEventActionType::Item;
}

CirrantEvent::CirrantEventRequirements::CirrantEventRequirements(
    const std::shared_ptr<CirrantDictionary>& requirement)
    : CirrantObjectBase(IsType::Object) {
    Key = TextOf(requirement, "key");
    Value = TextOf(requirement, "value");
    // The spelling must match exactly, case included; a missing or unknown test leaves Sign at
    // equal.
    const std::string test = TextOf(requirement, "test");
    if (test == "greaterThen")
        Sign = Equivelency::greaterThen;
    else if (test == "greaterThenEquals")
        Sign = Equivelency::greaterThenEquals;
    else if (test == "lessThen")
        Sign = Equivelency::lessThen;
    else if (test == "lessThenEquals")
        Sign = Equivelency::lessThenEquals;
    Custom = DictionaryOf(requirement, "custom");
}

CirrantEvent::CirrantEvent(const std::shared_ptr<CirrantDictionary>& ev)
    : CirrantObjectBase(IsType::Object),
      Actions(std::make_shared<CirrantArray<CirrantEventAction>>()) {
    Name = TextOf(ev, "event_name");
    AutoHandled = FlagOf(ev, "auto");
    if (auto actions = ListOf(ev, "actions")) {
        // An element that is not a dictionary still adds an action made of defaults, so Actions
        // gets as many entries as the list has.
        for (int32_t i = 0; i < actions->count(); ++i)
            Actions->addObject(std::make_shared<CirrantEventAction>(
                std::dynamic_pointer_cast<CirrantDictionary>(actions->objectAtIndex(i))));
    }
    // The presence of the key decides, not its contents: an empty or wrongly typed
    // "client_requires" still creates an empty Requires, and LoadEvents then hands a banner event
    // to the game instead of queuing it.
    if (ev && ev->containsKey("client_requires")) {
        Requires = std::make_shared<CirrantArray<CirrantEventRequirements>>();
        if (auto list = ListOf(ev, "client_requires"))
            for (int32_t i = 0; i < list->count(); ++i)
                Requires->addObject(std::make_shared<CirrantEventRequirements>(
                    std::dynamic_pointer_cast<CirrantDictionary>(list->objectAtIndex(i))));
    }
}

bool CirrantEvent::HasDisplayBannerEvent() const {
    std::shared_ptr<CirrantEventAction> action;
    return HasDisplayBannerEvent(action);
}

// The first match in list order wins and Priority is not consulted. Without a match action is
// reset to null, so a value the caller had in it cannot pass for a result.
bool CirrantEvent::HasDisplayBannerEvent(std::shared_ptr<CirrantEventAction>& action) const {
    for (int32_t i = 0; i < Actions->count(); ++i) {
        const auto& candidate = Actions->objectAtIndex(i);
        if (candidate->Type == CirrantEventActionType::DisplayBanner && candidate->Display) {
            action = candidate;
            return true;
        }
    }
    action = nullptr;
    return false;
}

}  // namespace town
