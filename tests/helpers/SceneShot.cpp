// Draws the demo town off screen with world objects put into it as the world places them
// (buildings, a decoration, debris, a resident and the land-slot sign), optionally with a GUI
// test screen of the toolkit over it, one of the screen builder's dialogs or a showcase doll, and
// writes the last frame as a PNG; or the start-up loading screen or the save-choice screen over
// it.
// A dialog may lie over the main HUD as the play mode shows it (--hud). The community event's
// dialogs show the own town as `town --play` reaches it, signed in with the loopback backend peer.
//   town_scene_shot OUT.png [--frames N] [--gui | --loading [--progress P] [--friend-town] |
//                           --save-choice] [--hud]
//                           [--dialog error|micro_confirm|resident_idle|resident_busy|vendor|
//                                     crafting|crafting_window|idle_window|vendor_window|
//                                     confirm|confirm_ok|found_item|
//                                     explanation|rate_me|level_up|chat|move_in|credits|debug|
//                                     insufficient|get_jelly|store_waiting|store|
//                                     options|help|age_gate|age_gate_locked|
//                                     inventory_buildings|inventory_movies|
//                                     community_tab1|community_tab2|community_offline|
//                                     quest_start|quest_complete|quest_chunk_start|
//                                     quest_chunk_complete|quest_status_no_line|
//                                     auto_quest_status|auto_quest_complete|
//                                     quest_line_start|quest_line_complete]
//                           [--doll STATE[,right][,apron][,texture]]
//                           [--mask element|world] [--pointer element|world]
//                           [--guide hand|footprint] [--prompt top|center|bottom]
//                           [--reminder quest]
// --mask runs a guidance screen mask: on the HUD's quest button (with --hud) or on the house.
// --pointer runs a guidance arrow the same way: on the HUD's quest button or over the house.
// --guide runs the tutorial hand from the HUD's quest button (with --hud) to the gardener, or a
// locked footprint guide beside the house.
// --prompt shows the guidance text prompt at that anchor of the HUD (with --hud).
// --reminder shows the quest reminder banner on the HUD's tracker button of quest 1001 (with
// --hud).
// Exit 0 when written, 1 on a failure, 2 when nothing can be drawn off screen (no EGL or GL).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SceneShotQuests.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "content/AmountDictionary.h"
#include "content/Cost.h"
#include "content/EntityManager.h"
#include "content/MovieManager.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "economy/crafting/CraftingCookbook.h"
#include "economy/crafting/CraftingInstance.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/CraftingRecipe.h"
#include "economy/events/CommunityEvent.h"
#include "economy/events/CommunityEventManager.h"
#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "economy/vending/VendingDecorator.h"
#include "economy/vending/VendingManager.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/Value.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gamestate/PlayerInventory.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "gui/screens/chat/KXGUICharacterDialog.h"
#include "gui/screens/chat/KXGUIMoveInDialog.h"
#include "gui/screens/crafting/KXGUICraftingRecipeDialog.h"
#include "gui/screens/crafting/KXGUICraftingScreen.h"
#include "gui/screens/events/KXGUICommunityEventScreen.h"
#include "gui/screens/inventory/KXGUIInventoryScreen.h"
#include "gui/screens/levelup/KXGUILevelUpScreen.h"
#include "gui/screens/residents/KXGUICharacterBusyScreen.h"
#include "gui/screens/residents/KXGUICharacterIdleScreen.h"
#include "gui/screens/smalldialogs/KXGUIConfirmationDialog.h"
#include "gui/screens/smalldialogs/KXGUIExplanationDialog.h"
#include "gui/screens/smalldialogs/KXGUIFoundItemScreen.h"
#include "gui/screens/smalldialogs/KXGUIRateMeDialog.h"
#include "gui/screens/store/KXGUIMarketplaceScreen.h"
#include "gui/screens/vending/KXGUIVendorScreen.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "guidance/SessionActionFactory.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionSimulationHelper.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/SessionActionUiHelper.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/ViewCamera.h"
#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Preferences.h"
#include "presentation/KXCamera.h"
#include "quests/ConstantCondition.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "session/LayerHooks.h"
#include "session/Session.h"
#include "session/SessionSessionProperties.h"
#include "session/SessionStartup.h"
#include "session/modes/AgeGate.h"
#include "session/modes/BrowsingRecipes.h"
#include "session/states/GameStarting.h"
#include "support/GuiTestScreen.h"
#include "support/RoadBackend.h"
#include "support/ShowcaseDoll.h"
#include "support/TestStates.h"
#include "support/TestTown.h"
#include "support/WorldBlueprints.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace {

using namespace town;

struct Placed {
    EntityType kind;
    int32_t did;
    float x, y;  // world units
};

// clang-format off
constexpr Placed kObjects[] = {
    {EntityType::BUILDING, 10,  40,  160},  // House
    {EntityType::BUILDING, 30,  240, 40},   // Cottage
    {EntityType::BUILDING, 50,  300, 160},  // Apple tree
    {EntityType::DEBRIS,   301, 160, 40},   // Rock
    {EntityType::DEBRIS,   302, 200, 90},   // Weeds
    {EntityType::RESIDENT, 201, 220, 160},  // Gardener
};
// clang-format on

