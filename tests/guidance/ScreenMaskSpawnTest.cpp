// Screen masks: the mesh and where it sits under the GUI cameras, the texture it may use, and
// how the element mask's step succeeds, fails and lets go of the buttons it listened to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "foundation/OrvelGameResources.h"
#include "gui/toolkit/GUIMainView.h"
#include "guidance/GuidanceFixture.h"
#include "guidance/RestrictInteraction.h"
#include "guidance/ScreenMaskElement.h"
#include "guidance/ScreenMaskSimulation.h"
#include "guidance/ScreenMaskSpawn.h"
#include "guidance/SessionActionSimulationHelper.h"
#include "guidance/SessionActionUiHelper.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using platform::Vector2;
using platform::Vector3;
using Type = ScreenMaskSpawn::ScreenMaskType;

// The tests spawn screen masks over a known camera and check their mesh, place, texture and effect
// on the run they belong to. The fixture writes a small mask prefab, its material and two textures
// into a temporary folder and makes that the resource root. Some tests call Spawn directly and
// step the mask by hand with OnUpdate; others register a handler and let the manager spawn and
// step it. Either way the mask starts the run, listens for taps on its target, and finishes the
// run on a tap or when the target goes. A mask spawned directly is not in the manager's care, so
// its test has to destroy it or step it until it returns KILL.
constexpr const char* kTemplate = R"({
  "name": "ScreenMask",
  "components": [
    {"type": "MeshFilter"},
    {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Materials/ScreenMask"}]}}
  ]
})";
// Its main texture, default_spot, is what a mask shows when no other texture is named, or when the
// named one is refused or not found.
constexpr const char* kMaterial = R"({"shader": "GUI/Transparent Tint",
  "mainTexture": "Textures/GUI/default_spot"})";

class ScreenMaskSpawnTest : public GuidanceFixture {
  protected:
    // The old resource root is saved before it is replaced, and the resource cache is cleared
    // after the switch so that nothing loaded from the old root is served. With an orthographic
    // size of 5 and an aspect of 1.5 the view reaches 5 units up and down and 7.5 to each side,
    // which the expected numbers in the tests build on.
    void SetUp() override {
        GuidanceFixture::SetUp();
        savedRoot_ = platform::Folders::ResourcesRoot();
        temp_.Write("Prefabs/ScreenMask.template", kTemplate);
        temp_.Write("Materials/ScreenMask.mat", kMaterial);
        WritePng("Textures/GUI/default_spot.png");
        WritePng("Textures/GUI/spot.png");
        platform::Folders::SetResourcesRoot(temp_.Join(""));
        platform::Resources::Clear();
        view_ = GUIMainView::GetInstance();
        cam_ = view_->Cam();
        cam_->orthographic = true;
        cam_->orthographicSize = 5.0f;
        cam_->SetAspect(1.5f);
        hud_ = Root<KXGUIScreen>("hud");
        // In front of the GUI camera, on its axis: the element's spot is the camera's centre.
        hud_->sceneObject()->transform().SetPosition(cam_->transform()->position() +
                                                     Vector3(0.0f, 0.0f, 5.0f));
        // "Panel" is the target named in the steps. The button lies below it, so a tap on the
        // button counts as a tap on the target.
        panel_ = Child<KXGUIElement>(*hud_, "panel", "Panel");
        button_ = Child<KXGUIButton>(*panel_, "okay");
        log_.ClearLines();
    }
    // Second cameras hang below the main camera and go first. The cache is cleared again after the
    // root is restored, so no asset from the temporary folder reaches a later test.
    void TearDown() override {
        for (const auto& second : seconds_) platform::SceneObject::DestroyImmediate(second.get());
        OrvelGameResources::Reset();
        platform::Folders::SetResourcesRoot(savedRoot_);
        platform::Resources::Clear();
        GuidanceFixture::TearDown();
    }

