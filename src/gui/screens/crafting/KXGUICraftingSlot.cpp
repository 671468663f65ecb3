/*
 * Turns the crafting slot template into a list entry for one recipe and keeps its owned amount
 * current. MakeCraftingSlot delivers a bare widget; Setup must follow, because it supplies the
 * recipe, the count label and the resource manager that ShowCount needs. From then on Update polls
 * the amount, while a tap on the background plays a sound, asks the screen to highlight the recipe
 * and runs the caller's callback. Deactivate drops the tap action, so a slot put back into use
 * needs Setup again.
 */
#include "gui/screens/crafting/KXGUICraftingSlot.h"

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gui/screens/ContentFrames.h"
#include "gui/screens/crafting/KXGUICraftingScreen.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "presentation/SoundService.h"
#include "session/Session.h"

namespace town {

void KXGUICraftingSlot::RegisterComponentType() {
    KXGUI::RegisterComponentTypes();
    // MakeCraftingSlot comes through here for each new slot, so a class already known must not be
    // registered twice.
    if (platform::ComponentRegistry::Find("KXGUICraftingSlot")) return;
    platform::ComponentRegistry::Register<KXGUICraftingSlot>("KXGUICraftingSlot")
        .Inherit<KXGUIElement>();
}

std::string KXGUICraftingSlot::GetSessionActionId(const CraftingRecipe& recipe) {
    return "Slot_" + std::to_string(recipe.productId);
}

std::string KXGUICraftingSlot::ShortName(const std::string& name) {
    // A name of 12 characters stays whole; one of 13 becomes its first 9 plus three dots, which is
    // 12 again.
    if (name.size() <= kMaxNameLength) return name;
    return name.substr(0, kShortNameLength) + "...";
}

std::shared_ptr<KXGUICraftingSlot> KXGUICraftingSlot::MakeCraftingSlot() {
    RegisterComponentType();
    auto widget = platform::Resources::Load<platform::ObjectTemplate>(kTemplate);
    if (!widget) return nullptr;
    platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(widget);
    std::shared_ptr<KXGUICraftingSlot> slot =
        copy ? copy->GetComponent<KXGUICraftingSlot>() : nullptr;
    if (!slot) return nullptr;
    slot->checkMark = slot->FindChild("checkmark").get();
    // Without a main view the slot is still returned, just not reparented.
    if (GUIMainView* view = GUIMainView::GetInstance()) slot->SetTransformParent(view->transform());
    return slot;
}

void KXGUICraftingSlot::Setup(Session* session, KXGUICraftingScreen* screen, KXGUIElement* anchor,
                              const CraftingCookbook& cookbook, const CraftingRecipePtr& value,
                              platform::Vector3 offset, std::function<void()> setSelected) {
    // The recipe must not be null, since it is dereferenced from here on without a check.
    recipe = value;
    craftingScreen = screen;
    const std::string id = GetSessionActionId(*recipe);
    sceneObject()->SetName(id);
    if (anchor) SetParent(anchor);
    SetActive(true);
    // The position is local, so it is set after the parent has been chosen and counts from the
    // anchor.
    tform()->SetLocalPosition(offset);
    if (!checkMark) checkMark = FindChild("checkmark").get();
    numberOfProduct = FindChildAs<KXGUILabel>("number_label");
    Game* game = session ? session->TheGame().get() : nullptr;
    // Without a session or game this stays null: count and icon are skipped, but name and button
    // still work.
    resourceManager = game ? game->resourceManager.get() : nullptr;
    auto button = FindChildAs<KXGUIAtlasButton>("slot_background");
    if (button) {
        button->SetSessionActionId(id);
        ShowContentFrame(button, cookbook.recipeSlotTexture);
    }
    if (auto name = FindChildAs<KXGUILabel>("name_label"))
        name->SetText(ShortName(Language::Get(recipe->recipeName.value_or(""))));
    // No amount shown yet: an owned count of 0 differs from -1 and is therefore written too.
    shownCount = -1;
    ShowCount();
    if (auto icon = FindChildAs<KXGUIAtlasImage>("icon"); icon && resourceManager) {
        const auto& resources = resourceManager->Resources();
        auto found = resources.find(recipe->productId);
        if (found != resources.end() && found->second && found->second->GetResourceTexture())
            ShowContentFrame(icon, *found->second->GetResourceTexture());
    }
    SetHighlight(false);
    if (button) {
        // A reused slot would otherwise also run the action of its former recipe.
        ClearButtonActions(button);
        // The copy ties the tap to this recipe and keeps it alive, whatever the member holds
        // later. Session and screen are captured as plain pointers and must outlive the binding.
        CraftingRecipePtr shown = recipe;
        AttachActionToButton(button, [session, screen, shown, setSelected] {
            if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
                sounds->Play(session ? session->TheSoundEffectManager : nullptr, "HighlightItem");
            if (screen) screen->HighlightSlot(session, shown);
            if (setSelected) setSelected();
        });
        button->UpdateCollider();
    }
}

void KXGUICraftingSlot::SetHighlight(bool highlight) {
    if (checkMark) checkMark->SetActive(highlight);
}

void KXGUICraftingSlot::ShowCount() {
    if (!recipe || !resourceManager || !numberOfProduct) return;
    const int32_t count = resourceManager->Query(recipe->productId);
    // Runs each frame, so the label is touched only when the amount has changed.
    if (count == shownCount) return;
    shownCount = count;
    numberOfProduct->SetText(std::to_string(count));
}

void KXGUICraftingSlot::Update() { ShowCount(); }

void KXGUICraftingSlot::Deactivate() {
    ClearButtonActions("slot_background");
    KXGUIScrollListElement::Deactivate();
}

}  // namespace town
