// Pointers: the guide arrow on a GUI element and the arrows in the town, how their steps
// succeed, fail, wait and let go of what they listened to, and their steps' written form.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Json.h"
#include "foundation/OrvelGameResources.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "guidance/GuidanceFixture.h"
#include "guidance/GuideArrow.h"
#include "guidance/PointAtElement.h"
#include "guidance/PointAtSimulated.h"
#include "guidance/RestrictInteraction.h"
#include "guidance/SessionActionSimulationHelper.h"
#include "guidance/SessionActionUiHelper.h"
#include "guidance/SimulationPointer.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "presentation/BasicSprite.h"
#include "presentation/KXCamera.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using platform::Vector2;
using platform::Vector3;

// The arrow widget is built from this template once SetUp has written it under the temporary
// resources root. Its material is named by path, so the path has to match the .mat files SetUp
// writes beside it.
constexpr const char* kTemplate = R"({
  "name": "TutorialPointer",
  "components": [
    {"type": "MeshFilter"},
    {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Materials/lod/TutorialPointer"}]}},
    {"type": "ZNSprite", "fields": {"size": [34, 58]}},
    {"type": "KXGUIElement"}
  ]
})";
// The texture path carries no extension; it resolves to the PNG that SetUp encodes and writes.
constexpr const char* kMaterial = R"({"shader": "Unlit/Transparent",
  "mainTexture": "Textures/GUI/TutorialPointer"})";

// "Panel" is the name SetUp gives panel_ as a target, so this step finds it inside hud_. Rotation,
// offset and end conditions are left out, which makes it the case for the defaults.
constexpr const char* kElementStep = R"({"type":"point_at_element","target":"Panel"})";
constexpr const char* kHouseStep = R"({"type":"point_at_simulated","instance_id":"house"})";

// Runs pointer steps against a small HUD and a temporary resources root. A test registers a
// handler first, then calls Requested, which puts a run through one pass, then looks at the run's
// status and at the manager's spawns. The handler has to come first because it is what offers the
// screen or the world to the run.
class PointerTest : public GuidanceFixture {
  protected:
    // The old root is saved before it is replaced, and the files are written before the resource
    // cache is cleared, so the first load of a test already reads from the temporary folder.
    void SetUp() override {
        GuidanceFixture::SetUp();
        savedRoot_ = platform::Folders::ResourcesRoot();
        temp_.Write("Prefabs/GUI/Widgets/TutorialPointer.template", kTemplate);
        // Writes the same material under three names: TutorialPointer.mat, TutorialPointer_lr.mat
        // and TutorialPointer_lr2.mat. The template names the one without a suffix, and the other
        // two cover a lookup that adds one.
        for (const char* level : {"", "_lr", "_lr2"})
            temp_.Write(std::string("Materials/lod/TutorialPointer") + level + ".mat", kMaterial);
        // A real encoded image is needed because the texture is read from a file. Building the
        // string from the iterator pair keeps zero bytes, which a C string would cut off at.
        platform::Texture2D texture(4, 4);
        const std::vector<uint8_t> png = texture.EncodeToPNG();
        temp_.Write("Textures/GUI/TutorialPointer.png", std::string(png.begin(), png.end()));
        platform::Folders::SetResourcesRoot(temp_.Join(""));
        platform::Resources::Clear();
        hud_ = Root<KXGUIScreen>("hud");
        // A panel of 200 x 100 pixels (2 x 1 GUI units) with its own picture.
        panel_ = Child<KXGUIElement>(*hud_, "panel", "Panel");
        panel_->sceneObject()->AddComponent<platform::MeshFilter>();
        panel_->sceneObject()->AddComponent<platform::MeshRenderer>();
        panel_->sceneObject()->AddComponent<ZNSprite>()->SetSize(Vector2(200.0f, 100.0f));
        button_ = Child<KXGUIButton>(*panel_, "okay");
        // Drops whatever building the widgets has logged, so a test sees the lines of its own
        // steps.
        log_.ClearLines();
    }
    // Undoes SetUp from the top down: the actions go while the widgets they point at still exist,
    // the root is restored before the cache is cleared so that later loads use the old folder, and
    // the base fixture goes last.
    void TearDown() override {
        Manager().ClearActions();
        OrvelGameResources::Reset();
        platform::Folders::SetResourcesRoot(savedRoot_);
        platform::Resources::Clear();
        GuidanceFixture::TearDown();
    }

