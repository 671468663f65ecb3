/*
 * Runs a sign-in in two asynchronous steps on a game-services client and returns its outcome as a
 * JSON "login" message. PlatformAuthenticate queues the context and starts the client;
 * OnServiceReady then trades the service listeners for profile listeners and asks for the local
 * player, whose id and alias are stored and posted. Failures the client reports go to OnFailed,
 * which posts status "false". Init must run before a sign-in, because it is what obtains the
 * client.
 */
#include "backend/accounts/CirrantPlatformAmazon.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/ZCWebQueue.h"

namespace town {

using LogType = CirrantDebug::LogType;

namespace {

// The factory sits in a function-local static, so it is constructed on first use, whatever the
// order in which globals are initialised.
CirrantPlatformAmazon::ServicesFactory& Factory() {
    static CirrantPlatformAmazon::ServicesFactory factory;
    return factory;
}

// Hands a "login" message to the request queue, which answers the waiting context.
void PostLogin(const char* status, const std::string* id, const std::string* name) {
    CirrantDictionary message;
    message.addValue(std::make_shared<CirrantValue>("login"), "call");
    message.addValue(std::make_shared<CirrantValue>(status), "status");
    if (id) message.addValue(std::make_shared<CirrantValue>(*id), "id");
    if (name) message.addValue(std::make_shared<CirrantValue>(*name), "name");
    CirrantInternal::instance()->WebQueue()->onExternalMessage(message.ToJsonString());
}

}  // namespace

// The listeners capture a plain this, and the client is shared and may outlive the shim, so they
// have to be detached here.
CirrantPlatformAmazon::~CirrantPlatformAmazon() { Unsubscribe(); }

void CirrantPlatformAmazon::SetServicesFactory(ServicesFactory factory) {
    Factory() = std::move(factory);
}

void CirrantPlatformAmazon::Init() {
    CirrantPlatformAndroid::Init();
    // The factory is consulted only at this point: one set later takes effect at the next Init.
    mServices = Factory() ? Factory()() : platform::AmazonGameServices::Unavailable();
}

bool CirrantPlatformAmazon::PlatformAuthenticated() {
    return mServices && mServices->IsServiceReady();
}

void CirrantPlatformAmazon::SetPlatformUserData(const Text& userID, const Text& userAlias) {
    mProfileID = userID.value_or("");
    mProfileAlias = userAlias.value_or("");
}

bool CirrantPlatformAmazon::PlatformAuthenticate(std::shared_ptr<CirrantContext> context) {
    if (!context) context = std::make_shared<CirrantContext>();
    context->SetName("login");
    mProfileID.clear();
    mProfileAlias.clear();
    try {
        // The context is queued before the client starts, so that it is already waiting when a
        // listener posts the answer.
        CirrantInternal::instance()->PushContextEvent(context);
        // Thrown inside the try, so a missing client ends in the same log line and false as a
        // client that throws.
        if (!mServices) throw std::runtime_error("no game-services client");
        mServices->SetServiceListeners([this] { OnServiceReady(); },
                                       [this](const std::string& error) { OnFailed(error); });
        mServices->Initialize(false, true, false);
        // True means only that the sign-in was started; its result comes later through the
        // listeners.
        return true;
    } catch (const std::exception& ex) {
        CirrantDebug::Log(std::string("CirrantPlatformAmazon: error: ") + ex.what(),
                          LogType::Error);
        return false;
    }
}

void CirrantPlatformAmazon::OnServiceReady() {
    try {
        mServices->SetServiceListeners(nullptr, nullptr);
        mServices->SetProfileListeners(
            [this](const std::string& playerId, const std::string& alias) {
                mServices->SetProfileListeners(nullptr, nullptr);
                SetPlatformUserData(playerId, alias);
                PostLogin("true", &playerId, &alias);
            },
            [this](const std::string& error) { OnFailed(error); });
        mServices->RequestLocalPlayerProfile();
    } catch (const std::exception& ex) {
        OnFailed(ex.what());
    }
}

void CirrantPlatformAmazon::OnFailed(const std::string& error) {
    // Both listener pairs go before the message is posted, so a later event of the client does not
    // report the same attempt again.
    Unsubscribe();
    CirrantDebug::Log("CirrantPlatformAmazon: error: " + error, LogType::Error);
    PostLogin("false", nullptr, nullptr);
}

void CirrantPlatformAmazon::Unsubscribe() {
    if (!mServices) return;
    try {
        mServices->SetServiceListeners(nullptr, nullptr);
        mServices->SetProfileListeners(nullptr, nullptr);
    } catch (const std::exception&) {
        // A broken client keeps its listeners; nothing more can be done.
    }
}

}  // namespace town
