// Places a screen object per language: position and scale for the current language.
#pragma once

#include <vector>

#include "gui/toolkit/localization/LanguageCode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace town::platform {
class SceneObject;
}

namespace town {

class KXScaleForLanguage : public platform::Component {
  public:
    enum class DeviceType { Free = 0, iPhone = 1, iPhoneWide = 2, iPad = 3 };

    struct KXScaler {
        LanguageCode language = LanguageCode::N;
        platform::Vector3 position{0, 0, 0};
        platform::Vector3 scale{1, 1, 1};
        DeviceType type = DeviceType::Free;
    };

    std::vector<KXScaler> scales;
    platform::SceneObject* scaledObject = nullptr;

    void Scale() { Scale(scaledObject); }
    // The first Free entry of the current language sets the object's local position and
    // scale; nothing with no object, no entries or no language yet.
    void Scale(platform::SceneObject* object);
};

}  // namespace town