    // Offers hud_ to UI steps. ClearActions drops the registration, so tests that clear between
    // cases call this again.
    void UiHandler() {
        Manager().SetActionHandler("playing_ui", session_, {hud_},
                                   &SessionActionUiHelper::HandleCommonSessionActions);
    }
    // The world handler gets an empty screen list; its steps find their targets through the
    // session instead.
    void WorldHandler() {
        Manager().SetActionHandler("simulation", session_, {},
                                   &SessionActionSimulationHelper::HandleCommonSessionActions);
    }
    // Requested and processed once.
    std::shared_ptr<SessionActionTracker> Requested(const std::string& json) {
        // Request alone places nothing: the manager has to be dirty when it updates for the run to
        // be offered to the handlers. Afterwards the run is STARTED if its pointer was placed and
        // still REQUESTED if it has to wait for its target.
        auto run = Run(Step(json));
        Manager().Request(run, game_);
        Manager().MakeDirty();
        Manager().OnUpdate(game_);
        return run;
    }
    // The pointer the run's first processing made.
    template <class T>
    std::shared_ptr<T> Spawned() const {
        // Returns the first spawn of the asked type, or null when there is none. Tests rely on the
        // null to prove that a pointer has left the manager, so at most one pointer of a type
        // should be live when this is called.
        for (const auto& spawn : game_.sessionActionManager->Spawns())
            if (auto typed = std::dynamic_pointer_cast<T>(spawn)) return typed;
        return nullptr;
    }
    // Calls the listeners directly, without any hit test or whitelist check, so a tap reaches the
    // object even while taps are restricted.
    static void TapObject(Simulated& object) {
        for (const auto& listener : object.ClickListeners()) (*listener)();
    }
    static size_t ButtonListeners(const KXGUIButton& button) { return button.ClickEvents().size(); }

    TempFolder temp_;
    std::string savedRoot_;
    std::shared_ptr<KXGUIScreen> hud_;
    std::shared_ptr<KXGUIElement> panel_;
    std::shared_ptr<KXGUIButton> button_;
};

