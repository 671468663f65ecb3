// The main HUD over the demo town on fake frame time: hiding when idle, the slide lock, drop
// pulses, the friend-town form, element groups, goods flights and the friend-town button rule;
// and the builder's HUD rows: handlers on a reused HUD, the edit and paving forms, the debug
// line's size and a template without a required element.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "economy/rewards/ItemDropKinds.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/Player.h"
#include "gui/screens/KXGUIInventoryHudWidget.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/quests/KXGUIQuestDialog.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/widgets/DeferredPulser.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIPulseImage.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "quests/Quest.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "services/sync/KXSettings.h"
#include "session/SessionState.h"
#include "support/StandInModes.h"
#include "support/TestTown.h"
#include "world/behaviours/GoodReturnRequest.h"
#include "world/behaviours/GoodToSimulatedDeliveryRequest.h"

namespace town::test {
namespace {

// A delivery whose target is a fixed screen point.
class DeliveryTo : public GoodToSimulatedDeliveryRequest {
  public:
    // The 7 is the product id. The flight test searches the log for the same number, so the two
    // have to change together.
    explicit DeliveryTo(platform::Vector2 target)
        : GoodToSimulatedDeliveryRequest(nullptr, 7, "HudCoin.png"), target(target) {}
    // Both arguments are ignored, so the goal stays put whatever the session or the start point
    // is.
    platform::Vector2 GetTargetScreenPosition(Session&, platform::Vector2) override {
        return target;
    }
    platform::Vector2 target;
};

// Whether any captured line holds the text.
bool Logged(const LogCapture& log, const std::string& text) {
    // Matching is by substring, so a caller may pass just a fragment such as an element's name.
    for (const LogCapture::Line& line : log.Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

// Gives each test a demo town with a saved and reloaded game, plus short helpers to push a HUD,
// run frames and look up its children. The HUD writes to static state, so what SetUp records here
// TearDown puts back: the settings, three HUD flags, the friend-town flag and the console logging.
class KXGUIStandardScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Settings and flags are recorded before any HUD exists, since pushing and clicking one
        // changes them.
        settings_ = KXSettings::SaveState();
        flags_ = {KXGUIStandardScreen::userClosedWishList, KXGUIStandardScreen::questsThinkTheyreOn,
                  KXGUIStandardScreen::questsShown};
        CirrantDebug::EnableLogToConsole(true);
        // A new game from the start sheets, saved and loaded back: the HUD's game, with no
        // play mode of the road's around it.
        int32_t migration = 0;
        // The player's name is the key that ties this to LoadGame below: both must say "hud", or
        // the saved game is not the one loaded.
        std::shared_ptr<Game> created = Game::CreateNew(nullptr, std::make_shared<Player>("hud"),
                                                        town_.Loader(), migration, nullptr);
        created->CanSave = true;
        created->SaveLocally(0, true, false, false);
        // The created game is dropped before loading, so the tests work on the loaded game alone.
        created.reset();
        town_.LoadGame("hud");
        KXUIBuilder::PushNewScreenContext();
    }
    void TearDown() override {
        // Cached HUDs were given a pointer to the town's session, so they are cleared while that
        // session still exists.
        KXUIBuilder::ClearScreenCache();
        // The town's session may cache screens as it goes; none outlive the test.
        owned_.reset();
        KXUIBuilder::ClearScreenCache();
        platform::Resources::Clear();
        platform::Folders::Reset();
        Session::InFriendsGame(false);
        KXSettings::RestoreState(settings_);
        // The indices follow the order in which SetUp filled the array: wish list, quests wanted,
        // quests shown.
        KXGUIStandardScreen::userClosedWishList = flags_[0];
        KXGUIStandardScreen::questsThinkTheyreOn = flags_[1];
        KXGUIStandardScreen::questsShown = flags_[2];
        CirrantDebug::EnableLogToConsole(false);
    }

    // The play form, hiding allowed, no handlers.
    std::shared_ptr<KXGUIStandardScreen> Push(bool allowHiding = true, bool editing = false) {
        // The null arguments are the handlers that a test may leave out. The last argument chooses
        // between the play form and the edit form.
        return KXUIBuilder::MakeAndPushStandardUI(
            &town_.TheSession(), allowHiding, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, editing);
    }
    void Frames(int count) {
        // A frame is 0.1 s of fake time, so Frames(10) is one second.
        for (int i = 0; i < count; ++i) town_.Frame();
    }
    // The session's current mode made one with the text form of the registered name.
    void EnterMode(const char* name) { modes_.Enter(town_.TheSession(), name); }
    // A missing child counts as inactive. An EXPECT_FALSE on this therefore also passes for a name
    // that the template does not have, so spell the names with care.
    static bool Active(const KXGUIStandardScreen& hud, const char* name) {
        std::shared_ptr<KXGUIElement> child = hud.FindChild(name);
        return child && child->IsActive();
    }
    // Gives null both for a missing child and for one that is not a button. The pointer does not
    // own the button and is good only while the HUD keeps it.
    static KXGUIButton* Button(const KXGUIStandardScreen& hud, const char* name) {
        return dynamic_cast<KXGUIButton*>(hud.FindChild(name).get());
    }

    std::unique_ptr<TestTown> owned_ = std::make_unique<TestTown>();
    // Refers into owned_, so it must be declared after it, and it must not be used once TearDown
    // has reset owned_.
    TestTown& town_ = *owned_;
    KXSettings::State settings_;
    // Previous values of userClosedWishList, questsThinkTheyreOn and questsShown, in that order.
    std::array<bool, 3> flags_{};
    StandInModes modes_;
};

TEST_F(KXGUIStandardScreenTest, AnIdleHudHidesAfterThirtySecondsAndEveryRestartPostponesIt) {
    const struct {
        const char* name;
        // The frame (of 0.1 s) at which the countdown restarts; -1: never.
        int restartAt;
        // The frame by which the HUD must be gone. The countdown is 30 s, or 300 frames, and the
        // slide out takes about 4 more; a restart at frame 100 therefore gives 100 + 300 + 4 =
        // 404.
        int hiddenBy;
    } cases[] = {
        // The column's unfold at the push restarts the countdown for its 8 frames.
        {"left alone", -1, 8 + 300 + 4},
        {"the countdown restarted at 10 s", 100, 400 + 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<KXGUIStandardScreen> hud = Push();
        ASSERT_NE(hud, nullptr);
        hud->EnableUI(true);
        // Stops short of the deadline to show that the HUD is still up. For 312 the loop runs 305
        // frames, and the 12 after it reach frame 317, so hiding has to fall between those two
        // points.
        for (int frame = 1; frame < c.hiddenBy - 6; ++frame) {
            if (frame == c.restartAt) hud->ResetUIVisibleDuration();
            Frames(1);
        }
        EXPECT_TRUE(hud->isUiOn);
        Frames(12);
        EXPECT_FALSE(hud->isUiOn);
        // A lock still held here would mean that the slide out had not finished.
        EXPECT_FALSE(hud->uiInterpolator.IsLocked());
        EXPECT_FALSE(Active(*hud, "money_bar"));
        // Hiding does not switch off the whole screen: upperleft stays active while the money bar
        // goes.
        EXPECT_TRUE(Active(*hud, "upperleft"));
        // Brought back for the next case.
        hud->EnableUI(true);
        Frames(4);
        EXPECT_TRUE(hud->isUiOn);
        EXPECT_TRUE(Active(*hud, "money_bar"));
        // Releasing lets the next case push afresh, which sets the countdown going again.
        KXUIBuilder::ReleaseTopScreen();
    }
}

TEST_F(KXGUIStandardScreenTest, AHudThatGuidanceUsesNeverHidesAndComesBackWhenItIsMarked) {
    std::shared_ptr<KXGUIStandardScreen> hud = Push();
    // 31 s without input, just past the 30 s countdown.
    Frames(310);
    ASSERT_FALSE(hud->isUiOn);
    // Marking alone has to bring the hidden HUD back; EnableUI is not called in this test.
    hud->SetUsedInSessionAction(true);
    Frames(4);
    EXPECT_TRUE(hud->isUiOn);
    EXPECT_TRUE(Active(*hud, "money_bar"));
    // 40 s is well over the countdown, so a HUD that could still hide would have done so by now.
    Frames(400);
    EXPECT_TRUE(hud->isUiOn);
    // Once the mark is gone, idle hiding applies again and another 31 s are enough.
    hud->SetUsedInSessionAction(false);
    Frames(310);
    EXPECT_FALSE(hud->isUiOn);
}

TEST_F(KXGUIStandardScreenTest, SlidesWaitForTheLockAndASecondRequestOfTheSameKindDoesNothing) {
    // Idle hiding is off, so only the EnableUI calls below can move the HUD.
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    hud->EnableUI(false);
    Frames(5);
    ASSERT_FALSE(hud->isUiOn);
    // Show twice: one slide; then a hide asked for during the slide in runs after it.
    hud->EnableUI(true);
    hud->EnableUI(true);
    // Two requests to show leave one lock. A second slide would have raised the count to 2.
    EXPECT_EQ(hud->uiInterpolator.locks, 1);
    // This arrives while the slide in holds the lock, so it has to wait; the count stays at 1
    // because the waiting slide has not taken a lock yet.
    hud->EnableUI(false);
    EXPECT_EQ(hud->uiInterpolator.locks, 1);
    // Room for both slides, the rest of the one in and then the one out, at about 4 frames each.
    Frames(8);
    EXPECT_FALSE(hud->isUiOn);
    EXPECT_EQ(hud->uiInterpolator.locks, 0);
    EXPECT_FALSE(Active(*hud, "jj_bar"));
}

TEST_F(KXGUIStandardScreenTest, AnElementAtTheCentreOfTheOthersStaysPutWhileTheRestSlideOut) {
    // Four bars at the corners of a square around the origin and the coin at its centre.
    auto object = platform::SceneObject::Create("SmallHud");
    // The object stays inactive until its children and the HUD component are in place. Setup runs
    // on activation and looks the elements up by name, so activating earlier would fail.
    object->SetActive(false);
    const struct {
        const char* name;
        platform::Vector3 at;
    } parts[] = {{"money_bar", {-2, 1, 0}},
                 {"jj_bar", {2, 1, 0}},
                 {"levelup_bar_star", {-2, -1, 0}},
                 {"jj_icon", {2, -1, 0}},
                 {"coin_icon", {0, 0, 0}}};
    for (const auto& part : parts) {
        auto child = platform::SceneObject::Create(part.name);
        child->SetParent(object.get(), false);
        child->transform().SetLocalPosition(part.at);
        child->AddComponent<KXGUIPulseImage>();
    }
    KXGUIStandardScreen::RegisterComponentType();
    auto hud = object->AddComponent<KXGUIStandardScreen>();
    object->SetActive(true);
    ASSERT_TRUE(hud->Created());
    // The builder is not used here, so the session it would have passed is set by hand.
    hud->session = &town_.TheSession();
    // Reads world positions, so it sees what the slide does to each part.
    auto at = [&](const char* name) { return object->Find(name)->transform().position(); };
    // The five x values add up to 0, and so do the five y values, so the middle of the group is
    // exactly where the coin is. The coin's direction away from the middle has no length, and it
    // must stay still rather than get an undefined position.
    const platform::Vector3 centre = at("coin_icon");
    const platform::Vector3 corner = at("money_bar");
    Frames(1);
    hud->EnableUI(false);
    // Two frames are only part of the slide, so the coin is checked on the way as well as at the
    // end.
    Frames(2);
    EXPECT_EQ(at("coin_icon"), centre);
    EXPECT_NE(at("money_bar"), corner);
    Frames(3);
    // Hidden: moved straight away from the centre, the centre element where it was.
    const platform::Vector3 moved = at("money_bar") - corner;
    // The money bar starts at (-2, 1), which is sqrt(5) from the centre, so its unit direction is
    // about (-0.894, 0.447). Only the direction is compared, not the distance.
    EXPECT_NEAR(moved.x / moved.magnitude(), -2.0f / std::sqrt(5.0f), 1e-4f);
    EXPECT_NEAR(moved.y / moved.magnitude(), 1.0f / std::sqrt(5.0f), 1e-4f);
    EXPECT_EQ(at("coin_icon"), centre);
    EXPECT_FALSE(hud->isUiOn);
    // This object never went on the screen stack, so nothing in TearDown would release it.
    platform::SceneObject::Destroy(object.get());
}

TEST_F(KXGUIStandardScreenTest, DropsReachingTheHudInOneFramePulseEachBarOnce) {
    std::shared_ptr<KXGUIStandardScreen> hud = Push();
    Session& session = town_.TheSession();
    const std::string soft = ResourceDrop::MakeResourceKey(ResourceManager::SOFT_CURRENCY);
    // Three responses with the amounts 1, 2 and 3 are queued under one key before any frame runs,
    // so the HUD meets them all in the same frame.
    for (int drop = 0; drop < 3; ++drop) session.AddAsyncResponse(soft, Value(drop + 1), false);
    Frames(1);
    // Null means that a single frame used up all three responses, not just the first.
    EXPECT_TRUE(session.CheckAsyncRequest(soft).IsNull());
    // The currency that dropped has a pulse on its bar and on its icon. The hard currency and the
    // XP star, which got nothing, must have none.
    EXPECT_NE(hud->softCurrencyBar->Pulser()->mixin, nullptr);
    EXPECT_NE(hud->softCurrencyIcon->Pulser()->mixin, nullptr);
    EXPECT_EQ(hud->hardCurrencyBar->Pulser()->mixin, nullptr);
    EXPECT_EQ(hud->xpBarStar->Pulser()->mixin, nullptr);
}

TEST_F(KXGUIStandardScreenTest, InAFriendsTownTheSlideInLeavesOnlyTheFriendTownParts) {
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    // The HUD is hidden first because the friend-town form is applied by the slide in; on a HUD
    // already shown, EnableUI(true) would do nothing.
    hud->EnableUI(false);
    Frames(5);
    // Has to be set before the show request, which is when the form is to be chosen.
    Session::InFriendsGame(true);
    hud->EnableUI(true);
    Frames(4);
    ASSERT_TRUE(hud->isUiOn);
    for (const char* gone : {"jj_bar", "money_bar", "special_bar", "happyface", "inventory", "edit",
                             "marketplace", "community_event", "quest_marker", "quest_scroll_up",
                             "quest_scroll_down", "inventory_widget", "quest"})
        EXPECT_FALSE(Active(*hud, gone)) << gone;
    for (const char* kept : {"wendle_title_bg", "wendle_title_icon", "wendle_title_label"})
        EXPECT_TRUE(Active(*hud, kept)) << kept;
}

TEST_F(KXGUIStandardScreenTest, OnlyTheFullHidingOfTheNonEssentialsRemovesTheGoodsWidget) {
    const struct {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*hide)(KXGUIStandardScreen&);
        bool widget;
    } cases[] = {
        {"buttons only", [](KXGUIStandardScreen& h) { h.SetVisibleNonEssentialElements(false); },
         true},
        {"with the goods widget",
         [](KXGUIStandardScreen& h) { h.SetVisibleNonEssentialElements(false, true); }, false},
        {"everything", [](KXGUIStandardScreen& h) { h.HideAllElements(); }, false},
    };
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case leaves elements hidden, so they are shown again first. Without this the second
        // case would find its work already done by the first.
        hud->SetVisibleNonEssentialElements(true);
        c.hide(*hud);
        EXPECT_EQ(Active(*hud, "inventory_widget"), c.widget);
        EXPECT_FALSE(Active(*hud, "settings"));
        EXPECT_FALSE(Active(*hud, "quest"));
        EXPECT_FALSE(KXGUIStandardScreen::questsShown);
    }
    // The money bar is an essential element: the table does not look at it, and only hiding
    // everything takes it away.
    hud->HideAllElements();
    EXPECT_FALSE(Active(*hud, "money_bar"));
}

TEST_F(KXGUIStandardScreenTest, TheMarketplaceTurnsTheGoodsWidgetOffOnlyUnderASettledColumn) {
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    Session& session = town_.TheSession();
    // Set directly, with no marketplace dialog opened, so that the HUD's per-frame check is tested
    // alone.
    session.marketpalceActive = true;
    // The column is closed, and with it closed the marketplace leaves the goods widget alone.
    hud->EnableQuestTracker(false, true);
    Frames(1);
    EXPECT_TRUE(Active(*hud, "inventory_widget"));
    hud->EnableQuestTracker(true, true);
    Frames(1);
    EXPECT_TRUE(Active(*hud, "inventory_widget")) << "the column is still unfolding";
    // The unfold takes 8 frames, so 12 more see it settled, and only then may the widget go.
    Frames(12);
    EXPECT_FALSE(Active(*hud, "inventory_widget"));
    session.marketpalceActive = false;
    // The widget follows the flag from frame to frame: one frame after the flag is cleared it is
    // back, with no other call.
    Frames(1);
    EXPECT_TRUE(Active(*hud, "inventory_widget"));
}

TEST_F(KXGUIStandardScreenTest, AFlightArrivesInTheFrameItStartsWithinRootTwoStepsOfItsTarget) {
    LogCapture log;
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    // The tests measure each distance from here. A delivery flies from the goods widget to its
    // target, and a return flies the other way.
    const platform::Vector2 widget = hud->inventory->GetScreenPosition();
    // Speed 30 for a delivery and 40 for a return: 2 x speed^2 is 1800 and 3200.
    const struct {
        const char* name;
        bool delivery;
        // The limits are sqrt(1800), about 42.4 pixels, and sqrt(3200), about 56.6 pixels. Each
        // pair of whole distances lies on either side of its limit, so the shorter flight ends in
        // its first frame and the longer one needs a second.
        float distance;
        int frames;
    } cases[] = {
        {"a delivery at 42 pixels (1764)", true, 42.0f, 1},
        {"a delivery at 43 pixels (1849)", true, 43.0f, 2},
        {"a return at 56 pixels (3136)", false, 56.0f, 1},
        {"a return at 57 pixels (3249)", false, 57.0f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.delivery)
            hud->DeliverGood(
                std::make_shared<DeliveryTo>(widget + platform::Vector2(0.0f, c.distance)));
        else
            hud->ReturnGood(std::make_shared<GoodReturnRequest>(
                widget + platform::Vector2(0.0f, c.distance), 7, "HudCoin.png"));
        // The transfer is listed as soon as it is asked for, before any frame runs.
        ASSERT_EQ(hud->goodWidgetTransfers.size(), 1u);
        // Holding the icon here allows it to be checked after the transfer has left the list.
        std::shared_ptr<KXGUIPulseImage> icon = hud->goodWidgetTransfers[0]->icon;
        // rfind with position 0 can match only at the start, so this asks whether the name begins
        // with the prefix.
        EXPECT_EQ(icon->name().rfind(c.delivery ? "HudDeliveryIcon_" : "HudReturnIcon_", 0), 0u);
        // Wound down to 1 s so that a restart shows: a value above 29 at the end can come only
        // from the countdown being set back to 30.
        hud->uiDuration = 1.0f;
        // Runs one frame fewer than the flight needs, and the transfer must still be there after
        // each.
        for (int frame = 1; frame < c.frames; ++frame) {
            Frames(1);
            EXPECT_EQ(hud->goodWidgetTransfers.size(), 1u);
        }
        Frames(1);
        EXPECT_TRUE(hud->goodWidgetTransfers.empty());
        // The icon may already be destroyed or only marked for it; either way it does not stay on
        // the screen.
        EXPECT_TRUE(icon->sceneObject() == nullptr || icon->sceneObject()->IsDestroyPending());
        // Each frame in flight restarted the countdown; with the column closed no row counts
        // the good off, and none is looked for.
        EXPECT_FALSE(Logged(log, "Could not find row with productID(7)"));
        EXPECT_GT(hud->uiDuration, 29.0f);
    }
}

TEST_F(KXGUIStandardScreenTest, TheFriendTownButtonShowsInPlayOnceItsQuestIsDone) {
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    QuestManager& quests = *town_.TheGame()->questManager;
    // The order matters. A registered quest stays registered, so the case without it has to come
    // first.
    const struct {
        const char* name;
        const char* mode;
        bool questDone;
        bool disabled;
        bool shown;
    } cases[] = {
        {"playing, quest not done", "Playing", false, false, false},
        {"playing, quest done", "Playing", true, false, true},
        {"drag feeding, quest done", "DragFeeding", true, false, true},
        {"the marketplace, quest done", "Shopping", true, false, false},
        {"playing, quest done, friend park off", "Playing", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnterMode(c.mode);
        if (c.questDone)
            quests.RegisterQuest(*town_.TheGame(),
                                 std::make_unique<Quest>(2400, ConditionalProgress(),
                                                         ConditionalProgress(), 1, 2, false));
        // The switch is written for each case, on or off, so no case inherits the value of the one
        // before.
        KXSettings::State settings = KXSettings::SaveState();
        settings.disableFriendPark = c.disabled;
        KXSettings::RestoreState(settings);
        // The rule is applied by this call, and the button is read at once, with no frame in
        // between.
        hud->SetWendleHudIconVisible();
        EXPECT_EQ(Active(*hud, "wendle"), c.shown);
    }
}

TEST_F(KXGUIStandardScreenTest, AReusedHudRunsOnlyTheLatestHandlersAndItsFirstQuestToggle) {
    std::vector<std::string> ran;
    // Each handler writes its round and its button into the list, so a leftover from the first
    // push would show up as an entry such as "first shop".
    auto handler = [&ran](std::string tag) { return [&ran, tag] { ran.push_back(tag); }; };
    auto push = [&](const std::string& round) {
        return KXUIBuilder::MakeAndPushStandardUI(
            &town_.TheSession(), true, nullptr, handler(round + " shop"),
            handler(round + " inventory"), handler(round + " options"), handler(round + " edit"),
            handler(round + " paving"), nullptr, nullptr, nullptr, nullptr,
            handler(round + " event"), handler(round + " friend"), false);
    };
    std::shared_ptr<KXGUIStandardScreen> first = push("first");
    // Releasing puts the HUD in the cache. The second push must then return the same object, or
    // the test would say nothing about reuse.
    KXUIBuilder::ReleaseTopScreen();
    std::shared_ptr<KXGUIStandardScreen> hud = push("second");
    ASSERT_EQ(hud, first);
    for (const char* name : {"marketplace", "inventory", "settings", "edit", "editpath_toggle",
                             "community_event", "wendle"})
        Button(*hud, name)->MockClick();
    // The whole list is compared, so a handler that ran twice, ran out of turn or belonged to the
    // first push would fail it.
    EXPECT_EQ(ran, (std::vector<std::string>{"second shop", "second inventory", "second options",
                                             "second edit", "second paving", "second event",
                                             "second friend"}));
    const bool wanted = KXGUIStandardScreen::questsThinkTheyreOn;
    Button(*hud, "quest")->MockClick();
    // The flag must flip exactly once. If the second push had added another toggle beside the
    // first, one click would flip it twice and leave it as it was.
    EXPECT_EQ(KXGUIStandardScreen::questsThinkTheyreOn, !wanted);
    // The scroll buttons move the column by one place each, once per tap.
    const float y = hud->questMarker->tform()->localPosition().y;
    Button(*hud, "quest_scroll_up")->MockClick();
    // One place is 0.7. The up button lowers the column by that much and the down button takes it
    // back, so a doubled handler would show as 1.4.
    EXPECT_FLOAT_EQ(hud->questMarker->tform()->localPosition().y, y - 0.7f);
    Button(*hud, "quest_scroll_down")->MockClick();
    EXPECT_FLOAT_EQ(hud->questMarker->tform()->localPosition().y, y);
}

TEST_F(KXGUIStandardScreenTest, TheEditAndPavingFormsShowTheEditPiecesAndTheirToggleFrame) {
    const struct {
        const char* name;
        bool paving;
        bool editing;
        // Part of the sprite name expected on the path toggle; null for the play form, where the
        // toggle is hidden and its frame is not checked.
        const char* toggleFrame;
        // Compared with the log letter by letter, so a change to the message in the builder has to
        // be made here too.
        const char* log;
    } cases[] = {
        {"edit form", false, true, "EditToggle_Building", "Edito mode on diabling wendle"},
        {"paving form", true, true, "EditToggle_Path", "Edito mode on diabling wendle"},
        {"play form", false, false, nullptr, "Edito mode off diabling wendle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Paving has its own entry point, while the edit and play forms differ only in the last
        // argument of the common one. The HUD is not released between cases, so each form has to
        // undo the one before.
        std::shared_ptr<KXGUIStandardScreen> hud =
            c.paving ? KXUIBuilder::MakeAndPushPavingUI(
                           &town_.TheSession(), nullptr, [] {}, nullptr, nullptr)
                     : Push(true, c.editing);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->FindChild("edit_mode_bar_1")->Visible(), c.editing);
        EXPECT_EQ(hud->FindChild("edit_mode_bar_14")->Visible(), c.editing);
        EXPECT_EQ(hud->FindChild("edit_mode_placard")->Visible(), c.editing);
        EXPECT_EQ(hud->FindChild("editpath_toggle")->Visible(), c.editing);
        // Visibility and taps are separate settings. A toggle that is hidden but still collides
        // would catch taps in the play form, so both are checked.
        EXPECT_EQ(Button(*hud, "editpath_toggle")->collisions, c.editing);
        EXPECT_EQ(Button(*hud, "marketplace")->collisions, !c.editing);
        EXPECT_EQ(Active(*hud, "happyface"), !c.editing);
        EXPECT_FALSE(Active(*hud, "wendle"));
        if (c.paving) {
            EXPECT_FALSE(Active(*hud, "community_event"));
        }
        if (c.toggleFrame) {
            const std::string shown = hud->pathEditToggle->atlasSprite()->sprite->name;
            EXPECT_NE(shown.find(c.toggleFrame), std::string::npos) << shown;
        }
        EXPECT_TRUE(Logged(log, c.log));
        EXPECT_TRUE(Logged(log, "MakeAndPushStandardUI - running"));
        // Pushed again over itself, shown all along: each push sets its form anew.
    }
}

// ShowEditModeChildren casts two of the children to button types. The test puts a plain element
// under each of those names in turn and expects the cast to throw rather than pass over it.
TEST_F(KXGUIStandardScreenTest, TheEditModePiecesNeedAQuestAtlasButtonAndAnEventButton) {
    const struct {
        // Name of the child to replace; null leaves the HUD as the template made it.
        const char* replaced;
        bool throws;
    } cases[] = {
        {nullptr, false},
        {"quest", true},
        {"community_event", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replaced ? c.replaced : "the demo HUD");
        std::shared_ptr<KXGUIStandardScreen> hud = Push(false, true);
        ASSERT_NE(hud, nullptr);
        if (c.replaced) {
            // A plain element of that name in place of the template's button.
            hud->FindChild(c.replaced)->sceneObject()->SetName("replaced");
            // The old button has just been renamed, so a lookup by name now finds this element,
            // which has no button component.
            platform::SceneObjectPtr plain = platform::SceneObject::Create(c.replaced);
            plain->SetParent(hud->sceneObject(), false);
            plain->AddComponent<KXGUIElement>();
        }
        if (c.throws) {
            EXPECT_THROW(KXUIBuilder::ShowEditModeChildren(hud.get()), InvalidCastException);
        } else {
            KXUIBuilder::ShowEditModeChildren(hud.get());
            EXPECT_TRUE(Active(*hud, "quest"));
            // The event button must exist for the call to succeed, even though the edit form then
            // hides it.
            EXPECT_FALSE(Active(*hud, "community_event"));
            EXPECT_TRUE(Active(*hud, "editpath_toggle"));
            EXPECT_TRUE(Active(*hud, "edit_mode_fish_person"));
        }
        KXUIBuilder::ReleaseTopScreen();
        // Without this the next push would get the altered HUD back from the cache, with the plain
        // element still in it.
        KXUIBuilder::ClearScreenCache();
    }
}

TEST_F(KXGUIStandardScreenTest, TheDebugLineKeepsItsSizeOverRepeatedPushes) {
    // Settings are changed by copying the whole state, altering one field and restoring it. It is
    // done before the push because the push sets up the debug label.
    KXSettings::State settings = KXSettings::SaveState();
    settings.showDebug = true;
    KXSettings::RestoreState(settings);
    KXUIBuilder::game_revision.reset();
    std::vector<float> widths;
    for (int push = 0; push < 3; ++push) {
        std::shared_ptr<KXGUIStandardScreen> hud = Push();
        auto* label = dynamic_cast<KXGUILabel*>(hud->FindChild("debug_info").get());
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->Visible());
        EXPECT_EQ(label->Text().rfind("ID: ", 0), 0u) << label->Text();
        // Every push works on the same cached HUD. If the label's size were scaled from its
        // current value each time, the second and third widths would drift away from the first.
        widths.push_back(label->Size().x);
        KXUIBuilder::ReleaseTopScreen();
    }
    EXPECT_FLOAT_EQ(widths[1], widths[0]);
    EXPECT_FLOAT_EQ(widths[2], widths[0]);
}

// Setup fails without an exception: Created() stays false and the log names the first element that
// could not be found.
TEST_F(KXGUIStandardScreenTest, AHudWithoutARequiredElementFailsNamingIt) {
    LogCapture log;
    auto object = platform::SceneObject::Create("BareHud");
    object->SetActive(false);
    KXGUIStandardScreen::RegisterComponentType();
    auto hud = object->AddComponent<KXGUIStandardScreen>();
    object->SetActive(true);
    EXPECT_FALSE(hud->Created());
    EXPECT_TRUE(Logged(log, "money_bar"));
    // As with the small HUD above, the object is outside the screen stack and has to be destroyed
    // here.
    platform::SceneObject::Destroy(object.get());
}

}  // namespace
}  // namespace town::test

