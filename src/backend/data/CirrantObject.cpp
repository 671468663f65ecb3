/*
 * Gives a wrapped object its JSON form by passing its ToString text to CirrantJSON's string
 * writer.
 */
#include "backend/data/CirrantObject.h"

#include "backend/data/CirrantJSON.h"

namespace town {

std::string CirrantObject::ToJsonString() const { return CirrantJSON::Write(*this); }

void CirrantObject::AppendJson(std::string& out) const {
    CirrantJSON::AppendString(out, ToString());
}

}  // namespace town