    // Encodes a real 4 by 4 image, so the file can be loaded like any other texture. Both files
    // are made alike; the tests tell them apart by name, not by pixels.
    void WritePng(const std::string& file) {
        platform::Texture2D texture(4, 4);
        const std::vector<uint8_t> png = texture.EncodeToPNG();
        temp_.Write(file, std::string(png.begin(), png.end()));
    }
    // A second GUI camera on an object below the main camera's.
    platform::Camera* AddSecondCamera() {
        auto object = platform::SceneObject::Create("camera2");
        object->SetParent(cam_->sceneObject(), false);
        // Keeps the object alive for the raw camera pointer returned below, and lets TearDown
        // destroy it.
        seconds_.push_back(object);
        auto camera = object->AddComponent<platform::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        camera->SetAspect(1.5f);
        return camera.get();
    }
    // For masks spawned without the manager: the run must already be requested when the mask is
    // spawned, which then moves it to STARTED.
    std::shared_ptr<SessionActionTracker> Requested(const std::string& json) {
        auto run = Run(Step(json));
        run->MarkRequested();
        return run;
    }
    // Radius and offset are in GUI units here, a hundredth of the pixels written in a step, so a
    // radius of 50 pixels is passed as 0.5.
    std::shared_ptr<ScreenMaskSpawn> ElementMask(const std::shared_ptr<SessionActionTracker>& run,
                                                 float radius, Vector3 offset,
                                                 bool useSecondCam = false) {
        return ScreenMaskSpawn::Spawn(Type::ELEMENT, game_, run, panel_, hud_, nullptr, nullptr,
                                      radius, offset, std::nullopt, useSecondCam);
    }
    static std::shared_ptr<platform::Mesh> MeshOf(const platform::SceneObjectPtr& mask) {
        return mask->GetComponent<platform::MeshFilter>()->sharedMesh();
    }
    static std::shared_ptr<platform::Texture> TextureOf(const platform::SceneObjectPtr& mask) {
        return mask->GetComponent<platform::MeshRenderer>()->sharedMaterial()->mainTexture();
    }
    void Tap() { button_->MockClick(); }

    TempFolder temp_;
    std::string savedRoot_;
    GUIMainView* view_ = nullptr;
    platform::Camera* cam_ = nullptr;
    std::shared_ptr<KXGUIScreen> hud_;
    std::shared_ptr<KXGUIElement> panel_;
    std::shared_ptr<KXGUIButton> button_;
    std::vector<platform::SceneObjectPtr> seconds_;
};

constexpr const char* kElementStep =
    R"({"type":"screenmask_element","target":"Panel","radius":50})";

TEST_F(ScreenMaskSpawnTest, TheMeshIsAFourByFourGridWhoseBorderCellsRepeatTheEdgeTexels) {
    auto mask = ElementMask(Requested(kElementStep), 0.5f, Vector3());
    ASSERT_NE(mask->ScreenMaskGO(), nullptr);
    const auto mesh = MeshOf(mask->ScreenMaskGO());
    ASSERT_EQ(mesh->vertexCount(), 16);
    // Four by four vertices enclose nine cells, each of two triangles: 9 x 2 x 3 = 54 indices.
    ASSERT_EQ(mesh->triangles().size(), 54u);
    // Border steps: 1 + 2 x 5 high and 1.5 times that wide.
    const float xs[4] = {-17.0f, -0.5f, 0.5f, 17.0f};
    // Each outer edge lies half a centre cell plus one border step from the middle: 0.5 + 16.5 =
    // 17 across and 0.5 + 11 = 11.5 up.
    const float ys[4] = {-11.5f, -0.5f, 0.5f, 11.5f};
    // Vertices run row by row from the bottom left. Vertex 6, for instance, has h = 1 and i = 2:
    // it sits at (0.5, -0.5) with texture coordinates (1, 0).
    for (int h = 0; h < 4; ++h) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(4 * h + i);
            const Vector3 v = mesh->vertices()[4 * h + i];
            EXPECT_FLOAT_EQ(v.x, xs[i]);
            EXPECT_FLOAT_EQ(v.y, ys[h]);
            // An outer vertex has the same coordinate as its inner neighbour, so the texture does
            // not advance across a border cell. Only the centre cell shows the whole image.
            EXPECT_EQ(mesh->uv()[4 * h + i].x, i >= 2 ? 1.0f : 0.0f);
            EXPECT_EQ(mesh->uv()[4 * h + i].y, h >= 2 ? 1.0f : 0.0f);
        }
    }
    // A cell whose lower left vertex is v has the indices v, v+4, v+1 and v+1, v+4, v+5. The last
    // cell starts at vertex 10, the inner corner at the top right.
    const std::vector<int32_t> firstCell = {0, 4, 1, 1, 4, 5};
    const std::vector<int32_t> lastCell = {10, 14, 11, 11, 14, 15};
    EXPECT_EQ(std::vector<int32_t>(mesh->triangles().begin(), mesh->triangles().begin() + 6),
              firstCell);
    EXPECT_EQ(std::vector<int32_t>(mesh->triangles().end() - 6, mesh->triangles().end()), lastCell);
    // A radius of 50 pixels: a centre cell of one GUI unit.
    EXPECT_FLOAT_EQ(mesh->vertices()[2].x - mesh->vertices()[1].x, 1.0f);
    EXPECT_EQ(mask->ScreenMaskGO()->transform().parent()->sceneObject(), cam_->sceneObject());
    EXPECT_FLOAT_EQ(mask->ScreenMaskGO()->transform().localPosition().z, 0.2f);
    // The spotlight's texture stretches its edge texels.
    EXPECT_EQ(TextureOf(mask->ScreenMaskGO())->wrapMode, platform::TextureWrapMode::Clamp);
    mask->Destroy();
}