// Each case starts a fresh arrow on the same panel, plays one event and compares the run's status.
// The cases share the HUD, so each must leave the panel with its button alone.
TEST_F(PointerTest, TheGuideArrowSucceedsOnATapAndFailsWhenItsTargetOrWidgetGoes) {
    using Event = ElementEvent;
    struct Case {
        const char* what;
        const char* json;
        Event event;
        Status status;
        // The arrow's own widget hidden instead.
        bool hideWidget = false;
    };
    // This step waits for a tap on a button called "Other". The tap in its case lands on button_,
    // so the run must stay STARTED, although the same tap finishes kElementStep.
    const char* withOwnEnd =
        R"({"type":"point_at_element","target":"Panel",)"
        R"("end_conditions":{"type":"button_tap","id":2,"button_id":"Other"}})";
    const Case cases[] = {
        {"a tap on a button below the target", kElementStep, Event::Tap, Status::FINISHED_SUCCESS},
        {"the target deactivated", kElementStep, Event::Deactivate, Status::FINISHED_FAILURE},
        {"the screen put into the cache", kElementStep, Event::Cache, Status::FINISHED_FAILURE},
        {"the arrow widget hidden", kElementStep, Event::None, Status::FINISHED_FAILURE, true},
        {"end conditions of its own override taps", withOwnEnd, Event::Tap, Status::STARTED},
        {"a tap after the failure", kElementStep, Event::DeactivateThenTap,
         Status::FINISHED_FAILURE},
        {"nothing happens", kElementStep, Event::None, Status::STARTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have deactivated the panel, and an inactive target would get no
        // arrow.
        panel_->SetActive(true);
        UiHandler();  // the clearing below drops the handlers too
        auto run = Requested(c.json);
        ASSERT_EQ(run->Status(), Status::STARTED);
        auto arrow = Spawned<GuideArrow>();
        ASSERT_NE(arrow, nullptr);
        ASSERT_NE(arrow->Element(), nullptr);
        EXPECT_EQ(arrow->Element()->sceneObject()->transform().parent(),
                  &panel_->sceneObject()->transform());
        EXPECT_TRUE(hud_->UsedInSessionAction());
        if (c.hideWidget) arrow->Element()->SetVisible(false);
        Meet(c.event, *hud_, *panel_, *button_);
        // Two updates leave room for one pass to end the run and another to take its pointer out
        // of the spawn list.
        Manager().OnUpdate(game_);
        Manager().OnUpdate(game_);
        EXPECT_EQ(run->Status(), c.status);
        // Once a run has ended, its arrow must be gone and the button free of listeners. A run
        // still STARTED keeps both, and for the cache event only the status is compared.
        if (c.status != Status::STARTED && c.event != Event::Cache) {
            EXPECT_EQ(Spawned<GuideArrow>(), nullptr);
            EXPECT_EQ(ButtonListeners(*button_), 0u);
        }
        Manager().ClearActions();
        Frame(0.1);  // the widget goes at the end of the frame
        // The one child left is the button; a second would be an arrow widget that outlived its
        // run.
        EXPECT_EQ(panel_->sceneObject()->childCount(), 1);
        // Resets the mark so that the next case proves its own arrow sets it again.
        hud_->SetUsedInSessionAction(false);
    }
}

// Covers the two reasons a run is left REQUESTED: the panel already carries an arrow, or it is not
// showing. Neither fails the run, so it can start later.
TEST_F(PointerTest, ATargetAlreadyHoldingAnArrowOrNotShowingGetsNone) {
    UiHandler();
    auto first = Requested(kElementStep);
    ASSERT_EQ(first->Status(), Status::STARTED);
    auto second = Requested(kElementStep);
    EXPECT_EQ(second->Status(), Status::REQUESTED);
    EXPECT_EQ(Manager().SpawnCount(), 1u);
    Manager().ClearActions();
    // The first arrow's widget goes only at the end of a frame. Without this the panel could still
    // hold it when the next run looks.
    Frame(0.1);
    UiHandler();
    // A target whose picture is off is not in good state: the run waits for it.
    panel_->SetVisible(false);
    auto waiting = Requested(kElementStep);
    EXPECT_EQ(waiting->Status(), Status::REQUESTED);
    EXPECT_EQ(Manager().SpawnCount(), 0u);
    panel_->SetVisible(true);
    // The waiting run is looked at again only on a dirty pass, so the test marks the manager
    // itself after showing the panel.
    Manager().MakeDirty();
    Manager().OnUpdate(game_);
    EXPECT_EQ(waiting->Status(), Status::STARTED);
}

// The panel measures 2 x 1 units, so its edges lie 1 and 0.5 from the centre. Rotation r runs
// clockwise from the top: the arrow starts on the edge in direction (sin r, cos r) and turns by
// 360 - r about z. For 90 that gives the right edge at x = 1, a hop to the right and a turn of
// 270.
TEST_F(PointerTest, TheArrowStartsOnTheEdgeItPointsFromAndHopsAlongItsRotation) {
    struct Case {
        float rotation;
        Vector3 start;  // the pushed offset, with the arrow's step towards the camera
        Vector2 hop;    // the direction of the hop
        float euler;    // the widget's turn about z
    };
    const Case cases[] = {
        {0.0f, Vector3(0.0f, 0.5f, -0.4f), Vector2(0.0f, 1.0f), 0.0f},
        {90.0f, Vector3(1.0f, 0.0f, -0.4f), Vector2(1.0f, 0.0f), 270.0f},
        {180.0f, Vector3(0.0f, -0.5f, -0.4f), Vector2(0.0f, -1.0f), 180.0f},
    };
    UiHandler();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        auto run = Requested(R"({"type":"point_at_element","target":"Panel","rotation":)" +
                             std::to_string(c.rotation) + "}");
        auto arrow = Spawned<GuideArrow>();
        ASSERT_NE(arrow, nullptr);
        EXPECT_NEAR(arrow->Offset().x, c.start.x, 1e-4f);
        EXPECT_NEAR(arrow->Offset().y, c.start.y, 1e-4f);
        EXPECT_FLOAT_EQ(arrow->Offset().z, c.start.z);
        // The top of the hop: 0.55 GUI units after 0.3964 s.
        Frame(0.3964);
        // At the top of the hop the node sits at its start plus 0.55 along the hop: y = 0.5 + 0.55
        // = 1.05 for rotation 0, and x = 1.55 for rotation 90.
        Manager().OnUpdate(game_);
        const platform::Transform& node = arrow->Element()->sceneObject()->transform();
        EXPECT_NEAR(node.localPosition().x, c.start.x + 0.55f * c.hop.x, 1e-3f);
        EXPECT_NEAR(node.localPosition().y, c.start.y + 0.55f * c.hop.y, 1e-3f);
        // Adding 360 before the remainder maps a turn reported as -90 to the expected 270.
        EXPECT_NEAR(std::fmod(node.localEulerAngles().z + 360.0f, 360.0f), c.euler, 1e-2f);
        // Ends this run alone, so the handler registered before the loop stays for the next case.
        // The update then lets the arrow go, as the panel accepts one at a time.
        Manager().Obliterate(run, game_);
        Manager().OnUpdate(game_);
    }
}

