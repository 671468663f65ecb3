/*
 * Carries a server action from call data to a reported outcome. CallModule wraps the entries in a
 * message, CreateQueueCallData adds the channel and the callbacks, and PushCallData enciphers if
 * needed and hands the result to the core. The reply comes back through one of two callbacks that
 * differ only in whether the player's data is updated, and both end in Web_Callback_Handler, which
 * checks, deciphers, applies and reports it. Calls that cannot be sent take the same route, so the
 * delegate hears of them as failures too. Outcome records come from a pool shared by the modules
 * and go back once the delegate returns.
 */
#include "backend/transport/CirrantModule.h"

#include <span>
#include <utility>

#include "backend/accounts/CirrantTime.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantEncryption.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantErrorCodes.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "backend/transport/ZCQueueTools.h"
#include "foundation/Base64.h"
#include "foundation/Exception.h"

namespace town {

namespace {

// A CirrantValue gives its own string text, another object its ToString form, and null gives no
// text, which CheckAndHandleError treats like an empty reply.
std::optional<std::string> TextOf(const std::shared_ptr<CirrantObjectBase>& data) {
    if (auto value = std::dynamic_pointer_cast<CirrantValue>(data)) return value->StringText();
    if (data) return data->ToString();
    return std::nullopt;
}

}  // namespace

// Overwrites all four fields together, so nothing from an earlier use of a pooled record can mix
// with the new outcome.
CirrantModule::CirrantModuleData& CirrantModule::CirrantModuleData::Set(bool success, ErrorPtr err,
                                                                        DictionaryPtr result,
                                                                        ContextPtr ctx) {
    state = success;
    error = std::move(err);
    data = std::move(result);
    context = std::move(ctx);
    return *this;
}

void CirrantModule::CirrantModuleData::Reset() { Set(false, nullptr, nullptr, nullptr); }

CirrantModule::CirrantModule()
    : CirrantObjectBase(IsType::Module),
      encryptedCall(CirrantInternalProperties::SecureCommunication()) {}

// The record leaves the pool while it is in use. If a delegate starts another call that fails at
// once, that nested call therefore gets a different record and cannot overwrite the one being
// reported.
CirrantModule::ModuleDataPtr CirrantModule::CreateModuleData() {
    if (sModuleDataArray && sModuleDataArray->count() > 0) {
        ModuleDataPtr record = sModuleDataArray->objectAtIndex(0);
        sModuleDataArray->removeObjectAtIndex(0);
        record->Reset();
        return record;
    }
    return std::make_shared<CirrantModuleData>();
}

void CirrantModule::ReturnModuledata(const ModuleDataPtr& record) {
    if (!record) return;
    if (!sModuleDataArray) sModuleDataArray = std::make_shared<CirrantArray<CirrantModuleData>>();
    // Drop what the record holds so a pooled record keeps no reply or context alive.
    record->Reset();
    // Nothing checks whether the record is already pooled, so hand each one back once; pooled
    // twice, it would be given to two calls at the same time.
    sModuleDataArray->addObject(record);
}

void CirrantModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                               const ContextPtr& context) {
    // Without shared data, or without a "gameId" in it, the id is an empty text rather than null,
    // so CreateMessage still writes a "gameId" entry whenever it builds a message.
    std::optional<std::string> gameId = std::string();
    if (data) gameId = CirrantValue::ToText(data->cirrantValue("gameId")).value_or(std::string());
    // The message is null when callData is null and both the action name and the game id are
    // empty; the call data then goes on without "tposts". Otherwise "name" and "gameId" are added
    // to the caller's own callData.
    DictionaryPtr message = ZCQueueTools::CreateMessage(ModuleName(), gameId, callData);
    PushCorePostDataToQueue(message, ModuleChannel(), context, true);
}

void CirrantModule::PushCorePostDataToQueue(const DictionaryPtr& data, int32_t channel,
                                            const ContextPtr& context, bool updatePlayer) {
    PushCallData(CreateQueueCallData(data, channel, context, updatePlayer), context);
}

