/*
 * Scans the entries in list order for the current language and applies the first usable one, so a
 * later duplicate has no effect.
 */
#include "gui/toolkit/localization/KXScaleForLanguage.h"

#include "gui/toolkit/localization/Language.h"
#include "platform/engine/SceneObject.h"

namespace town {

void KXScaleForLanguage::Scale(platform::SceneObject* object) {
    if (object == nullptr || scales.empty()) return;
    LanguageCode current = Language::CurrentLanguage();
    if (current == LanguageCode::N) return;
    for (const KXScaler& scaler : scales) {
        // An entry for another device type is passed over, even when its language matches.
        if (scaler.language != current || scaler.type != DeviceType::Free) continue;
        object->transform().SetLocalPosition(scaler.position);
        object->transform().SetLocalScale(scaler.scale);
        return;
    }
}

}  // namespace town