// With restrict_clicks the run also whitelists its object and blocks the GUI. Every way of ending
// must therefore undo three things: the sprite, the tap listener and both restrictions.
TEST_F(PointerTest, AWorldArrowSucceedsOnATapOfItsObjectAndFailsWhenTheObjectHides) {
    enum class Event { Tap, Hide, Remove };
    struct Case {
        const char* what;
        Event event;
        Status status;
    };
    const Case cases[] = {
        {"a tap on the object", Event::Tap, Status::FINISHED_SUCCESS},
        {"the object hidden", Event::Hide, Status::FINISHED_FAILURE},
        {"the object gone from the world", Event::Remove, Status::FINISHED_FAILURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldHandler();
        Simulated& house = Building("house", Vector2(20, 20));
        house.SetVisible(true);
        // Keeps the object alive until the Remove case lets go of it on purpose.
        std::shared_ptr<Simulated> held = house.shared_from_this();
        auto run = Requested(R"({"type":"point_at_simulated","instance_id":"house",)"
                             R"("restrict_clicks":true})");
        ASSERT_EQ(run->Status(), Status::STARTED);
        auto arrow = Spawned<SimulationPointer>();
        ASSERT_NE(arrow, nullptr);
        ASSERT_NE(arrow->Sprite(), nullptr);
        EXPECT_FLOAT_EQ(arrow->Sprite()->Width(), 17.0f);
        EXPECT_FLOAT_EQ(arrow->Sprite()->Height(), 29.0f);
        Manager().OnUpdate(game_);
        // At rest, on the ground, the arrow floats its own height above the target.
        EXPECT_NEAR(arrow->Sprite()->Position().z - arrow->TargetPosition().z, 29.0f, 1e-3f);
        EXPECT_TRUE(world_->CheckWhitelist(house));
        EXPECT_TRUE(RestrictInteraction::ContainsWhitelistElement(
            RestrictInteraction::RESTRICT_ALL_UI_ELEMENT()));
        ASSERT_EQ(house.ClickListeners().size(), 1u);
        switch (c.event) {
            case Event::Tap:
                TapObject(house);
                // The second tap comes before any update and must leave the finished run a
                // success.
                TapObject(house);
                break;
            case Event::Hide:
                house.SetVisible(false);
                break;
            case Event::Remove:
                world_->RemoveSimulated(house);
                held.reset();
                break;
        }
        Manager().OnUpdate(game_);
        Manager().OnUpdate(game_);
        EXPECT_EQ(run->Status(), c.status);
        EXPECT_EQ(Spawned<SimulationPointer>(), nullptr);
        // The test still owns the arrow here, so a null sprite shows that ending the run released
        // it, not the pointer's destructor.
        EXPECT_EQ(arrow->Sprite(), nullptr);
        // After Remove the last reference held here is gone and house may dangle, so neither this
        // check nor the clean-up below may touch it.
        if (c.event != Event::Remove) {
            EXPECT_EQ(house.ClickListeners().size(), 0u);
        }
        EXPECT_FALSE(world_->Whitelisted());
        EXPECT_FALSE(RestrictInteraction::ContainsWhitelistElement(
            RestrictInteraction::RESTRICT_ALL_UI_ELEMENT()));
        Manager().ClearActions();
        if (c.event != Event::Remove) world_->RemoveSimulated(house);
    }
}

// An active task that keeps the resident indoors makes the run wait, not fail. Removing task 501,
// the did given in the dictionary, lets the same run start on the next dirty pass.
TEST_F(PointerTest, AResidentInsideABuildingForATaskGetsNoArrowUntilItComesOut) {
    game_.taskManager = std::make_shared<TaskManager>();
    Simulated& resident = Add(Print(EntityType::RESIDENT), "resident");
    resident.SetVisible(true);
    DictPtr task = Json::Parse(R"({"did":501,"source_did":7,"target_did":-1,"partner_did":-1,
        "micro_event_did":-1,"active_quest_did":-1,"quest_unlock_did":-1,"min_level":0,
        "target_type":"building","source_unit_required_costume":-1,
        "partner_unit_required_costume":-1,"task_type":1,"quest_relock_did":-1,
        "quest_re_unlock_did":-1,"upgrade_building_did":-1,"duration":600,"repeatable":true,
        "paytable_reward_icon":"n/a","start_time":0,"complete_time":600})")
                       .AsDictionary();
    game_.taskManager->AddActiveTask(game_, std::make_shared<Task>(nullptr, task, true), true);
    WorldHandler();
    auto run = Requested(R"({"type":"point_at_simulated","instance_id":"resident"})");
    EXPECT_EQ(run->Status(), Status::REQUESTED);
    EXPECT_EQ(Manager().SpawnCount(), 0u);
    game_.taskManager->RemoveActiveTask(501);
    Manager().MakeDirty();
    Manager().OnUpdate(game_);
    EXPECT_EQ(run->Status(), Status::STARTED);
    EXPECT_EQ(Manager().SpawnCount(), 1u);
    game_.taskManager.reset();
}

