/*
 * Decides which known account the device signs in with and drives the sign-in calls until the
 * player is authorised or offline. Load leads through LoadV2 to LoadPart2, which weighs the
 * platform user against the last user, then logs in, looks the user up or lets the game choose.
 * Replies arrive in the callbacks, where a failed lookup can lead to login or to a generated name
 * and registration, and these paths meet in OnAuthorize. The record under way sits in the context,
 * so it must be stored there before a call goes out. FindLoginID is a separate path that only
 * reports an id.
 */
#include "backend/accounts/CirrantPlayerResolver.h"

#include <memory>
#include <utility>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantErrorCodes.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "foundation/IdMask.h"
#include "platform/services/Preferences.h"

namespace town {

namespace {

using Data = CirrantPlayerResolver::CirrantPlayerData;
using DataPtr = std::shared_ptr<Data>;
using Log = CirrantDebug::LogType;

constexpr auto TypeName = CirrantLoginTypeName;

// A fresh record with tag and platform id id, not added to the known accounts.
DataPtr NewRecord(const std::string& id, CirrantLoginType type) {
    auto record = std::make_shared<Data>();
    record->cirrantTag = id;
    record->platformID = id;
    record->loginType = type;
    return record;
}

std::string Text(const std::shared_ptr<CirrantDictionary>& data, const char* key) {
    return data ? CirrantValue::ToText(data->cirrantValue(key)).value_or(std::string())
                : std::string();
}

void LookupRecord(const DataPtr& record, const std::shared_ptr<CirrantContext>& context) {
    CirrantDebug::Log(IdMask::AllButLastFour(record->platformID) + " : " +
                      TypeName(record->loginType));
    Cirrant::LookupUser(record->platformID, record->loginType, context);
}

}  // namespace

bool CirrantPlayerResolver::Load(CirrantPlayer& player, const std::string& loadPlayer) {
    if (platform::Preferences::HasKey("ZCHJT_CaC")) {
        LoadV1(player);
        return true;
    }
    return LoadV2(loadPlayer);
}

// Gathers the last user and the platform user for LoadPart2. While the platform login is still
// under way it returns false and the resolution resumes in OnComponentFinished, so the last user
// has to travel in the context. If that login does not start, resolution goes on without a
// platform user.
bool CirrantPlayerResolver::LoadV2(const std::string& loadPlayer) {
    std::string lastUser = LoadCirrantPlayers().value_or(std::string());
    if (!loadPlayer.empty()) lastUser = loadPlayer;
    if (CirrantPlatform::PlatformLoginAvailable()) {
        if (CirrantPlatform::PlatformLoginAuthenticated())
            return LoadPart2(CirrantPlatform::PlatformUserID().value_or(std::string()),
                             CirrantPlatform::PlatformUserAlias(), lastUser);
        ContextPtr context = NewContext();
        if (!lastUser.empty())
            context->setValue(std::make_shared<CirrantValue>(lastUser), Cirrant_LastUser_Key);
        if (CirrantPlatform::AuthenticatedPlatformUser(context)) return false;
    }
    return LoadPart2(std::string(), std::string(), lastUser);
}

CirrantPlayerResolver::ContextPtr CirrantPlayerResolver::NewContext() {
    return std::make_shared<CirrantContext>(
        std::static_pointer_cast<CirrantDelegate>(std::make_shared<CirrantPlayerResolver>()));
}

// Yields null for a null context or an entry that is not player data, so callers must test the
// result.
CirrantPlayerResolver::PlayerDataPtr CirrantPlayerResolver::Record(const ContextPtr& context) {
    return context ? std::dynamic_pointer_cast<Data>(context->objectWithKey(kUserDataKey))
                   : nullptr;
}

// Stores the record before anything is sent, because the callbacks recover it with Record to set
// the login type, save the account or register a new user. lookup runs at once, and only when
// CanCallLogin turns the record down.
void CirrantPlayerResolver::SignIn(const PlayerDataPtr& record, const ContextPtr& context,
                                   const std::function<void()>& lookup) {
    context->setValue(record, kUserDataKey);
    if (CanCallLogin(record))
        Cirrant::Login(record->cirrantTag, record->password, context);
    else
        lookup();
}

void CirrantPlayerResolver::LookupDevice(const ContextPtr& context) {
    const std::string deviceID = CirrantPlatform::DeviceID();
    CirrantDebug::Log(IdMask::AllButLastFour(deviceID) + " : " +
                      TypeName(CirrantLoginType::Device));
    Cirrant::LookupUser(deviceID, CirrantLoginType::Device, context);
}

// Sends nothing to the server: the sign-in rests until the game answers through
// HandleLoginConflict. platform is null when no platform user is known.
void CirrantPlayerResolver::RaiseConflict(const PlayerDataPtr& platform, const PlayerDataPtr& last,
                                          const PlayerDataPtr& device) {
    auto resolver = std::make_shared<CirrantPlayerResolver>();
    resolver->ResolvePlatformData = platform;
    resolver->ResolveLastUserData = last;
    resolver->ResolveDeviceData = device;
    Cirrant::Delegate()->OnPlayerConflict(resolver, platform, last, device, nullptr);
}

// Two questions split the cases: is there a platform user, and is there a last user. Without a
// platform user, the last user's record decides between login, lookup and conflict. With one, the
// last user must belong to that platform user; otherwise the platform wins by setting or the game
// is asked.
bool CirrantPlayerResolver::LoadPart2(const std::string& platformID, const std::string& alias,
                                      const std::string& lastUser) {
    (void)alias;
    CirrantDebug::Log("LoadPart2: " + lastUser, Log::Warning);
    CirrantInternal& core = *CirrantInternal::instance();
    const auto& player = core.Player();
    // Forced offline play builds the player from a known or fresh record and calls OnAuthorize
    // directly, so the game gets the same callback as after a real sign-in. Without a platform id
    // the record is sought under "Player".
    if (CirrantInternalProperties::ForceOfflineModeUser()) {
        const std::string id = platformID.empty() ? std::string("Player") : platformID;
        PlayerDataPtr record = GetUserData(id, true);
        if (!record) record = NewRecord(id, CirrantLoginType::Device);
        auto data = std::make_shared<CirrantDictionary>(3);
        data->addValue(std::make_shared<CirrantValue>(record->cirrantTag), "tag");
        data->addValue(std::make_shared<CirrantValue>("Offline"), "userId");
        data->addValue(std::make_shared<CirrantValue>(""), "authToken");
        core.UpdatePlayerData(data, false);
        if (player) {
            player->LoginType(record->loginType);
            player->IsLocalAuthorized(true);
        }
        ContextPtr context = NewContext();
        context->setValue(record, kUserDataKey);
        context->Responder()->OnAuthorize(true, nullptr, core.Player(), context);
        return false;
    }
    if (player) player->IsLocalAuthorized(false);
    ContextPtr context = NewContext();
    const std::string deviceID = CirrantPlatform::DeviceID();
    const CirrantLoginType preferred = Cirrant::PreferedDeviceLogin();
    const auto noValidLastUser = [lastUser] {
        CirrantDebug::Log("CirrantPlayerResolve: Error: No Valid Last User: " + lastUser,
                          Log::Error);
    };

    if (platformID.empty()) {
        if (lastUser.empty()) {
            CirrantDebug::Log("CirrantPlayerResolve: Warning: No Valid Last User", Log::Warning);
            context->setValue(NewRecord(deviceID, CirrantLoginType::Device), kUserDataKey);
            LookupDevice(context);
            return true;
        }
        PlayerDataPtr last = GetUserData(lastUser, false);
        const auto lookupDevice = [context, noValidLastUser] {
            noValidLastUser();
            LookupDevice(context);
        };
        // With the automatic choice on, this branch never raises a conflict: an unknown last user
        // simply gives way to a fresh device record.
        if (CirrantInternalProperties::AutoChooseUserPlayer()) {
            SignIn(last ? last : NewRecord(deviceID, CirrantLoginType::Device), context,
                   lookupDevice);
            return true;
        }
        if (!last) {
            context->setValue(NewRecord(deviceID, CirrantLoginType::Device), kUserDataKey);
            lookupDevice();
            return true;
        }
        if (last->platformID == deviceID) {
            CirrantDebug::Log("lastUser == CirrantPlatform.DeviceID", Log::Warning);
            SignIn(last, context, lookupDevice);
            return true;
        }
        // A last user of these two types is taken without a conflict even under another platform
        // id. The lookup goes by tag, since the record's platform id is not this device's.
        if (last->loginType == CirrantLoginType::Device ||
            last->loginType == CirrantLoginType::Cirrant) {
            CirrantDebug::Log(
                std::string("lastUser == CirrantLoginType.") + TypeName(last->loginType),
                Log::Warning);
            SignIn(last, context, [last, context] {
                CirrantDebug::Log(last->cirrantTag + " : Tag");
                auto identifiers = std::make_shared<CirrantArray<CirrantObjectBase>>();
                auto tag = std::make_shared<CirrantDictionary>(1);
                tag->addValue(std::make_shared<CirrantValue>(last->cirrantTag), "tag");
                identifiers->addObject(tag);
                Cirrant::LookupUser(identifiers, context);
            });
            return true;
        }
        CirrantDebug::Log(
            std::string("lastUser != CirrantPlatform.DeviceID: ") + TypeName(last->loginType),
            Log::Warning);
        // The last user has another login type and no platform user is present to match it, so the
        // game chooses between that record and the device's.
        PlayerDataPtr device = GetUserData(deviceID, true);
        if (!device) device = CreateDevicePlayerData();
        RaiseConflict(nullptr, last, device);
        return true;
    }

    CirrantDebug::Log("LoadPart2: Platform: " + IdMask::AllButLastFour(platformID));
    PlayerDataPtr chosen;
    if (lastUser.empty()) {
        CirrantDebug::Log("No Last User", Log::Warning);
        chosen = GetUserData(platformID, true);
    } else {
        if (const auto& users = UsersArray()) {
            for (int32_t i = 0; i < users->count() && !chosen; ++i) {
                const auto& record = users->objectAtIndex(i);
                if (!record) continue;
                CirrantDebug::Log(record->ToString() + " vs " + IdMask::AllButLastFour(platformID) +
                                  " : " + lastUser);
                // Both parts must hold: the record is the last user, by tag or platform id, and is
                // tied to the present platform user. With last user "A1" and platform id "P7", a
                // record A1/P7 is chosen, while A1/P9 is passed over and leads to the automatic
                // choice or the conflict.
                if ((record->cirrantTag == lastUser || record->platformID == lastUser) &&
                    record->platformID == platformID)
                    chosen = record;
            }
        }
        if (chosen) {
            CirrantDebug::Log("IsSamePlayer");
        } else if (CirrantInternalProperties::AutoChooseUserPlayer()) {
            auto record = NewRecord(platformID, preferred);
            context->setValue(record, kUserDataKey);
            Cirrant::LookupUser(platformID, preferred, context);
            return true;
        } else {
            PlayerDataPtr platformRecord = NewRecord(platformID, preferred);
            PlayerDataPtr device = CreateDevicePlayerData();
            PlayerDataPtr last = GetUserData(lastUser, true);
            // Both search modes are tried before the device record stands in; the game then gets
            // the same record as last and as device.
            if (!last) last = GetUserData(lastUser, false);
            if (!last) last = device;
            CirrantDebug::Log("Platform: " + platformRecord->ToString() +
                              " Last: " + last->ToString() + " Device: " + device->ToString());
            RaiseConflict(platformRecord, last, device);
            return false;
        }
    }
    // chosen is null here only when there was no last user and no record was found for the
    // platform id.
    SignIn(chosen ? chosen : NewRecord(platformID, preferred), context,
           [platformID, preferred, context] {
               CirrantDebug::Log(IdMask::AllButLastFour(platformID) + " : " + TypeName(preferred));
               Cirrant::LookupUser(platformID, preferred, context);
           });
    return true;
}

// Restarts the sign-in with the record the game picked. The lookup uses that record's own platform
// id and login type, not the preferred device login.
void CirrantPlayerResolver::HandleLoginConflict(const PlayerDataPtr& playerData,
                                                ContextPtr context) {
    PlayerDataPtr record = playerData;
    if (!record) {
        CirrantDebug::Log("HandleLogingConflict: Error: Null Player Data Selected", Log::Error);
        record = CreateDevicePlayerData();
    }
    if (!context) context = NewContext();
    SignIn(record, context, [record, context] { LookupRecord(record, context); });
}

// Relies on the numeric order of the codes, both ends included: by the header's range, -10 and -6
// count while -11 and -5 do not. A null error is no bad connection, so a lookup that merely left
// the player unauthorised goes on to login or a new name.
bool CirrantPlayerResolver::BadConnection(const ErrorPtr& error) {
    if (!error) return false;
    const int32_t code = error->ErrorCode();
    return code >= CirrantErrorCodes::ERROR_FAILED_VERIFY &&
           code <= CirrantErrorCodes::ERROR_CONNECTION_TIMEOUT;
}

// The common end of the sign-in paths, also called directly by the other callbacks. An error
// counts as failure even when success is true. The game is told last, after the account is saved
// or offline mode is triggered.
void CirrantPlayerResolver::OnAuthorize(bool success, const ErrorPtr& error,
                                        const std::shared_ptr<CirrantPlayer>& player,
                                        const ContextPtr& context) {
    CirrantInternal& core = *CirrantInternal::instance();
    const PlayerDataPtr record = Record(context);
    if (player && record) player->LoginType(record->loginType);
    const bool ok = success && !error;
    if (ok) {
        UpdateSaveData(record);
    } else {
        core.TriggerOfflineMode(true);
        // The offline player takes over the record's identity only when all three ids are present;
        // NewRecord sets no user id.
        if (record && !record->userID.empty() && !record->platformID.empty() &&
            !record->cirrantTag.empty()) {
            auto data = std::make_shared<CirrantDictionary>(2);
            data->addValue(std::make_shared<CirrantValue>(record->userID), "userId");
            data->addValue(std::make_shared<CirrantValue>(record->cirrantTag), "tag");
            core.UpdatePlayerData(data, false);
        }
    }
    Cirrant::Delegate()->OnAuthorize(ok, error, player, nullptr);
}

// Success ends in OnAuthorize; failure picks the next step: offline on a bad connection, login
// when CanCallLogin accepts the record, otherwise a new user name. On success the game hears
// OnLookupUser before OnAuthorize, on a bad connection after it.
void CirrantPlayerResolver::OnLookupUser(bool success, const ErrorPtr& error,
                                         const ContextPtr& context) {
    CirrantInternal& core = *CirrantInternal::instance();
    // A lookup that leaves the player without a token has not signed anyone in.
    const bool ok = success && !error && core.IsAuthorized();
    const PlayerDataPtr record = Record(context);
    if (!ok) {
        if (BadConnection(error)) {
            core.TriggerOfflineMode(true);
            OnAuthorize(false, error, core.Player(), context);
        } else if (CanCallLogin(record)) {
            Cirrant::Login(record->cirrantTag, record->password, context);
        } else {
            Cirrant::GenerateUniqueNewUserName(context);
        }
    }
    Cirrant::Delegate()->OnLookupUser(ok, error, nullptr);
    if (ok) OnAuthorize(true, nullptr, core.Player(), context);
}

// An empty name counts as failure, as there would be nothing to register. The context's record
// supplies the platform id and login type for the registration; without one, the type is Device.
void CirrantPlayerResolver::OnGenerateUserName(bool success, const ErrorPtr& error,
                                               const std::string& nextTag,
                                               const ContextPtr& context) {
    const bool ok = success && !error && !nextTag.empty();
    Cirrant::Delegate()->OnGenerateUserName(ok, error, nextTag, nullptr);
    if (!ok) {
        OnAuthorize(false, error, Cirrant::Player(), context);
        return;
    }
    const PlayerDataPtr record = Record(context);
    Cirrant::RegisterLiteUser(nextTag, record ? record->platformID : std::string(),
                              record ? record->loginType : CirrantLoginType::Device, context);
}

void CirrantPlayerResolver::OnRegisterUser(bool success, const ErrorPtr& error,
                                           const std::shared_ptr<CirrantPlayer>& player,
                                           const ContextPtr& context) {
    if (!success) CirrantInternal::instance()->TriggerOfflineMode(true);
    Cirrant::Delegate()->OnRegisterUser(success, error, player, nullptr);
    OnAuthorize(success, error, player, context);
}

// Resumes what waited for the platform login. Only data decides: a non-empty "id" means a platform
// user, anything else goes on without one. RetrieveID tells FindLoginID, which wants just an id,
// from LoadV2, which wants a sign-in.
void CirrantPlayerResolver::OnComponentFinished(bool success, const std::string& module,
                                                const ErrorPtr& error, const DictionaryPtr& data,
                                                const ContextPtr& context) {
    (void)success;
    (void)error;
    CirrantDebug::Log(ToString() + ": OnComponentFinished: \n" +
                          (data ? CirrantJSON::Write(*data) : std::string("null")),
                      Log::Warning);
    if (module != Cirrant_ExternalLogin_Key) return;
    const std::string id = Text(data, "id");
    const std::string alias = Text(data, "name");
    const bool hasData = data && !id.empty();
    if (RetrieveID) {
        if (hasData && context) {
            CirrantPlatform::SetPlatformUserData(id, alias);
            context->setValue(std::make_shared<CirrantValue>(id), Cirrant_PlatformUser_Key);
        }
        FindLoginIDReturn(context);
        return;
    }
    const std::string lastUser = Text(context, Cirrant_LastUser_Key);
    if (!hasData) {
        LoadPart2(std::string(), std::string(), lastUser);
        return;
    }
    CirrantPlatform::SetPlatformUserData(id, alias);
    LoadPart2(id, alias, lastUser);
}

// May answer before it returns or later from OnComponentFinished, so the caller should take the
// result in the context's callback.
void CirrantPlayerResolver::FindLoginID(const std::shared_ptr<CirrantContext>& context) {
    if (!context) return;
    const std::string lastUser = LoadCirrantPlayers().value_or(std::string());
    if (!lastUser.empty())
        context->setValue(std::make_shared<CirrantValue>(lastUser), Cirrant_LastUser_Key);
    if (CirrantPlatform::PlatformLoginAvailable()) {
        if (CirrantPlatform::PlatformLoginAuthenticated()) {
            context->setValue(std::make_shared<CirrantValue>(
                                  CirrantPlatform::PlatformUserID().value_or(std::string())),
                              Cirrant_PlatformUser_Key);
        } else {
            // The responder must be in place before the platform login starts; RetrieveID keeps
            // its reply from starting a sign-in through LoadPart2.
            auto resolver = std::make_shared<CirrantPlayerResolver>();
            resolver->RetrieveID = true;
            context->SetResponder(resolver);
            if (CirrantPlatform::AuthenticatedPlatformUser(context)) return;
        }
    }
    FindLoginIDReturn(context);
}

// With platform id "P7" the answer is id "P7" and the preferred login's number as type; with none,
// it is the device id and 0.
void CirrantPlayerResolver::FindLoginIDReturn(const ContextPtr& context) {
    if (!context) return;
    const std::string platformID = Text(context, Cirrant_PlatformUser_Key);
    if (platformID.empty()) {
        context->setValue(std::make_shared<CirrantValue>(CirrantPlatform::DeviceID()), "id");
        context->setValue(std::make_shared<CirrantValue>(int32_t{0}), "type");
    } else {
        context->setValue(std::make_shared<CirrantValue>(platformID), "id");
        context->setValue(
            std::make_shared<CirrantValue>(static_cast<int32_t>(Cirrant::PreferedDeviceLogin())),
            "type");
    }
    // The working keys and the responder go before the callback runs, so it sees just the finished
    // answer.
    context->removeObjectWithKey(Cirrant_PlatformUser_Key);
    context->removeObjectWithKey(Cirrant_LastUser_Key);
    context->SetResponder(nullptr);
    if (context->ContextResponder()) context->ContextResponder()(context);
}

}  // namespace town
