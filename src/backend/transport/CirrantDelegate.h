// Base of the backend callbacks: every operation does nothing until a subclass replaces it.
#pragma once

#include <memory>
#include <string>

#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantContext;
class CirrantDictionary;
class CirrantError;

class CirrantDelegate : public CirrantObjectBase {
  public:
    CirrantDelegate() : CirrantObjectBase(IsType::Object) {}

    std::string ToString() const override { return "CirrantDelegate"; }

    // The outcome of a game-session save; error is null on success.
    virtual void OnSavingSessionData(bool success, const std::shared_ptr<CirrantError>& error,
                                     const std::shared_ptr<CirrantDictionary>& data,
                                     const std::shared_ptr<CirrantContext>& context) {
        (void)success;
        (void)error;
        (void)data;
        (void)context;
    }
};

}  // namespace town