// Both steps put their arrow on the strip inside the HUD, not in the town. Only the second names
// an instance, and only that one may move the camera's look-at point to the house's centre.
TEST_F(PointerTest, ASubHudArrowFramesItsObjectOnlyWhenThereIsOne) {
    Simulated& house = Building("house", Vector2(20, 20));
    house.SetVisible(true);
    game_.selected = &house;
    auto strip = Child<KXGUIElement>(*hud_, "collect", "SubHud_collect");
    strip->sceneObject()->AddComponent<platform::MeshRenderer>();
    world_->scratchScreen = hud_.get();
    session_.TheCamera = std::make_shared<KXCamera>();
    // A point far from the house, so a look-at that was never written can be told from one that
    // was. It is set again before each case.
    const Vector2 untouched(-999.0f, -999.0f);
    struct Case {
        const char* json;
        Vector2 lookAt;
    };
    const Case cases[] = {
        {R"({"type":"point_at_simulated","selected":true,"subhud_subtarget":"collect"})",
         untouched},
        {R"({"type":"point_at_simulated","selected":true,"instance_id":"house",)"
         R"("subhud_subtarget":"collect"})",
         house.PositionCenter()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WorldHandler();
        session_.TheCamera->autoPanTargetLookAt = untouched;
        auto run = Requested(c.json);
        EXPECT_EQ(run->Status(), Status::STARTED);
        auto arrow = Spawned<GuideArrow>();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->Parent(), strip);
        // The default offset under a sub-HUD button, not scaled, then the step nearer.
        EXPECT_NEAR(arrow->Offset().y, -0.3f, 1e-4f);
        EXPECT_EQ(session_.TheCamera->autoPanTargetLookAt, c.lookAt);
        Manager().ClearActions();
        Manager().OnUpdate(game_);
    }
    // The world and the game hold these as bare pointers, so they are cleared before teardown
    // destroys what they point to.
    world_->scratchScreen = nullptr;
    game_.selected = nullptr;
    session_.TheCamera.reset();
}