CirrantModule::DictionaryPtr CirrantModule::CreateQueueCallData(const DictionaryPtr& data,
                                                                int32_t channel,
                                                                const ContextPtr& context,
                                                                bool updatePlayer) {
    auto callData = std::make_shared<CirrantDictionary>(4);
    if (data) callData->addValue(data, "tposts");
    callData->addValue(std::make_shared<CirrantValue>(channel), "tchannel");
    // Each callback holds this strong pointer, so the module lives at least as long as the queued
    // call data. shared_from_this throws if no shared_ptr owns the module, for example when it was
    // made on the stack.
    std::shared_ptr<CirrantModule> self = shared_from_this();
    ZCWebQueue::ZCWebQueueCallback reply;
    // The choice is fixed when the call is queued. The lambdas call virtual methods, so a derived
    // module's override is the one that runs.
    if (updatePlayer) {
        reply = [self](State state, const ErrorPtr& error, const ObjectPtr& userData,
                       const ObjectPtr& replyData) {
            return self->Web_Callback(state, error, userData, replyData);
        };
    } else {
        reply = [self](State state, const ErrorPtr& error, const ObjectPtr& userData,
                       const ObjectPtr& replyData) {
            return self->Web_Callback_NoPlayerUpdate(state, error, userData, replyData);
        };
    }
    callData->addValue(std::make_shared<ZCWebQueue::ZCWebCallbackObject>(std::move(reply)),
                       "tcallback");
    callData->addValue(std::make_shared<ZCWebQueue::ZCWebCallbackObject>(
                           [self](State state, const ErrorPtr& error, const ObjectPtr& userData,
                                  const ObjectPtr& replyData) {
                               return self->VerifyCallStillValid(state, error, userData, replyData);
                           }),
                       "tvcallback");
    if (context) callData->addValue(context, "tobject");
    return callData;
}

void CirrantModule::PushCallData(const DictionaryPtr& callData, const ContextPtr& context) {
    // An encrypting module never sends its request in plain form.
    if (ShouldEncryptCall()) {
        // The availability test comes first, so nothing is built when encryption cannot be used.
        // Either failure returns before PushCall, which leaves the plain request unsent.
        if (!CirrantEncryption::IsEncryptionAvailable() || !BuildEncryptedCall(callData)) {
            FailAtOnce(context);
            return;
        }
    }
    if (!CirrantInternal::instance()->PushCall(callData)) FailAtOnce(context);
}

// Runs the callback directly, so the failure is reported before PushCallData returns; a caller
// must have its own state ready before it starts a call. The context stands in for the userData of
// a queued reply. As the error is set, the handler does not parse the text passed as data.
void CirrantModule::FailAtOnce(const ContextPtr& context) {
    auto error = std::make_shared<CirrantError>(kConnectionRequestFailure,
                                                CirrantErrorCodes::NoSetErrorCode);
    Web_Callback(State::Failed, error, context,
                 std::make_shared<CirrantValue>(kConnectionRequestFailure));
}

bool CirrantModule::BuildEncryptedCall(const DictionaryPtr& callData) {
    return EncipherRequest(callData, ModuleName());
}

