/*
 * Gives the account code one way to reach the platform, whichever it is. The constructor picks a
 * delegate once, from a stored preference and the platform type, and the static functions forward
 * their calls to it through the single instance. That instance is made on first use unless Init
 * was called before. The base delegate's methods here do nothing or use the engine clock, and the
 * base also serves when no platform fits. Reset drops the instance, and the next call chooses
 * again.
 */
#include "backend/accounts/CirrantPlatform.h"

#include "backend/accounts/CirrantPlatformAmazon.h"
#include "backend/accounts/CirrantPlatformAndroid.h"
#include "backend/accounts/CirrantPlatformFacebook.h"
#include "backend/accounts/CirrantPlatformIOS.h"
#include "backend/accounts/CirrantPlatformOSX.h"
#include "backend/accounts/CirrantPlatformWindows.h"
#include "backend/accounts/PlatformShimService.h"
#include "backend/core/CirrantDebug.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "platform/services/Clock.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/Preferences.h"

namespace town {

using LogType = CirrantDebug::LogType;

// The base cannot sign in, so it reports false and leaves the context untouched.
bool CirrantPlatform::CirrantPlatformDelegate::PlatformAuthenticate(
    std::shared_ptr<CirrantContext> context) {
    (void)context;
    return false;
}

void CirrantPlatform::CirrantPlatformDelegate::SetPlatformUserData(const Text& userID,
                                                                   const Text& userAlias) {
    (void)userID;
    (void)userAlias;
}

// False tells the caller that nothing was opened; the mail and path methods below answer in the
// same way.
bool CirrantPlatform::CirrantPlatformDelegate::OpenURL(const Text& url) {
    (void)url;
    return false;
}

bool CirrantPlatform::CirrantPlatformDelegate::SendEmail(const Text& subject, const Text& body,
                                                         const Text& email) {
    (void)subject;
    (void)body;
    (void)email;
    return false;
}

bool CirrantPlatform::CirrantPlatformDelegate::OpenPath(const Text& path) {
    (void)path;
    return false;
}

// Derived from two clock readings: at Unix second 1000000 with 600 seconds elapsed, the result is
// 999400. A change of the system clock shifts the result.
int64_t CirrantPlatform::CirrantPlatformDelegate::SystemBootTime() {
    return platform::Clock::UnixSeconds() - SystemTimeSinceBootTime();
}

// The cast drops a fraction of a second, so 12.9 counts as 12.
int64_t CirrantPlatform::CirrantPlatformDelegate::SystemTimeSinceBootTime() {
    return static_cast<int64_t>(platform::Clock::RealtimeSinceStartup());
}

namespace {

// The engine's run-time platform; desktop Linux and editors have none of their own.
CirrantPlatformType RuntimePlatform() {
    // The names are compared exactly, including case. One that is not listed yields System, which
    // the constructor then treats as an unknown platform.
    const std::string name = platform::DeviceFacts::PlatformName();
    if (name == "OSX" || name == "MacOSX") return CirrantPlatformType::OSX;
    if (name == "Windows") return CirrantPlatformType::Windows;
    if (name == "iPhone" || name == "iOS") return CirrantPlatformType::iPhone;
    if (name == "Android") return CirrantPlatformType::Android;
    if (name == "BlackBerry") return CirrantPlatformType::Blackberry;
    return CirrantPlatformType::System;
}

}  // namespace

CirrantPlatform::CirrantPlatform(CirrantPlatformType platform) {
    // System asks for detection; another type is taken as given, even when the program runs
    // elsewhere.
    if (platform == CirrantPlatformType::System) platform = RuntimePlatform();
    CirrantDebug::Log("CirrantPlatform - determinging platform");
    // A stored Facebook id goes before the platform. The platform type is still recorded below, so
    // an Android player with this id gets the Facebook delegate while Platform() returns Android.
    if (!platform::Preferences::GetString("facebookid").empty()) {
        CirrantDebug::Log("CirrantPlatform - use Facebook");
        platformDelegate = std::make_unique<CirrantPlatformFacebook>();
    } else {
        CirrantDebug::Log("CirrantPlatform - use other");
        switch (platform) {
            case CirrantPlatformType::iPhone:
                // The game's own iPhone shim when the game has installed it.
                if (PlatformShimService* shims = ServiceRegistry<PlatformShimService>::Installed())
                    platformDelegate = shims->MakeIOSPlatform();
                else
                    platformDelegate = std::make_unique<CirrantPlatformIOS>();
                break;
            case CirrantPlatformType::Android:
                platformDelegate = std::make_unique<CirrantPlatformAndroid>();
                break;
            case CirrantPlatformType::Amazon:
                platformDelegate = std::make_unique<CirrantPlatformAmazon>();
                break;
            case CirrantPlatformType::Windows:
                platformDelegate = std::make_unique<CirrantPlatformWindows>();
                break;
            case CirrantPlatformType::OSX:
                platformDelegate = std::make_unique<CirrantPlatformOSX>();
                break;
            // Blackberry has no case of its own and lands here, together with a System that
            // detection could not resolve.
            default:
                CirrantDebug::Log("Unknown Platform", LogType::Error);
                // A plain base delegate keeps the pointer filled, so Init below and the forwarding
                // functions can call it without a null check.
                platformDelegate = std::make_unique<CirrantPlatformDelegate>();
                break;
        }
    }
    CirrantDebug::Log(std::string("CirrantPlatform - platform type is ") + TypeName(platform));
    platformType = platform;
    // Runs last, when the type and the delegate are both set. sInstance is still empty at this
    // point, because Init assigns it after construction, so a delegate's Init must not go through
    // the static functions: that would start constructing again.
    platformDelegate->Init();
}

// The switch has no default, which lets a compiler warn when a new type is added without a name. A
// number outside the enum gets "Unknown".
const char* CirrantPlatform::TypeName(CirrantPlatformType type) {
    switch (type) {
        case CirrantPlatformType::System:
            return "System";
        case CirrantPlatformType::iPhone:
            return "iPhone";
        case CirrantPlatformType::Android:
            return "Android";
        case CirrantPlatformType::Amazon:
            return "Amazon";
        case CirrantPlatformType::Blackberry:
            return "Blackberry";
        case CirrantPlatformType::Windows:
            return "Windows";
        case CirrantPlatformType::OSX:
            return "OSX";
    }
    return "Unknown";
}

// The first call decides; a later one with another platform has no effect until Reset.
void CirrantPlatform::Init(CirrantPlatformType platform) {
    if (!sInstance) sInstance = std::make_unique<CirrantPlatform>(platform);
}

// A caller that wants another platform must call Init before anything here is used, since each
// static query comes through this function.
CirrantPlatform& CirrantPlatform::Instance() {
    // The platform the game starts the library with: Amazon on Amazon devices, else Android.
    if (!sInstance)
        Init(MVUtils::isAmazon() ? CirrantPlatformType::Amazon : CirrantPlatformType::Android);
    return *sInstance;
}

// Destroys the delegate too, so a pointer from GetDelegate or a reference from Instance must not
// be kept across this call.
void CirrantPlatform::Reset() { sInstance.reset(); }

CirrantPlatformType CirrantPlatform::Platform() { return Instance().platformType; }

// The instance keeps ownership of the delegate; callers only borrow the pointer.
CirrantPlatform::CirrantPlatformDelegate* CirrantPlatform::GetDelegate() {
    return Instance().platformDelegate.get();
}

CirrantPlatform::Text CirrantPlatform::PrimaryPlatformName() {
    return GetDelegate()->PlatformName();
}

CirrantLoginType CirrantPlatform::PreferedLoginType() { return GetDelegate()->PreferedLoginType(); }

bool CirrantPlatform::PlatformLoginAvailable() { return GetDelegate()->PlatformLoginAvailable(); }

bool CirrantPlatform::PlatformLoginAuthenticated() {
    return GetDelegate()->PlatformAuthenticated();
}

bool CirrantPlatform::AuthenticatedPlatformUser(std::shared_ptr<CirrantContext> context) {
    return GetDelegate()->PlatformAuthenticate(std::move(context));
}

CirrantPlatform::Text CirrantPlatform::PlatformUserID() { return GetDelegate()->PlatformID(); }

// A missing alias becomes an empty string, so callers such as playerAlias get text without a
// check.
std::string CirrantPlatform::PlatformUserAlias() {
    return GetDelegate()->PlatformAlias().value_or("");
}

void CirrantPlatform::SetPlatformUserData(const Text& userID, const Text& userAlias) {
    GetDelegate()->SetPlatformUserData(userID, userAlias);
}

// Without a device id the result is empty. GetUserData finds no record for an empty id, so
// CreateDevicePlayerData then builds a new record with an empty tag.
std::string CirrantPlatform::DeviceID() { return GetDelegate()->DeviceID().value_or(""); }

std::shared_ptr<CirrantDictionary> CirrantPlatform::GenerateDeviceDictionary() {
    return GetDelegate()->GenerateDeviceDictionary();
}

CirrantPlatform::Text CirrantPlatform::PushNotificationsProtocol() {
    return GetDelegate()->PushNotificationsProtocol();
}

bool CirrantPlatform::OpenURL(const Text& url) { return GetDelegate()->OpenURL(url); }

bool CirrantPlatform::SendEmail(const Text& subject, const Text& body, const Text& email) {
    return GetDelegate()->SendEmail(subject, body, email);
}

bool CirrantPlatform::OpenPath(const Text& path) { return GetDelegate()->OpenPath(path); }

int64_t CirrantPlatform::SystemBootTime() { return GetDelegate()->SystemBootTime(); }

int64_t CirrantPlatform::SystemTimeSinceBootTime() {
    return GetDelegate()->SystemTimeSinceBootTime();
}

}  // namespace town
