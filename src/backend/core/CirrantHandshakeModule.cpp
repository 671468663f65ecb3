/*
 * Wraps each handshake step's data in the message the server expects and gives the steps shared
 * ways to fail. CallModule builds the message and queues it; the reply handlers of the derived
 * steps read entries with TextEntry and end a failed handshake through FailCheck or FailWith,
 * which both lead to EndHandshake.
 */
#include "backend/core/CirrantHandshakeModule.h"

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"

namespace town {

void CirrantHandshakeModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                        const ContextPtr& context) {
    auto action = std::make_shared<CirrantDictionary>(2);
    action->addValue(std::make_shared<CirrantValue>(kActionName), "name");
    std::string gameId;
    if (data) gameId = CirrantValue::ToText(data->cirrantValue("gameId")).value_or(std::string());
    action->addValue(std::make_shared<CirrantValue>(gameId), "gameId");
    const DictionaryPtr body = callData ? callData : std::make_shared<CirrantDictionary>();

    // The outer object is put together as text because it travels as one string under "data", not
    // as a nested dictionary.
    std::string text = "{\n\"action\" : ";
    text += action->ToJsonString();
    text += ",\n\"data\" : ";
    text += body->ToJsonString();
    text += "\n}";
    auto message = std::make_shared<CirrantDictionary>(1);
    message->addValue(std::make_shared<CirrantValue>(std::move(text)), "data");
    PushCorePostDataToQueue(message, ModuleChannel(), context, false);
}

void CirrantHandshakeModule::FailCheck(const ContextPtr& context, std::string_view check) {
    auto error =
        std::make_shared<CirrantError>(std::string(kFailurePrefix) + std::string(check), -1);
    CirrantInternal::instance()->EndHandshake(context, false, error);
}

void CirrantHandshakeModule::FailWith(const ContextPtr& context, const ErrorPtr& error) {
    // An error without text would tell nobody which step failed, so it becomes, for example,
    // "Handshake Failed: handshake_pt3".
    if (!error || !error->Error() || error->Error()->empty()) {
        FailCheck(context, ModuleName());
        return;
    }
    CirrantInternal::instance()->EndHandshake(context, false, error);
}

std::string CirrantHandshakeModule::TextEntry(const DictionaryPtr& data, std::string_view key) {
    if (!data) return std::string();
    std::shared_ptr<CirrantObjectBase> entry = data->objectWithKey(key);
    // Only a plain value counts: a dictionary or list under the key gives empty text, which the
    // steps then treat as missing.
    if (auto value = std::dynamic_pointer_cast<CirrantValue>(entry)) return value->ToString();
    return std::string();
}

}  // namespace town
