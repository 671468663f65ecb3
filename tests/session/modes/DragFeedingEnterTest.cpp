// The drag-feeding mode as the road's play mode enters it over the demo content: the good it
// refuses to drag, the held camera, the icon over the finger, the dialogs that wait for play.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "economy/events/CommunityEventManager.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIInventoryHudWidget.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "gui/toolkit/widgets/KXGUIPulseImage.h"
#include "guidance/SessionActionManager.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/DragFeeding.h"
#include "support/LogCapture.h"
#include "support/NewGameTest.h"
#include "support/RecordingSounds.h"

namespace town::test {
namespace {

using Type = Quen::ZNEvent::TYPE;

// Takes a started game into drag feeding through SwitchTo and lets whole frames carry out the mode
// changes it asks for. The tests then read the outcome from the session: the name of the current
// state, the camera's input flag, the guidance handler, the icon and the pending requests. While a
// drag lasts, moves and releases go straight to the current mode object, so the GUI's own dispatch
// plays no part. The sounds played after the set-up collect in sounds_, in order.
constexpr int32_t kApple = 102;

class DragFeedingEnterTest : public NewGameTest {
  protected:
    // The recorder goes in after StartNewGame, so sounds from starting the game are not in sounds_
    // and the tests can compare the whole list.
    void SetUp() override {
        StartNewGame("feeder", R"({"do": "chat"})");
        TheGame().services.sounds = std::make_unique<RecordingSounds>(
            [this](const std::string& sound, float) { sounds_.push_back(sound); });
    }
    std::string Mode() { return TheSession().TheState()->ToString(); }
    // The cast is unchecked: call this only while Mode() reads "Session+DragFeeding". The
    // ASSERT_EQ on the mode after each SwitchTo to a known good guards that.
    Session::DragFeeding& Mode(Session& session) {
        return static_cast<Session::DragFeeding&>(*session.TheState());
    }
    // A touch at the screen pixel (origin bottom left) over open ground.
    static Quen::ZNEvent At(Type type, platform::Vector2 position) {
        Quen::ZNEvent evt;
        evt.type = type;
        evt.position = position;
        return evt;
    }
    // Needs the drag-feeding mode to be current, because it hands the event to that mode directly.
    // What follows from the event shows after the next Frames call.
    void Drag(Type type, platform::Vector2 position) {
        KXGUIEvent evt(nullptr);
        evt.type = type;
        evt.position = position;
        Mode(TheSession()).HandleKXGUIEvent(evt, TheSession());
    }
    bool CameraTakesInput() { return TheSession().TheCamera->allowUserInput; }
    bool Guided() {
        return TheGame().sessionActionManager->ExistsActionHandler(
            Session::DragFeeding::DRAGFEEDING_UI_HANDLER);
    }
    // The icon's top-left screen position, as the finger at position puts it.
    static platform::Vector2 IconFor(platform::Vector2 finger) {
        // The finger's y counts from the bottom and the icon's from the top, hence the flip. On a
        // screen 1000 pixels high, a finger at (600, 300) puts the icon at (585, 655).
        return {finger.x - 15.0f,
                static_cast<float>(platform::Screen::height()) - finger.y - 45.0f};
    }

