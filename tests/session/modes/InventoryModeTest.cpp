// The inventory mode over the demo town: the dead close until the first load, the road back to
// editing or play, a stored building taken out into placing and put back, movies, the tabs
// without slots, the collation order of the stored names and the HUD it switches.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/inventory/KXGUIInventoryScreen.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "platform/services/FullScreenVideo.h"
#include "session/Session.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/Inventory.h"
#include "session/modes/MoveBuildingInPlacement.h"
#include "support/DemoRoadToPlay.h"
#include "support/InertStates.h"
#include "support/LogCapture.h"
#include "support/TownScript.h"
#include "world/simulation/BuildingAction.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/Entity.h"

namespace town::test {
namespace {

using Inventory = Session::Inventory;

// The demo decorations: their names sort one way by bytes and another by collation.
constexpr int kFlowerBed = 40;
constexpr int kBench = 41;
constexpr int kEclairStand = 42;
constexpr int kArbour = 43;

class InventoryModeTest : public ::testing::Test {
  public:
    void SetUp() override {
        script_ = PlayDemoRoadToPlay("keeper", "dev-road-0071");
        ASSERT_EQ(State(), "Session+Playing");
        inert_ = std::make_unique<InertStates>(std::initializer_list<const char*>{
            "Playing", "Editing", "Shopping", "Options", "ShowingDialog", "CommunityEvent"});
        // Each test starts as the first visit of the process does.
        Mode().didFinishInitialization = false;
        platform::FullScreenVideo::Reset();
    }
    void TearDown() override {
        inert_.reset();
        platform::FullScreenVideo::Reset();
    }

    Session& TheSession() { return script_->Town().TheSession(); }
    Game& TheGame() { return *TheSession().TheGame(); }
    std::string State() { return TheSession().TheState()->ToString(); }
    static Inventory& Mode() {
        return *dynamic_cast<Inventory*>(Session::FindState("Inventory")->state);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) script_->Town().Frame();
    }
    // A new building of the did put straight into the inventory, with the residents given.
    Identity Stash(int did, std::optional<PlayerInventory::AssociatedEntities> residents) {
        Simulation& world = *TheGame().simulation;
        std::shared_ptr<Simulated> made =
            world.CreateSimulated(EntityType::BUILDING, did, platform::Vector2(0.0f, 0.0f));
        EXPECT_NE(made, nullptr) << did;
        if (!made) return Identity();
        const EntityPtr entity = made->Entity();
        world.RemoveSimulated(*made);
        TheGame().inventory->AddItem(entity, residents);
        return entity->Id();
    }
    // Into the inventory, until its dialog has loaded the first tab's slots and made them.
    void Enter() {
        TheSession().ChangeState("Inventory", true);
        Frames(1);
        WaitForLoad();
    }
    void WaitForLoad() {
        for (int frame = 0; frame < 40 && (!Dialog() || Dialog()->mustWaitForInfoToLoad); ++frame)
            Frames(1);
        ASSERT_NE(Dialog(), nullptr);
        ASSERT_FALSE(Dialog()->mustWaitForInfoToLoad);
        Frames(2);
    }
    static KXGUIInventoryScreen* Dialog() {
        return dynamic_cast<KXGUIInventoryScreen*>(KXGUI::GetInstance()->PeekGUIScreen());
    }
    // The dialog's close button, as the player taps it.
    void TapClose() {
        KXGUIInventoryScreen* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        auto* close = dialog->FindChildAs<KXGUIButton>("close");
        ASSERT_NE(close, nullptr);
        close->MockClick();
    }
    // The made slot of that name (slots live under the list's portal, not the dialog), tapped.
    void TapSlot(const std::string& name) {
        KXGUIInventoryScreen* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        KXGUIScrollListElement* slot = nullptr;
        for (const auto& [index, made] : dialog->slotRefs)
            if (made && made->sceneObject()->name() == name) slot = made.get();
        ASSERT_NE(slot, nullptr) << name;
        auto* button = slot->FindChildAs<KXGUIButton>("button");
        ASSERT_NE(button, nullptr) << name;
        button->MockClick();
    }
    std::vector<int> StoredDids() {
        std::vector<int> dids;
        for (const KXInventoryItem& item : TheGame().inventory->GetItems())
            dids.push_back(item.entity ? item.entity->DefinitionId() : -1);
        return dids;
    }

