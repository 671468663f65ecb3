// One portrait of the level-up screen: something that became available at the new level.
#pragma once

#include <memory>
#include <string>

#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIScreen;
class Session;

class KXGUILevelUpSlot : public KXGUIElement {
  public:
    static constexpr const char* kTemplate = "Prefabs/GUI/Widgets/LevelUpSlot";
    static constexpr int32_t GAP_SIZE = 3;

    // A slot from its template under the parent at the offset, showing the texture; null
    // without the template.
    static std::shared_ptr<KXGUILevelUpSlot> Create(Session* session, KXGUIScreen* screen,
                                                    KXGUIElement* parent, platform::Vector3 offset,
                                                    const std::string& iconTexture);
    // Named "Slot_" + the texture, under the parent at the offset; "icon" shows the texture
    // from its atlas, fitted to its size, or is hidden (logged) when no atlas or portrait has it.
    void Setup(KXGUIElement* parent, platform::Vector3 offset, const std::string& iconTexture);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