// A resident put straight into the world has no meal behind it yet: full for ten more minutes
// of a twenty-minute fullness, rushed for 8 gems.
void GiveMeal(Simulated& resident) {
    auto entity = resident.GetEntity<ResidentEntity>();
    entity->SetFullnessLength(1200);
    entity->SetHungryAt(MVUtils::EpochTime() + 600);
    auto gems = std::make_shared<AmountMap>();
    (*gems)[ResourceManager::HARD_CURRENCY] = 8;
    entity->SetFullnessRushCostFull(std::make_shared<Cost>(gems));
}

// The gardener's windows: idle in its apron with the level-locked hat picked, so the unlock
// bubble lists its criteria; or busy tending the garden.
bool PushResidentWindow(Session& session, std::string_view name) {
    Game& game = *session.TheGame();
    Simulated* gardener = game.simulation->FindSimulated(std::optional<int32_t>(201));
    if (!gardener) return false;
    GiveMeal(*gardener);
    gardener->GetEntity<ResidentEntity>()->SetCostumeDID(301);
    if (name == "resident_idle") {
        auto idle = KXUIBuilder::MakeAndPushUnitIdleUI(
            nullptr, &session, gardener, game.taskManager->GetTaskDatasForSource(201, true), [] {},
            [] {}, [](int32_t) {}, [] {}, nullptr);
        if (!idle) return false;
        idle->SetArrowList(304);
        return true;
    }
    // Tending the garden, started two minutes ago, at the house.
    auto task = std::make_shared<Task>(&game, 401, MVUtils::EpochTime() - 120, Identity("house"));
    return task->m_pTaskData &&
           KXUIBuilder::MakeAndPushUnitBusyUI(
               nullptr, &session, gardener, task, [] {}, [] {}, [] {}, [] {}, nullptr, nullptr);
}

// The dialog queue's chat, two lines of the mayor typed as the frames go by, or the move-in
// of the gardener, each on a scratch layer as the queue's mode shows them.
bool PushChatDialog(Session& session, std::string_view name) {
    std::shared_ptr<KXGUIScreen> layer = KXUIBuilder::MakeAndPushScratchLayer(&session);
    if (!layer) return false;
    if (name == "move_in") {
        auto dialog = KXUIBuilder::MakeAndAddMoveInDialog(layer.get());
        if (!dialog) return false;
        dialog->Setup("The gardener", "House", "portrait_mayor.png");
        return true;
    }
    ListPtr prompts = List::Create(ListKind::Any);
    for (const char* text : {"Welcome to our little town! Everyone here has a job to do and soon "
                             "you will have one too.",
                             "Let us begin."}) {
        DictPtr prompt = Dictionary::Create();
        prompt->Set("character_icon", Value("portrait_mayor.png"));
        prompt->Set("text", Value(text));
        prompts->Add(Value(prompt));
    }
    return KXUIBuilder::MakeAndAddDialogSequence(layer.get(), &session, prompts, nullptr) !=
           nullptr;
}

// The builder's dialog of that name over the town: an error with both buttons, or the
// premium-spend bubble asking for 12 at the screen's centre. False for an unknown name.
bool PushDialog(Session& session, std::string_view name) {
    if (name == "error") {
        return KXUIBuilder::CreateErrorDialog(
                   &session, "!!IAP_OFFLINE_TITLE", "!!IAP_OFFLINE_TEXT", "!!PREFAB_OK", [] {},
                   "!!PREFAB_CANCEL", [] {}, KXUIBuilder::kErrorMessageScale,
                   KXUIBuilder::kErrorTitleScale) != nullptr;
    }
    if (name == "micro_confirm") {
        auto twelve = [](uint64_t) {
            auto amounts = std::make_shared<AmountMap>();
            (*amounts)[ResourceManager::HARD_CURRENCY] = 12;
            return std::make_shared<Cost>(amounts);
        };
        return KXUIBuilder::MakeAndPushJjMicroConfirmDialog(
                   &session, nullptr, "", twelve, [] {}, [] {}, {256, 192}) != nullptr;
    }
    if (name == "insufficient") {
        // 150 coins short of a 400-coin building, worth 2 premium at the demo's conversion.
        return KXUIBuilder::MakeAndPushInsufficientResourcesDialog(
                   &session, {{ResourceManager::SOFT_CURRENCY, 150}}, {{"IconMoney_1.png", 150}}, 2,
                   "IconGems.png", Language::Get("!!PREFAB_OK"), [] {}, [] {}) != nullptr;
    }
    if (name == "get_jelly") {
        // The get-premium prompt with the texts the not-enough road gives it.
        return KXUIBuilder::MakeAndPushGetJellyDialog(
                   &session, nullptr, Language::Get("!!PREFAB_GET") + " Gems",
                   Language::Get("!!PREFAB_NO_JELLY"), Language::Get("!!PREFAB_WANT_JELLY"),
                   Language::Get("!!PREFAB_BUY_JELLY"), Language::Get("!!PREFAB_CANCEL"), {}, [] {},
                   [] {}, true) != nullptr;
    }
    if (name == "store_waiting") {
        // The real-money wait's notice, as the purchase mode shows it.
        return KXUIBuilder::MakeAndPushConfirmationDialog(
                   &session, nullptr, "!!NOTIFY_STORE_WAITING_TITLE",
                   "!!NOTIFY_STORE_WAITING_MESSAGE", Language::Get("!!PREFAB_OK"), std::nullopt, {},
                   [] {}, nullptr, false) != nullptr;
    }
    if (name == "store") {
        // The store over the game's catalog, on its first tab.
        return KXUIBuilder::MakeAndPushMarketplaceDialog(
                   &session, nullptr, [] {}, [](KXMarketOffer*) {}, nullptr, nullptr, nullptr,
                   nullptr) != nullptr;
    }
    if (name == "resident_idle" || name == "resident_busy")
        return PushResidentWindow(session, name);
    if (name == "chat" || name == "move_in") return PushChatDialog(session, name);
    if (name == "credits") return KXUIBuilder::MakeAndPushCreditsUI(&session, [] {}) != nullptr;
    if (name == "debug") {
        return KXUIBuilder::MakeAndParentDebugUI(
                   &session, nullptr, [] {}, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr) != nullptr;
    }
    return false;
}

