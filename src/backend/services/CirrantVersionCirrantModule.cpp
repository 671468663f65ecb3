/*
 * Requests the content manifest and passes the result to the content versions. CallModule either
 * sends a plain GET whose reply comes back through a lambda, or leaves the request to the base
 * class. Web_Callback parses the reply and turns transport errors, bad replies and exceptions into
 * a failed HandleManifest call. CirrantVersions therefore hears of a failure through the same
 * method as of a success.
 */
#include "backend/services/CirrantVersionCirrantModule.h"

#include <exception>

#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantDownloadModule.h"
#include "backend/services/CirrantVersions.h"
#include "backend/transport/ZCQueueTools.h"

namespace town {

void CirrantVersionCirrantModule::CallModule(const DictionaryPtr& data,
                                             const DictionaryPtr& callData,
                                             const ContextPtr& context) {
    std::shared_ptr<CirrantObjectBase> turl = callData ? callData->objectWithKey("turl") : nullptr;
    const std::string url = turl ? turl->ToString() : std::string();
    if (url.empty()) {
        CirrantModule::CallModule(data, callData, context);
        return;
    }
    // The lambda holds a shared pointer, so the module lives until the reply has been delivered.
    std::shared_ptr<CirrantModule> self = shared_from_this();
    auto reply = [self](State state, const ErrorPtr& error, const ObjectPtr& userData,
                        const ObjectPtr& replyData) {
        return self->Web_Callback(state, error, userData, replyData);
    };
    // A plain GET carries nothing to encipher.
    if (!CirrantDownloadModule::PushPlainRequest(url, std::nullopt, nullptr, nullptr,
                                                 ModuleChannel(), context, reply))
        Web_Callback(State::Failed, std::make_shared<CirrantError>(kConnectionRequestFailure, -1),
                     context, nullptr);
}

bool CirrantVersionCirrantModule::Web_Callback(State state, const ErrorPtr& error,
                                               const ObjectPtr& userData, const ObjectPtr& data) {
    // Progress reports carry no manifest and end nothing.
    if (state == State::Updated) return true;
    const std::shared_ptr<CirrantVersions>& versions = CirrantInternal::instance()->Versions();
    bool success = false;
    DictionaryPtr manifest;
    try {
        std::optional<std::string> text;
        if (auto value = std::dynamic_pointer_cast<CirrantValue>(data)) text = value->StringText();
        CirrantDebug::Log(text.value_or(""), CirrantDebug::LogType::Log);
        ErrorPtr failure = error;
        // A transport error skips the parsing, which leaves manifest null.
        if (!failure) failure = ZCQueueTools::CheckAndHandleError(text, manifest);
        // All three are needed: no error, a finished request and a manifest that was really filled
        // in.
        success = !failure && state == State::Finished && manifest;
    } catch (const std::exception& e) {
        CirrantDebug::Log(std::string("CirrantModule:") + kName + ": Error: " + e.what() + "\n",
                          CirrantDebug::LogType::Warning);
        success = false;
    }
    // The core may have no content versions; the result is then just returned.
    if (!versions) return success;
    try {
        versions->HandleManifest(success, success ? manifest : nullptr);
    } catch (const std::exception& e) {
        CirrantDebug::Log(std::string("CirrantModule:") + kName + ": Error: " + e.what() + "\n",
                          CirrantDebug::LogType::Warning);
        // HandleManifest threw part-way, so it is called again as a failure. With no data it ends
        // in "No Version Data Found", and the listener still gets an end.
        versions->HandleManifest(false, nullptr);
        return false;
    }
    return success;
}

}  // namespace town
