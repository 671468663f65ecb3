// One live event from the backend: its name, actions and client-side requirements.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantObjectBase.h"

namespace town {

// A forward declaration is enough here, since this header holds and passes dictionaries through
// shared pointers.
class CirrantDictionary;

class CirrantEvent : public CirrantObjectBase {
  public:
    // Chosen from the action's key without regard to case; Custom is what an unknown key falls
    // back to.
    enum class CirrantEventActionType : int32_t {
        Custom = 0,
        DisplayBanner = 1,
        HardCurrency = 2,
        SoftCurrency = 3,
        Item = 4,
    };
    // How a requirement's value is to be compared; equal is also the result of a missing or
    // unknown "test".
    enum class Equivelency : int32_t {
        equal = 0,
        greaterThen = 1,
        greaterThenEquals = 2,
        lessThen = 3,
        lessThenEquals = 4,
    };

    class CirrantEventAction : public CirrantObjectBase {
      public:
        explicit CirrantEventAction(const std::shared_ptr<CirrantDictionary>& action);
        std::string ToString() const override { return "CirrantEventAction"; }

        std::string Key;
        std::string Value;
        int32_t Quantity = 0;
        bool Display = false;
        // Read from a nested "display" dictionary; with a plain "display" flag this and Priority
        // keep their defaults.
        bool AutoHandle = false;
        int32_t Priority = 0;
        // The free-form "custom" dictionary, null when it is absent or of another kind.
        std::shared_ptr<CirrantDictionary> Custom;
        CirrantEventActionType Type = CirrantEventActionType::Custom;
    };

    class CirrantEventRequirements : public CirrantObjectBase {
      public:
        explicit CirrantEventRequirements(const std::shared_ptr<CirrantDictionary>& requirement);
        std::string ToString() const override { return "CirrantEventRequirements"; }

        std::string Key;
        std::string Value;
        // Chosen by exact spelling of "test", unlike the action's key.
        Equivelency Sign = Equivelency::equal;
        std::shared_ptr<CirrantDictionary> Custom;
    };

    explicit CirrantEvent(const std::shared_ptr<CirrantDictionary>& ev);
    std::string ToString() const override { return "CirrantEvent"; }

    // An action of type DisplayBanner with Display set; the first is the banner action.
    bool HasDisplayBannerEvent() const;
    // Also returns the action found, or sets the argument to null when there is none.
    bool HasDisplayBannerEvent(std::shared_ptr<CirrantEventAction>& action) const;

    std::string Name;
    // Created by the constructor even when the event lists no actions, so it can be walked without
    // a null check.
    std::shared_ptr<CirrantArray<CirrantEventAction>> Actions;
    // None when the event names no requirements at all.
    std::shared_ptr<CirrantArray<CirrantEventRequirements>> Requires;
    bool AutoHandled = false;
};

}  // namespace town
