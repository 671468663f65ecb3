#include "services/store/UpsightContentListener.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AdService.h"

namespace town {

namespace {

// The listener kept when there is no scene to put it on.
std::shared_ptr<UpsightContentListener>& Detached() {
    static std::shared_ptr<UpsightContentListener> detached;
    return detached;
}

}  // namespace

UpsightContentListener& UpsightContentListener::Instance() {
    // One made before there was a scene moves onto the scene once there is one, pending
    // placement and all, so that its check runs.
    const bool detached = instance_ && instance_ == Detached().get();
    if (instance_ && !(detached && platform::SceneGraph::Current())) return *instance_;
    if (platform::SceneGraph::Current()) {
        std::optional<std::string> pending = detached ? instance_->customScope : std::nullopt;
        instance_ = nullptr;
        if (platform::SceneObject::Create("UpsightContentListener")
                ->AddComponent<UpsightContentListener>()) {
            Detached().reset();
            instance_->customScope = std::move(pending);
            return *instance_;
        }
    }
    Detached() = std::make_shared<UpsightContentListener>();
    Detached()->Awake();
    return *instance_;
}

UpsightContentListener::~UpsightContentListener() {
    if (instance_ == this) instance_ = nullptr;
}

void UpsightContentListener::Awake() { instance_ = this; }

void UpsightContentListener::Start() { StartRoutine("CheckContent", CheckContent()); }

platform::Routine UpsightContentListener::CheckContent() {
    for (;;) {
        co_await platform::WaitForSeconds{kCheckSeconds};
        CheckOnce();
    }
}

void UpsightContentListener::CheckOnce() {
    if (!customScope || customScope->empty()) return;
    if (!platform::AdService::IsContentReady(*customScope)) return;
    platform::AdService::ShowContent(*customScope);
    customScope.reset();
}

}  // namespace town
