/*
 * Makes credits panels from templates and runs the pools they are reused through. A panel is born
 * inactive in Make, becomes active in Take, is placed by Setup and returns through GiveBackAll.
 * The caller owns the pool pointer, and Take may replace the pool behind it, so callers should not
 * keep a copy of the old pointer.
 */
#include "gui/screens/menus/KXGUICreditsSlot.h"

#include <vector>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void KXGUICreditsSlot::RegisterComponentType() {
    if (platform::ComponentRegistry::Find("KXGUICreditsSlot")) return;
    platform::ComponentRegistry::Register<KXGUICreditsSlot>("KXGUICreditsSlot")
        .Inherit<KXGUIElement>();
}

void KXGUICreditsSlot::Setup(Session* /*session*/, KXGUIScreen* /*screen*/, KXGUIElement* parent,
                             platform::Vector3 offset) {
    SetParent(parent);
    // Set after the parent, so that the offset is measured from the new parent.
    tform()->SetLocalPosition(offset);
}

std::shared_ptr<KXGUICreditsSlot> KXGUICreditsSlot::Make(const char* templatePath,
                                                         const char* name) {
    // The class has to be registered before the template is instantiated, so that the copy can
    // carry this component and the cast below can find it.
    RegisterComponentType();
    auto slot =
        std::dynamic_pointer_cast<KXGUICreditsSlot>(KXGUI::InstantiateTemplate(templatePath));
    if (!slot) return nullptr;
    slot->sceneObject()->SetName(name);
    slot->SetActive(false);
    if (GUIMainView* view = GUIMainView::GetInstance()) slot->SetTransformParent(view->transform());
    return slot;
}

std::shared_ptr<KXGUICreditsSlot> KXGUICreditsSlot::MakeCreditsSlot() {
    return Make(kTemplate, "CreditsSlot");
}

std::shared_ptr<KXGUICreditsSlot> KXGUICreditsSlot::MakeCreditsSlot1() {
    return Make(kTemplate1, "CreditsSlot1");
}

std::shared_ptr<KXGUICreditsSlot> KXGUICreditsSlot::MakeCreditsSlot2() {
    return Make(kTemplate2, "CreditsSlot2");
}

void KXGUICreditsSlot::DropStale(std::shared_ptr<Pool>& pool) {
    auto stale = [](const std::shared_ptr<KXGUICreditsSlot>& slot) {
        return !slot || !slot->sceneObject() || slot->sceneObject()->IsDestroyPending();
    };
    bool gone = !pool;
    if (pool) {
        // The panels in use are looked at before the idle ones are drawn out of the pool.
        for (const auto& slot : pool->ActiveSet()) gone = gone || stale(slot);
        // All idle panels are drawn out before any is released; releasing inside this loop would
        // refill the pool it is emptying.
        std::vector<std::shared_ptr<KXGUICreditsSlot>> idle;
        while (pool->SizeOfPool() > 0) idle.push_back(pool->Create());
        for (const auto& slot : idle) {
            gone = gone || stale(slot);
            pool->Release(slot);
        }
    }
    // One stale panel is enough to replace the whole pool: with three idle panels and one of them
    // stale, the next Take starts from an empty pool and calls the maker.
    if (gone) pool = std::make_shared<Pool>();
}

std::shared_ptr<KXGUICreditsSlot> KXGUICreditsSlot::Take(
    std::shared_ptr<Pool>& pool, std::shared_ptr<KXGUICreditsSlot> (*maker)()) {
    DropStale(pool);
    std::shared_ptr<KXGUICreditsSlot> slot;
    if (pool->SizeOfPool() > 0) {
        slot = pool->Create();
    } else if (std::shared_ptr<KXGUICreditsSlot> made = maker()) {
        // The maker has already run, and the lambda only hands its panel over. A maker that fails
        // therefore never puts a null into the pool.
        slot = pool->Create([made] { return made; });
    }
    if (slot) slot->SetActive(true);
    return slot;
}

void KXGUICreditsSlot::GiveBackAll(const std::shared_ptr<Pool>& pool) {
    if (!pool) return;
    pool->Clear([](const std::shared_ptr<KXGUICreditsSlot>& slot) {
        if (slot) slot->Deactivate();
    });
}

}  // namespace town
