/*
 * Fetches the advert list by a plain GET or by the standard module call, and hands the outcome to
 * the core's ad server. CallModule picks the route by "turl"; the plain request's replies come
 * back through Web_Callback, which turns the text into a dictionary. Errors and exceptions are
 * reduced to a null list, so the ad server hears of a failure through the same call as of a
 * success. The context travels as the request's user data and is passed on with the list.
 */
#include "backend/services/CirrantAdServerModule.h"

#include <exception>

#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantAdServer.h"
#include "backend/services/CirrantDownloadModule.h"
#include "backend/transport/ZCQueueTools.h"

namespace town {

void CirrantAdServerModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                       const ContextPtr& context) {
    std::shared_ptr<CirrantObjectBase> turl = callData ? callData->objectWithKey("turl") : nullptr;
    const std::string url = turl ? turl->ToString() : std::string();
    if (url.empty()) {
        CirrantModule::CallModule(data, callData, context);
        return;
    }
    if (context) context->setValue(std::make_shared<CirrantValue>(url), "turl");
    // The callback holds a strong reference, so the module lives at least as long as the pending
    // request keeps the callback.
    std::shared_ptr<CirrantModule> self = shared_from_this();
    auto reply = [self](State state, const ErrorPtr& error, const ObjectPtr& userData,
                        const ObjectPtr& replyData) {
        return self->Web_Callback(state, error, userData, replyData);
    };
    // A request that cannot be pushed is reported here through the same callback, with the context
    // in the user data's place, so the ad server still gets its answer.
    if (!CirrantDownloadModule::PushPlainRequest(url, std::nullopt, nullptr, nullptr,
                                                 ModuleChannel(), context, reply))
        Web_Callback(State::Failed, std::make_shared<CirrantError>(kConnectionRequestFailure, -1),
                     context, nullptr);
}

bool CirrantAdServerModule::Web_Callback(State state, const ErrorPtr& error,
                                         const ObjectPtr& userData, const ObjectPtr& data) {
    // Updated is progress and not an end, so it must not reach the parsing or the ad server below.
    if (state == State::Updated) return true;
    ContextPtr context = std::dynamic_pointer_cast<CirrantContext>(userData);
    DictionaryPtr list;
    try {
        std::optional<std::string> text;
        if (auto value = std::dynamic_pointer_cast<CirrantValue>(data)) text = value->StringText();
        CirrantDebug::Log(text.value_or(""), CirrantDebug::LogType::Log);
        ErrorPtr failure = error;
        // The text is parsed only when the transport gave no error; the call fills list.
        if (!failure) failure = ZCQueueTools::CheckAndHandleError(text, list);
        if (failure || state != State::Finished) {
            CirrantDebug::Log(std::string("CirrantModule:") + kName + ": Error: Download Failed",
                              CirrantDebug::LogType::Error);
            // A list may already be filled when the state is not Finished; it is dropped here.
            list = nullptr;
        }
    } catch (const std::exception& e) {
        CirrantDebug::Log(std::string("CirrantModule:") + kName + ": Error: " + e.what() + "\n",
                          CirrantDebug::LogType::Warning);
        list = nullptr;
    }
    if (const auto& server = CirrantInternal::instance()->AdServer())
        server->HandleAdRequestReturn(list, context);
    return list != nullptr;
}

}  // namespace town