// The menus as their modes open them over the town: the options, the help menu, the age gate
// with its year to type, or locked by a wrong answer a moment ago. False for another name.
bool EnterMenu(Session& session, std::string_view name) {
    const char* mode = name == "options"                                 ? "Options"
                       : name == "help"                                  ? "Help"
                       : name == "age_gate" || name == "age_gate_locked" ? "AgeGate"
                                                                         : nullptr;
    if (!mode) return false;
    platform::Preferences::DeleteKey(Session::AgeGate::kLockoutKey);
    if (name == "age_gate_locked") {
        platform::Preferences::SetString(
            Session::AgeGate::kLockoutKey,
            Session::AgeGate::LockoutText(platform::Clock::UtcNowTicks() +
                                          Session::AgeGate::kLockoutSeconds *
                                              platform::Clock::kTicksPerSecond));
    }
    session.ChangeState(mode, true);
    session.ProcessStateChanges();
    return true;
}

// The small dialogs and the level-up screen as the dialog queue shows them: a confirmation with
// both buttons (its message wrapped) or only the accept button, a found recipe, a character's
// explanation, the rate-me question and the level-up screen for a player now at level 2 with
// two levels' gold summed and some experience. Added ones go under a scratch layer, as the queue
// adds them. False for an unknown name.
bool PushQueueDialog(Session& session, std::string_view name) {
    if (name == "confirm" || name == "confirm_ok") {
        const bool cancel = name == "confirm";
        return KXUIBuilder::MakeAndPushConfirmationDialog(
                   &session, nullptr,
                   cancel ? "!!NEW_APP_AVAILABLE_TITLE" : "!!FB_QUIT_APPLICATION_TITLE",
                   cancel ? "!!NEW_APP_SUGGEST_UPGRADE_MESSAGE" : "!!FB_QUIT_APPLICATION_MESSAGE",
                   "!!PREFAB_OK",
                   cancel ? std::optional<std::string>("!!PREFAB_CANCEL") : std::nullopt, {}, [] {},
                   [] {}, false) != nullptr;
    }
    if (name == "rate_me") return KXUIBuilder::MakeAndAddRateMeDialog(&session, false) != nullptr;
    std::shared_ptr<KXGUIScreen> layer = KXUIBuilder::MakeAndPushScratchLayer(&session);
    if (!layer) return false;
    if (name == "found_item") {
        auto found = KXUIBuilder::MakeAndAddFoundItemScreen(&session, layer.get());
        if (!found) return false;
        found->Setup("!!RECIPE_UNLOCKED_TITLE", "You can now make Bread.",
                     std::optional<std::string>("IconBread.png"), false, "");
        return true;
    }
    if (name == "explanation") {
        auto explanation = KXUIBuilder::MakeAndAddExplanationDialog(layer.get());
        if (!explanation) return false;
        explanation->Setup("!!NOTIFY_INGAME_OFFLINE_MODE");
        return true;
    }
    if (name == "level_up") {
        auto amounts = [](std::vector<std::pair<int32_t, int32_t>> list) {
            auto map = std::make_shared<AmountMap>();
            for (const auto& [did, amount] : list) (*map)[did] = amount;
            return std::make_shared<Reward>(map, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, false, std::nullopt);
        };
        // The player has reached the level the screen celebrates, as after the level-up.
        if (Game* game = session.TheGame().get(); game && game->resourceManager)
            game->resourceManager->Resources().at(ResourceManager::LEVEL)->SetAmounts(2, 0);
        std::vector<RewardPtr> rewards = {
            amounts({{ResourceManager::SOFT_CURRENCY, 100}}),
            amounts({{ResourceManager::SOFT_CURRENCY, 150}, {ResourceManager::XP, 20}})};
        return KXUIBuilder::MakeAndAddLevelUpDialog(
                   layer.get(), &session,
                   std::make_shared<LevelUpDialogInputData>(2, std::move(rewards))) != nullptr;
    }
    return false;
}