    std::unique_ptr<TownScript> script_;
    std::unique_ptr<InertStates> inert_;
};

// Until the first dialog of the process has loaded its slots the close does nothing; from then
// on it works at once, also on the next visit before its slots are in.
TEST_F(InventoryModeTest, CloseIsDeadUntilTheFirstLoadThenAlwaysWorks) {
    TheSession().ChangeState("Inventory", true);
    Frames(1);
    ASSERT_EQ(State(), "Session+Inventory");
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_TRUE(Dialog()->mustWaitForInfoToLoad);
    TapClose();
    Frames(1);
    EXPECT_EQ(State(), "Session+Inventory");

    WaitForLoad();
    EXPECT_TRUE(Mode().didFinishInitialization);
    TapClose();
    Frames(1);
    EXPECT_EQ(State(), "Session+Playing");

    TheSession().ChangeState("Inventory", true);
    Frames(1);
    ASSERT_EQ(State(), "Session+Inventory");
    TapClose();
    Frames(1);
    EXPECT_EQ(State(), "Session+Playing");
}

// The close returns to editing only when the editing modes said so, and takes their word.
TEST_F(InventoryModeTest, CloseGoesBackToEditingOnlyWhenSentFromThere) {
    struct Case {
        const char* name;
        std::optional<Value> fromEdit;
        const char* next;
    };
    const Case cases[] = {
        {"from editing", Value(true), "Session+Editing"},
        {"said false", Value(false), "Session+Playing"},
        {"from play", std::nullopt, "Session+Playing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fromEdit) TheSession().AddAsyncResponse("FromEdit", *c.fromEdit);
        Enter();
        ASSERT_EQ(State(), "Session+Inventory");
        TapClose();
        Frames(1);
        EXPECT_EQ(State(), c.next);
        EXPECT_TRUE(TheSession().PeekAsyncRequest("FromEdit").IsNull());
    }
}

// A taken-out building leaves the inventory at once and is placed with its residents; the
// placement refused puts it back with them and comes back here.
TEST_F(InventoryModeTest, TakeOutPassesTheResidentsAndARefusedPlacementPutsItBack) {
    const PlayerInventory::AssociatedEntities residents = {{1013, Identity("resident-a")},
                                                           {1015, Identity("resident-b")}};
    const Identity stored = Stash(kBench, residents);
    Enter();
    ASSERT_EQ(State(), "Session+Inventory");

    TapSlot("InventorySlot_41");
    EXPECT_EQ(TheGame().inventory->GetNumItems(stored), 0);
    Simulated* selected = TheGame().selected;
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Id(), stored);
    EXPECT_EQ(selected->Action(),
              EntityManager::BuildingActions->at(BuildingAction::REPLACING).get());
    EXPECT_EQ(TheSession().PeekAsyncRequest("FromInventory").AsBool(), true);
    auto posted = TheSession()
                      .PeekAsyncRequest("AssociatedEntities")
                      .AsObject<PlayerInventory::AssociatedEntities>();
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(*posted, residents);
    Frames(1);
    ASSERT_EQ(State(), "Session+MoveBuildingInPlacement");
    EXPECT_EQ(TheGame().inventory->GetNumItems(stored), 0);

    auto* placing = dynamic_cast<Session::MoveBuildingInPlacement*>(
        Session::FindState("MoveBuildingInPlacement")->state);
    ASSERT_NE(placing, nullptr);
    placing->DenyPlacement(TheSession());
    Frames(2);
    EXPECT_EQ(State(), "Session+Inventory");
    EXPECT_EQ(TheGame().inventory->GetNumItems(stored), 1);
    std::optional<PlayerInventory::AssociatedEntities> back;
    ASSERT_NE(TheGame().inventory->RemoveEntity(stored, back), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, residents);
}

// A movie from the content plays and the mode comes back; one whose file leaves the asset root
// is refused and the inventory stays.
TEST_F(InventoryModeTest, MoviesPlayAndComeBackUnlessTheirPathLeavesTheAssetRoot) {
    struct Case {
        const char* file;
        bool played;
    };
    const Case cases[] = {
        {"harvest.mp4", true},
        {"../../secret.mp4", false},
        {"/etc/passwd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        platform::FullScreenVideo::Reset();
        Enter();
        ASSERT_EQ(State(), "Session+Inventory");
        LogCapture log;
        KXInventoryItem movie(nullptr, {}, std::string("movie"), std::string("Harvest"),
                              std::nullopt, std::nullopt, false, std::string(c.file));
        Dialog()->MovieSlotClickedEvent.FireEvent(&movie);
        Frames(1);
        const std::vector<platform::FullScreenVideo::Playback> played =
            platform::FullScreenVideo::Requests();
        if (c.played) {
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0].path, c.file);
        } else {
            EXPECT_TRUE(played.empty());
            EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                                     std::string("Inventory movie refused, it leaves the asset "
                                                 "root: ") +
                                         c.file));
        }
        Frames(3);
        EXPECT_EQ(State(), "Session+Inventory");
        TapClose();
        Frames(1);
    }
}

