// The play mode as the road enters it over the demo content: its HUD posted and kept, laid out
// for the own town, the in-game music, and what leaving lets go of.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Exception.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "guidance/SessionActionManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "session/Session.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/Playing.h"
#include "support/NewGameTest.h"

namespace town::test {
namespace {

class PlayingEnterTest : public NewGameTest {
  protected:
    void SetUp() override { StartNewGame("enter"); }
    bool Active(const char* name) {
        auto element = TheSession().properties->playingHud->FindChild(name);
        if (!element) ADD_FAILURE() << "the HUD has no " << name;
        return element && element->IsActive();
    }
};

TEST_F(PlayingEnterTest, TheHudIsPostedKeptAndLaidOutForTheOwnTown) {
    Session& session = TheSession();
    const std::shared_ptr<KXGUIStandardScreen> hud = session.properties->playingHud;
    ASSERT_NE(hud, nullptr);
    const Value posted = session.PeekAsyncRequest("standard_screen");
    EXPECT_EQ(posted.AsObject<KXGUIStandardScreen>(), hud);
    for (const char* shown : {"quest", "marketplace", "inventory_widget"}) {
        SCOPED_TRACE(shown);
        EXPECT_TRUE(Active(shown));
    }
    // The friend-town quest is not running in a new town: its button stays hidden.
    for (const char* hidden : {"wendle", "red_counter"}) {
        SCOPED_TRACE(hidden);
        EXPECT_FALSE(Active(hidden));
    }
    EXPECT_FLOAT_EQ(hud->FindChild("wendle")->tform()->localPosition().z, 0.9f);
}

TEST_F(PlayingEnterTest, TheHudsGuidanceHandlerLastsAsLongAsTheMode) {
    Session& session = TheSession();
    const SessionActionManager& guidance = *session.TheGame()->sessionActionManager;
    EXPECT_TRUE(guidance.ExistsActionHandler(Session::Playing::PLAYING_UI_HANDLER));
    session.TheState()->OnLeave(session);
    EXPECT_FALSE(guidance.ExistsActionHandler(Session::Playing::PLAYING_UI_HANDLER));
}

TEST_F(PlayingEnterTest, LeavingForgetsTheHudButLeavesItsScreen) {
    Session& session = TheSession();
    const std::shared_ptr<KXGUIStandardScreen> hud = session.properties->playingHud;
    session.TheState()->OnLeave(session);
    EXPECT_EQ(session.properties->playingHud, nullptr);
    EXPECT_TRUE(session.PeekAsyncRequest("standard_screen").IsNull());
    EXPECT_TRUE(hud->IsActive());
}

TEST_F(PlayingEnterTest, AHudWithoutARequiredElementIsAnErrorNamingIt) {
    Session& session = TheSession();
    for (const char* name : {"red_counter", "wendle", "quest"}) {
        SCOPED_TRACE(name);
        // The HUD is cached: entering again lays out the same one, now without the element.
        auto element = session.properties->playingHud->FindChild(name);
        ASSERT_NE(element, nullptr);
        element->sceneObject()->SetName(std::string("gone_") + name);
        session.TheState()->OnLeave(session);
        try {
            session.TheState()->OnEnter(session);
            ADD_FAILURE() << "no error";
        } catch (const NullReferenceException& error) {
            EXPECT_NE(error.Message().find(std::string("\"") + name + "\""), std::string::npos)
                << error.Message();
        }
        element->sceneObject()->SetName(name);
    }
}

}  // namespace
}  // namespace town::test
