// The crafting window's mode: entering, leaving and its frame.
#include "session/modes/BrowsingRecipes.h"

#include <memory>
#include <string>
#include <vector>

#include "economy/crafting/CraftingCookbook.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/rewards/ItemDropManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/crafting/KXGUICraftingScreen.h"
#include "presentation/KXCamera.h"
#include "session/AndroidBack.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/Playing.h"
#include "session/modes/TaskCharacterSteps.h"
#include "session/modes/WindowSteps.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town {

namespace {

// The recipe book of a craft building; null when it names none the content has.
CraftingCookbookPtr CookbookOf(const Game& game, const BuildingEntity& building) {
    // A book is looked up by the building's craft menu, so an unknown menu gives null just as a
    // building that cannot craft does. Both OnEnter and OnLeave rely on that one null check.
    if (!game.craftManager || !building.CanCraft()) return nullptr;
    const auto& books = game.craftManager->Cookbooks();
    const auto found = books.find(building.CraftMenu());
    return found == books.end() ? nullptr : found->second;
}

}  // namespace

Session::BrowsingRecipes::BrowsingRecipes()
    : State("Session+BrowsingRecipes"),
      openIAPTabHandlerSoft_([] {}),
      openIAPTabHandlerHard_([] {}) {}

// Entering needs a selected craft building whose book is known. The book is resolved before the
// HUD and the window are pushed, so the refusal below has no screen of its own to take down.
void Session::BrowsingRecipes::OnEnter(Session& session) {
    const std::shared_ptr<Game> game = session.TheGame();
    if (game && game->dropManager) game->dropManager->MarkForClearCurrentDrops();
    Simulated* sim = game ? game->selected : nullptr;
    const std::shared_ptr<BuildingEntity> building =
        sim ? sim->GetEntity<BuildingEntity>() : nullptr;
    const CraftingCookbookPtr cookbook = building ? CookbookOf(*game, *building) : nullptr;
    if (!cookbook) {
        MVUtils::DebugLog(
            Value("attempted to transition to browsing recipes without a selected entity"));
        session.ChangeState("Playing", true);
        return;
    }
    SessionProperties& properties = *session.properties;
    // The first opening of a book remembers no recipe yet.
    const CraftingRecipePtr highlighted = properties.lastSelectedRecipe[cookbook];

    int32_t slots = 0;
    int32_t maxSlots = 0;
    // A building that shunts shows one window slot per annex: with three annexes both counts are
    // 3, and slot index 2 means the third annex. Any other building shows the slots it owns next
    // to the most its definition allows.
    if (building->ShuntsCrafting()) {
        const std::shared_ptr<EntityList> annexes = building->Annexes();
        slots = maxSlots = annexes ? static_cast<int32_t>(annexes->size()) : 0;
    } else {
        slots = building->Slots();
        maxSlots = game->craftManager->GetMaxSlots(building->DefinitionId());
    }
    Playing::PlaySound(session, cookbook->openSound);

    std::shared_ptr<KXGUIStandardScreen> hud =
        WindowSteps::PushReducedHud(session, openIAPTabHandlerSoft_, openIAPTabHandlerHard_);
    properties.recipesHud = hud;
    // The flag is stored inverted. If this entry opened the goods column, false is posted and
    // OnLeave closes it; if it did not, true is posted and the column stays as it is.
    bool opened = false;
    if (hud) {
        opened = hud->ShowInventoryWidget();
        hud->SetVisibleNonEssentialElements(false);
    }
    // A goods column the player had open stays open after the visit.
    session.AddAsyncResponse(KEEP_INVENTORY_OPEN, Value(!opened));

    // Cleared on entry so that a character picked during an earlier visit cannot change the
    // selection or move the camera when this visit ends.
    properties.m_pTaskSimulated = nullptr;
    properties.m_bAutoPanToSimulatedOnLeave = false;
    const std::vector<int32_t> characters = TaskCharacterSteps::TaskCharactersOf(*game, sim->Id());

    // The window's callbacks hold the session by plain pointer, so the session has to outlive the
    // window.
    Session* const s = &session;
    const Identity buildingId = sim->Id();
    properties.recipesWindow = KXUIBuilder::MakeAndPushCraftingUI(
        s, nullptr,
        [s] {
            s->ChangeState("Playing", true);
            AndroidBack::getInstance()->pop();
        },
        [s, buildingId, building](KXGUICraftingScreen* screen, CraftingRecipePtr recipe) {
            // The capacity asked for here is that of the selected building itself. CraftRecipe
            // looks for a free annex later and checks capacity again for the place it settles on.
            const std::shared_ptr<Game>& now = s->TheGame();
            if (now && now->craftManager &&
                now->craftManager->HasCapacity(buildingId, building->Slots()))
                CheckRecipeForJelly(*s, screen, recipe);
            else
                Playing::PlaySound(*s, std::string("Error"));
        },
        [s](int32_t slotId) { CraftProductionRush(*s, slotId); },
        [s, cookbook](CraftingRecipePtr recipe) {
            // Remembered per book in the session's properties, which outlive this window; the next
            // entry with the same book highlights it again.
            s->properties->lastSelectedRecipe[cookbook] = std::move(recipe);
        },
        cookbook, highlighted, characters,
        [s](int32_t did) { TaskCharacterSteps::PickTaskCharacter(*s, did); }, slots, maxSlots,
        [s](int32_t slotId) { WatchADCraftProduction(*s, slotId); });
    // Reset on every successful entry, so a leave does the full clean-up unless the flag is set
    // again in the meantime.
    properties.transitionSilently = false;
    WindowSteps::SetDialogNeededCallback(session);
    WindowSteps::RegisterHandler(session, BROWSING_UI_HANDLER, properties.recipesHud,
                                 properties.recipesWindow);
    // Stops player input and freezes the picture behind the window. OnLeave turns the screen
    // buffer off again, except on a silent leave.
    if (session.TheCamera) {
        session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
        session.TheCamera->TurnOnScreenBuffer();
    }
    WindowSteps::EnableSimulationHandler(session);
}

