// The core's sign-in operations: login, registration, generated accounts, lookups, device
// registration and the checks of user names and e-mail addresses.
#include <openssl/rand.h>

#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/calls/CirrantGenerateInviteCodeModule.h"
#include "backend/core/CirrantCreateUserModule.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantGenerateUserModule.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/core/CirrantLoginUserModule.h"
#include "backend/core/CirrantLookupUserModule.h"
#include "backend/core/CirrantRegisterDeviceModule.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "foundation/IdMask.h"
#include "foundation/mtools/MCommon.h"
#include "platform/services/Preferences.h"

namespace town {

namespace {

constexpr std::string_view kPasswordAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#%+:;=?_";
constexpr size_t kGeneratedPasswordLength = 16;

std::shared_ptr<CirrantValue> TextValue(const std::string& text) {
    return std::make_shared<CirrantValue>(text);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::shared_ptr<CirrantDictionary> Custom() {
    auto custom = std::make_shared<CirrantDictionary>(2);
    custom->addValue(CirrantInternal::GenerateDeviceDataDictionary(), "deviceInfo");
    custom->addValue(CirrantInternal::GenerateAppDataDictionary(), "appInfo");
    return custom;
}

std::string LowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void CirrantInternal::Login(const std::shared_ptr<CirrantContext>& context) {
    if (!IsInitialized()) return;
    if (ForceLoginWithSaveCredentials()) {
        Login(std::nullopt, std::nullopt, std::nullopt, CirrantLoginType::Cirrant, context);
        return;
    }
    if (!HasAuthorizedCredentials()) {
        GenerateUniqueNewUserName(true, context);
        return;
    }
    Login(mPlayerData->UserTag(), mPlayerData->Password(), std::nullopt, CirrantLoginType::Cirrant,
          context);
}

void CirrantInternal::Login(const Text& givenName, const Text& givenPassword,
                            const Text& platformID, CirrantLoginType type,
                            const std::shared_ptr<CirrantContext>& context) {
    if (!IsInitialized()) return;
    Text userName = givenName;
    Text password = givenPassword;
    if (ForceLoginWithSaveCredentials()) {
        userName = CirrantInternalProperties::DeveloperLoginTag;
        password = CirrantInternalProperties::DeveloperLoginPassword;
    }
    auto callData = std::make_shared<CirrantDictionary>();
    if (type == CirrantLoginType::Cirrant)
        callData->setValue(TextValue(userName.value_or(std::string())), "tag");
    if (auto key = PlatformKeyWithLoginType(type, false); key && !platformID.value_or("").empty())
        callData->setValue(TextValue(*platformID), *key);
    if (!password.value_or("").empty()) callData->setValue(TextValue(*password), "password");

    const bool priorValid = CirrantPlayer::ValidCredentials;
    // The name a Cirrant login sends is the account's tag; other logins name the user id.
    const std::string stored = !mPlayerData                        ? std::string()
                               : type == CirrantLoginType::Cirrant ? mPlayerData->UserTag()
                                                                   : mPlayerData->UserID();
    if (!CirrantPlayer::ValidCredentials || !mPlayerData ||
        stored != userName.value_or(std::string()) ||
        mPlayerData->Password() != password.value_or(std::string())) {
        CirrantPlayer::ValidCredentials = false;
        if (mPlayerData) mPlayerData->Save();
    }
    callData->setValue(std::make_shared<CirrantValue>(priorValid),
                       CirrantLoginUserModule::kPriorValidKey);
    callData->setValue(Custom(), "custom");
    Login_Type = type;
    CallModule(CirrantLoginUserModule::kName, callData, context);
}

void CirrantInternal::RegisterUser(const Text& givenName, const Text& givenPassword,
                                   const Text& platformID, bool liteUser, CirrantLoginType type,
                                   const std::shared_ptr<CirrantContext>& context) {
    if (!IsInitialized()) return;
    if (ForceLoginWithSaveCredentials()) {
        Login(std::nullopt, std::nullopt, std::nullopt, CirrantLoginType::Cirrant, context);
        return;
    }
    const std::string userName = givenName.value_or(std::string());
    std::string password = givenPassword.value_or(std::string());
    if (!ValidateUserNameLength(userName)) {
        Delegate()->OnRegisterUser(
            false,
            CreateInvalidCredentialsError("Invalid User Name: Must be between 6 and 32 characters"),
            nullptr, context);
        return;
    }
    if (!ValidateUserName(userName, type)) {
        Delegate()->OnRegisterUser(
            false,
            CreateInvalidCredentialsError(
                "Invalid User Name: Must be composed of A-Z, a-z, 0-9, or _"),
            nullptr, context);
        return;
    }
    auto callData = std::make_shared<CirrantDictionary>();
    const std::string id = platformID.value_or(std::string());
    if (auto key = PlatformKeyWithLoginType(type, false); key && !id.empty())
        callData->setValue(TextValue(id), *key);
    callData->setValue(std::make_shared<CirrantValue>(liteUser), "autoCreated");
    callData->setValue(TextValue(userName), "tag");
    if (liteUser && type == CirrantLoginType::Cirrant && id.empty() && password.empty())
        password = GeneratePassword();
    if (type == CirrantLoginType::Cirrant || !liteUser)
        callData->setValue(TextValue(password), "password");
    callData->setValue(Custom(), "custom");
    CirrantPlayer::ValidCredentials = false;
    if (mPlayerData) mPlayerData->Save();
    CallModule(CirrantCreateUserModule::kName, callData, context);
}

void CirrantInternal::GenerateUniqueNewUserName(bool internalRegister,
                                                std::shared_ptr<CirrantContext> context) {
    if (!IsInitialized()) return;
    Login_Type = CirrantLoginType::Cirrant;
    std::shared_ptr<CirrantDictionary> callData;
    if (internalRegister) {
        if (!context) context = std::make_shared<CirrantContext>();
        auto registration = std::make_shared<CirrantDictionary>(2);
        registration->addValue(TextValue(GeneratePassword()), "password");
        registration->addValue(std::make_shared<CirrantValue>(static_cast<int32_t>(Login_Type)),
                               "loginType");
        context->setValue(registration, "tregister");
        callData = std::make_shared<CirrantDictionary>();
    }
    CallModule(CirrantGenerateUserModule::kName, callData, context);
}

std::string CirrantInternal::GeneratePassword() {
    // Bytes at or above the largest multiple of the alphabet's size are drawn again, so every
    // character is equally likely.
    const size_t size = kPasswordAlphabet.size();
    const unsigned limit = 256 - 256 % size;
    std::string password;
    while (password.size() < kGeneratedPasswordLength) {
        unsigned char bytes[32];
        if (RAND_bytes(bytes, sizeof(bytes)) != 1) continue;
        for (unsigned char b : bytes) {
            if (b >= limit) continue;
            password.push_back(kPasswordAlphabet[b % size]);
            if (password.size() == kGeneratedPasswordLength) break;
        }
    }
    return password;
}

void CirrantInternal::LookupUser(const std::string& platformID, CirrantLoginType loginType,
                                 const std::shared_ptr<CirrantContext>& context) {
    CirrantDebug::Log("LookupUser: " + IdMask::AllButLastFour(platformID),
                      CirrantDebug::LogType::Warning);
    if (platformID.empty()) {
        Delegate()->OnLookupUser(false, CreateInvalidCredentialsError("No PlatformID"), context);
        return;
    }
    const Text key = loginType == CirrantLoginType::Device || loginType == CirrantLoginType::Cirrant
                         ? Text("deviceId")
                         : PlatformKeyWithLoginType(loginType, false);
    auto callData = std::make_shared<CirrantDictionary>();
    if (key) callData->setValue(TextValue(platformID), *key);
    callData->setValue(Custom(), "custom");
    CallModule(CirrantLookupUserModule::kName, callData, context);
}

void CirrantInternal::LookupUser(
    const std::shared_ptr<CirrantArray<CirrantObjectBase>>& identifiers,
    const std::shared_ptr<CirrantContext>& context) {
    if (!identifiers) {
        Delegate()->OnLookupUser(false, CreateInvalidCredentialsError("No PlatformIDs"), context);
        return;
    }
    CirrantDebug::Log("LookupUser: " + identifiers->ToJsonString(), CirrantDebug::LogType::Warning);
    auto callData = std::make_shared<CirrantDictionary>();
    callData->setValue(Custom(), "custom");
    callData->setValue(identifiers, "identifiers");
    CallModule(CirrantLookupUserModule::kName, callData, context);
}

void CirrantInternal::RegisterDevice(const std::string& device_token,
                                     std::shared_ptr<CirrantContext> context) {
    if (!Authorized(
            [&](const auto& error) { Delegate()->OnDeviceRegistered(false, error, context); }))
        return;
    if (device_token.empty()) {
        Delegate()->OnDeviceRegistered(
            false, std::make_shared<CirrantError>("Invalid Device Token"), context);
        return;
    }
    const std::string protocol = CirrantPlatform::PushNotificationsProtocol().value_or("");
    if (protocol.empty()) {
        Delegate()->OnDeviceRegistered(
            false, std::make_shared<CirrantError>("Unsupported Protocal"), context);
        return;
    }
    const std::string checksum =
        MCommon::CreateStringHash(mPlayerData->UserID() + "_" + device_token);
    const std::string stored =
        platform::Preferences::GetString(CirrantRegisterDeviceModule::kTokenPreference);
    if (!stored.empty() && stored == checksum) {
        Delegate()->OnDeviceRegistered(true, nullptr, context);
        return;
    }
    if (!context) context = std::make_shared<CirrantContext>();
    context->setValue(TextValue(checksum), CirrantRegisterDeviceModule::kTokenPreference);
    auto callData = std::make_shared<CirrantDictionary>(3);
    callData->addValue(TextValue(AuthorizationToken()), "authToken");
    callData->addValue(TextValue(device_token), "token");
    callData->addValue(TextValue(protocol), "protocol");
    CallModule(CirrantRegisterDeviceModule::kName, callData, context);
}

void CirrantInternal::HandleLogin(CirrantLoginType type, bool success,
                                  const std::shared_ptr<CirrantError>& error,
                                  const std::shared_ptr<CirrantDictionary>& data,
                                  const std::shared_ptr<CirrantContext>& context) {
    (void)type;
    (void)data;
    Delegate()->OnAuthorize(success, error, mPlayerData, context);
}

bool CirrantInternal::HasAuthorizedCredentials() const {
    if (!mPlayerData) return false;
    const bool canSave = mPlayerData->CanSaveUserCredentials();
    CirrantDebug::Log(std::string("HasAuthorizedCredentials: ") +
                      TrueFalse(CirrantPlayer::ValidCredentials) + " Save: " + TrueFalse(canSave));
    return CirrantPlayer::ValidCredentials && canSave;
}

void CirrantInternal::GenerateInviteCode() {
    if (!Authorized([&](const auto& error) {
            Delegate()->OnRetrieveInvitationCode(false, error, std::string());
        }))
        return;
    auto callData = std::make_shared<CirrantDictionary>(1);
    callData->addValue(TextValue(AuthorizationToken()), "authToken");
    CallModule(CirrantGenerateInviteCodeModule::kName, callData, nullptr);
}

bool CirrantInternal::ValidateUserNameLength(const std::string& userName) {
    return !userName.empty() && userName.size() >= 6 && userName.size() <= 31;
}

bool CirrantInternal::ValidateUserName(const std::string& userName, CirrantLoginType type) {
    for (unsigned char c : userName) {
        if (c < 33 || c > 122) return false;
        if (std::string_view("*\"$&',-").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
        if ((c == '.' || c == '@') && type != CirrantLoginType::Email) return false;
    }
    return true;
}

bool CirrantInternal::ValidateEmailFormat(const Text& email) {
    if (!email || email->size() < 3 || email->size() > 255) return false;
    const size_t at = email->find('@');
    if (at == std::string::npos || at == 0) return false;
    const size_t dot = email->rfind('.');
    return dot != std::string::npos && dot > at && dot + 1 < email->size();
}

CirrantInternal::Text CirrantInternal::PrimaryPlatformName() {
    return CirrantPlatform::PrimaryPlatformName();
}

std::shared_ptr<CirrantDictionary> CirrantInternal::GenerateAppDataDictionary() {
    auto info = std::make_shared<CirrantDictionary>(1);
    info->addValue(TextValue(GAME_VERSION.ToString()), "version");
    return info;
}

std::shared_ptr<CirrantDictionary> CirrantInternal::GenerateDeviceDataDictionary() {
    if (CirrantInternalProperties::EnableDeviceData()) {
        if (auto device = CirrantPlatform::GenerateDeviceDictionary()) return device;
    }
    auto info = std::make_shared<CirrantDictionary>(1);
    info->addValue(TextValue(LowerCase(CirrantPlatform::TypeName(CirrantPlatform::Platform()))),
                   "platform");
    return info;
}

}  // namespace town
