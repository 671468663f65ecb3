/*
 * Gives modules with their own reply handler one way to turn a raw reply into either an error or a
 * parsed dictionary. Read comes first, Data then takes the inner dictionary out of its result, and
 * Thrown makes the call's error from an exception the module caught. Read has no try block, so its
 * caller has to catch.
 */
#include "backend/calls/CirrantOwnReply.h"

#include <optional>

#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantErrorCodes.h"
#include "backend/transport/ZCQueueTools.h"

namespace town {

CirrantModule::ErrorPtr CirrantOwnReply::Read(CirrantModule& module, CirrantModule::State state,
                                              const CirrantModule::ErrorPtr& error,
                                              const CirrantModule::ObjectPtr& data,
                                              CirrantModule::DictionaryPtr& reply) {
    CirrantModule::ErrorPtr failure = error;
    // Cleared first, so that an old value of the caller's cannot pass for this reply when an error
    // came with the call and nothing is parsed.
    reply = nullptr;
    std::optional<std::string> text = CirrantCallText::ReplyText(data);
    if (!failure) {
        failure = ZCQueueTools::CheckAndHandleError(text, reply);
        // Read as the module base reads: an enciphered reply is deciphered first.
        if (!failure && reply) reply = module.DecryptCall(reply);
        // Covers a text that gave no dictionary as well as a DecryptCall that returned null.
        if (!failure && !reply)
            failure = std::make_shared<CirrantError>("Invalid Connection Data.",
                                                     CirrantErrorCodes::ERROR_INVALID_DATA);
    }
    // Placed before the state check and outside the block above, so failed calls are logged too.
    CirrantDebug::Log(CirrantCallText::MaskedForLog(text.value_or(std::string())));
    // reply may be set even though this fails the call, so callers must test the returned error
    // and not reply.
    if (!failure && state != CirrantModule::State::Finished)
        failure = std::make_shared<CirrantError>("Invalid Connection Data.",
                                                 CirrantErrorCodes::ERROR_INVALID_DATA);
    return failure;
}

CirrantModule::DictionaryPtr CirrantOwnReply::Data(const CirrantModule::DictionaryPtr& reply,
                                                   CirrantModule::ErrorPtr& failure) {
    if (!reply) return nullptr;
    auto data = std::dynamic_pointer_cast<CirrantDictionary>(reply->objectWithKey("data"));
    // Missing data is not an error: a reply without the key gives null and leaves failure
    // untouched, while "data" holding a list gives null and sets failure.
    if (!data && reply->containsKey("data"))
        failure = std::make_shared<CirrantError>("The reply's data is not a dictionary.",
                                                 CirrantErrorCodes::NoSetErrorCode);
    return data;
}

CirrantModule::ErrorPtr CirrantOwnReply::Thrown(CirrantModule& module, const std::string& what,
                                                const std::string& tail) {
    CirrantDebug::Log("CirrantModule:" + module.ModuleName() + ": Error: " + what + tail,
                      CirrantDebug::LogType::Warning);
    return std::make_shared<CirrantError>(what, CirrantErrorCodes::NoSetErrorCode);
}

}  // namespace town
