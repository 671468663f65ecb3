// The credits panel as a scroll-list element, and the makers of the panels the credits and the
// scrolling save choice take from their pools.
#pragma once

#include <memory>
#include <string>

#include "foundation/MVPool.h"
#include "gui/toolkit/widgets/KXGUIScrollListElement.h"
#include "platform/engine/Vector3.h"

namespace town {

class Session;
class KXGUIScreen;

class KXGUICreditsSlot : public KXGUIScrollListElement {
  public:
    using Pool = MVPool<std::shared_ptr<KXGUICreditsSlot>>;

    static constexpr const char* kTemplate = "Prefabs/GUI/Widgets/CreditsSlot";
    static constexpr const char* kTemplate1 = "Prefabs/CreditsSlot1";
    static constexpr const char* kTemplate2 = "Prefabs/CreditsSlot2";

    // Under `parent` at the local position `offset`; the session and screen are not kept.
    void Setup(Session* session, KXGUIScreen* screen, KXGUIElement* parent,
               platform::Vector3 offset);

    // Each makes its template's copy, named, inactive with its children, under the main GUI
    // view; null when the template is missing or holds no slot.
    static std::shared_ptr<KXGUICreditsSlot> MakeCreditsSlot();
    static std::shared_ptr<KXGUICreditsSlot> MakeCreditsSlot1();
    static std::shared_ptr<KXGUICreditsSlot> MakeCreditsSlot2();

    // A pool outlives a scene: one holding a panel of a scene that is gone (or none yet) is
    // made afresh before a panel is taken.
    static void DropStale(std::shared_ptr<Pool>& pool);
    // A panel from the pool, or a new one from the maker when none is idle; null when the maker
    // makes none. The panel is made active.
    static std::shared_ptr<KXGUICreditsSlot> Take(std::shared_ptr<Pool>& pool,
                                                  std::shared_ptr<KXGUICreditsSlot> (*maker)());
    // Every panel handed out goes back to the pool, each deactivated as a scroll-list element.
    static void GiveBackAll(const std::shared_ptr<Pool>& pool);

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    static std::shared_ptr<KXGUICreditsSlot> Make(const char* templatePath, const char* name);
};

}  // namespace town
