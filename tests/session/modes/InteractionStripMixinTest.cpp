// The strip follower over the shipped strip template: it follows the selection and refreshes the
// controls each frame, goes the frame after the object is deselected, switches the buttons and
// keeps the accept and reject actions in the session's mailbox.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "content/Blueprint.h"
#include "foundation/Exception.h"
#include "foundation/Value.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"
#include "session/modes/InteractionStripMixin.h"
#include "support/MainViewFixture.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/CoreEntity.h"

namespace town::test {
namespace {

using Mixin = Session::InteractionStripMixin;

// A control that counts its refreshes; N tells the types apart, each with its own texture.
template <int N>
class RefreshedControl : public BaseControlBinding {
  public:
    // Both controls are given the same counter by reference, so it holds the sum of their
    // refreshes.
    explicit RefreshedControl(int& refreshes) : refreshes_(refreshes) {
        // The name ends up in the button's action id: N = 0 gives "SubHud_Refreshed0".
        Initialize(nullptr, nullptr, "Refreshed" + std::to_string(N));
    }
    void DynamicUpdate(Session&) override { ++refreshes_; }

  private:
    int& refreshes_;
};

// Sets up a session, a game and one selected house at (100, 60) that offers two controls. The
// strip, its buttons and the texture map are statics of KXUIBuilder, so they outlive a test and
// have to be cleared around it.
class InteractionStripMixinTest : public ContentViewFixture {
  protected:
    void SetUp() override {
        ContentViewFixture::SetUp();
        // Clearing comes before filling, as ForgetStrip empties the texture map as well.
        ForgetStrip();
        Mixin::FillControlTextures();
        // Textures are looked up by the control's type. The test's own types need entries of their
        // own, added after the regular ones.
        KXUIBuilder::controlToTextureMap.insert(
            {std::type_index(typeid(RefreshedControl<0>)), "btn_green.png"});
        KXUIBuilder::controlToTextureMap.insert(
            {std::type_index(typeid(RefreshedControl<1>)), "btn_red.png"});
        session_ = std::make_unique<Session>();
        // The layer the session's own start-up puts under the world-anchored widgets.
        session_->simulationScratchScreen = KXGUIScreen::Create(nullptr, session_.get());
        game_ = std::make_shared<Game>();
        session_->SetTheGame(game_);
        Blueprint blueprint;
        blueprint.Invariable().SetItem("did", 77);
        blueprint.Invariable().SetItem("machine",
                                       Value::FromObject(std::make_shared<Simulated::Machine>()));
        // These keys are present with a null value, which is not the same as leaving them out.
        for (const char* key :
             {"dropshadow", "display.position_offset", "display", "thought_display"})
            blueprint.Invariable().SetItem(key, Value());
        blueprint.Invariable().SetItem("thought_display_movement", false);
        house_ = std::make_unique<Simulated>(
            world_, std::make_shared<CoreEntity>(Identity("house"), blueprint),
            platform::Vector2(100.0f, 60.0f));
        // The test keeps its own share of the set, so it can still inspect the buttons once the
        // strip has let go of the controls.
        controls_ = std::make_shared<ControlSet>(
            ControlSet{std::make_shared<RefreshedControl<0>>(refreshes_),
                       std::make_shared<RefreshedControl<1>>(refreshes_)});
        // The controls must be on the house before ActivateOnSelected runs, which posts the
        // selected object's set.
        house_->InteractionState().PushControls(controls_);
        game_->selected = house_.get();
    }
    void TearDown() override {
        // The selection is a bare pointer to the house, so it is cleared before the house is
        // destroyed.
        game_->selected = nullptr;
        session_->SetTheGame(nullptr);
        house_.reset();
        session_.reset();
        ContentViewFixture::TearDown();
        // Cleared again after the view is gone, so that nothing of this test's strip reaches the
        // next one.
        ForgetStrip();
    }
    static void ForgetStrip() {
        KXUIBuilder::sInteractionStrip.reset();
        KXUIBuilder::sInteractionStripButtons.clear();
        KXUIBuilder::controlToTextureMap.clear();
    }
    // What is posted under the key, left posted.
    Value Posted(const char* key) {
        // CheckAsyncRequest takes the value out, so it is posted again. A null is not, which keeps
        // an absent key absent.
        Value posted = session_->CheckAsyncRequest(key);
        if (!posted.IsNull()) session_->AddAsyncResponse(key, posted, false);
        return posted;
    }
    // The buttons come in the order of the controls, so index 0 belongs to RefreshedControl<0>.
    // The cast is to a reference and throws if a control is not a BaseControlBinding.
    std::vector<std::shared_ptr<KXGUIButton>> Buttons() const {
        std::vector<std::shared_ptr<KXGUIButton>> buttons;
        for (const auto& control : *controls_)
            buttons.push_back(dynamic_cast<BaseControlBinding&>(*control).DynamicButton());
        return buttons;
    }

