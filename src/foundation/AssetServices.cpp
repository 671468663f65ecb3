// The unload service: host object, per-unload component and routine, monitor.
#include "foundation/AssetServices.h"

#include <utility>

#include "platform/engine/SceneGraph.h"
#include "platform/engine/resources/Resources.h"

namespace town {

platform::SceneObjectPtr AssetServices::mServiceObject;
// Raised once per component that CreateService adds and lowered once per CleanupService, so each
// service created needs exactly one cleanup.
std::atomic<int32_t> AssetServices::mServiceCounter{0};

std::shared_ptr<AssetServices> AssetServices::CreateService() {
    if (platform::SceneGraph::Current() == nullptr) return nullptr;
    if (!mServiceObject || mServiceObject->IsDestroyPending()) {
        // A host destroyed by other means (a scene torn down) took its unloads with it.
        mServiceObject = platform::SceneObject::Create(kServiceObjectName);
        // Unloads that died with the old host never reach CleanupService; without this their count
        // would keep the new host alive for good.
        mServiceCounter.store(0);
    }
    auto service = mServiceObject->AddComponent<AssetServices>();
    if (service) mServiceCounter.fetch_add(1);
    return service;
}

AssetServices::MonitorPtr AssetServices::CreateUnloadUnusedAssetService(Callback callback) {
    auto service = CreateService();
    auto monitor = std::make_shared<AssetServicesMonitor>();
    if (!service) {
        if (callback) callback();
        monitor->IsCompleted.store(true);
        return monitor;
    }
    service->StartRoutine(service->UnloadUnusedAssets(std::move(callback), monitor));
    return monitor;
}

// Both parameters are taken by value so that the routine's frame keeps the callback and the
// monitor alive across the frames it waits.
platform::Routine AssetServices::UnloadUnusedAssets(Callback callback, MonitorPtr monitor) {
    auto operation = platform::Resources::UnloadUnusedAssets();
    while (!operation->isDone()) co_await platform::WaitForFrame{};
    // Runs before the cleanup, so a caller that sees IsCompleted can rely on the callback's
    // effects.
    if (callback) callback();
    CleanupService(monitor);
}

void AssetServices::CleanupService(const MonitorPtr& monitor) {
    if (monitor) monitor->IsCompleted.store(true);
    // fetch_sub returns the count before the subtraction: with two unloads the first gets 2 - 1 =
    // 1 and leaves the host, the second gets 0 and destroys it.
    if (mServiceCounter.fetch_sub(1) - 1 < 1 && mServiceObject) {
        platform::SceneObject::Destroy(mServiceObject.get());
        mServiceObject.reset();
    }
}

}  // namespace town
