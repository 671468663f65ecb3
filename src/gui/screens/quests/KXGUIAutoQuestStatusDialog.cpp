/*
 * Shows how far an auto quest has come and lets the player make or hand in its goods.
 * SetupDialogInfo fills the fixed parts, and CreateScrollRegionUI rebuilds the rows in the order
 * RowOrder gives, with AddRow choosing the buttons of each. A make button leads through GoToMaker
 * to the building that produces the good; a collect button leads to Collect, which records the
 * hand-in and updates the row in place. Both paths share numChunksLeft, from which ShowOkayOrDone
 * picks the closing button.
 */
#include "gui/screens/quests/KXGUIAutoQuestStatusDialog.h"

#include <exception>
#include <memory>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/CraftingRecipe.h"
#include "economy/vending/VendingDecorator.h"
#include "economy/vending/VendingManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/screens/quests/AutoQuestDialogParts.h"
#include "gui/screens/residents/ResidentScreenParts.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "gui/toolkit/widgets/KXGUIScrollBar.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "presentation/KXCamera.h"
#include "quests/GeneratedQuestActions.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town {

namespace {

using Parts = ResidentScreenParts;

constexpr const char* kRowTemplate = "Prefabs/GUI/Widgets/AutoQuest_Step";
// The camera pans until the building lies within a quarter of the screen height of its centre.
constexpr float kMakerSafeZone = 0.75f;

void PlayAccept(Session* session) {
    GUISessionHooks::Play(session ? session->TheSoundEffectManager : nullptr, "Accept");
}

// Null when there is no game, no simulation or no such object, so one test of the result covers
// all three.
Simulated* FirstOfDid(Game* game, int32_t did) {
    return game && game->simulation ? game->simulation->FindSimulated(std::optional<int32_t>(did))
                                    : nullptr;
}

// The count comes before at(), which throws on a missing key; an entry that holds null is treated
// as no cookbook.
bool HasCookbook(const Game& game, int32_t menu) {
    return game.craftManager && game.craftManager->Cookbooks().count(menu) > 0 &&
           game.craftManager->Cookbooks().at(menu) != nullptr;
}

// The decorator alone is not enough: its vendor id must also have a definition in the vending
// manager.
bool HasVendor(const Game& game, const Simulated& building) {
    const auto& entity = building.Entity();
    if (!entity || !entity->HasDecorator<VendingDecorator>() || !game.vendingManager) return false;
    auto vendor = building.GetEntity<VendingDecorator>();
    return vendor && game.vendingManager->GetVendorDefinition(vendor->VendorId()) != nullptr;
}

// The building's crafting window, else its vendor window, else the building itself brought into
// view and selected; each in a new screen context.
void GoToMaker(Session* session, Simulated* building) {
    Game* game = Parts::GameOf(session);
    if (!game || !building) return;
    auto entity = building->GetEntity<BuildingEntity>();
    PlayAccept(session);
    // Set ahead of the state change in all three branches, so the building is already the selected
    // one when the new state begins.
    game->selected = building;
    // Crafting is tried first, so a building that can both craft and vend opens its recipes. One
    // whose cookbook or slots are missing falls through to the vendor test.
    if (entity && entity->CanCraft() && HasCookbook(*game, entity->CraftMenu()) &&
        entity->HasSlots()) {
        session->ChangeState("BrowsingRecipes", true);
    } else if (entity && entity->CanVend() && HasVendor(*game, *building)) {
        session->ChangeState("vending", true);
    } else {
        // The pan is skipped without a camera, but the building is still selected and the state
        // still changes.
        if (session->TheCamera)
            session->TheCamera->AutoPanToPosition(building->PositionCenter(), kMakerSafeZone);
        session->ChangeState("SelectedPlaying", true);
    }
}

template <class T>
T* ChildOf(const KXGUIElement& row, const char* name) {
    return row.FindChildAs<T>(name);
}

void Show(KXGUIElement* element, bool shown) { Parts::SetActive(element, shown); }

}  // namespace

void KXGUIAutoQuestStatusDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIAutoQuestStatusDialog>("KXGUIAutoQuestStatusDialog");
}

void KXGUIAutoQuestStatusDialog::SetParent(KXGUIElement* element) { SetTransformParent(element); }