// The vendor and crafting windows over the town, for a stall of the shot's own that both vends
// and crafts: the vendor with its special offer selected; the crafting row with a craft running
// in slot 0, slots 2-3 for sale and 4-6 unavailable, and a six-ingredient recipe in the panel.
// The crafting window's mode itself opens the window over its reduced HUD with the goods column
// open, for a stall with the demo bakery's slot table: two of four slots owned, one crafting.
struct WindowStall {
    StateActionPtr idle = std::make_shared<test::WaitingState>("idle");
    StateActionMachinePtr machine = test::WorldBlueprints::Machine({idle});
    std::shared_ptr<Simulated> stall;
    Session::BrowsingRecipes craftingMode;
};
bool PushWindow(Session& session, std::string_view name, WindowStall& keep) {
    Game* game = session.TheGame().get();
    if (!game || !game->simulation) return false;
    const bool craftingMode = name == "crafting_window";
    constexpr int32_t kBakery = 20;
    auto blueprint = test::WorldBlueprints::Make(
        EntityType::BUILDING, craftingMode ? kBakery : 9001, keep.machine, keep.idle,
        {{"shunts_crafting", false},
         {"vendor_id", 1},
         {"crafting_menu", 1},
         {"blueprint", "shot_stall"}},
        {{"crafting_slots", 2}});
    keep.stall = std::make_shared<Simulated>(*game->simulation,
                                             test::WorldBlueprints::Entity(blueprint, "shot_stall"),
                                             platform::Vector2());
    // Selected but kept out of the world's steps: the window reads it, nothing simulates it.
    game->selected = keep.stall.get();
    const uint64_t now = MVUtils::EpochTime();
    if (name == "vendor") {
        keep.stall->GetEntity<VendingDecorator>()->SetRestockTime(now + 1800);
        std::string general = "{";
        for (int slot = 0; slot < 8; ++slot) {
            if (slot) general += ",";
            general += "\"" + std::to_string(slot) + "\":{\"slot_id\":" + std::to_string(slot) +
                       ",\"stock_id\":" + std::to_string(501 + slot % 3) +
                       ",\"remaining\":" + std::to_string(slot % 4) +
                       ",\"cost\":{\"3\":" + std::to_string(10 + 5 * slot) + "},\"special\":false}";
        }
        game->vendingManager->LoadVendorInstances(
            keep.stall->Id(), Json::Parse(general + "}").AsDictionary(),
            Json::Parse(
                R"({"0":{"slot_id":0,"stock_id":502,"remaining":2,"cost":{"2":3},"special":true}})")
                .AsDictionary());
        auto vendor = KXUIBuilder::MakeAndPushVendorUI(
            &session, nullptr, [] {}, nullptr, [] {}, game->vendingManager->GetVendorDefinition(1),
            {}, nullptr, nullptr, {}, nullptr);
        if (!vendor || vendor->slotRefs.empty()) return false;
        vendor->HighlightSlot(&session, vendor->slotRefs.back());
        return true;
    }
    if (name == "crafting") {
        // The demo cookbook, every recipe learnt, with its six-ingredient feast in the panel.
        constexpr int32_t kBread = 1001;
        constexpr int32_t kFeast = 1008;
        const CraftingCookbookPtr& cookbook =
            game->craftManager->GetCookbookById(CraftingCookbook::DEFAULT_ID);
        const CraftingRecipePtr& six = game->craftManager->GetRecipeById(kFeast);
        if (!cookbook || !six) return false;
        for (int32_t did : cookbook->GetRecipes()) game->craftManager->UnlockRecipe(did, *game);
        game->craftManager->AddCraftingInstance(
            std::make_shared<CraftingInstance>(keep.stall->Id(), 0, now + 95, kBread, nullptr));
        auto crafting = KXUIBuilder::MakeAndPushCraftingUI(
            &session, nullptr, [] {}, nullptr, [](int32_t) {}, nullptr, cookbook, six, {}, nullptr,
            2, 4, [](int32_t) {});
        if (!crafting || !crafting->recipeDialog) return false;
        crafting->CreateUI(cookbook, six, 2, 4, nullptr);
        crafting->HighlightSlot(&session, six);
        return true;
    }
    if (craftingMode) {
        constexpr int32_t kBread = 1001;
        const CraftingCookbookPtr& cookbook =
            game->craftManager->GetCookbookById(CraftingCookbook::DEFAULT_ID);
        if (!cookbook) return false;
        for (int32_t did : cookbook->GetRecipes()) game->craftManager->UnlockRecipe(did, *game);
        game->craftManager->AddCraftingInstance(
            std::make_shared<CraftingInstance>(keep.stall->Id(), 0, now + 95, kBread, nullptr));
        keep.craftingMode.OnEnter(session);
        return session.properties->recipesWindow != nullptr;
    }
    return false;
}

// The session's camera over the shot's view of the town, as the host gives it one over the
// world's camera: the windows and menus that freeze the town put that view into its screen
// buffer. The camera starts at the game's opening view; the shot's framing is put back over it.
void GiveSessionCamera(Session& session, Simulation& world) {
    platform::Camera* view = world.TheCamera();
    if (session.TheCamera || !view || !view->transform()) return;
    platform::Transform& node = *view->transform();
    const platform::Vector3 position = node.position();
    const platform::Quaternion rotation = node.rotation();
    const float size = view->orthographicSize;
    session.TheCamera = std::make_shared<KXCamera>(view);
    node.SetPosition(position);
    node.SetRotation(rotation);
    view->orthographicSize = size;
}

