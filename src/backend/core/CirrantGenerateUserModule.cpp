/*
 * Asks the server for a free user name and, when a registration is waiting in the context, carries
 * on with it. The reply's "nextTag" is stored as player data by TakeReply, while
 * HandleDelegateCallback decides who hears of the result. A password under the context's
 * "tregister" entry marks a waiting registration: with one, the core registers or reports a failed
 * login; without one, the delegates get the name.
 */
#include "backend/core/CirrantGenerateUserModule.h"

#include <memory>

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

namespace {

// Gives empty text for null data as well as for an entry without text, so callers need just one
// check.
std::string Text(const std::shared_ptr<CirrantDictionary>& data, const std::string& key) {
    return data ? CirrantValue::ToText(data->cirrantValue(key)).value_or(std::string())
                : std::string();
}

}  // namespace

// The call data is dropped and null goes to the base class in its place, so nothing a caller puts
// there is sent.
void CirrantGenerateUserModule::CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                                           const ContextPtr& context) {
    (void)callData;
    CirrantModule::CallModule(data, nullptr, context);
}

void CirrantGenerateUserModule::TakeReply(const DictionaryPtr& result, const ContextPtr& context,
                                          bool updatePlayer) {
    (void)context;
    (void)updatePlayer;
    auto userData = std::make_shared<CirrantDictionary>();
    // The name is kept under the same key the reply used; the true passed below is
    // UpdatePlayerData's clearData flag.
    userData->setValue(std::make_shared<CirrantValue>(Text(result, "nextTag")), "nextTag");
    CirrantInternal::instance()->UpdatePlayerData(userData, true);
}

void CirrantGenerateUserModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    CirrantInternal& core = *CirrantInternal::instance();
    const ContextPtr& context = moduleData->context;
    const std::string nextTag = moduleData->state ? Text(moduleData->data, "nextTag") : "";
    auto registration =
        context ? std::dynamic_pointer_cast<CirrantDictionary>(context->objectWithKey("tregister"))
                : nullptr;
    const std::string password = Text(registration, "password");
    // Past this test registration cannot be null, because a null one gives an empty password; the
    // lines below rely on that when they dereference it.
    if (password.empty()) {
        CirrantInternal::Delegate()->OnGenerateUserName(moduleData->state, moduleData->error,
                                                        nextTag, context);
        return;
    }
    // A registration without "loginType" counts as type 1.
    auto typeValue = registration->cirrantValue("loginType");
    const auto loginType =
        static_cast<CirrantLoginType>(typeValue ? typeValue->IntVal() : int64_t{1});
    // The login type picks which registration entry holds the platform id; a type without a key of
    // its own falls back to "tag".
    const std::string platformID = Text(
        registration, CirrantInternal::PlatformKeyWithLoginType(loginType, true).value_or("tag"));
    if (moduleData->state) {
        core.RegisterUser(nextTag, password, platformID, true, loginType, context);
    } else {
        core.HandleLogin(CirrantLoginType::Device, false, moduleData->error, nullptr, context);
    }
}

}  // namespace town