void KXGUIAutoQuestStatusDialog::SetupDialogInfo(const std::optional<std::string>& heading,
                                                 const std::optional<std::string>& body,
                                                 const std::optional<std::string>& portrait,
                                                 const std::vector<RewardPtr>& rewards,
                                                 const std::vector<ConditionDescription>& steps,
                                                 const QuestDefinition::Ptr& questDef) {
    FindParts();
    // The last step is the one "done" completes; it is never counted.
    const int32_t goods = static_cast<int32_t>(steps.size()) - 1;
    // Counts down from the goods, leaving out the closing step: four steps with the first passed
    // give 3 goods and 2 left. An empty list gives -1, which ShowOkayOrDone treats as finished.
    numChunksLeft = goods;
    for (int32_t i = 0; i < goods; ++i)
        if (steps[static_cast<size_t>(i)].IsPassed) --numChunksLeft;
    ShowOkayOrDone();
    AutoQuestDialogParts::Fill(*this, session, heading, body, portrait, rewards, questDef.get());
}

// Keeps plain pointers that own nothing, so they hold only as long as the dialog's children do.
void KXGUIAutoQuestStatusDialog::FindParts() {
    okayButton = FindChildAs<KXGUIPulseButton>("okay");
    allDoneButton = FindChildAs<KXGUIPulseButton>("done");
    window = FindChildAs<KXGUIAtlasImage>("window");
    stepsMarker = FindChild("steps_marker").get();
}

// Four chunks with chunk 1 passed come out as 2, 0, 1, 3: open goods are put in at the front,
// which reverses them, while passed ones keep their order.
std::vector<size_t> KXGUIAutoQuestStatusDialog::RowOrder(
    const std::vector<QuestBookendInfo::ChunkConditions>& chunks,
    const std::vector<ConditionDescription>& steps) {
    std::vector<size_t> open;
    std::vector<size_t> after;
    for (size_t i = 0; i < chunks.size(); ++i) {
        // A chunk with no matching step counts as open.
        const bool passed = i < steps.size() && steps[i].IsPassed;
        // The last chunk joins the second list even when it is open. As the index rises it is
        // pushed last, and CreateScrollRegionUI relies on that to leave it out.
        if (passed || i + 1 == chunks.size())
            after.push_back(i);
        else
            open.insert(open.begin(), i);
    }
    open.insert(open.end(), after.begin(), after.end());
    return open;
}

void KXGUIAutoQuestStatusDialog::ClearRows(KXGUIElement* marker) {
    platform::SceneObject* node = marker ? marker->sceneObject() : nullptr;
    if (!node || node->childCount() == 0) return;
    // Destroying a sprite releases one use of a texture from outside the atlases; the counts
    // taken here keep those textures loaded for the rows built next.
    GUIView* view = marker->View();
    // Without a view or library the counts are skipped, but the rows are still destroyed below.
    if (ZNTextureLibrary* library = view ? view->Library() : nullptr) {
        for (const auto& sprite : node->GetComponentsInChildren<ZNAtlasSprite>(true))
            if (!sprite->nonAtlasName.empty())
                library->incrementTextureDuplicates(sprite->nonAtlasName);
    }
    // The loop ends because DestroyImmediate removes the child at once; a deferred destroy would
    // leave childCount unchanged and never finish.
    while (node->childCount() > 0)
        platform::SceneObject::DestroyImmediate(node->GetChild(node->childCount() - 1).get());
}

void KXGUIAutoQuestStatusDialog::CreateScrollRegionUI(
    KXGUIScreen* /*screen*/, const std::vector<QuestBookendInfo::ChunkConditions>& chunks,
    const std::vector<ConditionDescription>& steps, StepAction makeButton,
    const std::string& /*stepTemplate*/) {
    // A reused dialog may build its rows before it is set up again.
    if (!stepsMarker) FindParts();
    // AddRow adds to this size, so it must start from zero on each rebuild.
    scrollSize = platform::Vector2(0, 0);
    ClearRows(region ? region->Marker() : nullptr);
    const std::vector<size_t> order = RowOrder(chunks, steps);
    // Counted afresh here rather than carried over from SetupDialogInfo; AddRow takes one off for
    // a passed step, so the closing button is chosen after the loop.
    numChunksLeft = static_cast<int32_t>(chunks.size()) - 1;
    // Stops one short of the end to leave out the closing chunk. Writing r + 1 on the left also
    // keeps an empty order from wrapping the unsigned size.
    for (size_t r = 0; r + 1 < order.size(); ++r) {
        const size_t index = order[r];
        // When there are fewer steps than chunks, the row gets a default step.
        const ConditionDescription step =
            index < steps.size() ? steps[index] : ConditionDescription();
        AddRow(r, chunks[index], step, makeButton);
    }
    ShowOkayOrDone();
    // Without a region the rows stay under the steps marker and there is no scrolling to set up.
    if (!region) return;
    // Has to follow the rows, whose sizes make up scrollSize.
    region->ResetScroll(platform::Rect(0, 0, scrollSize.x, scrollSize.y));
    region->ResetToMinScroll();
    if (region->scrollBar && region->scrollBar->IsActive()) region->scrollBar->Reset();
}

