// The hand and footprint guides: the hand's round (out, hidden back, a pulse each round), its
// taps and what it lets go of, the footprint's shared sprite and the placement lock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "foundation/OrvelGameResources.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/widgets/KXGUIPulseImage.h"
#include "gui/toolkit/widgets/PulserMixin.h"
#include "guidance/FootprintGuide.h"
#include "guidance/FootprintGuideSpawn.h"
#include "guidance/GuidanceFixture.h"
#include "guidance/SessionActionSimulationHelper.h"
#include "guidance/SessionActionUiHelper.h"
#include "guidance/TutorialHandDragGuide.h"
#include "guidance/TutorialHandSessionActionDefinition.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "presentation/BasicSprite.h"
#include "support/TempFolder.h"
#include "world/grid/Terrain.h"

namespace town::test {
namespace {

using platform::Vector2;
using platform::Vector3;

// A widget with a renderer of its own (so that it counts as shown), a hand and a pulsing icon.
constexpr const char* kHandTemplate = R"({
  "name": "TutorialHandGuide",
  "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "KXGUIElement"}],
  "children": [
    {"name": "hand", "components": [{"type": "KXGUIElement"}]},
    {"name": "icon", "components": [{"type": "KXGUIPulseImage"}]}
  ]
})";

// "HudButton" is the guidance id that SetUp gives the market button, and 7 is the definition id of
// the simulated object the hand needs before it can start. A duration of 1 makes a round of 2 s.
constexpr const char* kHandStep =
    R"({"type":"tutorial_hand_pointer","target":"HudButton","definition_id":7,)"
    R"("texture":"HudCoin.png","duration":1})";

// Runs the guides against a temporary resource folder that holds just the hand's widget template
// and the footprint's material. Tests go either through the common handlers, as the game would, or
// spawn a guide directly and step it themselves.
class HandAndFootprintGuideTest : public GuidanceFixture {
  protected:
    // The order matters: the old root is saved before it is replaced, and the files are written
    // before the resource cache is cleared, so that later loads find the temporary ones.
    void SetUp() override {
        GuidanceFixture::SetUp();
        savedRoot_ = platform::Folders::ResourcesRoot();
        temp_.Write("Prefabs/GUI/Widgets/TutorialHandGuide.template", kHandTemplate);
        temp_.Write("Materials/unique/footprint.mat",
                    R"({"shader": "Unlit/Texture", "colors": {"_Color": [1, 1, 1, 1]}})");
        platform::Folders::SetResourcesRoot(temp_.Join(""));
        platform::Resources::Clear();
        GUIMainView::GetInstance();
        hud_ = Root<KXGUIScreen>("hud");
        button_ = Child<KXGUIButton>(*hud_, "market", "HudButton");
        // The guide watches whether its element is shown, and that needs a renderer: disabling
        // this one makes a run fail.
        button_->sceneObject()->AddComponent<platform::MeshFilter>();
        button_->sceneObject()->AddComponent<platform::MeshRenderer>();
        log_.ClearLines();
    }
    // The shared footprint sprite goes first. The cache is cleared after the root is restored, so
    // that later tests do not get the template or material of this folder.
    void TearDown() override {
        OrvelGameResources::Reset();
        platform::Folders::SetResourcesRoot(savedRoot_);
        platform::Resources::Clear();
        GuidanceFixture::TearDown();
    }

    // A run has to be marked as requested before a handler will start it; one that has already
    // started is passed over.
    std::shared_ptr<SessionActionTracker> Requested(const std::string& json) {
        auto run = Run(Step(json));
        run->MarkRequested();
        return run;
    }
    // The UI handler's pass over the HUD for the run.
    void HandleOnHud(SessionActionTracker& run) {
        SessionActionUiHelper::HandleCommonSessionActions(session_, {hud_}, run);
    }
    // The hand widgets under the button.
    int HandWidgets() const {
        // Matches part of the name, so text added to it when the template is instantiated does no
        // harm.
        int count = 0;
        platform::SceneObject& object = *button_->sceneObject();
        for (int i = 0; i < object.childCount(); ++i)
            if (object.GetChild(i)->name().find("TutorialHandGuide") != std::string::npos) ++count;
        return count;
    }
    // The guide the handler made, stepped by hand rather than by the manager.
    std::shared_ptr<TutorialHandDragGuide> SpawnHand(
        const std::shared_ptr<SessionActionTracker>& run, Simulated& target) {
        // Passes the step's own icon and duration, as read from the JSON. The run must be of a
        // hand step, and the manager does not hold the guide, so the test has to call OnUpdate and
        // Destroy itself.
        auto step = run->GetDefinition<TutorialHandSessionActionDefinition>();
        auto guide = step->Hand().Spawn(game_, run, button_, hud_, &target, step->IconTexture(),
                                        step->Duration());
        hand_ = guide;
        return guide;
    }

