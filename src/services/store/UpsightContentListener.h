// The scene component that shows the ad service's content for the placement requested last, as
// soon as the service has it ready.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"

namespace town {

class UpsightContentListener : public platform::Component {
  public:
    static constexpr double kCheckSeconds = 1.0;

    // Made on first use, on a scene object of its own (detached, with no routine, when there is
    // no scene).
    static UpsightContentListener& Instance();
    // The listener if one exists.
    static UpsightContentListener* Existing() { return instance_; }

    ~UpsightContentListener() override;

    void Awake() override;
    // Starts the check: every second, a pending placement whose content is ready is shown and
    // forgotten.
    void Start() override;

    // The placement to show next; none when none is pending. A newer request replaces it.
    std::optional<std::string> customScope;

  private:
    platform::Routine CheckContent();
    // Shows the pending placement when its content is ready.
    void CheckOnce();

    static inline UpsightContentListener* instance_ = nullptr;
};

}  // namespace town
