// The facade's server time, stat, event, content-version, address and advert operations.
#include <memory>

#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/services/CirrantAdServer.h"
#include "backend/services/CirrantVersions.h"

namespace town {

void Cirrant::UpdateServerTime(const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->UpdateServerTime(context);
}

// Without a versions object the call does nothing and the names are not kept, so it has to be made
// again once that object exists.
void Cirrant::SetVersionedFileRepo(const std::string& versioning, const std::string& contentRepo,
                                   const std::string& fileRepo, const std::string& versionName) {
    if (const auto& versions = CirrantInternal::instance()->Versions())
        versions->SetVersionServer(versioning, contentRepo, fileRepo, versionName);
}

void Cirrant::CheckFilesForUpdates(bool updateFiles) {
    CirrantInternal::instance()->CheckFilesForUpdates(updateFiles);
}

void Cirrant::SaveStat(const std::string& key, const std::shared_ptr<CirrantObjectBase>& value) {
    CirrantInternal::instance()->SaveStat(key, value);
}

// Takes a whole list of entries in one call, where the overload above takes a single key and
// value.
void Cirrant::SaveStat(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& entries) {
    CirrantInternal::instance()->SaveStat(entries);
}

void Cirrant::SaveAnonymousStat(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& entries) {
    CirrantInternal::instance()->SaveAnonymousStat(entries);
}

void Cirrant::SaveAnonymousStat(const std::string& keys,
                                const std::shared_ptr<CirrantObjectBase>& entries) {
    CirrantInternal::instance()->SaveAnonymousStat(keys, entries);
}

// The caller receives a shared pointer and so shares ownership of the manager for as long as it
// holds it.
std::shared_ptr<CirrantCommunityEventManager> Cirrant::CommunityEventManager() {
    return CirrantInternal::instance()->CommunityEventManager();
}

std::string Cirrant::CirrantAddress(const std::string& addresKey) {
    return CirrantInternal::instance()->GetCirrantAddress(addresKey);
}

// Without an ad server the request is dropped silently: nothing is queued for later, and this
// method reports nothing through the context.
void Cirrant::RequestCirrantAdvert(const std::string& adverName, bool displayOnComplete,
                                   const std::shared_ptr<CirrantContext>& context) {
    if (const auto& server = CirrantInternal::instance()->AdServer())
        server->RequestAd(adverName, displayOnComplete, context);
}

// False means either that there is no ad server or that the server has no such advert ready;
// callers cannot tell the two apart.
bool Cirrant::CirrantAdvertAvailable(const std::string& adverName) {
    const auto& server = CirrantInternal::instance()->AdServer();
    return server && server->AdAvailable(adverName);
}

// The null test comes first, so a missing server gives false and DisplayAd is not reached.
bool Cirrant::CirrantDisplayAdvert(const std::string& adverName) {
    const auto& server = CirrantInternal::instance()->AdServer();
    return server && server->DisplayAd(adverName);
}

// The address goes straight to the present ad server and is not remembered when there is none, so
// the server must exist before this call.
void Cirrant::SetAdServerURL(const std::string& url) {
    if (const auto& server = CirrantInternal::instance()->AdServer()) server->SetAdServerURL(url);
}

// The internal call takes a third argument, which is always null from here.
void Cirrant::FireEvent(const std::string& eventName,
                        const std::shared_ptr<CirrantDictionary>& custom) {
    CirrantInternal::instance()->FireEvent(eventName, custom, nullptr);
}

}  // namespace town
