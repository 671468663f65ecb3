/*
 * Sends a batch of stat entries under either identity and reports the outcome to the delegate. One
 * CallModule serves both modules: the virtual IdentityKey and Anonymous supply what differs
 * between them.
 */
#include "backend/services/CirrantSaveStatModule.h"

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

void CirrantSaveStatModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                       const ContextPtr& context) {
    const std::string identity =
        data ? CirrantValue::ToText(data->cirrantValue(IdentityKey())).value_or("") : "";
    // Both identity keys are removed from a copy, so the identity travels in "action" alone and
    // the caller's dictionary is unchanged.
    auto sent = callData ? callData->makeCopy() : std::make_shared<CirrantDictionary>();
    sent->removeObjectWithKey("authToken");
    sent->removeObjectWithKey("gameId");
    std::string text = "{\n\"action\" : {\n\"name\":";
    // AppendString writes the surrounding quotes itself, which is why the literals around it stop
    // at the colon.
    CirrantJSON::AppendString(text, ModuleName());
    text += ",\n\"";
    text += IdentityKey();
    text += "\":";
    CirrantJSON::AppendString(text, identity);
    text += "\n},\n\"data\" : ";
    text += CirrantJSON::Write(*sent);
    text += "\n}";
    auto posts = std::make_shared<CirrantDictionary>(1);
    posts->addValue(std::make_shared<CirrantValue>(std::move(text)), "data");
    PushCorePostDataToQueue(posts, ModuleChannel(), context, false);
}

void CirrantSaveStatModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    // Success and failure take the same path; the state tells the listener which it was.
    CirrantInternal::Delegate()->OnSaveStat(moduleData->state, Anonymous(), moduleData->error,
                                            moduleData->context);
}

}  // namespace town
