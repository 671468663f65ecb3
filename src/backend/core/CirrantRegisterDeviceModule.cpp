/*
 * Builds the request text from two dictionaries, one for the action and one for the call's
 * remaining fields, and queues it. The checksum to remember travels in the call's context and is
 * written to the preferences only when the reply succeeds, before the delegates are told.
 */
#include "backend/core/CirrantRegisterDeviceModule.h"

#include <exception>
#include <memory>

#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "platform/services/Preferences.h"

namespace town {

void CirrantRegisterDeviceModule::CallModule(const DictionaryPtr& data,
                                             const DictionaryPtr& callData,
                                             const ContextPtr& context) {
    auto action = std::make_shared<CirrantDictionary>(2);
    if (data && data->containsKey("authToken"))
        action->setValue(data->objectWithKey("authToken"), "authToken");
    action->setValue(std::make_shared<CirrantValue>(ModuleName()), "name");
    auto body = std::make_shared<CirrantDictionary>();
    if (callData) {
        // Copies into a new dictionary, so callData itself stays unchanged. From authToken, gameId
        // and a third entry, only the third reaches "data".
        for (const auto& key : callData->allKeys())
            if (key != "authToken" && key != "gameId")
                body->setValue(callData->objectWithKey(key), key);
    }
    std::string text = "{\n\"action\" : " + action->ToJsonString() +
                       ",\n\"data\" : " + body->ToJsonString() + "\n}";
    auto message = std::make_shared<CirrantDictionary>(1);
    message->addValue(std::make_shared<CirrantValue>(std::move(text)), "data");
    PushCorePostDataToQueue(message, ModuleChannel(), context, false);
}

void CirrantRegisterDeviceModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    const ContextPtr& context = moduleData->context;
    if (moduleData->state && context) {
        // An exception while the checksum is read or stored is logged and stops here, so
        // OnDeviceRegistered below still runs.
        try {
            const std::string checksum =
                CirrantValue::ToText(context->cirrantValue(kTokenPreference)).value_or("");
            // An empty or absent checksum leaves the previously stored one in place.
            if (!checksum.empty()) platform::Preferences::SetString(kTokenPreference, checksum);
        } catch (const std::exception& e) {
            CirrantDebug::Log(std::string("RegisterDevice") + e.what(),
                              CirrantDebug::LogType::Error);
        }
    }
    CirrantInternal::Delegate()->OnDeviceRegistered(moduleData->state, moduleData->error, context);
}

}  // namespace town