// Works on the message made by CreateMessage: the text under "data" inside "tposts" is enciphered
// and replaced by a new envelope. The replacement is the last step, so a false result leaves the
// request text as it was, still in plain form, and the caller must not send it.
bool CirrantModule::EncipherRequest(const DictionaryPtr& callData, const std::string& actionName) {
    try {
        auto posts =
            callData
                ? std::dynamic_pointer_cast<CirrantDictionary>(callData->objectWithKey("tposts"))
                : nullptr;
        if (!posts) return false;
        std::optional<std::string> request = TextOf(posts->objectWithKey("data"));
        if (!request || !posts->containsKey("data")) return false;
        const std::shared_ptr<CirrantEncryption>& encryption = CirrantInternal::Encryption();
        if (!encryption) return false;
        std::optional<CirrantEncryption::Bytes> cipher = encryption->Encrypt(*request);
        if (!cipher) return false;
        // For an action named Foo the text becomes
        // {"action":{"name":"FooUsingEncryption","sid":"...","value":"..."}}, where value is the
        // Base64 form of the cipher bytes. The action name and the sid stay readable; the
        // request's own name and game id are inside the cipher.
        std::string form = "{\"action\":{\"name\":";
        CirrantJSON::AppendString(form, actionName + "UsingEncryption");
        form += ",\"sid\":";
        CirrantJSON::AppendString(form, CirrantEncryption::SID().value_or(std::string()));
        form += ",\"value\":";
        CirrantJSON::AppendString(form, Base64::Encode(*cipher));
        form += "}}";
        posts->setValue(std::make_shared<CirrantValue>(std::move(form)), "data");
        return true;
    } catch (...) {
        std::string message = CirrantDebug::MessageOfCurrentException();
        CirrantDebug::Log(
            message.empty() ? "BuildEncryptedCall: Unknown Exception Thrown" : message + "\n",
            CirrantDebug::LogType::Error);
        return false;
    }
}

// Both the module's flag and the library setting must be on, since the flag can be switched
// separately. A reply with no "data" dictionary, or no "value" in it, is passed on as it came.
// Null comes from an exception, or from a null reply.
CirrantModule::DictionaryPtr CirrantModule::DecryptCall(const DictionaryPtr& reply) {
    if (!ShouldEncryptCall() || !CirrantInternalProperties::SecureCommunication() || !reply)
        return reply;
    try {
        auto data = std::dynamic_pointer_cast<CirrantDictionary>(reply->objectWithKey("data"));
        if (!data) return reply;
        std::shared_ptr<CirrantValue> value = data->cirrantValue("value");
        if (!value) return reply;
        std::vector<uint8_t> cipher = Base64::Decode(value->ToString());
        const std::shared_ptr<CirrantEncryption>& encryption = CirrantInternal::Encryption();
        if (!encryption) return reply;
        std::optional<CirrantEncryption::Bytes> plain = encryption->Decrypt(cipher);
        if (!plain) return reply;
        // The deciphered reply is UTF-8 text; it replaces the whole reply.
        return std::make_shared<CirrantDictionary>(std::span<const uint8_t>(*plain));
    } catch (...) {
        CirrantDebug::Log(CirrantDebug::MessageOfCurrentException() + "\n",
                          CirrantDebug::LogType::Error);
        return nullptr;
    }
}

bool CirrantModule::Web_Callback(State state, const ErrorPtr& error, const ObjectPtr& userData,
                                 const ObjectPtr& data) {
    return Web_Callback_Handler(state, error, userData, data, true);
}

bool CirrantModule::Web_Callback_NoPlayerUpdate(State state, const ErrorPtr& error,
                                                const ObjectPtr& userData, const ObjectPtr& data) {
    return Web_Callback_Handler(state, error, userData, data, false);
}