// The windows as their modes open them over the town, the object selected first: the gardener's
// idle window with its tasks and costumes, the world running behind it; or the vendor window of
// a bakery put into the world for it, the town frozen in the camera's screen buffer behind it.
// False for another name, or when the mode did not open its window.
bool EnterWindowMode(Session& session, std::string_view name) {
    Game* game = session.TheGame().get();
    if (!game || !game->simulation) return false;
    Simulation& world = *game->simulation;
    const char* mode = nullptr;
    if (name == "idle_window") {
        mode = "UnitIdle";
        game->selected = world.FindSimulated(std::optional<int32_t>(201));
        if (game->selected) GiveMeal(*game->selected);
    } else if (name == "vendor_window") {
        constexpr int32_t kBakery = 20;
        mode = "vending";
        std::shared_ptr<Simulated> bakery =
            world.CreateSimulated(EntityType::BUILDING, kBakery, platform::Vector2(120, 250));
        bakery->SetFootprint(&world, true);
        bakery->SetVisible(true);
        bakery->DisplayState("default");
        game->selected = bakery.get();
        GiveSessionCamera(session, world);
    }
    if (!mode || !game->selected) return false;
    session.ChangeState(mode, true);
    session.ProcessStateChanges();
    const Session::SessionProperties& properties = *session.properties;
    if (name == "idle_window") return properties.unitIdleWindow != nullptr;
    return properties.vendorScreen != nullptr && session.TheCamera &&
           session.TheCamera->ScreenBufferOn();
}

// The inventory as its mode opens it over the frozen town, once its dialog has loaded its tab:
// the buildings tab with four stored decorations, two of them named so that collation orders
// them unlike their bytes (a lower-case and an accented name); or the movies tab with the demo's
// two movies unlocked. False for another name, or when the dialog never loaded.
bool EnterInventory(test::TestTown& town, std::string_view name) {
    const bool movies = name == "inventory_movies";
    if (!movies && name != "inventory_buildings") return false;
    Session& session = town.TheSession();
    Game* game = session.TheGame().get();
    if (!game || !game->simulation || !game->inventory || !game->movieManager) return false;
    Simulation& world = *game->simulation;
    GiveSessionCamera(session, world);
    constexpr int32_t kFlowerBed = 40, kBench = 41, kEclairStand = 42, kArbour = 43;
    for (int32_t did : {kFlowerBed, kBench, kArbour, kEclairStand}) {
        std::shared_ptr<Simulated> made =
            world.CreateSimulated(EntityType::BUILDING, did, platform::Vector2());
        if (!made) return false;
        const EntityPtr entity = made->Entity();
        world.RemoveSimulated(*made);
        game->inventory->AddItem(entity, std::nullopt);
    }
    for (int32_t movie : {1, 2}) game->movieManager->UnlockMovie(movie);
    session.ChangeState("Inventory", true);
    session.ProcessStateChanges();
    auto loaded = [] {
        auto* dialog = dynamic_cast<KXGUIInventoryScreen*>(KXGUI::GetInstance()->PeekGUIScreen());
        return dialog && !dialog->mustWaitForInfoToLoad ? dialog : nullptr;
    };
    auto load = [&] {
        for (int frame = 0; frame < 40 && !loaded(); ++frame) town.Frame();
        return loaded();
    };
    KXGUIInventoryScreen* dialog = load();
    if (!dialog) return false;
    if (movies) {
        dialog->ViewTab("movies");
        if (!load()) return false;
    }
    return true;
}

// The community event rows play the own town signed in with the loopback backend peer, a day
// into the demo event's dates.
constexpr uint64_t kStartDay = 1577836800;
constexpr uint64_t kEventDay = 1577923200;
const peer::ActionPeer::Account kAccount{"scene-tag", "pw-scene", "u-scene-1", "tok-scene-1",
                                         test::RoadBackend::kDeviceID};
bool IsCommunityShot(std::string_view dialog) { return dialog.starts_with("community_"); }

// A gift of the event's lists, acquired (and so unlocked) or not yet.
std::string EventGift(int did, int needed, bool acquired) {
    const std::string flag = acquired ? "true" : "false";
    return R"({"giftDid":)" + std::to_string(did) + R"(,"valueNeeded":)" + std::to_string(needed) +
           R"(,"unlocked":)" + flag + R"(,"acquired":)" + flag + "}";
}

// The community event's screen as its mode opens it, the backend holding the demo event with the
// valley's 200 given: the player's tab with 20 of the 30 apples the next building and its recipe
// need, so the buy panel prices the rest; the valley's tab with the gift at 100 acquired and the
// next at 300, the bar half through the second of three segments; or the player's tab with the
// device gone offline. False for another name, or when the mode did not open.
bool EnterCommunityEvent(test::TestTown& town, std::string_view name) {
    const bool valley = name == "community_tab2";
    const bool offline = name == "community_offline";
    if (!valley && !offline && name != "community_tab1") return false;
    Session& session = town.TheSession();
    Game* game = session.TheGame().get();
    if (!game || !game->communityEventManager || !game->resourceManager) return false;
    std::string community = EventGift(41, 100, true) + "," + EventGift(30, 300, false);
    if (valley) community += "," + EventGift(40, 500, false);
    const std::string json = R"({"value":0,"communityValue":200,"communityGifts":[)" + community +
                             R"(],"individualGifts":[)" + EventGift(40, 30, false) + "," +
                             EventGift(1001, 30, false) + "]}";
    auto hold = [&json] {
        Cirrant::CommunityEventManager()->AddEvent(
            "5001", std::dynamic_pointer_cast<CirrantDictionary>(
                        CirrantJSON::jsonDecode(std::optional<std::string_view>(json), nullptr)));
    };
    hold();
    const std::shared_ptr<CommunityEvent> event = game->communityEventManager->GetEvent("5001");
    if (!event) return false;
    event->SetActive(true);
    constexpr int32_t kApple = 102;
    game->resourceManager->Add(kApple, 20 - game->resourceManager->Query(kApple), *game);
    auto until = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) town.Frame();
        return done();
    };
    session.ChangeState("CommunityEvent", true);
    if (!until([&] { return session.TheState() == Session::FindState("CommunityEvent")->state; }))
        return false;
    town.Frame();
    KXGUICommunityEventScreen* screen = session.properties->communityEventScreen.get();
    if (!screen) return false;
    if (offline) {
        CirrantInternal::S_CheckUpdateTimer = 0;
        CirrantInternal::SetReachabilitySource([] { return false; });
        screen->ViewTab("Tab1");
        // The note stays up; the session's own offline notice is not the shot's subject.
        CirrantInternal::SetReachabilitySource(nullptr);
    } else if (valley) {
        screen->ViewTab("Tab2");
        if (!until([&] { return !screen->m_bWaitingOnServer; })) return false;
        // The peer's reply holds its own copy of the event: the shot's is put back and shown.
        hold();
        screen->RefreshCommunityRewardTab();
    }
    return true;
}