    std::vector<std::string> sounds_;
};

TEST_F(DragFeedingEnterTest, AProductTheResourcesDoNotKnowStartsNoDrag) {
    LogCapture log;
    Quen::ZNEvent touch = At(Type::TOUCH_BEGIN, {600, 300});
    Session::DragFeeding::SwitchTo(TheSession(), 9999, touch);
    Frames(2);
    EXPECT_EQ(Mode(), "Session+Playing");
    EXPECT_EQ(sounds_, std::vector<std::string>{"Error"});
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              std::vector<std::string>{"Drag feeding: no resource for the dragged product 9999"});
    // Neither the product nor the touch handed to SwitchTo may stay behind in the session's
    // properties, where a later drag would find them.
    EXPECT_EQ(TheSession().properties->draggedGood.resource, nullptr);
    EXPECT_EQ(TheSession().properties->carriedUiEvent, nullptr);
}

TEST_F(DragFeedingEnterTest, TheIconFollowsTheFingerWhileTheCameraStaysStill) {
    const platform::Vector2 start(600, 300);
    Quen::ZNEvent touch = At(Type::TOUCH_BEGIN, start);
    Session::DragFeeding::SwitchTo(TheSession(), kApple, touch);
    Frames(1);
    ASSERT_EQ(Mode(), "Session+DragFeeding");
    EXPECT_EQ(sounds_, std::vector<std::string>{"grab_wish"});
    EXPECT_TRUE(Guided());
    EXPECT_FALSE(CameraTakesInput());
    EXPECT_EQ(TheSession().properties->carriedUiEvent, nullptr);
    // Keeping the pointer lets the end of the test check that a second drag uses this very object.
    const std::shared_ptr<KXGUIPulseImage> icon = Mode(TheSession()).Icon();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->Visible());
    EXPECT_EQ(icon->GetScreenPosition(), IconFor(start));
    // Tilted 12 degrees clockwise as seen on the screen.
    EXPECT_LT(platform::Quaternion::Angle(
                  icon->tform()->localRotation(),
                  platform::Quaternion::AngleAxis(12.0f, platform::Vector3(0.0f, 0.0f, 1.0f))),
              0.01f);
    // The dragged good counts one less on the open goods column each frame it is held.
    KXGUIInventoryHudWidget& widget = *TheSession().properties->dragFeedHud->inventory;
    widget.ActivateAllTabs();
    const auto& rows = widget.CurrentRows();
    // The search ends at CurrentCount, not at rows.end(), since the container may hold more rows
    // than are in use. The check below compares with the same bound.
    const auto appleRow = std::find_if(rows.begin(), rows.begin() + widget.CurrentCount(),
                                       [](const auto& row) { return row->Product() == kApple; });
    ASSERT_NE(appleRow, rows.begin() + widget.CurrentCount());
    // One update of the mode lowers the shown amount for one update of the widget. With 5 apples
    // in stock the row reads 4, then 5 again after a widget update that no mode update preceded.
    // The stock itself does not change.
    Mode(TheSession()).OnUpdate(TheSession());
    widget.OnUpdate(TheGame().resourceManager.get());
    EXPECT_EQ((*appleRow)->Amount(), TheGame().resourceManager->Query(kApple) - 1);
    widget.OnUpdate(TheGame().resourceManager.get());
    EXPECT_EQ((*appleRow)->Amount(), TheGame().resourceManager->Query(kApple));
    widget.CloseRows();

    for (platform::Vector2 finger : {platform::Vector2(700, 400), platform::Vector2(900, 200)}) {
        Drag(Type::TOUCH_MOVE, finger);
        Frames(1);
        EXPECT_EQ(icon->GetScreenPosition(), IconFor(finger));
        EXPECT_FALSE(CameraTakesInput());
        EXPECT_EQ(Mode(), "Session+DragFeeding");
    }
    // Taken before the release, to show that a drag ending over open ground costs no apple.
    const int32_t apples = TheGame().resourceManager->Query(kApple);
    Drag(Type::TOUCH_END, {900, 200});
    Frames(2);
    EXPECT_EQ(Mode(), "Session+Playing");
    EXPECT_TRUE(CameraTakesInput());
    EXPECT_FALSE(Guided());
    EXPECT_FALSE(icon->Visible());
    // Only the last sound is compared, as the list still holds "grab_wish" from the start of the
    // drag.
    EXPECT_EQ(sounds_.back(), "FailDragFeed");
    EXPECT_EQ(TheGame().resourceManager->Query(kApple), apples);
    EXPECT_TRUE(TheSession().PeekAsyncRequest("GoodReturnRequest").IsNull());

    // The next drag shows the same icon again.
    Session::DragFeeding::SwitchTo(TheSession(), kApple, touch);
    Frames(1);
    ASSERT_EQ(Mode(), "Session+DragFeeding");
    EXPECT_EQ(Mode(TheSession()).Icon(), icon);
    EXPECT_TRUE(icon->Visible());
}

TEST_F(DragFeedingEnterTest, ADialogRaisedDuringTheDragShowsOnceThePlayModeRuns) {
    ASSERT_NE(TheGame().communityEventManager, nullptr);
    Quen::ZNEvent touch = At(Type::TOUCH_BEGIN, {600, 300});
    Session::DragFeeding::SwitchTo(TheSession(), kApple, touch);
    Frames(1);
    ASSERT_EQ(Mode(), "Session+DragFeeding");
    // The request comes in the middle of a drag. Three frames later the drag must still run and
    // the request must still wait.
    TheGame().communityEventManager->DialogNeededCallback();
    Frames(3);
    EXPECT_EQ(Mode(), "Session+DragFeeding");
    // Peeking leaves the request in place, so the play mode can still act on it after the release.
    EXPECT_TRUE(TheSession().PeekAsyncRequest("dialogs_to_show").AsBool());
    Drag(Type::TOUCH_END, {900, 200});
    // The mode is noted after each frame because the dialog may come in any frame after the first.
    // Only the first is fixed: play has to run before the dialog shows.
    std::vector<std::string> modes;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        modes.push_back(Mode());
    }
    EXPECT_EQ(modes.at(0), "Session+Playing");
    EXPECT_NE(std::find(modes.begin(), modes.end(), "Session+ShowingDialog"), modes.end());
}

}  // namespace
}  // namespace town::test
