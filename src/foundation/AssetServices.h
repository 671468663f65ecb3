// Runs the engine's unloading of unused assets as a resumable routine, with a completion monitor.
#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace town {

// Every unload adds its own component to one host object "AssetServices"; the host goes when
// the last unload under way has cleaned up. Main thread only; the counter and the monitor's
// flag are atomic so other threads may read them.
class AssetServices : public platform::Component {
  public:
    // What the caller polls: IsCompleted turns true once the unload and its callback are done.
    class AssetServicesMonitor {
      public:
        std::atomic<bool> IsCompleted{false};
        // For the caller; nothing here sets them.
        std::any Data;
        std::any ServiceData;
    };
    using Callback = std::function<void()>;
    using MonitorPtr = std::shared_ptr<AssetServicesMonitor>;

    static constexpr const char* kServiceObjectName = "AssetServices";

    // Adds a new service component to the host (made when there is none); null when there is
    // no scene to put it in.
    static std::shared_ptr<AssetServices> CreateService();
    // Starts one unload; the callback (may be empty) runs when it is done, just before the
    // monitor completes. Without a service the callback runs at once and the monitor is
    // complete on return.
    static MonitorPtr CreateUnloadUnusedAssetService(Callback callback);

    // Completes the monitor and ends this unload's share of the host.
    void CleanupService(const MonitorPtr& monitor);

    // The host object (null when none) and the number of unloads under way.
    static const platform::SceneObjectPtr& ServiceObject() { return mServiceObject; }
    static int32_t ServiceCounter() { return mServiceCounter.load(); }

  private:
    platform::Routine UnloadUnusedAssets(Callback callback, MonitorPtr monitor);

    static platform::SceneObjectPtr mServiceObject;
    static std::atomic<int32_t> mServiceCounter;
};

}  // namespace town