bool CirrantModule::Web_Callback_Handler(State state, const ErrorPtr& error,
                                         const ObjectPtr& userData, const ObjectPtr& data,
                                         bool updatePlayer) {
    // A progress update is not an outcome: it takes no record and reports nothing.
    if (state == State::Updated) return true;
    ModuleDataPtr record = CreateModuleData();
    ContextPtr context = std::dynamic_pointer_cast<CirrantContext>(userData);
    bool success = false;
    try {
        ErrorPtr failure = error;
        DictionaryPtr reply;
        bool failed = failure != nullptr;
        if (!failed) {
            // An error passed in by the queue wins and the text is not parsed. Otherwise this call
            // fills reply and returns the server's own error, if there is one. No error together
            // with a null reply means that the text was empty, which is handled below.
            failure = ZCQueueTools::CheckAndHandleError(TextOf(data), reply);
            failed = failure != nullptr;
            if (!failed && reply) {
                reply = DecryptCall(reply);
                if (!reply) throw NullReferenceException("The reply could not be deciphered.");
            } else if (!failed) {
                // An empty reply is a failure of the connection's data, not a silent one.
                failure = std::make_shared<CirrantError>("Invalid Connection Data.",
                                                         CirrantErrorCodes::ERROR_INVALID_DATA);
                failed = true;
            }
        }
        // A state other than Finished counts as a failure even when the reply parsed well; failure
        // is then null, and the delegate gets a false state with no error. Past this test reply is
        // not null.
        if (failed || state != State::Finished) {
            record->Set(false, failure, nullptr, context);
            HandleDelegateCallback(record);
        } else {
            DictionaryPtr result;
            // A reply without "data" is still a success with a null result. Data of another type
            // throws, and the catch below reports that as a failure.
            if (ObjectPtr entry = reply->objectWithKey("data")) {
                result = std::dynamic_pointer_cast<CirrantDictionary>(entry);
                if (!result) throw InvalidCastException("The reply's data is not a dictionary.");
            }
            // The reply is applied before it is reported, so a delegate that reads the player's
            // data in its callback finds the new values. If applying it throws, no success has
            // been reported yet.
            TakeReply(result, context, updatePlayer);
            record->Set(true, nullptr, result, context);
            success = true;
            HandleDelegateCallback(record);
        }
    } catch (...) {
        // Catches exceptions of every type, including one thrown by the delegate during the
        // success report. In that case the delegate is called a second time, now with a failure
        // record.
        std::string message = CirrantDebug::MessageOfCurrentException();
        CirrantDebug::Log("CirrantModule:" + ModuleName() + ": Error: " + message + ": Stack: ",
                          CirrantDebug::LogType::Warning);
        success = false;
        record->Set(false,
                    std::make_shared<CirrantError>(message, CirrantErrorCodes::NoSetErrorCode),
                    nullptr, context);
        // A second throw is only logged, so an exception from the failure report does not reach
        // the queue.
        try {
            HandleDelegateCallback(record);
        } catch (...) {
            CirrantDebug::Log("CirrantModule:" + ModuleName() + ": Error: " +
                                  CirrantDebug::MessageOfCurrentException() + ": Stack: ",
                              CirrantDebug::LogType::Warning);
        }
    }
    // Both outcomes end here and the record is cleared, so a delegate that needs the reply for
    // longer must keep the data pointer, not the record.
    ReturnModuledata(record);
    return success;
}

void CirrantModule::TakeReply(const DictionaryPtr& result, const ContextPtr& context,
                              bool updatePlayer) {
    (void)context;
    // The result may be null here. A module that overrides this method without calling the base
    // also gives up the settings and the server time carried by the reply.
    CirrantInternal& core = *CirrantInternal::instance();
    if (updatePlayer) core.UpdatePlayerData(result, false);
    core.SetCirrantInternalData(result);
    ExtractTimestamp(result);
}

void CirrantModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    CirrantInternal::Delegate()->OnComponentFinished(
        moduleData->state, ModuleName(), moduleData->error, moduleData->data, moduleData->context);
}

void CirrantModule::ExtractTimestamp(const DictionaryPtr& data) {
    if (!data) return;
    auto serverTime =
        std::dynamic_pointer_cast<CirrantDictionary>(data->objectWithKey("serverTime"));
    if (!serverTime) return;
    auto timestamp =
        std::dynamic_pointer_cast<CirrantValue>(serverTime->objectWithKey("timestamp"));
    // Only a positive number of integer type moves the clock; a timestamp sent as text, or a 0, is
    // ignored and the earlier server time stays.
    if (timestamp && timestamp->Type() == IsType::Int && timestamp->IntVal() > 0)
        CirrantTime::UpdateServerTime(timestamp->IntVal());
}

}  // namespace town
