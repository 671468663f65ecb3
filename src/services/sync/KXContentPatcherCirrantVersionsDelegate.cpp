#include "services/sync/KXContentPatcherCirrantVersionsDelegate.h"

#include <string>
#include <utility>

#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantError.h"
#include "backend/services/CirrantVersions.h"

namespace town {

KXContentPatcher::CirrantVersionsDelegate::CirrantVersionsDelegate(
    std::shared_ptr<KXContentPatcher> patcher)
    : patcher(std::move(patcher)) {}

std::shared_ptr<KXContentPatcher> KXContentPatcher::CirrantVersionsDelegate::Patcher() const {
    std::lock_guard<std::mutex> lock(lock_);
    return patcher;
}

void KXContentPatcher::CirrantVersionsDelegate::Unlink() {
    std::shared_ptr<KXContentPatcher> dropped;
    {
        std::lock_guard<std::mutex> lock(lock_);
        dropped = std::move(patcher);
    }
    // The patcher may hold the last reference to this object: it goes outside the lock.
}

void KXContentPatcher::CirrantVersionsDelegate::OnFileVersionsUpdated(
    CirrantState state, const ErrorPtr& error, const std::shared_ptr<CirrantObjectBase>& data) {
    if (data) return;
    // Held for the whole report: a listener may drop the session's reference.
    std::shared_ptr<KXContentPatcher> target = Patcher();
    if (!target) return;
    const std::string text = error ? error->Error().value_or("") : "";
    switch (state) {
        case CirrantState::Update:
            // A final Success or Fail follows; the object stays registered for it.
            if (error) return;
            CirrantDebug::Log("KXContentPatcher: Need Patching", CirrantDebug::LogType::Log);
            target->FireEvent(PATCHING_NECESSARY_EVENT);
            return;
        case CirrantState::Fail:
            if (error && error->ErrorCode() == CirrantVersions::Error_UpToData) {
                CirrantDebug::Log(text, CirrantDebug::LogType::Log);
                target->FireEvent(PATCHING_NOT_NECESSARY_EVENT);
                break;
            }
            if (error) {
                // No manifest, a failed download or no network: patching ends and the library
                // goes offline.
                CirrantDebug::Log("KXContentPatcher: " + text, CirrantDebug::LogType::Error);
                target->FireEvent(PATCHING_DONE_EVENT);
                CirrantInternal::instance()->UnregisterDelegate(shared_from_this());
                CirrantInternal::instance()->TriggerOfflineMode(true);
                Unlink();
                return;
            }
            target->FireEvent(PATCHING_DONE_EVENT);
            break;
        case CirrantState::Success:
            target->FireEvent(PATCHING_DONE_EVENT);
            break;
        default:
            return;
    }
    CirrantInternal::instance()->UnregisterDelegate(shared_from_this());
    target->cirrant_delegate = nullptr;
    Unlink();
}

}  // namespace town