void KXGUIAutoQuestStatusDialog::AddRow(size_t rowIndex,
                                        const QuestBookendInfo::ChunkConditions& chunk,
                                        const ConditionDescription& step,
                                        const StepAction& makeButton) {
    std::shared_ptr<KXGUIElement> row = KXUIBuilder::InstantiateElement(kRowTemplate);
    if (!row) return;
    platform::Vector2 size;
    if (auto* frame = ChildOf<KXGUIImage>(*row, "window")) size = frame->Size();
    // Rows run downwards, scaled by 0.01: with a frame 120 high and no gap, row 2 sits at -2.4.
    const float y = -static_cast<float>(rowIndex) * (size.y + STEP_GAP) * 0.01f;
    row->SetTransformParent(stepsMarker);
    if (platform::Transform* node = row->tform()) node->SetLocalPosition({0, y, 0});

    Row state;
    // An empty dictionary stands in for a missing condition, so the resource lookup below needs no
    // null test.
    state.condition = chunk.Condition ? chunk.Condition->ToDict() : Dictionary::Create();
    state.haveAmount = ChildOf<KXGUILabel>(*row, "you_have_amount");
    state.haveTitle = ChildOf<KXGUILabel>(*row, "you_have_title");
    state.needTitle = ChildOf<KXGUILabel>(*row, "you_need_title");
    state.collectButton = row->FindChild("collect_button").get();
    state.doneMarker = Parts::Above(row->FindChild("done_icon").get(), 1);
    auto* make = row->FindChild("make_button").get();

    // Without a count field the amount needed stays 0, so owning nothing is already enough for the
    // collect button.
    if (chunk.Condition && chunk.Condition->HasCountField()) {
        state.needed = MVUtils::LoadInt(state.condition, LoadableCondition::COUNT);
        Parts::Write(ChildOf<KXGUILabel>(*row, "you_need_amount"), std::to_string(state.needed));
    }
    const std::optional<int32_t> good = MVUtils::TryLoadNullableInt(state.condition, "resource_id");
    int32_t owned = 0;
    Game* game = Parts::GameOf(session);
    if (good && game && game->resourceManager) {
        const auto& resources = game->resourceManager->Resources();
        // An unknown resource leaves the icon and name as the template has them and the owned
        // amount at 0.
        if (auto found = resources.find(*good); found != resources.end() && found->second) {
            const Resource& resource = *found->second;
            if (auto* icon = ChildOf<KXGUIAtlasImage>(*row, "item_icon")) {
                icon->SetTextureFromAtlas(resource.GetResourceTexture().value_or(""));
                icon->ScaleToMaxSize(icon->Size().x);
            }
            if (auto* name = ChildOf<KXGUILabel>(*row, "item_name")) {
                name->SetText(Language::Get(resource.Name()));
                if (auto* boundary = ChildOf<KXGUIAtlasImage>(*row, "item_name_boundary")) {
                    // A name that cannot be fitted is logged, and the rest of the row is still
                    // built.
                    try {
                        name->AdjustText(boundary);
                    } catch (const std::exception& error) {
                        MVUtils::ErrorLog(Value(std::string(error.what())));
                    }
                }
            }
            owned = resource.Amount();
            Parts::Write(state.haveAmount, std::to_string(owned));
        }
    }
    Parts::SetActive(state.doneMarker, step.IsPassed);
    // Three cases: a passed step shows no buttons or amounts; too few goods show red and perhaps
    // the make button; enough show blue and the collect button. With 5 needed, owning 3 is red and
    // owning 5 is blue.
    if (step.IsPassed) {
        --numChunksLeft;
        for (KXGUIElement* part :
             {make, state.collectButton, static_cast<KXGUIElement*>(state.haveAmount),
              static_cast<KXGUIElement*>(state.haveTitle),
              static_cast<KXGUIElement*>(state.needTitle)})
            Show(part, false);
    } else if (owned < state.needed) {
        // Hidden by default; OfferMake shows it again once it has found a building that makes the
        // good.
        Show(make, false);
        Show(state.collectButton, false);
        if (state.haveAmount) state.haveAmount->SetColor(platform::Color::red);
        if (good && make) OfferMake(*row, *good, step, makeButton);
    } else {
        Show(make, false);
        Show(state.collectButton, true);
        if (state.haveAmount) state.haveAmount->SetColor(platform::Color::blue);
        // The row state is captured by value because the local ends with this method. The dialog
        // is captured as a plain pointer, so it must outlive the button's action.
        row->AttachActionToButton("collect_button", [this, state] { Collect(state); });
    }

    // Heights add up over the rows: three rows 120 high with no gap make 3.6.
    scrollSize =
        scrollSize + platform::Vector2((size.x + STEP_GAP) * 0.01f, (size.y + STEP_GAP) * 0.01f);
    if (KXGUIElement* marker = region ? region->Marker() : nullptr) {
        row->SetTransformParent(marker);
        // The local position is set again because the row has just changed parents.
        if (platform::Transform* node = row->tform()) node->SetLocalPosition({0, y, 0});
    }
    // Done last, once the row has its final parent and position.
    for (KXGUIElement* button : {make, state.collectButton})
        if (button) button->UpdateColliderTransforms();
}

