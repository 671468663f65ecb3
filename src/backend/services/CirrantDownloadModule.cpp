/*
 * Queues web requests and reports how downloads end. PushPlainRequest packs a request into a
 * dictionary of "t" entries for PushCall. CallModule unpacks such a dictionary and issues the
 * request again with Web_Callback as the reply, after moving the caller's callback, object and
 * save path into the context. Web_Callback finds them there and answers the caller, or tells the
 * library's delegate when there is no context.
 */
#include "backend/services/CirrantDownloadModule.h"

#include <utility>

#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

namespace {

// Empty for null data as well as for a missing entry, so an absent save path and an empty one look
// the same to CallModule.
std::string TextEntry(const CirrantModule::DictionaryPtr& data, std::string_view key) {
    std::shared_ptr<CirrantObjectBase> value = data ? data->objectWithKey(key) : nullptr;
    return value ? value->ToString() : std::string();
}

}  // namespace

bool CirrantDownloadModule::PushPlainRequest(const std::string& url,
                                             const std::optional<std::string>& save,
                                             const DictionaryPtr& gets, const DictionaryPtr& posts,
                                             int32_t channel, const ContextPtr& context,
                                             ZCWebQueue::ZCWebQueueCallback reply) {
    auto callData = std::make_shared<CirrantDictionary>(6);
    callData->addValue(std::make_shared<CirrantValue>(url), "turl");
    // Optional parts are added only when present, so a reader tells "not given" by the missing
    // key.
    if (save) callData->addValue(std::make_shared<CirrantValue>(*save), "tsave");
    if (gets) callData->addValue(gets, "tgets");
    if (posts) callData->addValue(posts, "tposts");
    callData->addValue(std::make_shared<CirrantValue>(channel), "tchannel");
    // The function is wrapped in an object because the dictionary holds objects.
    callData->addValue(std::make_shared<ZCWebQueue::ZCWebCallbackObject>(std::move(reply)),
                       "tcallback");
    if (context) callData->addValue(context, "tobject");
    // False means that the call was not taken; CallModule then reports the failure itself.
    return CirrantInternal::instance()->PushCall(callData);
}

void CirrantDownloadModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                       const ContextPtr& context) {
    (void)data;
    const std::string url = TextEntry(callData, "turl");
    const std::string save = TextEntry(callData, "tsave");
    CirrantDebug::Log("CirrantDownloadModule: url: " + url, CirrantDebug::LogType::Log);
    // Must come before the push: the new request carries its own "tcallback" and "tobject", so the
    // context is where Web_Callback can still find the caller's.
    if (context && callData) {
        for (const char* key : {"tcallback", "tobject", "tsave"})
            if (auto value = callData->objectWithKey(key)) context->setValue(value, key);
    }
    auto gets = callData
                    ? std::dynamic_pointer_cast<CirrantDictionary>(callData->objectWithKey("tgets"))
                    : nullptr;
    auto posts =
        callData ? std::dynamic_pointer_cast<CirrantDictionary>(callData->objectWithKey("tposts"))
                 : nullptr;
    // The reply holds a shared pointer, which keeps the module alive until the reply is released.
    // This needs a module that is itself owned by a shared pointer.
    std::shared_ptr<CirrantModule> self = shared_from_this();
    auto reply = [self](State state, const ErrorPtr& error, const ObjectPtr& userData,
                        const ObjectPtr& replyData) {
        return self->Web_Callback(state, error, userData, replyData);
    };
    // A refused push runs through Web_Callback as a failure, so the caller is answered in the same
    // way as after a failed download.
    if (!PushPlainRequest(url, save.empty() ? std::nullopt : std::optional<std::string>(save), gets,
                          posts, ModuleChannel(), context, reply))
        Web_Callback(State::Failed, std::make_shared<CirrantError>(kConnectionRequestFailure, -1),
                     context, nullptr);
}

bool CirrantDownloadModule::Web_Callback(State state, const ErrorPtr& error,
                                         const ObjectPtr& userData, const ObjectPtr& data) {
    ContextPtr context = std::dynamic_pointer_cast<CirrantContext>(userData);
    // Progress goes to the delegate alone; the caller's callback waits for the end result.
    if (state == State::Updated) {
        CirrantInternal::Delegate()->OnFileDownloadUpdate(CirrantState::Update, nullptr, data,
                                                          context);
        return true;
    }
    // Both are needed: a finished state that comes with an error counts as failed.
    const bool success = !error && state == State::Finished;
    if (context) {
        // The cast gives null for another kind of callback object, and then nothing is called.
        // With a context the end result does not go to the delegate.
        auto callback = std::dynamic_pointer_cast<ZCWebQueue::ZCDownloadCallbackObject>(
            context->objectWithKey("tcallback"));
        if (callback && callback->callback)
            callback->callback(TextEntry(context, "tobject"), success, TextEntry(context, "tsave"));
        return success;
    }
    // Without a context there is no caller to answer, so the delegate gets the result and the
    // error.
    CirrantInternal::Delegate()->OnFileDownloadUpdate(
        success ? CirrantState::Success : CirrantState::Fail, error, nullptr, nullptr);
    return success;
}

}  // namespace town