TEST_F(ScreenMaskSpawnTest, BorderStepsOffsetsAndTheClampFollowTheCamera) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vector3 offset;
        float aspect;
        float elementX;  // the element's x in front of the camera
        float absMax, stepX, stepY, localX, localY;
    };
    // The rows fit one rule: the step up is 10, the height of the view, plus the larger of 1 and
    // absMax, and the step across is that times the aspect. An absMax of 3 gives 13 and 19.5. An
    // aspect that is infinite or not a number counts as 2, hence 22 for 11. For the element far
    // off screen, 8 is the half width of 7.5 plus the radius of 0.5, so the spotlight just clears
    // the edge.
    const Case cases[] = {
        {"centred", Vector3(), 1.5f, 0.0f, 0.0f, 16.5f, 11.0f, 0.0f, 0.0f},
        {"offset (-200, 100): the larger component", Vector3(-2.0f, 1.0f, 0.0f), 1.5f, 0.0f, 1.0f,
         16.5f, 11.0f, -2.0f, 1.0f},
        {"offset (-200, 300)", Vector3(-2.0f, 3.0f, 0.0f), 1.5f, 0.0f, 3.0f, 19.5f, 13.0f, -2.0f,
         3.0f},
        {"follows the element", Vector3(), 1.5f, 1.0f, 0.0f, 16.5f, 11.0f, 1.0f, 0.0f},
        {"far off screen: just outside the view", Vector3(), 1.5f, 1000.0f, 0.0f, 16.5f, 11.0f,
         8.0f, 0.0f},
        {"infinite aspect", Vector3(), inf, 0.0f, 0.0f, 22.0f, 11.0f, 0.0f, 0.0f},
        {"aspect not a number", Vector3(), nan, 0.0f, 0.0f, 22.0f, 11.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The aspect must be set before the mask is spawned, since the border steps are read below
        // before any update has run.
        cam_->SetAspect(c.aspect);
        panel_->sceneObject()->transform().SetLocalPosition(Vector3(c.elementX, 0.0f, 0.0f));
        auto run = Requested(kElementStep);
        auto mask = ElementMask(run, 0.5f, c.offset);
        EXPECT_EQ(run->Status(), SessionActionTracker::StatusCode::STARTED);
        EXPECT_FLOAT_EQ(mask->OffsetAbsMax(), c.absMax);
        EXPECT_FLOAT_EQ(mask->BorderStepX(), c.stepX);
        EXPECT_FLOAT_EQ(mask->BorderStepY(), c.stepY);
        EXPECT_FLOAT_EQ(mask->CenterStepX(), 1.0f);
        // Positions are compared only for a finite aspect; the other rows check just the sizes of
        // the mesh.
        if (std::isfinite(c.aspect)) {
            mask->OnUpdate(game_);
            const Vector3 at = mask->ScreenMaskGO()->transform().localPosition();
            EXPECT_NEAR(at.x, c.localX, 1e-4f);
            EXPECT_NEAR(at.y, c.localY, 1e-4f);
        }
        mask->Destroy();
    }
    cam_->SetAspect(1.5f);
}