void Session::BrowsingRecipes::OnUpdate(Session& session) {
    // The town runs on behind the frozen picture.
    Playing::StepTownBehindMenu(session);
    const std::shared_ptr<Game>& game = session.TheGame();
    if (game && game->dropManager && game->simulation)
        game->dropManager->OnUpdate(session, game->simulation->TheCamera(), true);
}

// Runs in two parts. The handler is removed and the selection updated on every leave with a game,
// while sounds, HUD, camera buffer and window references are handled only when the leave is not
// silent, because the confirmation still needs them.
void Session::BrowsingRecipes::OnLeave(Session& session) {
    WindowSteps::ClearHandler(session, BROWSING_UI_HANDLER);
    SessionProperties& properties = *session.properties;
    const std::shared_ptr<Game> game = session.TheGame();
    if (!properties.transitionSilently) {
        // Has to come before the task character replaces the selection below, or the closing sound
        // would be looked up for the wrong object.
        if (game && game->selected)
            if (auto building = game->selected->GetEntity<BuildingEntity>())
                if (const CraftingCookbookPtr cookbook = CookbookOf(*game, *building))
                    Playing::PlaySound(session, cookbook->closeSound);
        if (properties.recipesHud) {
            properties.recipesHud->SetVisibleNonEssentialElements(true);
            // Acts on a posted bool alone, so when nothing was posted the column is left as it is.
            const Value keep = session.CheckAsyncRequest(KEEP_INVENTORY_OPEN);
            if (keep.IsBool() && !keep.AsBool()) properties.recipesHud->CloseInventoryWidget();
        }
        if (properties.recipesWindow) properties.recipesWindow->ForceCycleProdSlots();
        if (session.TheCamera && session.TheCamera->ScreenBufferOn())
            session.TheCamera->TurnOffScreenBuffer();
        properties.recipesHud = nullptr;
        properties.recipesWindow = nullptr;
    }
    if (!game) return;
    // A character picked in the window becomes the new selection, on a silent leave too. The
    // selection is a plain pointer; the shared hold stays in the session's properties.
    if (properties.m_pTaskSimulated) game->selected = properties.m_pTaskSimulated.get();
    if (game->selected && properties.m_bAutoPanToSimulatedOnLeave && session.TheCamera)
        session.TheCamera->AutoPanToPosition(game->selected->PositionCenter(), 0.75f);
}

}  // namespace town
