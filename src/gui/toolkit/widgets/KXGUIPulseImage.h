// An atlas image that throbs its sprite from its pulser.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gui/toolkit/widgets/DeferredPulser.h"
#include "gui/toolkit/widgets/IPulsable.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "platform/engine/Vector2.h"

namespace town {

class KXGUIPulseImage : public KXGUIAtlasImage, public IPulsable {
  public:
    using Callback = std::function<void()>;

    // A new "KXGUIPulseImage_<n>" under `parent` showing the frame `asset`, sized to
    // restingSize, with its pulser.
    static std::shared_ptr<KXGUIPulseImage> Create(KXGUIElement* parent, const std::string& asset,
                                                   platform::Vector2 restingSize, float amplitude,
                                                   float period, Callback onCompleteCallback);

    void InitializePulser(platform::Vector2 restingSize, float amplitude, float period,
                          Callback onCompleteCallback);
    void InitializePulser(platform::Vector2 restingSize, float amplitude, float period) {
        InitializePulser(restingSize, amplitude, period, nullptr);
    }
    // The sprite takes the pulser's size, while the image and its sprite exist.
    void OnPulserUpdate();
    // Gives the runner back, then removes the scene object.
    void Destroy();
    // Gives the runner back when the image goes some other way.
    void OnDestroy() override;

    DeferredPulser* Pulser() override { return pulser.get(); }

  private:
    std::unique_ptr<DeferredPulser> pulser;
};

}  // namespace town
