/*
 * Turns session and query kinds into the backend's texts, using the enum value as the table index.
 */
#include "backend/calls/CirrantSession.h"

namespace town {

const std::array<std::string, 2>& CirrantSession::CirrantSessionStringList::kCirrantSessionType() {
    static const std::array<std::string, 2> table{"one-way", "persistent-one-way"};
    return table;
}

const std::array<std::string, 4>& CirrantSession::CirrantSessionStringList::kCirrantQueryType() {
    // Order must follow QueryType: Range is 2 and yields "range".
    static const std::array<std::string, 4> table{"random", "list", "range", "list2"};
    return table;
}

const std::string& CirrantSession::CirrantSessionStringList::GetCirrantSessionString(
    SessionType type) {
    return kCirrantSessionType().at(static_cast<size_t>(type));
}

const std::string& CirrantSession::CirrantSessionStringList::GetCirrantSessionQueryTypeString(
    QueryType type) {
    // A value outside the table makes at() throw std::out_of_range.
    return kCirrantQueryType().at(static_cast<size_t>(type));
}

}  // namespace town