// Two runs share one step and each is offered in its own pass, yet the warning must appear exactly
// once. A warning remembered per run would be counted twice. The next case builds a new step,
// which warns afresh.
TEST_F(PointerTest, AnExpansionArrowWithoutItsSlotWaitsAndWarnsOnce) {
    for (const char* json :
         {R"({"type":"point_at_expansion"})", R"({"type":"point_at_expansion","slot_id":999})"}) {
        SCOPED_TRACE(json);
        WorldHandler();
        log_.ClearLines();
        auto step = Step(json);
        auto run = Run(step);
        auto again = Run(step);
        for (const auto& tracker : {run, again}) {
            Manager().Request(tracker, game_);
            Manager().MakeDirty();
            Manager().OnUpdate(game_);
        }
        EXPECT_EQ(run->Status(), Status::REQUESTED);
        EXPECT_EQ(Manager().SpawnCount(), 0u);
        // The warning ends in the slot's number, or in "none" when the step gives no slot_id.
        const std::string did = std::string(json).find("999") != std::string::npos ? "999" : "none";
        const auto warnings = log_.Texts(platform::LogLevel::Warning);
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                             "point_at_expansion: no expansion slot " + did),
                  1);
        Manager().ClearActions();
    }
}

TEST_F(PointerTest, ATornDownArrowTakesItsButtonListenersAlong) {
    // The HUD outlives a mode change; the same run is requested again for the next mode.
    UiHandler();
    auto run = Requested(kElementStep);
    ASSERT_EQ(run->Status(), Status::STARTED);
    ASSERT_EQ(ButtonListeners(*button_), 1u);
    // Dropping the handler stands for leaving the mode: the arrow is torn down while button_ lives
    // on, so its listener has to be removed explicitly.
    Manager().ClearActionHandler("playing_ui", session_);
    Manager().OnUpdate(game_);
    EXPECT_EQ(ButtonListeners(*button_), 0u);
    // A tap on the old screen's button does not succeed the rebuilt step.
    run->MarkRequested();
    button_->MockClick();
    EXPECT_EQ(run->Status(), Status::REQUESTED);
}

// Both pointer kinds are tried with both taps; the one that does not belong to the step finds no
// listener of it. If a tap on the ended run were recorded as a success, the run would not come
// back as REQUESTED after being reactivated.
TEST_F(PointerTest, ATapOnAnEndedRunChangesNothing) {
    Simulated& house = Building("house", Vector2(20, 20));
    house.SetVisible(true);
    for (const char* json : {kElementStep, kHouseStep}) {
        SCOPED_TRACE(json);
        UiHandler();
        WorldHandler();
        auto run = Requested(json);
        ASSERT_EQ(run->Status(), Status::STARTED);
        run->MarkObliterated(game_);
        // The pointer has not been stepped since: its listeners are still there.
        button_->MockClick();
        TapObject(house);
        run->ReActivate(game_);
        run->MarkRequested();
        EXPECT_EQ(run->Status(), Status::REQUESTED);
        Manager().ClearActions();
        Manager().OnUpdate(game_);
    }
}