namespace town::test {
namespace {

TEST_F(KXGUIStandardScreenTest, TheExperienceTextIsWrittenOnlyWhenTheLevelOrExperienceChanges) {
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    ASSERT_NE(hud, nullptr);
    auto* xp = dynamic_cast<KXGUILabel*>(hud->FindChild("amount_xp_label").get());
    ASSERT_NE(xp, nullptr);
    // The first frame lets the refresh write the text, so the marker below replaces a finished
    // label.
    Frames(1);
    const std::string first = xp->Text();
    EXPECT_NE(first.find(" / "), std::string::npos) << first;
    // A text the refresh would overwrite if it wrote the label again.
    xp->SetText("unchanged");
    // Neither the level nor the experience moves in these frames, so the marker has to survive
    // them.
    Frames(2);
    EXPECT_EQ(xp->Text(), "unchanged");
    Game& game = *town_.TheGame();
    // Three points of experience are a real change, so the next frame must write the label.
    game.resourceManager->Add(ResourceManager::XP, 3, game);
    Frames(1);
    EXPECT_NE(xp->Text(), "unchanged");
    // Differing from the marker shows that the label was written; differing from the first text
    // shows that it holds the new amount.
    EXPECT_NE(xp->Text(), first);
}

// The quest column over the demo HUD: a tracker per did in ascending order, each at its column
// place once the unfold has settled.
class KXGUIQuestColumnTest : public KXGUIStandardScreenTest {
  protected:
    // Lists the ids as the container yields them, with no sorting here, so the order under test is
    // the HUD's own.
    std::vector<uint32_t> Order(const KXGUIStandardScreen& hud) const {
        std::vector<uint32_t> dids;
        for (const auto& [did, tracker] : hud.questButtons) dids.push_back(did);
        return dids;
    }
    // The trackers' local heights under the marker, top first.
    static std::vector<float> Heights(const KXGUIStandardScreen& hud) {
        // Heights are rounded to hundredths so that whole vectors can be compared with ==; a
        // settled -0.70001 counts as -0.7.
        std::vector<float> heights;
        for (const auto& [did, tracker] : hud.questButtons)
            heights.push_back(std::round(tracker->tform()->localPosition().y * 100) / 100);
        return heights;
    }
};

TEST_F(KXGUIQuestColumnTest, TrackersStandInAscendingDidOrderWhateverTheOrderTheyCameIn) {
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    ASSERT_NE(hud, nullptr);
    // Added from the highest id to the lowest, so the ascending order expected below cannot come
    // from the order of the calls.
    for (uint32_t did : {600001u, 3000u, 5u})
        EXPECT_NE(hud->AddQuestTracker(did, "HudQuest.png", nullptr), nullptr) << did;
    // An icon of "n/a" means that no tracker is made: the call gives null, and 7 is missing from
    // the order below.
    EXPECT_EQ(hud->AddQuestTracker(7, "n/a", nullptr), nullptr);
    // The same did again replaces its tracker.
    EXPECT_NE(hud->AddQuestTracker(3000, "HudQuest.png", nullptr), nullptr);
    EXPECT_EQ(Order(*hud), (std::vector<uint32_t>{5, 3000, 600001}));
    // Three children under the marker, not four: the replaced tracker for 3000 has left the scene
    // as well as the list.
    EXPECT_EQ(hud->questMarker->sceneObject()->children().size(), 3u);
    EXPECT_EQ(hud->questButtons.at(5)->SessionActionId(),
              std::optional<std::string>("QuestTracker_5"));
    // Well over the 8 frames of the unfold, so the heights are read at rest.
    Frames(20);
    EXPECT_TRUE(hud->questMarkersDoneAnimating);
    EXPECT_TRUE(hud->IsQuestTrackerVisible());
    // Places are 0.7 apart and go downwards: 0, -0.7 and -1.4 for 5, 3000 and 600001.
    EXPECT_EQ(Heights(*hud), (std::vector<float>{0.0f, -0.7f, -1.4f}));

    hud->RemoveQuestTrackers();
    EXPECT_EQ(hud->GetQuestButtonCount(), 0);
    // The count is 0 after the removal, so the badge called red_button has to go.
    hud->HideZeroQuestCount();
    EXPECT_FALSE(Active(*hud, "red_button"));
}

TEST_F(KXGUIQuestColumnTest, ATrackerShowsItsQuestsIconAtTheTemplatesSize) {
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    // The quest button comes from the HUD's template, so its atlas index serves as the reference
    // for the trackers. If the button were missing, -1 would stand here and the comparison below
    // would fail.
    const int32_t hudAtlas =
        Button(*hud, "quest")
            ? dynamic_cast<KXGUIAtlasButton*>(Button(*hud, "quest"))->atlasSprite()->atlasIndex
            : -1;
    const struct {
        uint32_t did;
        const char* icon;
    } cases[] = {
        {5, "IconBread.png"},
        {1001, "IconMoney_1.png"},
        {1002, "IconQuestHouse.png"},
        {1003, "IconQuestShop.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        auto* tracker =
            dynamic_cast<KXGUIAtlasButton*>(hud->AddQuestTracker(c.did, c.icon, nullptr));
        ASSERT_NE(tracker, nullptr);
        ZNAtlasSprite* picture = tracker->atlasSprite();
        ASSERT_TRUE(picture && picture->sprite);
        EXPECT_EQ(picture->sprite->name, c.icon);
        // The HUD's own atlas, which the GUI draws, not the world's.
        EXPECT_EQ(picture->atlasIndex, hudAtlas);
        // Half a pixel of tolerance around 64 by 64, the same for all four icons whatever their
        // picture.
        EXPECT_NEAR(tracker->Size().x, 64.0f, 0.5f);
        EXPECT_NEAR(tracker->Size().y, 64.0f, 0.5f);
    }
}

TEST_F(KXGUIQuestColumnTest, ARefreshAddsNothingTheSecondTime) {
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    hud->RefreshQuestTrackers(&town_.TheSession());
    const std::vector<uint32_t> first = Order(*hud);
    // The element pointers are collected as well as the ids. Equal ids alone would not show
    // whether the second refresh had rebuilt the trackers.
    std::vector<KXGUIElement*> trackers;
    for (const auto& [did, tracker] : hud->questButtons) trackers.push_back(tracker);
    hud->RefreshQuestTrackers(&town_.TheSession());
    EXPECT_EQ(Order(*hud), first);
    std::vector<KXGUIElement*> again;
    for (const auto& [did, tracker] : hud->questButtons) again.push_back(tracker);
    EXPECT_EQ(again, trackers);
}

TEST_F(KXGUIQuestColumnTest, ATapOpensTheQuestStatusOnlyInExactlyThePlayMode) {
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    std::vector<int32_t> fired;
    // The list's address is the listener's key, and the callback writes to that same list, so it
    // has to outlive the taps below.
    hud->QuestStatusEvent.AddListener(EventDispatcher<int32_t>::ListenerType::Keyed(
        &fired, [&fired](int32_t did) { fired.push_back(did); }));
    // The tap is made once, before any mode is entered, and reused for all the cases. The mode
    // must therefore be checked when the tap runs, not when it is made.
    const std::function<void()> tap = hud->HandleClick(&town_.TheSession(), 1000);
    const struct {
        const char* mode;
        std::vector<int32_t> fired;
    } cases[] = {
        {"SelectedPlaying", {}},
        {"Editing", {}},
        {"Playing", {1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Emptied for each case, so that every expected list stands for a single tap.
        fired.clear();
        EnterMode(c.mode);
        tap();
        EXPECT_EQ(fired, c.fired);
    }
}

TEST_F(KXGUIQuestColumnTest, ATapInThePlayModePutsTheQuestsStatusDialogOnTheStack) {
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    Game& game = *town_.TheGame();
    QuestManager& quests = *game.questManager;
    Quest* quest = quests.GetQuest(1001);
    ASSERT_NE(quest, nullptr);
    // The new game may already have started this quest, so it is activated only if it is not
    // active yet.
    if (!quests.IsQuestActive(1001)) quests.ActivateQuest(*quest, game);
    EnterMode("Playing");
    hud->HandleClick(&town_.TheSession(), 1001)();
    KXGUI& gui = *KXGUI::GetInstance();
    ASSERT_TRUE(gui.ContainsGUIScreen<KXGUIQuestDialog>());
    // While the dialog is up this request is kept in the session. The test peeks at it, so that
    // looking does not take it away.
    EXPECT_FALSE(town_.TheSession().PeekAsyncRequest("ignore_request_rush_sim").IsNull());
    // A second tap while it is up opens nothing more.
    const int32_t screens = gui.GUIScreenCount();
    hud->HandleClick(&town_.TheSession(), 1001)();
    EXPECT_EQ(gui.GUIScreenCount(), screens);

    auto* okay = dynamic_cast<KXGUIButton*>(gui.PeekGUIScreen()->FindChild("okay").get());
    ASSERT_NE(okay, nullptr);
    // The okay button has to undo both effects of the tap: the dialog leaves the stack and the
    // request is withdrawn.
    okay->MockClick();
    EXPECT_FALSE(gui.ContainsGUIScreen<KXGUIQuestDialog>());
    EXPECT_TRUE(town_.TheSession().PeekAsyncRequest("ignore_request_rush_sim").IsNull());
}

TEST_F(KXGUIQuestColumnTest, TheStatusFindButtonBringsTheHudBackButLeavesTheDialogUp) {
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    Game& game = *town_.TheGame();
    game.resourceManager->Resources().at(ResourceManager::LEVEL)->SetAmountEarned(5);
    QuestManager& quests = *game.questManager;
    // The quest ends when task 401 is complete, which gives its status dialog something to find.
    // The definition goes in before the quest of the same did is registered.
    quests.AddQuestDefinition(QuestDefinition::FromDict(Json::Parse(R"({"did": 9401,
        "dialog_package_did": 1, "name": "Tend it", "icon": "HudQuest.png",
        "start": {"conditions": {"type": "constant", "id": 1, "value": 1}},
        "end": {"conditions": {"type": "task_complete", "id": 2, "task_id": 401}},
        "reward": null})")
                                                            .AsDictionary()));
    // Registered with start condition 1 already met and a start time, so it counts as under way
    // without going through activation.
    quests.RegisterQuest(game, Quest::FromDict(Json::Parse(R"({"did": 9401,
        "conditions": {"met_start_condition_ids": [1]}, "start_time": 5})")
                                                   .AsDictionary()));
    EnterMode("Playing");
    hud->ExamineQuest(9401);
    KXGUI& gui = *KXGUI::GetInstance();
    ASSERT_TRUE(gui.ContainsGUIScreen<KXGUIQuestDialog>());
    auto* find = dynamic_cast<KXGUIButton*>(gui.PeekGUIScreen()->FindChild("find_button").get());
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(find->IsActive());
    find->MockClick();
    // The character's window opens from the dialog, which stays on the stack behind it.
    EXPECT_TRUE(gui.ContainsGUIScreen<KXGUIQuestDialog>());
    // The request is withdrawn although the dialog stays on the stack. With the okay button both
    // go together, so the two paths must be kept apart.
    EXPECT_TRUE(town_.TheSession().PeekAsyncRequest("ignore_request_rush_sim").IsNull());
}

TEST_F(KXGUIQuestColumnTest, AColumnStoppedMidwaySnapsToWhereItWasHeading) {
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    hud->AddQuestTracker(5, "HudQuest.png", nullptr);
    hud->AddQuestTracker(6, "HudQuest.png", nullptr);
    // One frame of the eight, so the column is still moving when it is stopped.
    Frames(1);
    ASSERT_FALSE(hud->questMarkersDoneAnimating);
    // Switching the object off ends the animation at once. The trackers have to land on their
    // final places, since no later frame will move them there.
    hud->sceneObject()->SetActive(false);
    EXPECT_TRUE(hud->questMarkersDoneAnimating);
    EXPECT_EQ(Heights(*hud), (std::vector<float>{0.0f, -0.7f}));
}

TEST_F(KXGUIQuestColumnTest, AShowAskedForWhileAHideWaitsForTheUnfoldKeepsTheHud) {
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    hud->AddQuestTracker(5, "HudQuest.png", nullptr);
    // The hide requested next has to wait for the unfold, and this check makes sure that there is
    // still an unfold to wait for.
    ASSERT_FALSE(hud->questMarkersDoneAnimating);
    // As a dialog's interruption and the play mode's return do within one frame.
    hud->Deactivate();
    hud->EnableUI(true);
    // Long enough for the unfold and for a hide still pending after it. The HUD staying on shows
    // that the later request cancelled the earlier one.
    Frames(20);
    EXPECT_TRUE(hud->isUiOn);
    EXPECT_TRUE(Active(*hud, "money_bar"));
}

TEST_F(KXGUIQuestColumnTest, TheScrollButtonsShowWhereTrackersLieBeyondTheColumn) {
    std::shared_ptr<KXGUIStandardScreen> hud = Push(false);
    // Seven trackers are more than the column shows at once, so some lie below it at the start and
    // none above.
    for (uint32_t did = 1; did <= 7; ++did) hud->AddQuestTracker(did, "HudQuest.png", nullptr);
    Frames(20);
    ASSERT_TRUE(hud->questMarkersDoneAnimating);
    EXPECT_TRUE(Active(*hud, "quest_scroll_down"));
    EXPECT_FALSE(Active(*hud, "quest_scroll_up"));
    Button(*hud, "quest_scroll_down")->MockClick();
    // The arrows are checked after a frame has run. By then the column has moved up one place, so
    // its first tracker lies beyond the top and the up arrow appears.
    Frames(1);
    EXPECT_TRUE(Active(*hud, "quest_scroll_up"));
}

// Two tracked screens, each with a goods widget and a special-currency bar of its own place.
class SpecialBarTrackingTest : public KXGUIStandardScreenTest {
  protected:
    // The screen owns both elements; the two pointers only refer to them.
    struct Tracked {
        std::shared_ptr<KXGUIScreen> screen;
        KXGUIElement* widget = nullptr;
        KXGUIElement* bar = nullptr;
    };
    // The special currency is static, so it is restored first. The screens then go before the base
    // class destroys the town whose session they were given.
    void TearDown() override {
        ResourceManager::SPECIAL_CURRENCY = special_;
        screens_.clear();
        KXGUIStandardScreenTest::TearDown();
    }
    // Returns a reference into screens_, which holds only while the vector does not have to grow.
    Tracked& Screen(const char* name, float widgetY, float barY) {
        Tracked tracked;
        tracked.screen = KXGUIScreen::Create(nullptr, &town_.TheSession());
        tracked.screen->sceneObject()->SetName(name);
        auto child = [&](const char* childName, float y) {
            platform::SceneObjectPtr object = platform::SceneObject::Create(childName);
            object->SetParent(tracked.screen->sceneObject(), false);
            object->transform().SetLocalPosition(platform::Vector3(0, y, 0));
            return object->AddComponent<KXGUIElement>().get();
        };
        tracked.widget = child("inventory_widget", widgetY);
        tracked.bar = child("special_bar", barY);
        screens_.push_back(tracked);
        return screens_.back();
    }
    static float WidgetY(const Tracked& tracked) {
        return tracked.widget->tform()->localPosition().y;
    }

    // Read when the fixture is constructed, before a test can change the setting.
    const int32_t special_ = ResourceManager::SPECIAL_CURRENCY;
    std::vector<Tracked> screens_;
};

TEST_F(SpecialBarTrackingTest, EachScreenParksAndBringsBackItsOwnBarAndWidget) {
    // Room for both screens is set aside because hud refers into the vector; growing it for the
    // overlay would leave that reference dangling.
    screens_.reserve(2);
    Tracked& hud = Screen("hud", 1.0f, 2.0f);
    Tracked& overlay = Screen("overlay", -3.0f, -1.0f);
    Session* session = &town_.TheSession();
    // No special currency: each bar is parked and each widget moves up into its bar's place.
    ResourceManager::SPECIAL_CURRENCY = -1;
    // Both screens are updated one after the other, so a start position shared between them would
    // give one of them the other's place.
    for (Tracked* tracked : {&hud, &overlay})
        KXUIBuilder::UpdateTrackingForSpecialResource(*tracked->screen, session);
    // Each widget rises by the same 0.309429 from its own start: 1.0 to 1.309429 here and -3.0 to
    // -2.690571 for the overlay.
    EXPECT_NEAR(WidgetY(hud), 1.309429f, 1e-5f);
    EXPECT_NEAR(WidgetY(overlay), -2.690571f, 1e-5f);
    // A parked bar is no longer a child of its screen, so a lookup by name finds nothing.
    EXPECT_EQ(hud.screen->FindChild("special_bar"), nullptr);
    // A second push leaves both where they are.
    KXUIBuilder::UpdateTrackingForSpecialResource(*hud.screen, session);
    // The offset is taken from the remembered start, not from the present place. Added a second
    // time it would give 1.618858.
    EXPECT_NEAR(WidgetY(hud), 1.309429f, 1e-5f);

    // Coins as the special currency, shown without condition: the parked bar comes back under
    // this screen at its own place, and the widget goes back to its own start.
    ResourceManager::SPECIAL_CURRENCY = ResourceManager::SOFT_CURRENCY;
    KXUIBuilder::UpdateTrackingForSpecialResource(*overlay.screen, session);
    EXPECT_NEAR(WidgetY(overlay), -3.0f, 1e-5f);
    std::shared_ptr<KXGUIElement> back = overlay.screen->FindChild("special_bar");
    ASSERT_NE(back, nullptr);
    // The overlay's bar started at -1.0 and the HUD's at 2.0, so this also shows that the overlay
    // did not get the other screen's bar.
    EXPECT_NEAR(back->tform()->localPosition().y, -1.0f, 1e-5f);
    EXPECT_TRUE(back->IsActive());
}

}  // namespace
}  // namespace town::test