    TempFolder temp_;
    std::string savedRoot_;
    std::shared_ptr<KXGUIScreen> hud_;
    std::shared_ptr<KXGUIButton> button_;
    // Weak, so the fixture does not keep a guide alive after its test lets go of it.
    std::weak_ptr<TutorialHandDragGuide> hand_;
};

TEST_F(HandAndFootprintGuideTest,
       WithDurationOneTheHandIsOutForASecondHiddenForOneAndPulsesEachRound) {
    Simulated& house = Building("house", Vector2(40, 40));
    auto run = Requested(kHandStep);
    auto guide = SpawnHand(run, house);
    EXPECT_EQ(run->Status(), Status::STARTED);
    // Twice the duration: one half with the hand out, the other with it hidden.
    EXPECT_FLOAT_EQ(guide->Period(), 2.0f);
    ASSERT_NE(guide->Element(), nullptr);
    auto icon = std::dynamic_pointer_cast<KXGUIPulseImage>(guide->Element()->FindChild("icon"));
    ASSERT_NE(icon, nullptr);
    // The pulser has no runner before its first pulse, so both pointers are checked before the
    // flag.
    const auto pulsing = [&] {
        const DeferredPulser* pulser = icon->Pulser();
        return pulser && pulser->mixin && pulser->mixin->isRunning;
    };
    // Frames of 0.25 s: the round's time before each step, whether the hand shows, and
    // whether the icon starts a pulse. 2.0 is not past the period; the step after it wraps.
    struct Row {
        float before;
        bool shown;
        bool pulse;
    };
    // The hand is still out at exactly 1.0 and hidden from 1.25 on. The update at 2.0 brings the
    // time to 2.25, past the period, and the round restarts at 0 rather than at the 0.25 left
    // over.
    const Row rows[] = {
        {0.0f, true, true},   {0.25f, true, false},  {0.5f, true, false},  {0.75f, true, false},
        {1.0f, true, false},  {1.25f, false, false}, {1.5f, false, false}, {1.75f, false, false},
        {2.0f, false, false}, {0.0f, true, true},    {0.25f, true, false},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        clock_->SetStep(0.25);
        engine_->RunFrame();
        // Taken between the frame and the guide's update, so a change from false to true can only
        // come from the update. The pulse of the first round must have ended by the wrap, or the
        // second start would go unseen.
        const bool wasPulsing = pulsing();
        // The update poses the hand by the time before its step and only then adds the step, which
        // is why the time is read first.
        EXPECT_FLOAT_EQ(guide->TimeAccumulated(), rows[i].before);
        guide->OnUpdate(game_);
        const Vector3 scale = guide->Element()->sceneObject()->transform().localScale();
        // Hiding is done by a scale of zero; the widget is not deactivated.
        EXPECT_FLOAT_EQ(scale.x, rows[i].shown ? 2.0f : 0.0f);
        EXPECT_EQ(!wasPulsing && pulsing(), rows[i].pulse);
        // The hand turns evenly from 0 to 80 degrees over the round, also while hidden: 0.5 s
        // gives 0.5 / 2 x 80 = 20.
        const float tilt = rows[i].before / 2.0f * 80.0f;
        EXPECT_NEAR(
            guide->Element()->FindChild("hand")->sceneObject()->transform().localEulerAngles().z,
            tilt, 1e-3f);
    }
    // Rounds going by do not finish the run; it stays started until a tap or a failure.
    EXPECT_EQ(run->Status(), Status::STARTED);
    guide->Destroy();
}

TEST_F(HandAndFootprintGuideTest, ATapOnTheElementSucceedsOnceAndADestroyedGuideLeavesNoListener) {
    Simulated& house = Building("house", Vector2(40, 40));
    auto run = Requested(kHandStep);
    auto guide = SpawnHand(run, house);
    // The element's own button and none of the widget's (it has none).
    EXPECT_EQ(guide->ButtonListenerCount(), 1u);
    button_->MockClick();
    EXPECT_EQ(run->Status(), Status::FINISHED_SUCCESS);
    // The listener is gone as soon as the run succeeds, before Destroy, so a second tap has
    // nothing to reach.
    EXPECT_EQ(guide->ButtonListenerCount(), 0u);
    guide->Destroy();

    // A run whose guide was torn down (a mode change) and that is asked for again: a tap on
    // the button that outlived the guide does not finish it.
    auto again = Requested(kHandStep);
    auto second = SpawnHand(again, house);
    second->Destroy();
    EXPECT_EQ(second->ButtonListenerCount(), 0u);
    EXPECT_EQ(second->Element(), nullptr);
    // Takes the run from started back to requested. A listener left over from the destroyed guide
    // would now finish it on the click.
    again->MarkRequested();
    button_->MockClick();
    EXPECT_EQ(again->Status(), Status::REQUESTED);
}

