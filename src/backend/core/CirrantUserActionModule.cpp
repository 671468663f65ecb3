/*
 * Turns a call's fields into the request text, wraps that text as the "data" entry of a message
 * and passes it to the virtual Send, which a subclass can override without rebuilding the text.
 */
#include "backend/core/CirrantUserActionModule.h"

#include <memory>
#include <optional>
#include <string>

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"

namespace town {

void CirrantUserActionModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                         const ContextPtr& context) {
    auto fields = callData ? callData : std::make_shared<CirrantDictionary>();
    // Fetched before the removal, so the shared pointer keeps it alive. A "custom" entry that is
    // not a dictionary is removed as well but never sent.
    auto custom = std::dynamic_pointer_cast<CirrantDictionary>(fields->objectWithKey("custom"));
    if (fields->containsKey("custom")) fields->removeObjectWithKey("custom");
    std::string gameId;
    if (data) gameId = CirrantValue::ToText(data->cirrantValue("gameId")).value_or(std::string());
    // Written into callData itself when one was given; without data the id is an empty string.
    fields->setValue(std::make_shared<CirrantValue>(gameId), "gameId");
    fields->setValue(std::make_shared<CirrantValue>(ModuleName()), "name");
    std::string text = "{\n\"action\" : " + fields->ToJsonString();
    if (custom) text += ",\n\"data\":" + custom->ToJsonString();
    text += "\n}";
    auto message = std::make_shared<CirrantDictionary>(1);
    message->addValue(std::make_shared<CirrantValue>(std::move(text)), "data");
    Send(message, context);
}

void CirrantUserActionModule::Send(const DictionaryPtr& message, const ContextPtr& context) {
    PushCorePostDataToQueue(message, ModuleChannel(), context, true);
}

}  // namespace town