// The demo's unlocked movies get their slots, the typeless tab none, nor the buildings tab
// with nothing stored.
TEST_F(InventoryModeTest, EachTabKindQueuesItsOwnSlots) {
    struct Case {
        const char* tab;
        size_t slots;
    };
    const Case cases[] = {{"movies", 2}, {"keepsakes", 0}, {"all", 0}};
    Enter();
    ASSERT_EQ(State(), "Session+Inventory");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Dialog()->ViewTab(c.tab);
        WaitForLoad();
        ASSERT_NE(Dialog()->region, nullptr);
        EXPECT_EQ(Dialog()->region->createSlotActions.size(), c.slots);
        // Made and shown too, also for the opening movie that has no picture of its own.
        EXPECT_EQ(Dialog()->slotRefs.size(), c.slots);
        ASSERT_NE(Dialog()->currentTab, nullptr);
        EXPECT_EQ(Dialog()->currentTab->name(), c.tab);
    }
}

// A tab no category has warns and still ends the load with no slots: the first visit's close
// works instead of waiting for a load that never ends.
TEST_F(InventoryModeTest, AnUnknownTabEndsTheLoadSoTheFirstVisitCanClose) {
    TheSession().ChangeState("Inventory", true);
    Frames(1);
    ASSERT_EQ(State(), "Session+Inventory");
    ASSERT_TRUE(Dialog()->mustWaitForInfoToLoad);
    LogCapture log;
    Dialog()->BuildTab("no_such_tab");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Category no_such_tab not found: "));
    EXPECT_FALSE(Dialog()->mustWaitForInfoToLoad);
    ASSERT_NE(Dialog()->region, nullptr);
    EXPECT_TRUE(Dialog()->region->createSlotActions.empty());
    TapClose();
    Frames(1);
    EXPECT_EQ(State(), "Session+Playing");
}

// The building tab shows the stored names in collation order and the inventory keeps it.
TEST_F(InventoryModeTest, BuildingSlotsFollowTheCollationOfTheirNames) {
    for (int did : {kFlowerBed, kBench, kArbour, kEclairStand}) Stash(did, std::nullopt);
    Enter();
    ASSERT_EQ(State(), "Session+Inventory");
    // "arbour" < "Bench" < "Éclair stand" < "Flower bed"; by bytes the lower-case and the
    // accented name would come last.
    EXPECT_EQ(StoredDids(), (std::vector<int>{kArbour, kBench, kEclairStand, kFlowerBed}));
    ASSERT_NE(Dialog()->region, nullptr);
    EXPECT_EQ(Dialog()->region->createSlotActions.size(), 4u);
}

// The HUD behind the inventory keeps its inventory button and loses the store and the event.
TEST_F(InventoryModeTest, TheHudKeepsOnlyTheInventoryButtonOfItsMenus) {
    Enter();
    ASSERT_EQ(State(), "Session+Inventory");
    const std::shared_ptr<KXGUIStandardScreen>& hud = TheSession().properties->inventoryHud;
    ASSERT_NE(hud, nullptr);
    struct Case {
        const char* button;
        bool enabled;
    };
    const Case cases[] = {{"inventory", true}, {"marketplace", false}, {"community_event", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* button = hud->FindChildAs<KXGUIButton>(c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->ButtonEnabled(), c.enabled);
    }
}

}  // namespace
}  // namespace town::test
