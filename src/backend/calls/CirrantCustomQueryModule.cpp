/*
 * Wraps a call in a query that names a service, queues it, and reads the reply with its own
 * handler. CallModule builds the form and PostCallData queues it; Web_Callback later parses the
 * reply, takes over its time and settings and fills one record, which HandleDelegateCallback
 * reports. Errors and exceptions met while reading end in that same record, so the delegate hears
 * of them too.
 */
#include "backend/calls/CirrantCustomQueryModule.h"

#include <exception>
#include <memory>

#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantErrorCodes.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "backend/transport/ZCQueueTools.h"
#include "foundation/Exception.h"

namespace town {

void CirrantCustomQueryModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                          const ContextPtr& context) {
    std::string text = "{\n" + CirrantCallText::ActionHeader(data, QueryActionName()) + ",\n";
    // Changes callData in place, so it has to come before ToJsonString below; otherwise the token
    // and game id would go out among the query parameters.
    CirrantCallText::StripIdentity(callData);
    text += "\"data\" : {\n\"queryService\" : ";
    CirrantJSON::AppendString(text, CustomCirrantModuleName());
    text += ",\n\"queryParameters\" : ";
    text += callData ? callData->ToJsonString() : std::string("{}");
    text += "\n}\n}";
    PostCallData(CirrantCallText::Form(std::move(text)), context);
}

void CirrantCustomQueryModule::PostCallData(const DictionaryPtr& parameters,
                                            const ContextPtr& context) {
    PushCallData(CreateQueueCallData(parameters, ModuleChannel(), context, true), context);
}

bool CirrantCustomQueryModule::BuildEncryptedCall(const DictionaryPtr& callData) {
    // A derived module's action name may throw too; the request then never goes out in plain.
    try {
        return EncipherRequest(callData, QueryActionName());
    } catch (const std::exception& e) {
        // An exception is logged and becomes false, the same answer a failed EncipherRequest
        // gives, so the caller has one failure case to handle.
        CirrantDebug::Log(std::string(e.what()) + "\n", CirrantDebug::LogType::Error);
        return false;
    }
}

bool CirrantCustomQueryModule::Web_Callback(State state, const ErrorPtr& error,
                                            const ObjectPtr& userData, const ObjectPtr& data) {
    // Returns before a record is taken, so an update neither reaches the delegate nor ends the
    // call.
    if (state == State::Updated) return true;
    ModuleDataPtr record = CreateModuleData();
    ContextPtr context = std::dynamic_pointer_cast<CirrantContext>(userData);
    try {
        std::optional<std::string> text = CirrantCallText::ReplyText(data);
        ErrorPtr failure = error;
        DictionaryPtr reply;
        if (!failure) {
            failure = ZCQueueTools::CheckAndHandleError(text, reply);
            if (!failure && reply) {
                reply = DecryptCall(reply);
                // Thrown so that an undecipherable reply takes the catch path below, which logs a
                // warning and records the message as the call's error.
                if (!reply) throw NullReferenceException("The reply could not be deciphered.");
            }
        }
        if (!CirrantInternal::IsProductionMode())
            CirrantDebug::Log(CirrantCallText::MaskedForLog(text.value_or(std::string())));
        // A state other than Finished fails the call even when the reply was readable; failure may
        // then be null, so the record can be unsuccessful without an error.
        if (failure || !reply || state != State::Finished) {
            record->Set(false, failure, nullptr, context);
        } else {
            auto result =
                std::dynamic_pointer_cast<CirrantDictionary>(reply->objectWithKey("data"));
            ExtractTimestamp(result);
            CirrantInternal::instance()->SetCirrantInternalData(result);
            record->Set(true, nullptr, result, context);
        }
    } catch (const std::exception& e) {
        CirrantDebug::Log("CirrantModule:" + ModuleName() + ": Error: " + e.what() + " Stack:\n",
                          CirrantDebug::LogType::Warning);
        record->Set(false,
                    std::make_shared<CirrantError>(e.what(), CirrantErrorCodes::NoSetErrorCode),
                    nullptr, context);
    }
    // Worked out before the record is given to the delegate and returned, after which it must not
    // be read. A finished reply without "data" is recorded with state true, yet gives false here
    // because data is null.
    const bool success = record->state && record->data && !record->error;
    HandleDelegateCallback(record);
    ReturnModuledata(record);
    return success;
}

void CirrantCustomQueryModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    bool success = moduleData->state;
    DictionaryPtr data = moduleData->data;
    // Missing data counts as a failure whatever the state says: state true with null data and no
    // error reaches the delegate as success false, a null error and an empty dictionary.
    if (!data || moduleData->error) {
        success = false;
        data = std::make_shared<CirrantDictionary>();
    }
    CirrantInternal::Delegate()->OnComponentFinished(success, CustomCirrantModuleName(),
                                                     moduleData->error, data, moduleData->context);
}

}  // namespace town