// Each camera gets a mask of its own: one carries the spotlight that follows the element, the
// other only darkens its camera's whole view. Both values of useSecondCam are tried, so the two
// roles swap while the cameras stay the same.
TEST_F(ScreenMaskSpawnTest, WithASecondGuiCameraExactlyOneMaskHasTheSpotlight) {
    platform::Camera* second = AddSecondCamera();
    for (bool useSecondCam : {false, true}) {
        SCOPED_TRACE(useSecondCam);
        auto mask =
            ScreenMaskSpawn::Spawn(Type::ELEMENT, game_, Requested(kElementStep), panel_, hud_,
                                   nullptr, nullptr, 0.5f, Vector3(), "spot", useSecondCam);
        EXPECT_EQ(mask->Camera2(), second);
        ASSERT_NE(mask->ScreenMaskGO(), nullptr);
        ASSERT_NE(mask->ScreenMaskGO2(), nullptr);
        EXPECT_NE(mask->FullScreen(), mask->FullScreen2());
        // FullScreen speaks of the first camera's mask, so it is true just when the spotlight has
        // gone to the second camera.
        EXPECT_EQ(mask->FullScreen(), useSecondCam);
        EXPECT_EQ(mask->ScreenMaskGO2()->transform().parent()->sceneObject(),
                  second->sceneObject());
        const platform::SceneObjectPtr& spot =
            useSecondCam ? mask->ScreenMaskGO2() : mask->ScreenMaskGO();
        const platform::SceneObjectPtr& full =
            useSecondCam ? mask->ScreenMaskGO() : mask->ScreenMaskGO2();
        // The texture named in the call goes to the spotlight alone; the full-screen mask keeps
        // the material's own.
        EXPECT_EQ(TextureOf(spot)->name, "spot");
        EXPECT_EQ(TextureOf(full)->name, "default_spot");
        // The full-screen mask puts its spotlight just off the view and stays there.
        const Vector3 parked(8.75f, 6.0f, 0.2f);
        // Moving the element by one unit before the update separates the two masks: the spotlight
        // has to move with it, while the other stays at its parked place beyond the half view of
        // 7.5 by 5.
        panel_->sceneObject()->transform().SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
        mask->OnUpdate(game_);
        EXPECT_EQ(full->transform().localPosition(), parked);
        EXPECT_NEAR(spot->transform().localPosition().x, 1.0f, 1e-4f);
        // Back to the centre, because the next pass spawns over the same panel.
        panel_->sceneObject()->transform().SetLocalPosition(Vector3());
        mask->Destroy();
        EXPECT_EQ(mask->Camera2(), nullptr);
    }
}

