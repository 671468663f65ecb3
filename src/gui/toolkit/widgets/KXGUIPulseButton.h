// An atlas button that throbs its sprite once whenever it is touched.
#pragma once

#include <functional>
#include <memory>

#include "gui/toolkit/widgets/DeferredPulser.h"
#include "gui/toolkit/widgets/IPulsable.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "platform/engine/Vector2.h"

namespace town {

class KXGUIPulseButton : public KXGUIAtlasButton, public IPulsable {
  public:
    using Callback = std::function<void()>;

    // Configured in the object template.
    platform::Vector2 RestingSize;
    float Amplitude = 1.0f;
    float Period = 0.0f;

    // The button's own creation hook, then the pulser and a pulse on each touch begin.
    void Awake() override;
    // Gives the runner back.
    void OnDestroy() override;

    // A new pulser with these settings in place of the current one.
    void InitializePulser(platform::Vector2 restingSize, float amplitude, float period,
                          Callback onCompleteCallback);
    void InitializePulser(platform::Vector2 restingSize, float amplitude, float period) {
        InitializePulser(restingSize, amplitude, period, nullptr);
    }
    // The button sprite takes the pulser's size.
    void OnPulserUpdate();

    DeferredPulser* Pulser() override { return pulser.get(); }

  private:
    void OnTouchBegin();

    std::unique_ptr<DeferredPulser> pulser;
};

}  // namespace town