    // Declared before the house, which is built in it, so it is destroyed after the house.
    Simulation world_;
    std::unique_ptr<Session> session_;
    std::shared_ptr<Game> game_;
    std::unique_ptr<Simulated> house_;
    ControlSetPtr controls_;
    int refreshes_ = 0;
    Mixin mixin_;
};

TEST_F(InteractionStripMixinTest, TheStripFollowsTheSelectionAndGoesTheFrameAfterDeselection) {
    // KXCamera gets a bare pointer to the camera component, so these locals have to stay in scope
    // while the strip is being placed.
    auto eye = platform::SceneObject::Create("eye");
    auto sceneCamera = eye->AddComponent<platform::Camera>();
    session_->TheCamera = std::make_shared<KXCamera>(sceneCamera.get());
    mixin_.ActivateOnSelected(*session_);

    auto strip = Posted(Mixin::INTERACTION_STRIP).AsObject<KXGUIElement>();
    ASSERT_NE(strip, nullptr);
    // Compared by pointer: the posted set is the house's own and not a copy.
    EXPECT_EQ(Posted(Mixin::INTERACTION_CONTROLS).AsObject<ControlSet>(), controls_);
    EXPECT_TRUE(strip->IsActive());
    // The strip hangs under the scratch layer that SetUp created, so activation needs that layer
    // to exist.
    EXPECT_EQ(strip->tform()->parent(), session_->SimulationKXGUIScreen()->tform());
    EXPECT_EQ(mixin_.StripPosition, platform::Vector3(100.0f, 60.0f, 0.0f));
    EXPECT_EQ(strip->GetScreenPosition(),
              session_->TheCamera->WorldPointToScreenPoint({100.0f, 60.0f, 0.0f}));
    EXPECT_EQ(Buttons()[0]->SessionActionId(), std::optional<std::string>("SubHud_Refreshed0"));

    // One frame runs at the old place and one after the move, so the strip has to follow through
    // OnUpdate without being activated again.
    mixin_.OnUpdate(*session_);
    house_->SetPosition(platform::Vector2(140.0f, 20.0f));
    mixin_.OnUpdate(*session_);
    // Two controls times two frames make 4, so activation itself refreshes nothing.
    EXPECT_EQ(refreshes_, 4) << "each control once a frame";
    EXPECT_EQ(mixin_.StripPosition, platform::Vector3(140.0f, 20.0f, 0.0f));
    const platform::Vector2 moved =
        session_->TheCamera->WorldPointToScreenPoint({140.0f, 20.0f, 0.0f});
    // A squared distance below 0.01 allows the strip to be up to a tenth of a unit off.
    EXPECT_LT((strip->GetScreenPosition() - moved).sqrMagnitude(), 1e-2f);

    // Clearing the selection does not touch the strip; the next OnUpdate notices it and takes the
    // strip down.
    game_->selected = nullptr;
    mixin_.OnUpdate(*session_);
    EXPECT_FALSE(strip->IsActive());
    EXPECT_TRUE(Posted(Mixin::INTERACTION_STRIP).IsNull());
    EXPECT_TRUE(Posted(Mixin::INTERACTION_CONTROLS).IsNull());
    EXPECT_EQ(refreshes_, 4) << "the controls went with the strip";
    // The click handlers have to go too, or a button used again later would still act for the old
    // object.
    for (const auto& button : Buttons()) EXPECT_TRUE(button->ClickEvents().empty());
}

TEST_F(InteractionStripMixinTest, DisablingThenEnablingLeavesEveryButtonEnabledInactiveOnesToo) {
    mixin_.ActivateOnSelected(*session_);
    const auto buttons = Buttons();
    // One active and one inactive button show the difference: disabling passes over the inactive
    // one, while enabling reaches both.
    buttons[1]->SetActive(false);

    mixin_.EnableButtons(*session_, false);
    EXPECT_FALSE(buttons[0]->ButtonEnabled());
    EXPECT_TRUE(buttons[1]->ButtonEnabled()) << "disabling leaves inactive buttons alone";
    mixin_.EnableButtons(*session_, true);
    EXPECT_TRUE(buttons[0]->ButtonEnabled());
    EXPECT_TRUE(buttons[1]->ButtonEnabled());
    // Switching the buttons leaves the strip posted, so later calls can still find it.
    EXPECT_NE(Posted(Mixin::INTERACTION_STRIP).AsObject<KXGUIElement>(), nullptr);
}

TEST_F(InteractionStripMixinTest, TheLastHandlerSetIsPostedAndDeactivateDropsBoth) {
    std::vector<std::string> ran;
    // Setting a handler replaces the one posted before, so of the two accepts the second alone
    // runs.
    mixin_.SetAcceptHandler(*session_, [&ran](Session&) { ran.push_back("first accept"); });
    mixin_.SetAcceptHandler(*session_, [&ran](Session&) { ran.push_back("second accept"); });
    mixin_.SetRejectHandler(*session_, [&ran](Session&) { ran.push_back("reject"); });
    for (const char* key : {Mixin::ACCEPT_CALLBACK, Mixin::REJECT_CALLBACK}) {
        auto action = Posted(key).AsObject<Mixin::SessionAction>();
        ASSERT_NE(action, nullptr) << key;
        (*action)(*session_);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"second accept", "reject"}));

