/*
 * Writes a node's text form as JSON through a foundation Value.
 */
#include "backend/data/CirrantObjectBase.h"

#include "foundation/Json.h"
#include "foundation/Value.h"

namespace town {

std::string CirrantObjectBase::ToJsonString() const { return Json::Write(Value(ToString())); }

}  // namespace town