// The screen on top of the GUI's stack put out of sight.
void HideTopScreen() {
    KXGUI* gui = KXGUI::GetCurrentInstance();
    if (KXGUIScreen* under = gui ? gui->PeekGUIScreen() : nullptr)
        under->sceneObject()->SetActive(false);
}

// The main HUD as the play mode puts it up: hiding allowed, no handlers, the play form, enabled
// and posted under "standard_screen", where the dialogs that interrupt play find it.
std::shared_ptr<KXGUIStandardScreen> PushHud(Session& session) {
    std::shared_ptr<KXGUIStandardScreen> hud = KXUIBuilder::MakeAndPushStandardUI(
        &session, true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, false);
    if (!hud) return nullptr;
    hud->EnableUI(true);
    hud->ShowCurrencies();
    session.AddAsyncResponse("standard_screen", Value::FromObject(hud), false);
    return hud;
}

// The guidance steps a shot can request, by option and subject: on the HUD (through the play
// mode's HUD handler, so only with --hud) or in the town (through its world handler).
struct GuidanceRow {
    const char* option;
    const char* subject;
    bool onHud;
    // The quest the step comes from (a reminder's), 0 for none.
    uint32_t quest;
    const char* json;
};

// clang-format off
constexpr GuidanceRow kGuidance[] = {
    // A screen mask on the HUD's quest button, or on the demo house (definition 10).
    {"mask",     "element",   true,  0,    R"({"type":"screenmask_element","target":"HudQuestButton","radius":48,"texture":"spotlight"})"},
    {"mask",     "world",     false, 0,    R"({"type":"screenmask_simulated","radius":80,"definition_id":10,"texture":"spotlight"})"},
    // An arrow on the quest button, or over the house with the camera left where it is.
    {"pointer",  "element",   true,  0,    R"({"type":"point_at_element","target":"HudQuestButton"})"},
    {"pointer",  "world",     false, 0,    R"({"type":"point_at_simulated","definition_id":10,"frame_camera":false})"},
    // The tutorial hand from the quest button to the gardener, or a locked footprint guide.
    {"guide",    "hand",      true,  0,    R"({"type":"tutorial_hand_pointer","target":"HudQuestButton","definition_id":201,"texture":"HudCoin.png","duration":1})"},
    {"guide",    "footprint", false, 0,    R"({"type":"footprint_guide","position":{"x":110,"y":150,"z":0},"width":40,"height":40,"lock_placement":true})"},
    // The welcome text prompt at an anchor of the HUD.
    {"prompt",   "top",       true,  0,    R"({"type":"text_prompt","text":"!!TUTORIAL_PROMPT_WELCOME","anchor":"top"})"},
    {"prompt",   "center",    true,  0,    R"({"type":"text_prompt","text":"!!TUTORIAL_PROMPT_WELCOME","anchor":"center"})"},
    {"prompt",   "bottom",    true,  0,    R"({"type":"text_prompt","text":"!!TUTORIAL_PROMPT_WELCOME","anchor":"bottom"})"},
    // The reminder banner on the HUD's tracker button of the first quest.
    {"reminder", "quest",     true,  1001, R"({"type":"quest_reminder"})"},
};
// clang-format on

// The row's step requested as guidance data, through the handler the play mode registers for
// it; false for a subject without a row, or a HUD row without the HUD.
bool RequestGuidance(Session& session, Game& game, const std::string& option,
                     const std::string& subject, const std::shared_ptr<KXGUIStandardScreen>& hud) {
    const GuidanceRow* row = nullptr;
    for (const GuidanceRow& r : kGuidance)
        if (option == r.option && subject == r.subject) row = &r;
    if (!row || (row->onHud && !hud)) return false;
    SessionActionManager& manager = *game.sessionActionManager;
    if (row->onHud)
        manager.SetActionHandler("playing_ui", session, {hud},
                                 &SessionActionUiHelper::HandleCommonSessionActions);
    else
        SessionActionSimulationHelper::EnableHandler(session, true);
    // A quest's step targets its tracker button: the one the play mode shows for the quest.
    if (row->quest != 0) {
        const QuestManager::DefinitionPtr quest =
            game.questManager ? game.questManager->GetQuestDefinition(row->quest) : nullptr;
        if (!quest || !hud->AddQuestTracker(row->quest, quest->Icon(), nullptr)) return false;
    }
    SessionActionDefinitionPtr step =
        SessionActionFactory::Create(Json::Parse(row->json).AsDictionary(),
                                     std::make_shared<ConstantCondition>(0, true), row->quest, 0);
    if (!step) return false;
    manager.Request(std::make_shared<SessionActionTracker>(step), game);
    return true;
}