    // Activation posts the strip and the controls, so all four keys hold something for Deactivate
    // to remove.
    mixin_.ActivateOnSelected(*session_);
    mixin_.Deactivate(*session_);
    for (const char* key : {Mixin::ACCEPT_CALLBACK, Mixin::REJECT_CALLBACK,
                            Mixin::INTERACTION_CONTROLS, Mixin::INTERACTION_STRIP})
        EXPECT_TRUE(Posted(key).IsNull()) << key;
}

TEST_F(InteractionStripMixinTest, WithoutAStripNothingIsSwitchedOrFound) {
    // No ActivateOnSelected has run, so the mailbox holds no strip. These calls must return
    // quietly and must not create one.
    mixin_.EnableButtons(*session_, false);
    mixin_.EnableRejectButton(*session_, false);
    mixin_.MoveSubUiWithSelected(*session_);
    EXPECT_FALSE(mixin_.FindTutorialPointer(*session_));
    EXPECT_TRUE(Posted(Mixin::INTERACTION_STRIP).IsNull());

    // A missing entry is tolerated, but one of the wrong type is not: the string under the
    // controls key makes OnUpdate throw.
    session_->AddAsyncResponse(Mixin::INTERACTION_CONTROLS, Value("not a control set"));
    EXPECT_THROW(mixin_.OnUpdate(*session_), InvalidCastException);
}

TEST_F(InteractionStripMixinTest, ATutorialPointerAnywhereUnderTheStripIsFound) {
    mixin_.ActivateOnSelected(*session_);
    EXPECT_FALSE(mixin_.FindTutorialPointer(*session_));
    // The button lies below the strip and not at its top, so the search has to go down the tree.
    // It finds the new name without another activation or update.
    Buttons()[0]->sceneObject()->SetName("Accept_TutorialPointer");
    EXPECT_TRUE(mixin_.FindTutorialPointer(*session_));
}

}  // namespace
}  // namespace town::test