TEST_F(ScreenMaskSpawnTest, ATextureNameMustStayUnderTheGuiTextures) {
    struct Case {
        std::string texture;
        const char* shown;
        bool refused;
    };
    // A name that could lead out of the texture folder is refused with a warning, and the default
    // is shown. A plain name without a file also ends at the default, but with no such warning.
    // The name with a zero byte is built with an explicit length of 5; without it the string would
    // stop after "sp" and the case would test an ordinary missing file.
    const Case cases[] = {
        {"spot", "spot", false},
        {"../spot", "default_spot", true},
        {"/etc/spot", "default_spot", true},
        {"GUI\\spot", "default_spot", true},
        {std::string("sp\0ot", 5), "default_spot", true},
        {"missing", "default_spot", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        log_.ClearLines();
        auto mask =
            ScreenMaskSpawn::Spawn(Type::ELEMENT, game_, Requested(kElementStep), panel_, hud_,
                                   nullptr, nullptr, 0.5f, Vector3(), c.texture, false);
        EXPECT_EQ(TextureOf(mask->ScreenMaskGO())->name, c.shown);
        EXPECT_EQ(
            log_.Contains(platform::LogLevel::Warning, "Screen mask texture refused: " + c.texture),
            c.refused);
        mask->Destroy();
    }
}

TEST_F(ScreenMaskSpawnTest, AnElementMaskSucceedsOnATapAndFailsWhenItsTargetGoes) {
    using Event = ElementEvent;
    struct Case {
        const char* what;
        const char* json;
        Event event;
        Status status;
    };
    // These end conditions wait for a button called "Elsewhere", which the test does not tap. The
    // run therefore has to stay STARTED when the panel's own button is tapped.
    const char* withOwnEnd =
        R"({"type":"screenmask_element","target":"Panel","radius":50,)"
        R"("end_conditions":{"type":"button_tap","id":2,"button_id":"Elsewhere"}})";
    const Case cases[] = {
        {"a tap on a button below the target", kElementStep, Event::Tap, Status::FINISHED_SUCCESS},
        {"the target deactivated", kElementStep, Event::Deactivate, Status::FINISHED_FAILURE},
        {"the screen put into the cache", kElementStep, Event::Cache, Status::FINISHED_FAILURE},
        {"end conditions of its own override taps", withOwnEnd, Event::Tap, Status::STARTED},
        {"a tap after the failure", kElementStep, Event::DeactivateThenTap,
         Status::FINISHED_FAILURE},
        {"deactivated after it succeeded", kElementStep, Event::TapThenDeactivate,
         Status::FINISHED_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier row may have left the panel inactive, and the mask needs a target that shows.
        panel_->SetActive(true);
        Manager().SetActionHandler("playing_ui", session_, {hud_},
                                   &SessionActionUiHelper::HandleCommonSessionActions);
        auto run = Run(Step(c.json));
        // Requesting only queues the run; it is the update that passes it to the handler, which
        // spawns the mask and starts it.
        Manager().Request(run, game_);
        Manager().OnUpdate(game_);
        ASSERT_EQ(run->Status(), Status::STARTED);
        ASSERT_EQ(Manager().SpawnCount(), 1u);
        EXPECT_TRUE(hud_->UsedInSessionAction());
        // Plays out the row's event, which may be two steps in a row: in the last two rows the
        // second step comes after the run has its result and must not change it.
        Meet(c.event, *hud_, *panel_, *button_);
        Manager().OnUpdate(game_);
        Manager().OnUpdate(game_);
        EXPECT_EQ(run->Status(), c.status);
        // A failed run is repeated at once while its target still shows (the cached screen).
        if (c.status != Status::STARTED && c.event != Event::Cache) {
            // An ended run leaves neither a mask nor a listener behind, so a later tap on the
            // button has nothing to reach.
            EXPECT_EQ(Manager().SpawnCount(), 0u);
            EXPECT_EQ(button_->ClickEvents().size(), 0u);
        }
        // The failed runs' repeats go too.
        Manager().ClearActions();
        // Cleared by hand so that the check in the next pass proves the handler set it anew.
        hud_->SetUsedInSessionAction(false);
    }
}

TEST_F(ScreenMaskSpawnTest, ATornDownMaskTakesItsButtonListenersAlong) {
    // The HUD outlives a mode change; the same run is requested again for the next mode.
    Manager().SetActionHandler("playing_ui", session_, {hud_},
                               &SessionActionUiHelper::HandleCommonSessionActions);
    auto run = Run(Step(kElementStep));
    Manager().Request(run, game_);
    Manager().OnUpdate(game_);
    ASSERT_EQ(run->Status(), Status::STARTED);
    ASSERT_EQ(button_->ClickEvents().size(), 1u);
    // Taking the handler away condemns its mask, and the update that follows has to remove the
    // mask together with its listener. The button itself lives on with the HUD, so a listener left
    // there would still fire.
    Manager().ClearActionHandler("playing_ui", session_);
    Manager().OnUpdate(game_);
    EXPECT_EQ(button_->ClickEvents().size(), 0u);
    // A tap on the old screen's button does not succeed the rebuilt step.
    run->MarkRequested();
    // The run can be finished again at this point, so staying REQUESTED shows that the tap found
    // no way to it.
    Tap();
    EXPECT_EQ(run->Status(), Status::REQUESTED);
}

// Covers the gap between the end of a run and the mask's next update, when the button still calls
// into the mask. The tap falls in that gap, and the run is then made active and requested again; a
// success wrongly kept from the tap would show in its status.
TEST_F(ScreenMaskSpawnTest, ATapOnAnEndedRunChangesNothing) {
    auto run = Requested(kElementStep);
    auto mask = ElementMask(run, 0.5f, Vector3());
    run->MarkObliterated(game_);
    // The mask has not been stepped since: its listener is still on the button.
    Tap();
    run->ReActivate(game_);
    run->MarkRequested();
    EXPECT_EQ(run->Status(), Status::REQUESTED);
    mask->Destroy();
}

// Without a slot to mask, the run stays REQUESTED and nothing is spawned. Two runs share one step
// object and the warning is still logged once, so repeating the step does not fill the log.
TEST_F(ScreenMaskSpawnTest, AnExpansionMaskWithoutItsSlotWaitsAndWarnsOnce) {
    Manager().SetActionHandler("simulation", session_, {},
                               [](Session& session, const auto&, SessionActionTracker& action) {
                                   SessionActionSimulationHelper::HandleCommonSessionActions(
                                       session, {}, action);
                               });
    for (const char* json : {R"({"type":"screenmask_expansion","radius":40})",
                             R"({"type":"screenmask_expansion","radius":40,"slot_id":999})"}) {
        SCOPED_TRACE(json);
        log_.ClearLines();
        auto step = Step(json);
        auto run = Run(step);
        Manager().Request(run, game_);
        Manager().OnUpdate(game_);
        auto again = Run(step);
        Manager().Request(again, game_);
        Manager().OnUpdate(game_);
        EXPECT_EQ(run->Status(), Status::REQUESTED);
        EXPECT_EQ(Manager().SpawnCount(), 0u);
        // The warning names the slot asked for, or "none" when the step gives no slot_id.
        const std::string did = std::string(json).find("999") != std::string::npos ? "999" : "none";
        const auto warnings = log_.Texts(platform::LogLevel::Warning);
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                             "screenmask_expansion: no expansion slot " + did),
                  1);
        // Both runs are still waiting, so they are removed before the next pass requests its own.
        Manager().Obliterate(run, game_);
        Manager().Obliterate(again, game_);
    }
    Manager().ClearActionHandler("simulation", session_);
}

