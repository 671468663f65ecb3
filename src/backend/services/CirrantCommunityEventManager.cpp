/*
 * Keeps the community events in step with the results of requests and tells subscribers about
 * them. For the set, get and acquire results, the handler takes the event id from the request's
 * context, updates, marks or removes the stored event, and then invokes the matching static
 * callback list, so a subscriber that calls GetEvent sees the new state. The result of a reward
 * signature check touches no event and goes to the installed RewardSignatureService instead.
 */
#include "backend/services/CirrantCommunityEventManager.h"

#include <charconv>
#include <utility>

#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/RewardSignatureService.h"
#include "foundation/ServiceRegistry.h"
#include "platform/services/LogSink.h"

namespace town {

namespace {

// Empty when there is no context, no such entry or no text form of it, so callers need no null
// checks.
std::string TextOf(const std::shared_ptr<CirrantContext>& context, std::string_view key) {
    if (!context) return std::string();
    auto value = std::dynamic_pointer_cast<CirrantValue>(context->objectWithKey(key));
    return CirrantValue::ToText(value).value_or("");
}

// 404 is HTTP's "not found": the handlers take it to mean that the event is gone and drop their
// copy. Other failures leave the stored event as it was.
bool IsNotFound(const std::shared_ptr<CirrantError>& error) {
    return error && error->ErrorCode() == 404;
}

}  // namespace

// The three lists are static, so subscriptions belong to no single manager and stay until they are
// unsubscribed or cleared.
CirrantCommunityEventManager::Callback CirrantCommunityEventManager::SetValueFinished;
CirrantCommunityEventManager::Callback CirrantCommunityEventManager::GetValueFinished;
CirrantCommunityEventManager::Callback CirrantCommunityEventManager::AquireGiftFinished;

int CirrantCommunityEventManager::Callback::Subscribe(Handler handler) {
    // Works on a copy and then swaps the pointer, because an Invoke in progress may still be
    // walking the old list.
    auto handlers = std::make_shared<std::vector<std::pair<int, Handler>>>(*mHandlers);
    // Tokens start at 1 and keep counting up after Unsubscribe and Clear, so an old token does not
    // match a later handler.
    handlers->emplace_back(++mNext, std::move(handler));
    mHandlers = std::move(handlers);
    return mNext;
}

// An unknown token leaves the same handlers in place.
void CirrantCommunityEventManager::Callback::Unsubscribe(int token) {
    auto handlers = std::make_shared<std::vector<std::pair<int, Handler>>>();
    for (const auto& entry : *mHandlers)
        if (entry.first != token) handlers->push_back(entry);
    mHandlers = std::move(handlers);
}

void CirrantCommunityEventManager::Callback::Invoke(bool success, const ErrorPtr& error,
                                                    const DictionaryPtr& data,
                                                    const ContextPtr& context) const {
    // The list as it stands when the call starts, whatever the handlers subscribe meanwhile.
    const auto handlers = mHandlers;
    // A handler removed by an earlier one during this call is still called, and one added
    // meanwhile waits for the next Invoke. Empty handlers are skipped.
    for (const auto& [token, handler] : *handlers)
        if (handler) handler(success, error, data, context);
}

void CirrantCommunityEventManager::Callback::Clear() {
    mHandlers = std::make_shared<std::vector<std::pair<int, Handler>>>();
}

std::shared_ptr<CirrantCommunityEvent> CirrantCommunityEventManager::GetEvent(
    const std::string& sEventID) const {
    if (sEventID.empty()) return nullptr;
    return m_pEvents.objectWithKey(sEventID);
}

void CirrantCommunityEventManager::AddEvent(const std::string& sEventID,
                                            const DictionaryPtr& pData) {
    // Without data the event is still stored, with default values.
    m_pEvents.setValue(std::make_shared<CirrantCommunityEvent>(sEventID, pData), sEventID);
}

void CirrantCommunityEventManager::RemoveEvent(const std::string& sEventID) {
    if (sEventID.empty()) return;
    m_pEvents.removeObjectWithKey(sEventID);
}

void CirrantCommunityEventManager::HandleValue(bool success, const ErrorPtr& error,
                                               const DictionaryPtr& data,
                                               const ContextPtr& context) {
    const std::string id = TextOf(context, "eventDid");
    if (success) {
        // An existing event is refreshed in place, so code that holds its pointer sees the new
        // values; gift pointers taken from it earlier are no longer in its lists.
        if (auto event = GetEvent(id))
            event->SetData(id, data);
        else
            AddEvent(id, data);
    } else if (IsNotFound(error)) {
        RemoveEvent(id);
    }
}

void CirrantCommunityEventManager::_HandleSetValueFinished(bool success, const ErrorPtr& error,
                                                           const DictionaryPtr& data,
                                                           const ContextPtr& context) {
    HandleValue(success, error, data, context);
    SetValueFinished.Invoke(success, error, data, context);
}

void CirrantCommunityEventManager::_HandleGetValueFinished(bool success, const ErrorPtr& error,
                                                           const DictionaryPtr& data,
                                                           const ContextPtr& context) {
    HandleValue(success, error, data, context);
    GetValueFinished.Invoke(success, error, data, context);
}

void CirrantCommunityEventManager::_HandleAquireGiftFinished(bool success, const ErrorPtr& error,
                                                             const DictionaryPtr& data,
                                                             const ContextPtr& context) {
    // Both ids come from the request's context, not from the reply.
    const std::string id = TextOf(context, "eventDid");
    const std::string giftText = TextOf(context, "giftDid");
    int32_t giftID = 0;
    // Text without a leading number leaves giftID at 0.
    std::from_chars(giftText.data(), giftText.data() + giftText.size(), giftID);
    if (success) {
        // Marks the shared gift itself, so the event's list shows it as acquired without a new
        // request. If the event or gift is not stored, nothing is marked, but subscribers still
        // get the result.
        if (auto event = GetEvent(id))
            if (auto gift = event->GetReward(giftID)) gift->_SetAquired(true);
    } else if (IsNotFound(error)) {
        RemoveEvent(id);
    }
    AquireGiftFinished.Invoke(success, error, data, context);
}

void CirrantCommunityEventManager::_HandleValidateUpsightRewardFinished(bool success,
                                                                        const ErrorPtr& error,
                                                                        const DictionaryPtr& data,
                                                                        const ContextPtr& context) {
    (void)error;
    (void)context;
    // Stays false unless the request succeeded and "valid" is a Boolean that is true; a failed
    // request, no data, the number 1 or the text "true" all give false.
    bool valid = false;
    if (success) {
        platform::LogSink::Info("AdRewardValidation - Got Server response - " +
                                (data ? CirrantJSON::Write(*data) : std::string("null")));
        auto flag =
            data ? std::dynamic_pointer_cast<CirrantValue>(data->objectWithKey("valid")) : nullptr;
        valid = flag && flag->Type() == CirrantObjectBase::IsType::Boolean && flag->IntVal() != 0;
    }
    // Reached after a failure too, so the service gets a verdict either way.
    if (RewardSignatureService* verdicts = ServiceRegistry<RewardSignatureService>::Installed())
        verdicts->SignatureValidated(valid);
}

}  // namespace town