void KXGUIAutoQuestStatusDialog::OfferMake(KXGUIElement& row, int32_t good,
                                           const ConditionDescription& step,
                                           const StepAction& makeButton) {
    Game* game = Parts::GameOf(session);
    // Two things must be found before the button appears: a recipe that yields the good, and a
    // building in town of the kind the recipe names.
    const CraftingRecipePtr recipe =
        game && game->craftManager ? game->craftManager->GetRecipeByProductId(good) : nullptr;
    if (!recipe) return;
    Simulated* building = FirstOfDid(game, recipe->buildingId);
    if (!building || !building->HasEntity<BuildingEntity>()) return;
    Show(row.FindChild("make_button").get(), true);
    Session* on = session;
    row.AttachActionToButton("make_button", [on, building, step, makeButton] {
        // The caller's callback runs before the state change in GoToMaker. It may be empty, and
        // calling an empty std::function would throw.
        if (makeButton) makeButton(step);
        GoToMaker(on, building);
    });
}

void KXGUIAutoQuestStatusDialog::Collect(const Row& row) {
    PlayAccept(session);
    const std::optional<int32_t> good = MVUtils::TryLoadNullableInt(row.condition, "resource_id");
    // A row whose condition names no resource has nothing to hand in, so neither the game nor the
    // row changes.
    if (!good) return;
    Game* game = Parts::GameOf(session);
    Simulated* target = FirstOfDid(game, COLLECT_TARGET_DID);
    // The hand-in is recorded at the target object; without one nothing is taken, so the row
    // stays open rather than showing goods handed in that were not.
    if (!target || !game->simulation->ModifyGameStateSimulated) {
        MVUtils::ErrorLog(Value("KXGUIAutoQuestStatusDialog.Collect - no object of did " +
                                std::to_string(COLLECT_TARGET_DID) + " to hand goods in at"));
        return;
    }
    // A target was found, so the game and its simulation are known to exist here. The amount
    // handed in is the amount needed, not all that the player owns.
    game->simulation->ModifyGameStateSimulated(
        *target, std::make_shared<AutoQuestCraftCollectAction>(*good, row.needed));
    // Gives the row the look AddRow gives a passed step without rebuilding the list; the make
    // button is already hidden on a row that could be collected.
    for (KXGUIElement* part :
         {static_cast<KXGUIElement*>(row.haveAmount), static_cast<KXGUIElement*>(row.haveTitle),
          static_cast<KXGUIElement*>(row.needTitle), row.collectButton})
        Show(part, false);
    Parts::SetActive(row.doneMarker, true);
    // With two goods left, the first hand-in leaves "okay" in place and the second brings up
    // "done".
    --numChunksLeft;
    if (numChunksLeft < 1) ShowOkayOrDone();
}

void KXGUIAutoQuestStatusDialog::ShowOkayOrDone() {
    // Zero and below both count as finished, which covers the -1 that an empty list gives. The two
    // buttons get opposite states, so they are not both switched on.
    const bool finished = numChunksLeft < 1;
    Show(okayButton, !finished);
    Show(allDoneButton, finished);
}

}  // namespace town