TEST_F(HandAndFootprintGuideTest, ATapAfterFailureChangesNothingAndABadElementFailsTheRun) {
    Simulated& house = Building("house", Vector2(40, 40));
    auto run = Requested(kHandStep);
    auto guide = SpawnHand(run, house);
    // The button object stays alive and active; losing its renderer is enough for the guide to
    // treat the element as not shown.
    button_->sceneObject()->GetComponent<platform::MeshRenderer>()->SetEnabled(false);
    guide->OnUpdate(game_);
    EXPECT_EQ(run->Status(), Status::FINISHED_FAILURE);
    // A finished status is final: the late tap does not turn the failure into a success.
    button_->MockClick();
    EXPECT_EQ(run->Status(), Status::FINISHED_FAILURE);
    // Failing takes two updates: the first marks the run, the next cleans up the widget and
    // returns KILL.
    EXPECT_EQ(guide->OnUpdate(game_), SessionActionManager::SpawnReturnCode::KILL);
    EXPECT_EQ(guide->Element(), nullptr);
}

TEST_F(HandAndFootprintGuideTest, WithoutAnObjectOfItsDefinitionIdTheHandWaitsUntilOneAppears) {
    auto run = Requested(kHandStep);
    // The button is there but no object with definition id 7 is. The handler leaves the run
    // requested, neither failed nor started, so a later pass can try again.
    HandleOnHud(*run);
    EXPECT_EQ(run->Status(), Status::REQUESTED);
    EXPECT_EQ(Manager().SpawnCount(), 0u);
    EXPECT_EQ(HandWidgets(), 0);

    Building("house", Vector2(40, 40));
    // The same run on a second pass, with no new request: the building alone makes the difference.
    HandleOnHud(*run);
    EXPECT_EQ(run->Status(), Status::STARTED);
    EXPECT_EQ(Manager().SpawnCount(), 1u);
    EXPECT_EQ(HandWidgets(), 1);
    // Started: a later pass makes no second hand.
    HandleOnHud(*run);
    EXPECT_EQ(Manager().SpawnCount(), 1u);
    // Ending the run removes nothing by itself; the guide leaves the manager on the manager's next
    // update.
    run->MarkObliterated(game_);
    Manager().OnUpdate(game_);
    EXPECT_EQ(Manager().SpawnCount(), 0u);
    engine_->RunFrame();  // objects destroyed in a frame go at its end
    EXPECT_EQ(HandWidgets(), 0);
}