// Given offsets on GUI elements are divided by 100, so 10 becomes 0.1 and -50 becomes -0.5, while
// the sub-HUD default of -0.3 is used as it stands. Offsets in the town are not scaled. A given
// offset replaces the default whole: {"x":10} on the house yields (10, 0, 0), without the
// default's y of -5.
TEST_F(PointerTest, OffsetsAreScaledOnlyWhenGiven) {
    struct Case {
        const char* json;
        Vector3 offset;
    };
    const Case cases[] = {
        {kElementStep, Vector3()},
        {R"({"type":"point_at_element","target":"Panel","offset":{"x":10}})",
         Vector3(0.1f, 0.0f, 0.0f)},
        {R"({"type":"point_at_simulated","subhud_subtarget":"collect"})",
         Vector3(0.0f, -0.3f, 0.0f)},
        {R"({"type":"point_at_simulated","subhud_subtarget":"collect","offset":{"y":-50}})",
         Vector3(0.0f, -0.5f, 0.0f)},
        {kHouseStep, Vector3(-5.0f, -5.0f, 0.0f)},
        {R"({"type":"point_at_simulated","instance_id":"house","offset":{"x":10}})",
         Vector3(10.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto step = Step(c.json);
        ASSERT_NE(step, nullptr);
        Vector3 offset;
        // The two step types keep their offset in different places: an element step inside its
        // pointer, a simulated step on itself.
        if (auto element = std::dynamic_pointer_cast<const PointAtElement>(step))
            offset = element->Pointer().Offset();
        else
            offset = std::dynamic_pointer_cast<const PointAtSimulated>(step)->Offset();
        EXPECT_NEAR(offset.x, c.offset.x, 1e-6f);
        EXPECT_NEAR(offset.y, c.offset.y, 1e-6f);
        EXPECT_NEAR(offset.z, c.offset.z, 1e-6f);
    }
}

// The first writing is compared with a second one made from reading it back, not with the text
// above, since writing also fills in defaults. This catches a scale applied in one direction only:
// an element offset of -20 is held as -0.2, and writing that unscaled would read back as -0.002.
TEST_F(PointerTest, EveryPointerKeywordWritesAndReadsBackTheSame) {
    const char* cases[] = {
        R"({"type":"point_at_element","target":"Panel","rotation":90,"offset":{"x":-20},)"
        R"("alpha":0.5,"scale":{"x":2,"y":2},"restrict_clicks":true})",
        R"({"type":"point_at_simulated","instance_id":"house","restrict_clicks":true,)"
        R"("frame_camera":false,"offset":{"z":2}})",
        R"({"type":"point_at_simulated","selected":true,"definition_id":7,)"
        R"("subhud_subtarget":"collect","rotation":180})",
        R"({"type":"point_at_simulation","offset":{"x":100,"y":40}})",
        R"({"type":"point_at_expansion","slot_id":3,"restrict_clicks":true})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        auto step = Step(json);
        ASSERT_NE(step, nullptr);
        const std::string written = Json::Write(Value(step->ToDict()));
        EXPECT_EQ(Json::Write(Value(Step(written)->ToDict())), written);
    }
    // Pins the exact text for one step, including key order, the defaults written out and vectors
    // as arrays. A round trip alone would miss a key that is dropped by both the writer and the
    // reader.
    EXPECT_EQ(Json::Write(Value(Step(cases[4])->ToDict())),
              R"({"type":"point_at_expansion","sound":null,"postpone":0.0,"failproof":0,)"
              R"("rotation":0.0,"alpha":1.0,"offset":[0.0,0.0,0.0],"scale":[1.0,1.0],)"
              R"("slot_id":3,"restrict_clicks":true})");
}

}  // namespace
}  // namespace town::test