// What a shot shows over the town.
struct Shot {
    int frames = 1;
    bool gui = false;
    bool loading = false;
    // With loading: the percentage its meter and label show; none leaves them as made.
    std::optional<int> progress;
    // With loading: the friend town's form, as a visit shows it.
    bool friendTown = false;
    bool saveChoice = false;
    bool hud = false;
    std::string dialog;
    std::optional<test::ShowcaseDoll::Options> doll;
    // The guidance steps requested, option and subject (see kGuidance), in the given order.
    std::vector<std::pair<std::string, std::string>> guidance;
};

// The save-choice screen as the account resolution fills it: a server save at level 12 and a
// device save at level 15 played a day earlier, so the device box is marked.
void PushSaveChoice(Session& session) {
    KXUIBuilder::SaveGameChoice c;
    c.message1 = "scene";
    c.message3 = "!!SAVE_GAME_ALERT4";
    c.message2 = "!!SAVE_GAME_TEXT2";
    c.server = {"!!SAVE_GAME_SAVE_ON_SERVER", "12", "4200", "35", "", "2019-12-31 21:05:00",
                "!!SAVE_GAME_KEEP_AND_PLAY",  [] {}};
    c.local = {"!!SAVE_GAME_SAVE_ON_DEVICE", "15", "900", "12", "", "2019-12-30 09:30:00",
               "!!SAVE_GAME_LINK_AND_PLAY",  [] {}};
    if (!KXUIBuilder::MakeAndPushSaveGameScreen(&session, c))
        throw std::runtime_error("no save-choice screen");
}

// The loading screen's meter and label at that percentage, as the loading shows its steps.
void ShowProgress(KXGUIScreen& screen, int percent) {
    if (auto meter = screen.dynamicMeters.find("loading"); meter != screen.dynamicMeters.end())
        meter->second->Progress(static_cast<float>(percent) / 100.0f);
    if (auto label = screen.dynamicLabels.find("progress"); label != screen.dynamicLabels.end())
        label->second->SetText(std::to_string(percent) + "%");
}

// The fixture's game loaded off the road with the shot's objects put into its world, seen along
// the world camera's direction and framed whole; the world finds its objects on the screen (the
// guides do) through the returned camera.
platform::SceneObjectPtr LoadSceneTown(test::TestTown& town) {
    const std::string player = "scene";
    platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + player);
    platform::FileSystem::WriteFileAtomic(
        *Player::PlayerCacheFile(player, "game.json"),
        *platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) +
                                           "/tests/gamestate/fixtures/game.json"));
    Game& game = town.LoadGame(player);
    Simulation& world = *town.World();
    // The shot shows the town in play, where no end-of-service screen lies over it.
    HideTopScreen();
    for (const Placed& p : kObjects) {
        std::shared_ptr<Simulated> object =
            world.CreateSimulated(p.kind, p.did, platform::Vector2(p.x, p.y));
        object->SetFootprint(&world, true);
        object->SetVisible(true);
        // What the kinds' first states show, their thought bubbles' places worked out as
        // those states' entries work them out.
        object->DisplayState("default");
        if (object->ThoughtDisplayController()) object->DisplayThoughtState(std::nullopt, world);
    }
    game.terrain->UpdateRealtySigns(game.entities->GetDisplayControllerManager(),
                                    &KXCamera::BillboardDefinition, game);
    town.Frame();
    platform::SceneObjectPtr view =
        platform::MakeViewCamera(KXCamera::CameraDirectionDefinition(), KXCamera::CameraUp());
    if (view) world.camera = view->GetComponent<platform::Camera>();
    return view;
}