TEST_F(HandAndFootprintGuideTest, ALockedFootprintRefusesPlacementsButAtItsExactCorner) {
    Terrain& terrain = *world_->Terrain();
    auto run = Requested(R"({"type":"footprint_guide","position":{"x":20,"y":30,"z":0},)"
                         R"("width":40,"height":40,"lock_placement":true})");
    // The screen list is empty because this guide lies on the ground and needs no GUI element.
    SessionActionSimulationHelper::HandleCommonSessionActions(session_, {}, *run);
    EXPECT_EQ(run->Status(), Status::STARTED);
    // The lock is kept as a footprint on the terrain, which PlacementQuery then compares with the
    // box it is asked about.
    ASSERT_TRUE(terrain.FootprintGuide().has_value());
    std::vector<Simulated*> collisions;
    using Result = Simulation::Placement::RESULT;
    struct Case {
        const char* what;
        float x, y;
        Result result;
    };
    // The guide covers x 20 to 60 and y 30 to 70. The boxes tried are of the same 40 x 40 size, so
    // only the corner decides: at x = 21 the box spans 21 to 61 and is refused.
    const Case cases[] = {
        {"one unit off in x", 21, 30, Result::INVALID},
        {"one unit off in y", 20, 29, Result::INVALID},
        {"elsewhere", 60, 60, Result::INVALID},
        {"the guide's corner", 20, 30, Result::VALID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case, so a warning from an earlier refusal does not count for a box that is
        // accepted.
        log_.ClearLines();
        const AlignedBox box(c.x, c.x + 40, c.y, c.y + 40);
        EXPECT_EQ(world_->PlacementQuery(box, collisions, Identity(), false), c.result);
        EXPECT_EQ(log_.Contains(platform::LogLevel::Warning,
                                "Terrain Debugging: PlacementQuery: Invalid Footprint Area"),
                  c.result == Result::INVALID);
    }
    auto step = run->GetDefinition<FootprintGuide>();
    // Destroying the step takes the lock off the terrain.
    step->OnDestroy(game_);
    EXPECT_FALSE(terrain.FootprintGuide().has_value());
    // The same box as "elsewhere" above, now accepted: it was the lock that refused it, not
    // something standing there.
    EXPECT_EQ(world_->PlacementQuery(AlignedBox(60, 100, 60, 100), collisions, Identity(), false),
              Result::VALID);
}

TEST_F(HandAndFootprintGuideTest, FootprintGuidesShareOneSpriteAndTheFirstToEndHidesIt) {
    auto unlocked = Requested(R"({"type":"footprint_guide","position":{"x":20,"y":30},)"
                              R"("width":40,"height":20})");
    auto other = Requested(R"({"type":"footprint_guide","position":{"x":80,"y":10},)"
                           R"("width":10,"height":10})");
    // Spawned directly, so both guides are alive at once and the order in which they end is up to
    // the test.
    auto first = FootprintGuideSpawn::Spawn(game_, unlocked, Vector3(20, 30, 0), 40, 20);
    auto second = FootprintGuideSpawn::Spawn(game_, other, Vector3(80, 10, 0), 10, 10);
    ASSERT_NE(first->Sprite(), nullptr);
    // Both hold the same sprite, so the later spawn moves and resizes the one the first had
    // placed.
    EXPECT_EQ(first->Sprite(), second->Sprite());
    const BasicSprite& sprite = *second->Sprite();
    EXPECT_EQ(sprite.sceneObject->name(), "FootprintGuide");
    EXPECT_TRUE(sprite.Visible());
    // The later one's rectangle is the one shown.
    EXPECT_FLOAT_EQ(sprite.Width(), 10.0f);
    EXPECT_FLOAT_EQ(sprite.Position().x, 80.0f);
    EXPECT_EQ(sprite.Color(), Simulated::COLOR_FOOTPRINT_FREE);
    // Without "lock_placement" placement stays free.
    EXPECT_FALSE(world_->Terrain()->FootprintGuide().has_value());
    // There is no count of users: ending the first guide hides the sprite although the second is
    // still alive.
    first->Destroy();
    EXPECT_FALSE(FootprintGuideSpawn::Template()->Visible());
    second->Destroy();
    // A sprite destroyed with its scene is made again by the next guide.
    OrvelGameResources::Reset();
    // Constructing a guide is enough to bring the shared sprite back; no run or rectangle is
    // needed.
    FootprintGuideSpawn again;
    ASSERT_NE(FootprintGuideSpawn::Template(), nullptr);
    EXPECT_FALSE(FootprintGuideSpawn::Template()->IsDestroyed());
}

TEST_F(HandAndFootprintGuideTest, BothKeywordsWriteAndReadBackTheSame) {
    const char* cases[] = {
        kHandStep,
        R"({"type":"tutorial_hand_pointer","target":"HudButton","definition_id":7,)"
        R"("texture":"HudCoin.png","duration":1.5,"offset":{"x":-30,"y":12},"rotation":90,)"
        R"("alpha":0.5,"scale":{"x":2},"restrict_clicks":true})",
        R"({"type":"footprint_guide","position":{"x":20,"y":30,"z":1},"width":40,"height":20,)"
        R"("lock_placement":true})",
        R"({"type":"footprint_guide","position":{"x":20},"width":4,"height":2})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        auto step = Step(json);
        ASSERT_NE(step, nullptr);
        // What was written is parsed and written again, and the two texts are compared, not the
        // input. Keys that writing adds or reorders therefore do not matter, as long as a second
        // pass changes nothing.
        const std::string written = Json::Write(Value(step->ToDict()));
        EXPECT_EQ(Json::Write(Value(Step(written)->ToDict())), written);
    }
    // Screen pixels, not scaled.
    auto hand =
        std::dynamic_pointer_cast<const TutorialHandSessionActionDefinition>(Step(cases[1]));
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->Hand().Offset().x, -30.0f);
    EXPECT_EQ(hand->TargetSimulatedDid(), 7u);
    // The case with only x in its position and no "lock_placement", which must read as false.
    auto footprint = std::dynamic_pointer_cast<const FootprintGuide>(Step(cases[3]));
    ASSERT_NE(footprint, nullptr);
    EXPECT_FALSE(footprint->LockPlacement());
    EXPECT_NE(footprint->ToString().find("FootprintGuide:(position="), std::string::npos);
    // The required keys.
    for (const char* missing :
         {R"({"type":"tutorial_hand_pointer","target":"HudButton","texture":"a","duration":1})",
          R"({"type":"footprint_guide","width":4,"height":2})"}) {
        // The first lacks "definition_id", the second "position". The factory answers with null
        // for such a step.
        SCOPED_TRACE(missing);
        EXPECT_EQ(Step(missing), nullptr);
    }
}

}  // namespace
}  // namespace town::test