// The test holds the object only weakly, so it can tell whether the mask keeps it alive. The
// hidden object stays in the world and must lose its listener; the removed one is gone altogether,
// and the mask has to notice that without touching it.
TEST_F(ScreenMaskSpawnTest, AHiddenOrRemovedObjectFailsItsMaskInTheSameFrame) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed from the world" : "hidden");
        std::weak_ptr<Simulated> held;
        {
            // The reference is confined to this block because the object may be destroyed further
            // down; from here on it is reached through the weak pointer.
            Simulated& house = Building("house", Vector2(20, 20));
            house.SetVisible(true);
            held = house.weak_from_this();
        }
        auto run =
            Requested(R"({"type":"screenmask_simulated","radius":40,"instance_id":"house"})");
        auto mask =
            ScreenMaskSpawn::Spawn(Type::SIMULATED, game_, run, nullptr, nullptr, held.lock().get(),
                                   nullptr, 0.4f, Vector3(), std::nullopt, false);
        EXPECT_EQ(held.lock()->ClickListeners().size(), 1u);
        // While the object is in the world and visible, the mask asks to be kept. The same call
        // returns KILL after the change, so one update is enough to fail the run.
        EXPECT_EQ(mask->OnUpdate(game_), SessionActionManager::SpawnReturnCode::KEEP_ALIVE);
        if (removed)
            world_->RemoveSimulated(*held.lock());
        else
            held.lock()->SetVisible(false);
        // The mask does not keep the object: once removed it is gone.
        EXPECT_EQ(held.expired(), removed);
        EXPECT_EQ(mask->OnUpdate(game_), SessionActionManager::SpawnReturnCode::KILL);
        EXPECT_EQ(run->Status(), Status::FINISHED_FAILURE);
        if (!removed) {
            EXPECT_EQ(held.lock()->ClickListeners().size(), 0u);
            // Takes the hidden object out before the next pass puts up another one named "house".
            world_->RemoveSimulated(*held.lock());
        }
        EXPECT_EQ(mask->ScreenMaskGO(), nullptr);
    }
}

