// The core's doors to its services: content versions and downloads, stat buffers.
#include <utility>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantAdServer.h"
#include "backend/services/CirrantAddressKeeper.h"
#include "backend/services/CirrantAddressKeeperModule.h"
#include "backend/services/CirrantAnalytics.h"
#include "backend/services/CirrantDownloadModule.h"
#include "backend/services/CirrantEvents.h"
#include "backend/services/CirrantFireEventModule.h"
#include "backend/services/CirrantSaveStatModule.h"
#include "backend/services/CirrantState.h"
#include "backend/services/CirrantVersions.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "backend/transport/ZCWebQueue.h"

namespace town {

void CirrantInternal::Versions(std::shared_ptr<CirrantVersions> versions) {
    mVersions = std::move(versions);
}

void CirrantInternal::DownloadFileWithCirrant(
    const std::string& name, const std::string& url, const std::string& path,
    std::function<void(const std::string&, bool, const std::string&)> callback) {
    DownloadFileWithCirrant(name, url, path, std::move(callback), nullptr);
}

void CirrantInternal::DownloadFileWithCirrant(
    const std::string& name, const std::string& url, const std::string& path,
    std::function<void(const std::string&, bool, const std::string&)> callback,
    const std::shared_ptr<CirrantContext>& context) {
    auto data = std::make_shared<CirrantDictionary>(4);
    data->addValue(std::make_shared<CirrantValue>(name), "tobject");
    data->addValue(std::make_shared<CirrantValue>(url), "turl");
    data->addValue(std::make_shared<CirrantValue>(path), "tsave");
    if (callback)
        data->addValue(std::make_shared<ZCWebQueue::ZCDownloadCallbackObject>(std::move(callback)),
                       "tcallback");
    CallModule(CirrantDownloadModule::kName, data, context);
}

void CirrantInternal::CheckFilesForUpdates(bool updateFiles) {
    // Every check ends with an event, so a caller waiting for one is never left waiting.
    if (!mVersions) {
        Delegate()->OnFileVersionsUpdated(CirrantState::Fail, nullptr, nullptr);
        return;
    }
    mVersions->CheckFilesForUpdates(updateFiles);
}

namespace {

using Entries = std::shared_ptr<CirrantArray<CirrantObjectBase>>;

Entries OneEntry(const std::string& key, const std::shared_ptr<CirrantObjectBase>& value) {
    auto entry = std::make_shared<CirrantDictionary>(2);
    entry->addValue(std::make_shared<CirrantValue>(key), "key");
    if (value) entry->addValue(value, "value");
    auto entries = std::make_shared<CirrantArray<CirrantObjectBase>>(1);
    entries->addObject(entry);
    return entries;
}

std::shared_ptr<CirrantError> InvalidEntries() {
    return std::make_shared<CirrantError>("Invalid Entries", -1);
}

}  // namespace

void CirrantInternal::Analytics(std::shared_ptr<CirrantAnalytics> analytics) {
    mAnalytics = std::move(analytics);
}

// The stat buffers exist once the settings allow them, even before the library starts.
static const std::shared_ptr<CirrantAnalytics>& EnsureAnalytics(CirrantInternal& core) {
    if (!CirrantInternalProperties::IsLoaded) CirrantInternalProperties::Load();
    if (CirrantInternalProperties::EnableAnalytics() && !core.Analytics()) {
        auto analytics = std::make_shared<CirrantAnalytics>();
        analytics->Initialize();
        core.Analytics(std::move(analytics));
    }
    return core.Analytics();
}

void CirrantInternal::SaveStat(const std::string& key,
                               const std::shared_ptr<CirrantObjectBase>& value) {
    if (const auto& analytics = EnsureAnalytics(*this))
        analytics->LogEvent(key, value, CirrantAnalytics::kStandardLog);
}

void CirrantInternal::SaveStat(const Entries& entries) {
    if (const auto& analytics = EnsureAnalytics(*this))
        analytics->LogEvents(entries, CirrantAnalytics::kStandardLog);
}

void CirrantInternal::SaveAnonymousStat(const std::string& key,
                                        const std::shared_ptr<CirrantObjectBase>& value) {
    if (const auto& analytics = EnsureAnalytics(*this)) analytics->LogAnonymousEvent(key, value);
}

void CirrantInternal::SaveAnonymousStat(const Entries& entries) {
    if (const auto& analytics = EnsureAnalytics(*this)) analytics->LogAnonymousEvents(entries);
}

void CirrantInternal::internal_SaveStat(const Entries& entries,
                                        const std::shared_ptr<CirrantContext>& context) {
    if (!Authorized(
            [&](const auto& error) { Delegate()->OnSaveStat(false, false, error, context); }))
        return;
    if (!entries || entries->count() == 0) {
        Delegate()->OnSaveStat(false, false, InvalidEntries(), context);
        return;
    }
    auto data = std::make_shared<CirrantDictionary>(1);
    data->addValue(entries, "entries");
    CallModule(CirrantSaveStatModule::kName, data, context);
}

void CirrantInternal::internal_SaveStat(const std::string& key,
                                        const std::shared_ptr<CirrantObjectBase>& value,
                                        const std::shared_ptr<CirrantContext>& context) {
    internal_SaveStat(OneEntry(key, value), context);
}

void CirrantInternal::internal_SaveAnonymousStat(const Entries& entries,
                                                 const std::shared_ptr<CirrantContext>& context) {
    EnsureAnalytics(*this);
    if (!entries || entries->count() == 0) {
        Delegate()->OnSaveStat(false, true, InvalidEntries(), context);
        return;
    }
    auto data = std::make_shared<CirrantDictionary>(1);
    data->addValue(entries, "entries");
    if (IsAuthorized()) {
        CallModule(CirrantAnonymousSaveStatModule::kName, data, context);
        return;
    }
    // Held until start-up ends or a handshake ends; no result meanwhile.
    if (!mCirrantStashedCall)
        mCirrantStashedCall = std::make_shared<CirrantArray<CirrantStashedCall>>();
    mCirrantStashedCall->addObject(
        std::make_shared<CirrantStashedCall>(CirrantAnonymousSaveStatModule::kName, data, context));
}

void CirrantInternal::internal_SaveAnonymousStat(const std::string& key,
                                                 const std::shared_ptr<CirrantObjectBase>& value,
                                                 const std::shared_ptr<CirrantContext>& context) {
    internal_SaveAnonymousStat(OneEntry(key, value), context);
}

void CirrantInternal::AddressesKeeper(std::shared_ptr<CirrantAddressKeeper> keeper) {
    mAddressKeeper = std::move(keeper);
}

void CirrantInternal::CheckForCirrantAddresses() {
    if (!GameID()) return;
    CallModule(CirrantAddressKeeperModule::kName, std::make_shared<CirrantDictionary>(), nullptr);
}

std::string CirrantInternal::GetCirrantAddress(const std::string& key) const {
    return mAddressKeeper ? mAddressKeeper->Address(key) : std::string();
}

void CirrantInternal::AdServer(std::shared_ptr<CirrantAdServer> server) {
    mAdServer = std::move(server);
}

void CirrantInternal::Events(std::shared_ptr<CirrantEvents> events) {
    mCirrantEvents = std::move(events);
}

void CirrantInternal::FireEvent(const std::string& eventName,
                                const std::shared_ptr<CirrantDictionary>& custom,
                                const std::shared_ptr<CirrantContext>& context) {
    if (!Authorized([&](const auto& error) { Delegate()->OnSendMessage(false, error, nullptr); }))
        return;
    auto data = std::make_shared<CirrantDictionary>(3);
    data->addValue(std::make_shared<CirrantValue>(mPlayerData->AuthToken()), "authToken");
    data->addValue(std::make_shared<CirrantValue>(eventName), "event_name");
    if (custom) data->addValue(custom, "custom");
    CallModule(CirrantFireEventModule::kName, data, context);
}

}  // namespace town
