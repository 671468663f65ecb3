// The JSON null of the backend data model.
#pragma once

#include <string>

#include "backend/data/CirrantValue.h"

namespace town {

class CirrantNullValue : public CirrantValue {
  public:
    CirrantNullValue() : CirrantValue(IsType::Null) {}

    std::string ToString() const override { return "null"; }
    void AppendJson(std::string& out) const override { out += "null"; }
};

}  // namespace town
