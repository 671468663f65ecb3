// The core's game-session operations: saves and fetches of the player's sessions.
#include <memory>

#include "backend/calls/CirrantRetrieveSessionModule.h"
#include "backend/calls/CirrantSaveSessionModule.h"
#include "backend/calls/CirrantSession.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

namespace {

std::shared_ptr<CirrantValue> TextValue(const std::string& text) {
    return std::make_shared<CirrantValue>(text);
}

// A save needs a signed-in player and data; no data is refused as a signed-out save is.
bool SaveAllowed(const CirrantInternal& core, const std::shared_ptr<CirrantDictionary>& data,
                 const std::shared_ptr<CirrantContext>& context) {
    auto refuse = [&](const std::shared_ptr<CirrantError>& error) {
        CirrantInternal::Delegate()->OnSavingSessionData(false, error, nullptr, context);
    };
    if (!core.Authorized(refuse)) return false;
    if (data) return true;
    refuse(CirrantInternal::CreateInvalidAuthCodeError());
    return false;
}

}  // namespace

void CirrantInternal::SendSessionData(const std::shared_ptr<CirrantDictionary>& data,
                                      const std::shared_ptr<CirrantContext>& context) {
    SendSessionData(CirrantSession::SessionType::OneWay, std::string(), data, context);
}

void CirrantInternal::SendSessionData(CirrantSession::SessionType sessionType,
                                      const std::string& sessionID,
                                      const std::shared_ptr<CirrantDictionary>& data,
                                      const std::shared_ptr<CirrantContext>& context) {
    if (!SaveAllowed(*this, data, context)) return;
    auto callData = std::make_shared<CirrantDictionary>(4);
    callData->addValue(data, "custom");
    callData->addValue(TextValue(CirrantSession::GetCirrantSessionTypeString(sessionType)),
                       "sessionType");
    if (!sessionID.empty()) callData->addValue(TextValue(sessionID), "gameSessionId");
    callData->addValue(TextValue(AuthorizationToken()), "authToken");
    CallModule(CirrantSaveSessionModule::kName, callData, context);
}

void CirrantInternal::SendSessionData(const std::string& tag,
                                      CirrantSession::SessionType sessionType,
                                      const std::shared_ptr<CirrantDictionary>& data,
                                      const std::shared_ptr<CirrantContext>& context) {
    if (!SaveAllowed(*this, data, context)) return;
    auto callData = std::make_shared<CirrantDictionary>(4);
    callData->addValue(data, "custom");
    callData->addValue(TextValue(CirrantSession::GetCirrantSessionTypeString(sessionType)),
                       "sessionType");
    if (!tag.empty()) callData->addValue(TextValue(tag), "label");
    callData->addValue(TextValue(AuthorizationToken()), "authToken");
    CallModule(CirrantSaveSessionModule::kName, callData, context);
}

void CirrantInternal::RequestSessionData(const std::string& searchLabel, int64_t timestamp,
                                         const std::shared_ptr<CirrantContext>& context) {
    auto identifier = std::make_shared<CirrantDictionary>(2);
    identifier->addValue(TextValue(searchLabel), "label");
    if (timestamp > 0) identifier->addValue(std::make_shared<CirrantValue>(timestamp), "datetime");
    auto identifiers = std::make_shared<CirrantArray<CirrantObjectBase>>(1);
    identifiers->addObject(identifier);
    RequestSessionData(identifiers, nullptr, context);
}

void CirrantInternal::RequestSessionData(
    const std::shared_ptr<CirrantArray<CirrantObjectBase>>& identifiers,
    const std::shared_ptr<CirrantDictionary>& sort,
    const std::shared_ptr<CirrantContext>& context) {
    if (!Authorized([&](const auto& error) {
            Delegate()->OnRequestingSessionData(false, error, nullptr, nullptr, context);
        }))
        return;
    auto callData = std::make_shared<CirrantDictionary>(5);
    if (sort) callData->addValue(sort, "sort");
    if (identifiers) callData->addValue(identifiers, "identifiers");
    callData->addValue(TextValue(CirrantSession::GetCirrantSessionQueryTypeString(
                           CirrantSession::QueryType::List2)),
                       "queryType");
    callData->addValue(TextValue(CirrantSession::GetCirrantSessionTypeString(
                           CirrantSession::SessionType::PersistantOneWay)),
                       "sessionType");
    callData->addValue(TextValue(AuthorizationToken()), "authToken");
    CallModule(CirrantRetrieveSessionModule::kName, callData, context);
}

}  // namespace town
