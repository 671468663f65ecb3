#include "backend/data/CirrantObject.h"

#include "backend/data/CirrantJSON.h"

namespace town {

std::string CirrantObject::ToJsonString() const {
    std::string out;
    AppendJson(out);
    return out;
}

void CirrantObject::AppendJson(std::string& out) const {
    CirrantJSON::AppendString(out, ToString());
}

}  // namespace town
