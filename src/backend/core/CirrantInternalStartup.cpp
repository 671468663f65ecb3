// The core's start-up, its frame, pause and quit hooks and the cached reachability test.
#include <exception>
#include <utility>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantTime.h"
#include "backend/calls/CirrantCampaign.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantAdServer.h"
#include "backend/services/CirrantAddressKeeper.h"
#include "backend/services/CirrantAnalytics.h"
#include "backend/services/CirrantEvents.h"
#include "backend/services/CirrantVersions.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "platform/services/Clock.h"
#include "platform/services/InterfaceReachability.h"

namespace town {

namespace {

CirrantInternal::ReachabilitySource& Reachability() {
    static CirrantInternal::ReachabilitySource source;
    return source;
}

std::optional<std::string>& StoredGameID() {
    static std::optional<std::string> gameID;
    return gameID;
}

void Refuse(const char* text) {
    CirrantInternal::Delegate()->OnInitializing(false, std::make_shared<CirrantError>(text),
                                                nullptr);
}

}  // namespace

void CirrantInternal::SetReachabilitySource(ReachabilitySource source) {
    Reachability() = std::move(source);
}

const std::optional<std::string>& CirrantInternal::GameID() { return StoredGameID(); }

void CirrantInternal::Initialize(const std::string& gameID,
                                 const std::shared_ptr<CirrantDelegate>& deleg, CirrantMode mode) {
    Initialize(gameID, deleg, mode, CirrantPlatformType::System);
}

void CirrantInternal::Initialize(const std::string& gameID,
                                 const std::shared_ptr<CirrantDelegate>& deleg, CirrantMode mode,
                                 CirrantPlatformType platform) {
    // Registered first, so that it also hears a refused start.
    RegisterDelegate(deleg);
    if (gameID.empty()) {
        Refuse("Invalid Game ID");
        return;
    }
    if (StoredGameID()) {
        Refuse("Cirrant is Already Initialized");
        return;
    }
    try {
        CirrantInternalProperties::Load();
        // Only the first call has an effect.
        CirrantPlatform::Init(platform);
        CIRRANT_MODE = mode;
        switch (mode) {
            case CirrantMode::Development:
                WEB_SDK = CirrantInternalProperties::CirrantDevelopmentURL;
                WEB_CDN = CirrantInternalProperties::CirrantDevelopmentCDN;
                break;
            case CirrantMode::Testing:
                WEB_SDK = CirrantInternalProperties::CirrantTestingURL;
                WEB_CDN = CirrantInternalProperties::CirrantTestingCDN;
                break;
            case CirrantMode::Production:
                WEB_SDK = CirrantInternalProperties::CirrantProductionURL;
                WEB_CDN = CirrantInternalProperties::CirrantProductionCDN;
                break;
            default:
                WEB_SDK.reset();
                WEB_CDN.reset();
                break;
        }
        if (WEB_SDK.value_or(std::string()).empty()) {
            // The game id stays unset, so a later start may try again.
            Refuse("Invalid Web URL");
            return;
        }
        if (!mPlayerData) mPlayerData = std::make_shared<CirrantPlayer>();
        mPlayerData->CanSaveUserCredentials(CirrantInternalProperties::SaveUserCredentials());
        StoredGameID() = gameID;
        mCirrantData->setValue(std::make_shared<CirrantValue>(gameID), "gameId");

        // The host on the engine's scene when one runs, then its queue.
        Host();
        WebQueue();

        if (ForceLoginWithSaveCredentials()) mPlayerData->ClearSavedCredentials();
        RegisterModules();
        mCirrantEvents = std::make_shared<CirrantEvents>();
        if (CirrantInternalProperties::EnableVersions()) {
            // Content for an A/B group is asked for under the group of the campaign last read.
            CirrantVersions::SetCampaignGroupSource([]() -> std::optional<std::string> {
                return Campaign ? Campaign->Group() : std::nullopt;
            });
            mVersions = std::make_shared<CirrantVersions>(WEB_CDN.value_or(std::string()));
        }
        if (CirrantInternalProperties::EnableAddressKeeper()) {
            mAddressKeeper = std::make_shared<CirrantAddressKeeper>();
            CheckForCirrantAddresses();
        }
        if (CirrantInternalProperties::EnableAdServer()) {
            mAdServer = std::make_shared<CirrantAdServer>();
            mAdServer->SetAdServerURL(WEB_CDN.value_or(std::string()));
        }
        if (CirrantInternalProperties::EnableServerTimeVersions()) CirrantTime::Register();
        if (CirrantInternalProperties::EnableAnalytics()) {
            // A quit closed the buffers of the stats kept from an earlier start: reopened here,
            // or nothing would be recorded or sent again in this process.
            if (!mAnalytics) mAnalytics = std::make_shared<CirrantAnalytics>();
            mAnalytics->Initialize();
        }

        if (!CirrantInternalProperties::SecureCommunication() ||
            CirrantInternalProperties::ForceOfflineModeUser()) {
            if (CirrantInternalProperties::ForceOfflineModeUser()) EnterForcedOfflineMode();
            HandleFinalGameInitialization(true);
        } else {
            if (!mCirrantStashedCall)
                mCirrantStashedCall = std::make_shared<CirrantArray<CirrantStashedCall>>();
            BeginHandshake();
        }
    } catch (...) {
        const std::string text =
            "Initialization Failed: " + CirrantDebug::MessageOfCurrentException();
        CirrantDebug::Log(text + "\n", CirrantDebug::LogType::Error);
        if (CirrantInternalProperties::ForceOfflineModeUser())
            EnterForcedOfflineMode();
        else
            TriggerOfflineMode(true);
        Delegate()->OnInitializing(false, std::make_shared<CirrantError>(text, -1), nullptr);
    }
}

void CirrantInternal::EnterForcedOfflineMode() {
    if (sIsOffline) return;
    CirrantDebug::Log("Cirrant: TriggerOfflineMode: True", CirrantDebug::LogType::Warning);
    sIsOffline = true;
    Delegate()->InternetStateChange(true);
}

void CirrantInternal::Update(double deltaTime) {
    if (mAnalytics) mAnalytics->Update(deltaTime);
    if (mCirrantEvents) mCirrantEvents->Update();
}

void CirrantInternal::HandleOnApplicationPaused(bool paused) {
    if (paused) S_CheckUpdateTimer = 0;
}

void CirrantInternal::HandleOnApplicationQuit() {
    if (mAnalytics) mAnalytics->Shutdown();
}

bool CirrantInternal::IsOnline() { return UpdateConnectionStatus(); }

bool CirrantInternal::UpdateConnectionStatus() {
    if (sIsOffline) return false;
    const double now = platform::Clock::RealtimeSinceStartup();
    if (S_CheckUpdateTimer > 0 && now >= S_CheckUpdateTimer &&
        now - S_CheckUpdateTimer <= kReachabilityCacheSeconds)
        return S_CacheIsOnline;
    const ReachabilitySource& source = Reachability();
    S_CacheIsOnline = source ? source() : platform::InterfaceReachability::HasUsableAddress();
    S_CheckUpdateTimer = now;
    return S_CacheIsOnline;
}

CirrantInternal::StartState CirrantInternal::SaveStartState() const {
    StartState state;
    state.gameID = StoredGameID();
    state.mode = CIRRANT_MODE;
    state.webSdk = WEB_SDK;
    state.webCdn = WEB_CDN;
    state.cacheIsOnline = S_CacheIsOnline;
    state.checkUpdateTimer = S_CheckUpdateTimer;
    return state;
}

void CirrantInternal::RestoreStartState(StartState state) {
    StoredGameID() = std::move(state.gameID);
    CIRRANT_MODE = state.mode;
    WEB_SDK = std::move(state.webSdk);
    WEB_CDN = std::move(state.webCdn);
    S_CacheIsOnline = state.cacheIsOnline;
    S_CheckUpdateTimer = state.checkUpdateTimer;
}

}  // namespace town
