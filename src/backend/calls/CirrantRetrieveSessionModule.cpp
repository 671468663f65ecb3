/*
 * Asks for stored game sessions and passes their "custom" parts to the delegate. CallModule writes
 * the request text by hand, copying just five known keys from callData. The callback gathers the
 * results from either of two reply shapes and hands on the whole reply beside them.
 */
#include "backend/calls/CirrantRetrieveSessionModule.h"

#include <memory>

#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

void CirrantRetrieveSessionModule::CallModule(const DictionaryPtr& data,
                                              const DictionaryPtr& callData,
                                              const ContextPtr& context) {
    std::string text = "{\n" + CirrantCallText::ActionHeader(data, kName) + ",\n\"data\":{";
    CirrantCallText::StripIdentity(callData);
    bool first = true;
    // Puts a comma before every entry but the first, whichever keys are present. With just "sort"
    // and "sessionType", "sort" follows a bare line break and "sessionType" follows a comma.
    auto separator = [&] {
        text += first ? "\n" : ",\n";
        first = false;
    };
    if (callData) {
        // These values may be of any JSON type, so they are written as they are, without added
        // quotes.
        for (const char* key : {"query", "sort", "identifiers"}) {
            if (auto value = callData->objectWithKey(key)) {
                separator();
                text += "\"" + std::string(key) + "\":" + CirrantJSON::Write(*value);
            }
        }
        // These two are sent as JSON strings, with AppendString doing the quoting. An empty text
        // leaves the key out.
        for (const char* key : {"queryType", "sessionType"}) {
            const std::string value = CirrantCallText::TextOf(callData, key);
            if (value.empty()) continue;
            separator();
            text += "\"" + std::string(key) + "\":";
            CirrantJSON::AppendString(text, value);
        }
    }
    // Closes the data part, then the request. A null callData gives an empty data object.
    text += "\n}\n}\n";
    PushCorePostDataToQueue(CirrantCallText::Form(std::move(text)), 1, context, false);
}

void CirrantRetrieveSessionModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    // Stays null when the reply has neither a "sessions" list nor a "custom" entry. A list in
    // which no element has "custom" gives an empty array instead.
    std::shared_ptr<CirrantArray<CirrantObjectBase>> sessions;
    const DictionaryPtr& data = moduleData->data;
    if (data) {
        if (auto list = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
                data->objectWithKey("sessions"))) {
            sessions = std::make_shared<CirrantArray<CirrantObjectBase>>();
            for (int32_t i = 0; i < list->count(); ++i) {
                auto element = std::dynamic_pointer_cast<CirrantDictionary>(list->objectAtIndex(i));
                // Skipped elements leave no gap: three sessions of which the second lacks "custom"
                // give two entries, so positions need not match the reply's.
                if (!element) continue;
                if (auto custom = element->objectWithKey("custom")) sessions->addObject(custom);
            }
        }
        // Read last, so the reply's own "custom" replaces anything gathered from "sessions". A
        // list is passed on as it is, and a single value is wrapped in an array of one.
        if (auto custom = data->objectWithKey("custom")) {
            if (auto list = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(custom)) {
                sessions = list;
            } else {
                sessions = std::make_shared<CirrantArray<CirrantObjectBase>>();
                sessions->addObject(custom);
            }
        }
    }
    CirrantInternal::Delegate()->OnRequestingSessionData(moduleData->state, moduleData->error,
                                                         sessions, data, moduleData->context);
}

}  // namespace town