int Run(const std::string& out, const Shot& shot) {
    const int frames = shot.frames;
    const bool gui = shot.gui;
    const bool loading = shot.loading;
    const bool saveChoice = shot.saveChoice;
    const bool hud = shot.hud;
    const std::string& dialog = shot.dialog;
    const std::optional<test::ShowcaseDoll::Options>& dollOptions = shot.doll;
    std::string error;
    std::unique_ptr<platform::OffscreenContext> context = platform::OffscreenContext::Create(error);
    if (!context) {
        std::fprintf(stderr, "town_scene_shot: cannot draw off screen: %s\n", error.c_str());
        return 2;
    }
    platform::Screen::SetResolution(512, 384);
    auto owned = std::make_unique<platform::GlRenderer>();
    platform::GlRenderer* renderer = owned.get();
    InstallLayerHooks();
    // The program prepares the process itself, as the test programs do.
    SessionStartup::SetCurrent(SessionStartup::Prepared());
    const bool road = IsCommunityShot(dialog);
    std::unique_ptr<test::TestTown> made =
        road ? std::make_unique<test::TestTown>(0.1, kEventDay, 1, std::move(owned),
                                                std::vector<std::string>{}, std::string(), true,
                                                test::RoadBackend::Tables{{kAccount}, {}, nullptr})
             : std::make_unique<test::TestTown>(0.1, kStartDay, 1, std::move(owned));
    test::TestTown& town = *made;
    platform::SceneObjectPtr view;
    if (road) {
        for (int i = 0; i < 900 && !town.RoadArrived(); ++i) town.Frame();
        if (!town.RoadArrived()) {
            std::fprintf(stderr, "town_scene_shot: the own town did not reach play\n");
            return 1;
        }
    } else {
        view = LoadSceneTown(town);
    }
    Game& game = *town.TheSession().TheGame();
    // A resident doll in front of the buildings, for the doll rows.
    std::unique_ptr<test::ShowcaseDoll> doll;
    if (dollOptions)
        doll = std::make_unique<test::ShowcaseDoll>(*dollOptions, platform::Vector3(150, 120, 0),
                                                    game.entities->GetDisplayControllerManager());
    std::unique_ptr<test::GuiTestScreen> screen;
    if (gui) {
        screen = std::make_unique<test::GuiTestScreen>();
        town.Frame();  // the main view's library loads its atlases and fonts
        screen->Build();
    } else if (loading) {
        town.Frame();  // as above
        if (shot.friendTown) Session::InFriendsGame(true);
        std::shared_ptr<KXGUIScreen> screen = Session::GameStarting::CreateLoadingScreen(
            town.TheSession(), true,
            shot.friendTown ? "visit_starting_progress" : "starting_progress", false);
        if (shot.progress) ShowProgress(*screen, *shot.progress);
    }
    const bool builder = hud || !dialog.empty();
    if (builder) town.Frame();  // the main view's library loads its atlases and fonts
    const bool guidance = !shot.guidance.empty();
    std::shared_ptr<KXGUIStandardScreen> hudScreen = hud ? PushHud(town.TheSession()) : nullptr;
    if (hud && !hudScreen) {
        std::fprintf(stderr, "town_scene_shot: no HUD\n");
        return 1;
    }
    for (const auto& [option, subject] : shot.guidance) {
        if (!RequestGuidance(town.TheSession(), game, option, subject, hudScreen)) {
            std::fprintf(stderr, "town_scene_shot: no %s %s\n", option.c_str(), subject.c_str());
            return 1;
        }
    }
    WindowStall stall;
    if (!dialog.empty()) {
        if (!PushDialog(town.TheSession(), dialog) && !EnterMenu(town.TheSession(), dialog) &&
            !PushQueueDialog(town.TheSession(), dialog) &&
            !PushWindow(town.TheSession(), dialog, stall) &&
            !EnterWindowMode(town.TheSession(), dialog) && !EnterInventory(town, dialog) &&
            !EnterCommunityEvent(town, dialog) &&
            !shot::PushQuestDialog(town.TheSession(), dialog)) {
            std::fprintf(stderr, "town_scene_shot: no dialog %s\n", dialog.c_str());
            return 1;
        }
    } else if (saveChoice) {
        town.Frame();
        PushSaveChoice(town.TheSession());
    }
    // The frames drawn, counted after the first one that placed everything.
    for (int i = gui || loading || saveChoice || builder ? 1 : 0; i < frames; ++i) {
        town.Frame();
        // The session's frame steps guidance after the world; this program runs the world alone.
        if (guidance) game.sessionActionManager->OnUpdate(game);
        if (doll) doll->Update(platform::Camera::main());
    }
    std::vector<uint8_t> png = renderer->ScreenTexture()->EncodeToPNG();
    if (png.empty() || !platform::FileSystem::WriteFileAtomic(out, png)) {
        std::fprintf(stderr, "town_scene_shot: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: town_scene_shot OUT.png [--frames N] [--gui | --loading | "
                     "--save-choice] [--progress PERCENT] [--friend-town] [--hud] [--dialog NAME] "
                     "[--doll WORDS]\n");
        return 1;
    }
    Shot shot;
    for (int i = 2; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            shot.frames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--gui") {
            shot.gui = true;
        } else if (arg == "--hud") {
            shot.hud = true;
        } else if ((arg == "--mask" || arg == "--pointer" || arg == "--guide" ||
                    arg == "--prompt" || arg == "--reminder") &&
                   i + 1 < argc) {
            shot.guidance.emplace_back(std::string(arg.substr(2)), argv[++i]);
        } else if (arg == "--dialog" && i + 1 < argc) {
            shot.dialog = argv[++i];
        } else if (arg == "--doll" && i + 1 < argc) {
            shot.doll = test::ShowcaseDoll::Parse(argv[++i]);
            if (!shot.doll) {
                std::fprintf(stderr, "town_scene_shot: unknown doll words %s\n", argv[i]);
                return 1;
            }
        } else if (arg == "--loading") {
            shot.loading = true;
        } else if (arg == "--progress" && i + 1 < argc) {
            shot.progress = std::clamp(std::atoi(argv[++i]), 0, 100);
        } else if (arg == "--friend-town") {
            shot.friendTown = true;
        } else if (arg == "--save-choice") {
            shot.saveChoice = true;
        } else {
            std::fprintf(stderr, "town_scene_shot: unknown argument %s\n", argv[i]);
            return 1;
        }
    }
    try {
        return Run(argv[1], shot);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "town_scene_shot: %s\n", e.what());
        return 1;
    }
}
