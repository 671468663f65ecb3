/*
 * Completes a login without waiting for an outside service, using the id already kept in the
 * preferences. PlatformAuthenticate queues the context, copies the prefixed id into facebookId and
 * posts the "login" message before it returns. PlatformID and PlatformAlias read the preference
 * afresh on every call, whereas DeviceID uses the copy made by the last login.
 */
#include "backend/accounts/CirrantPlatformFacebook.h"

#include <exception>

#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/ZCWebQueue.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/Preferences.h"

namespace town {

namespace {

std::string StoredId() {
    return platform::Preferences::GetString(CirrantPlatformFacebook::kPreferenceKey);
}

}  // namespace

bool CirrantPlatformFacebook::PlatformAuthenticated() { return !StoredId().empty(); }

// The prefix is added on reading and is not part of the stored text: a stored "123" is reported as
// "FB-123".
CirrantPlatform::Text CirrantPlatformFacebook::PlatformID() { return "FB-" + StoredId(); }

CirrantPlatform::Text CirrantPlatformFacebook::PlatformAlias() { return "FB-" + StoredId(); }

bool CirrantPlatformFacebook::PlatformAuthenticate(std::shared_ptr<CirrantContext> context) {
    CirrantDebug::Log("CirrantPlatformFacebook - authenticate");
    try {
        if (!context) context = std::make_shared<CirrantContext>();
        context->SetName("login");
        // Cleared first, so that if a step before the new assignment throws, DeviceID falls back
        // to the unique identifier instead of an earlier login's id.
        facebookId.clear();
        CirrantInternal& core = *CirrantInternal::instance();
        // The context has to be in the queue before the message below, which is posted within this
        // same call.
        core.PushContextEvent(context);
        const auto& queue = core.WebQueue();
        CirrantDebug::Log("CirrantPlatformFacebook - FB Initialized");
        facebookId = "FB-" + StoredId();
        CirrantDebug::Log("CirrantPlatformFacebook - fb id is " + facebookId);
        CirrantDictionary message;
        message.addValue(std::make_shared<CirrantValue>("login"), "call");
        message.addValue(std::make_shared<CirrantValue>("true"), "status");
        message.addValue(std::make_shared<CirrantValue>(facebookId), "id");
        message.addValue(std::make_shared<CirrantValue>(facebookId), "name");
        queue->onExternalMessage(message.ToJsonString());
        return true;
    } catch (const std::exception& ex) {
        CirrantDebug::Log(std::string("CirrantPlatformFacebook - ") + ex.what(),
                          CirrantDebug::LogType::Error);
        return false;
    }
}

CirrantPlatform::Text CirrantPlatformFacebook::DeviceID() {
    CirrantDebug::Log("CirrantPlatformFacebook - Retriveing facebook platform ID - " + facebookId);
    return facebookId.empty() ? platform::DeviceFacts::UniqueId() : facebookId;
}

}  // namespace town
