// A GUI button's quest and analytics hooks on a running town: the "bt" record handed to the
// world's game-state change, the "uiInteraction" event, and when neither happens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "gamestate/Player.h"
#include "gamestate/actions/ButtonTapAction.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/ZN2DRectangle.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "platform/services/EventAnalyticsService.h"
#include "platform/services/FileSystem.h"
#include "session/Session.h"
#include "support/AnalyticsRecord.h"
#include "support/TestTown.h"

namespace town::test {
namespace {

// Builds real buttons on a loaded game and watches two outputs at once: the records handed to the
// simulation's ModifyGameState and the "uiInteraction" events kept by the analytics service. SetUp
// wraps ModifyGameState so that each record goes into heard_ together with the number of events
// sent by then, which makes heard_ a timeline across both channels. The tests tap buttons under a
// screen with a game, under no screen, under a screen whose session has no game, and without an
// analytics tag, then compare that timeline.
class ButtonTapHooksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::EventAnalyticsService::Reset();
        platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + "taps");
        platform::FileSystem::WriteFileAtomic(
            *Player::PlayerCacheFile("taps", "game.json"),
            *platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) +
                                               "/tests/gamestate/fixtures/game.json"));
        Game& game = town_.LoadGame("taps");
        // What the world is handed, recorded, then applied as the game does.
        Simulation::ModifyGameStateFunction apply = game.simulation->ModifyGameState;
        // The previous function is held by value in apply because this assignment replaces the
        // member; a wrapper that called game.simulation->ModifyGameState instead would call itself
        // without end.
        game.simulation->ModifyGameState =
            [this, apply](const std::shared_ptr<PersistedTriggerableAction>& action) {
                auto tap = std::dynamic_pointer_cast<ButtonTapAction>(action);
                // A record of another type is noted as "other" and not dropped, so an unexpected
                // change breaks the comparison. The events are counted before apply runs.
                heard_.push_back((tap ? "bt " + tap->ButtonId() : "other") +
                                 ", analytics sent: " + std::to_string(UIEvents().size()));
                apply(action);
            };
    }
    void TearDown() override { platform::EventAnalyticsService::Reset(); }

    // A tagged button with a body and a tap button, under the parent element (none: the view).
    std::shared_ptr<KXGUIButton> MakeButton(const std::string& name, KXGUIElement* parent) {
        auto object = platform::SceneObject::Create(name);
        object->AddComponent<ZNSprite>();
        object->AddComponent<ZN2DRectangle>();
        object->AddComponent<TapButton>();
        auto button = object->AddComponent<KXGUIButton>();
        // The tag has to be in place before AddClickEvent, which brings the hooks along; a test
        // that wants an untagged button clears it before adding its first listener.
        button->analyticsTag = "shop_open";
        button->SetParent(parent);
        return button;
    }
    // The "uiInteraction" events sent so far, as their parameter text.
    static std::vector<std::string> UIEvents() {
        return test::AnalyticsRecord::EventParameters("uiInteraction");
    }

    TestTown town_;
    std::vector<std::string> heard_;
};

TEST_F(ButtonTapHooksTest, OneListenerAfterClearingBringsTheQuestThenTheAnalyticsHook) {
    auto screen = KXGUIScreen::Create(nullptr, &town_.TheSession());
    auto button = MakeButton("shop_button", screen.get());
    button->AddClickEvent([] {});
    // Clearing has to reset both hook members as well as the list, so that the next AddClickEvent
    // attaches the hooks afresh. The size of 3 below shows that they come back once, not twice.
    button->ClearClickEvents();
    EXPECT_TRUE(button->QuestConditionAction.IsAbsent());
    EXPECT_TRUE(button->AnalyticsAction.IsAbsent());

    button->AddClickEvent([this] {
        // The listener runs first: nothing is recorded or sent yet.
        heard_.push_back("listener, analytics sent: " + std::to_string(UIEvents().size()));
    });
    const std::vector<KXGUIButton::ClickListener> listeners = button->ClickEvents();
    ASSERT_EQ(listeners.size(), 3u);
    EXPECT_EQ(listeners[1], button->QuestConditionAction);
    EXPECT_EQ(listeners[2], button->AnalyticsAction);

    button->MockClick();
    // The quest record was made with 0 events sent, and one event exists after the tap, so the
    // analytics hook ran last.
    EXPECT_EQ(heard_, (std::vector<std::string>{"listener, analytics sent: 0",
                                                "bt shop_button, analytics sent: 0"}));
    ASSERT_EQ(UIEvents().size(), 1u);
    DictPtr parameters = Json::Parse(UIEvents()[0]).AsDictionary();
    EXPECT_EQ(parameters->Get("UIName").AsString(), "shop_open");
    EXPECT_EQ(parameters->Get("UIType").AsString(), "button");
    EXPECT_EQ(parameters->Get("UIAction").AsString(), "tap");
    // The recorded tap raises the trigger quests wait for.
    EXPECT_EQ(town_.Observer().types.back(), "ButtonTapAction");
}

TEST_F(ButtonTapHooksTest, OutsideAScreenOrWithoutAGameNothingIsReported) {
    Session noGame;
    auto idle = KXGUIScreen::Create(nullptr, &noGame);
    auto loose = MakeButton("loose_button", nullptr);
    auto onIdle = MakeButton("idle_button", idle.get());
    int taps = 0;
    // Both buttons keep their own listener as the single entry: a missing screen and a missing
    // game each hold back both hooks. The tap itself still works, giving 2 taps over two buttons.
    for (KXGUIButton* button : {loose.get(), onIdle.get()}) {
        button->AddClickEvent([&taps] { ++taps; });
        EXPECT_EQ(button->ClickEvents().size(), 1u);
        button->MockClick();
    }
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(heard_.empty());
    EXPECT_TRUE(UIEvents().empty());
}

TEST_F(ButtonTapHooksTest, TheSameListenerTwiceRunsOnce) {
    auto screen = KXGUIScreen::Create(nullptr, &town_.TheSession());
    auto button = MakeButton("okay_button", screen.get());
    button->analyticsTag.clear();
    int taps = 0;
    // The key gives the listener an identity: two callables can't be compared with each other, so
    // the address of taps is what marks the second registration as a repeat.
    const KXGUIButton::ClickListener listener =
        KXGUIButton::ClickListener::Keyed(&taps, [&taps] { ++taps; });
    button->AddClickEvent(listener);
    button->AddClickEvent(listener);
    button->MockClick();
    EXPECT_EQ(taps, 1);
    // Untagged: the quest hook only.
    EXPECT_EQ(button->ClickEvents().size(), 2u);
    EXPECT_EQ(heard_, std::vector<std::string>{"bt okay_button, analytics sent: 0"});
    button->RemoveClickEvent(listener);
    // The quest hook is taken off by a call of its own, apart from the listener. The tap after
    // both removals leaves taps and heard_ at 1.
    button->RemoveQuestConditionFromButton();
    button->MockClick();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(heard_.size(), 1u);
}

}  // namespace
}  // namespace town::test
