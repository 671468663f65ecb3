// Runs the marketing-analytics service's lifecycle collection with the app: started with its
// scene object, paused with the object or the app.
#pragma once

#include "platform/engine/Component.h"

namespace town {

class OmnitureInit : public platform::Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    // Debug logging on, one test state and one test action.
    void Start() override;
};

}  // namespace town
