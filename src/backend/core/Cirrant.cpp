// The facade's start, state, delegate and sign-in operations.
#include "backend/core/Cirrant.h"

#include <atomic>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/transport/CirrantDelegate.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

namespace {

std::atomic<bool> initialized{false};

}  // namespace

void Cirrant::StartCirrant(const std::string& gameID, const std::shared_ptr<CirrantDelegate>& del,
                           CirrantMode mode, CirrantPlatformType platform) {
    CirrantInternal::instance()->Initialize(gameID, del, mode, platform);
}

void Cirrant::SetGameVersion(const CirrantInternal::Version& version) {
    CirrantInternal::SetGameVersion(version);
}

void Cirrant::AddDelegate(const std::shared_ptr<CirrantDelegate>& del) {
    CirrantInternal::instance()->RegisterDelegate(del);
}

void Cirrant::RemoveDelegate(const std::shared_ptr<CirrantDelegate>& del) {
    CirrantInternal::instance()->UnregisterDelegate(del);
}

void Cirrant::RemoveDelegate(const std::type_info& type) {
    CirrantInternal::instance()->UnregisterDelegate(type);
}

bool Cirrant::IsInitialized() { return initialized.load(); }

void Cirrant::SetInitialized(bool value) { initialized.store(value); }

bool Cirrant::IsOnline() { return CirrantInternal::IsOnline(); }

bool Cirrant::IsAuthorized() { return CirrantInternal::instance()->IsAuthorized(); }

bool Cirrant::HasAuthorizedCredentials() {
    return CirrantInternal::instance()->HasAuthorizedCredentials();
}

std::optional<std::string> Cirrant::ServerUrl() {
    return CirrantInternal::instance()->CurrentServer();
}

std::optional<std::string> Cirrant::ServerContentUrl() {
    return CirrantInternal::instance()->CurrentContentURL();
}

std::shared_ptr<CirrantPlayer> Cirrant::Player() { return CirrantInternal::instance()->Player(); }

std::shared_ptr<CirrantDelegate> Cirrant::Delegate() { return CirrantInternal::Delegate(); }

CirrantLoginType Cirrant::PreferedDeviceLogin() { return CirrantPlatform::PreferedLoginType(); }

void Cirrant::Login(const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->Login(context);
}

void Cirrant::Login(const std::string& platformID, CirrantLoginType loginType,
                    const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->Login(std::nullopt, std::nullopt, platformID, loginType, context);
}

void Cirrant::Login(const std::string& userName, const std::string& password,
                    const std::shared_ptr<CirrantContext>& context) {
    Login(userName, password, CirrantLoginType::Cirrant, context);
}

void Cirrant::Login(const std::string& userName, const std::string& password,
                    CirrantLoginType loginType, const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->Login(userName, password, std::nullopt, loginType, context);
}

void Cirrant::LookupUser(const std::string& platformID,
                         const std::shared_ptr<CirrantContext>& context) {
    LookupUser(platformID, PreferedDeviceLogin(), context);
}

void Cirrant::LookupUser(const std::string& platformID, CirrantLoginType loginType,
                         const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->LookupUser(platformID, loginType, context);
}

void Cirrant::LookupUser(const std::shared_ptr<List>& identifiers,
                         const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->LookupUser(identifiers, context);
}

void Cirrant::RegisterLiteUser(const std::string& userName,
                               const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RegisterUser(userName, std::nullopt, std::nullopt, true,
                                              CirrantLoginType::Cirrant, context);
}

void Cirrant::RegisterLiteUser(const std::string& userName, const std::string& platformID,
                               CirrantLoginType loginType,
                               const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RegisterUser(userName, std::nullopt, platformID, true, loginType,
                                              context);
}

void Cirrant::RegisterUser(const std::string& userName, const std::string& password,
                           const std::shared_ptr<CirrantContext>& context) {
    RegisterUser(userName, password, true, context);
}

void Cirrant::RegisterUser(const std::string& userName, const std::string& password,
                           const std::string& platformID, CirrantLoginType loginType,
                           const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RegisterUser(userName, password, platformID, false, loginType,
                                              context);
}

void Cirrant::RegisterUser(const std::string& userName, const std::string& password,
                           bool userCreated, const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RegisterUser(userName, password, std::nullopt, !userCreated,
                                              CirrantLoginType::Cirrant, context);
}

void Cirrant::GenerateUniqueNewUserName(const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->GenerateUniqueNewUserName(false, context);
}

void Cirrant::RegisterDevicePushToken(const std::string& tokenID) {
    CirrantInternal::instance()->RegisterDevice(tokenID, nullptr);
}

}  // namespace town