// Goes the whole way through the manager: the handler finds the object by its instance_id, spawns
// the mask and, for restrict_clicks, whitelists the object and locks the GUI with the sentinel
// element. When the run ends, all of that has to be undone.
TEST_F(ScreenMaskSpawnTest, TheWorldHandlerMasksTheObjectAndRestrictsTapsToItUntilTheEnd) {
    Simulated& house = Building("house", Vector2(20, 20));
    house.SetVisible(true);
    Manager().SetActionHandler("simulation", session_, {},
                               &SessionActionSimulationHelper::HandleCommonSessionActions);
    auto step = Step(R"({"type":"screenmask_simulated","radius":40,"instance_id":"house",)"
                     R"("restrict_clicks":true})");
    auto run = Run(step);
    Manager().Request(run, game_);
    Manager().OnUpdate(game_);
    ASSERT_EQ(run->Status(), Status::STARTED);
    EXPECT_EQ(Manager().SpawnCount(), 1u);
    EXPECT_TRUE(world_->CheckWhitelist(house));
    EXPECT_TRUE(RestrictInteraction::ContainsWhitelistElement(
        RestrictInteraction::RESTRICT_ALL_UI_ELEMENT()));
    ASSERT_EQ(house.ClickListeners().size(), 1u);
    // Two taps: the first finishes the run, the second changes nothing.
    for (int tap = 0; tap < 2; ++tap)
        for (const auto& listener : house.ClickListeners()) (*listener)();
    // The taps only set the run's status. The mask, its listener and the whitelist entries go with
    // this update, which is why they are checked after it.
    Manager().OnUpdate(game_);
    EXPECT_EQ(run->Status(), Status::FINISHED_SUCCESS);
    EXPECT_EQ(Manager().SpawnCount(), 0u);
    EXPECT_EQ(house.ClickListeners().size(), 0u);
    EXPECT_FALSE(world_->Whitelisted());
    EXPECT_FALSE(RestrictInteraction::ContainsWhitelistElement(
        RestrictInteraction::RESTRICT_ALL_UI_ELEMENT()));
    Manager().ClearActionHandler("simulation", session_);
}

// Compares the first written form with what a second reading writes, not with the text in the
// table: writing fills in keys that the table leaves out, such as the sound and the postpone time.
TEST_F(ScreenMaskSpawnTest, EveryMaskKeywordWritesAndReadsBackTheSame) {
    const char* cases[] = {
        R"({"type":"screenmask_element","target":"Panel","radius":50,"texture":"spot",)"
        R"("offset":{"x":-200,"y":100},"dynamic_subtarget":"icon"})",
        R"({"type":"screenmask_simulated","radius":40,"instance_id":"house","selected":true,)"
        R"("subhud_subtarget":"rush","restrict_clicks":true,"offset":{"z":2}})",
        R"({"type":"screenmask_simulated","radius":40,"definition_id":7})",
        R"({"type":"screenmask_simulation","radius":60,"offset":{"x":100,"y":40}})",
        R"({"type":"screenmask_expansion","radius":60,"slot_id":3,"restrict_clicks":true})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        auto step = Step(json);
        ASSERT_NE(step, nullptr);
        const std::string written = Json::Write(Value(step->ToDict()));
        EXPECT_EQ(Json::Write(Value(Step(written)->ToDict())), written);
    }
    auto element = std::dynamic_pointer_cast<const ScreenMaskElement>(Step(cases[0]));
    ASSERT_NE(element, nullptr);
    // Pixels become GUI units at a hundredth: a radius of 50 reads as 0.5 and an offset of -200 as
    // -2.
    EXPECT_FLOAT_EQ(element->Radius(), 0.5f);
    EXPECT_FLOAT_EQ(element->Offset().x, -2.0f);
    auto simulation = std::dynamic_pointer_cast<const ScreenMaskSimulation>(Step(cases[3]));
    ASSERT_NE(simulation, nullptr);
    EXPECT_EQ(simulation->MaskType(), Type::SIMULATION);
    // World units: not scaled.
    EXPECT_FLOAT_EQ(simulation->Offset().x, 100.0f);
    // Pins the exact text, order of keys included. The radius comes out as the 60 that was read,
    // not scaled down, and an offset that was not given is written as three zeros.
    EXPECT_EQ(Json::Write(Value(Step(cases[4])->ToDict())),
              R"({"type":"screenmask_expansion","sound":null,"postpone":0.0,"failproof":0,)"
              R"("radius":60,"texture":null,"offset":[0.0,0.0,0.0],"subhud_subtarget":null,)"
              R"("restrict_clicks":true,"slot_id":3})");
}

}  // namespace
}  // namespace town::test
