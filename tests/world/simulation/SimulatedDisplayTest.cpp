// A world object's visuals on the headless scene: display-state naming, world offsets, the
// thought bubble, the bounce, tints, the shared footprint plane, widgets and particle clients.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/EntityTypeNamingHelper.h"
#include "economy/costumes/CostumeManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/OrvelGameResources.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUIShadowedLabel.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/services/Random.h"
#include "presentation/BasicSprite.h"
#include "presentation/DeferredDisplayController.h"
#include "presentation/KXCamera.h"
#include "presentation/MVAnimatedSprite.h"
#include "presentation/Paperdoll.h"
#include "presentation/ParticleSystemManager.h"
#include "support/EntityManagerStateGuard.h"
#include "support/FakeClock.h"
#include "support/ResourceFixture.h"
#include "support/StateSprite.h"
#include "support/TestStates.h"
#include "support/WorldBlueprints.h"
#include "world/grid/AlignedBox.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/SimulatedParticleDelegates.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town {
namespace {

using platform::Color;
using platform::Vector2;
using platform::Vector3;
using test::WorldBlueprints;

// Builds world objects from blueprints on a scene without a window and checks what their displays
// show, where they stand and how they are tinted. Make is the common entry: it fills a blueprint,
// lets a test override its keys and keeps the resulting object alive in objects_. Tests then
// usually call FirstAnimate, which computes the world offsets, before Animate or
// AnimateOtherControllers places the displays. The objects share the world, its camera and one
// static footprint sprite, so TearDown clears that sprite for the next test.
Value V3(float x, float y, float z) {
    return Value::FromObject(std::make_shared<Vector3>(x, y, z));
}

// The box starts at the origin, so its far edges are also its width and height.
Value BoxValue(float w, float h) {
    return Value::FromObject(std::make_shared<AlignedBox>(0.0f, w, 0.0f, h));
}

// The tolerance absorbs float rounding from camera rotations; a test that needs exact equality
// compares the components itself.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SimulatedDisplayTest : public test::ResourceFixture {
  protected:
    // The base fixture goes first because WriteResource needs its folder. The fake clock is
    // installed before objects exist, so their timing follows the test and not real time.
    void SetUp() override {
        test::ResourceFixture::SetUp();
        platform::Clock::SetSource(clock_);
        CommonUtils::ResetState();
        CommonUtils::isLoaded = true;
        // The drop shadow sprite that Make builds loads this material, under its path without the
        // extension.
        WriteResource("Materials/plain.mat",
                      R"({"shader": "Unlit/Transparent", "colors": {"_Color": [1, 1, 1, 1]}})");
        auto cameraObject = platform::SceneObject::Create("camera");
        // Screen offsets from the blueprints are turned into world vectors through this camera.
        world_.camera = cameraObject->AddComponent<platform::Camera>();
        state_ = std::make_shared<test::WaitingState>("resting");
        machine_ = WorldBlueprints::Machine({state_});
    }
    // Undoes SetUp from the objects outward: they go first, while the clock, the resources and the
    // world they refer to still exist. The footprint sprite is static and would otherwise carry
    // its size, colour and holder into the next test.
    void TearDown() override {
        objects_.clear();
        Simulated::footprintDisplayControllerShared.reset();
        OrvelGameResources::Reset();
        CommonUtils::ResetState();
        platform::Clock::SetSource(nullptr);
        test::ResourceFixture::TearDown();
    }

    // An object of the kind at (40, 60), 40 x 20 on the ground, with a main display, a drop
    // shadow and a thought bubble with mask and item bubble; entries add or replace keys.
    Simulated& Make(EntityType type, WorldBlueprints::Entries entries = {},
                    const std::string& id = "obj") {
        // Each call makes its own blueprint, so the entries of one object cannot leak into
        // another.
        auto blueprint = WorldBlueprints::Make(type, 7, machine_, state_);
        ReadWriteIndexer& in = blueprint->Invariable();
        in.SetItem("footprint", BoxValue(40, 20));
        // The flipped footprint swaps the sides, 40 x 20 becoming 20 x 40.
        in.SetItem("footprint.flip", BoxValue(20, 40));
        // These are the state names that DisplayStateNames expects to see, including the composed
        // ones such as "default.flip" and "jerkyidle".
        in.SetItem("display", test::StateSprite({"default", "default.flip", "producing", "upgrade2",
                                                 "jerkyidle"}));
        in.SetItem("display.position_offset", V3(0, 10, 0));
        // The pointer is typed as the interface so that the Value holds an IDisplayController, not
        // the concrete sprite class.
        std::shared_ptr<IDisplayController> shadow = std::make_shared<BasicSprite>(
            std::string("Materials/plain"), std::nullopt, Vector2(0, 0), 8, 8);
        in.SetItem("dropshadow", Value::FromObject(shadow));
        in.SetItem("thought_display", test::StateSprite({"default", "produced"}, 12, 12));
        in.SetItem("thought_display.position_offset", V3(0, 100, 0));
        // The two states get different heights, 100 and 200, so a test can tell from the offset
        // alone which key was used.
        in.SetItem("thought_display.default.position_offset", V3(0, 100, 0));
        in.SetItem("thought_display.produced.position_offset", V3(0, 200, 0));
        in.SetItem("thought_mask_display", test::StateSprite({"default", "produced"}, 12, 12));
        in.SetItem("thought_mask_display.position_offset", V3(0, 0, 0));
        in.SetItem("thought_item_bubble_display", test::StateSprite({"default", "produced"}, 6, 6));
        in.SetItem("thought_item_bubble_display.position_offset", V3(0, -5, 0.01f));
        // The caller's entries are written last and so win over the defaults. A null Value for
        // "thought_display", for example, yields an object without a bubble.
        for (const auto& [key, value] : entries) in.SetItem(key, value);
        // With the 40 x 20 footprint, the corner (40, 60) puts the box centre at (60, 70), the
        // point where a resting building is expected.
        objects_.push_back(std::make_unique<Simulated>(
            world_, WorldBlueprints::Entity(blueprint, id), Vector2(40, 60)));
        // The reference stays valid when later calls grow the vector, because the vector moves
        // only the owning pointers and not the objects.
        return *objects_.back();
    }

    // The camera turned as the world camera is.
    void TurnCamera() {
        world_.camera->transform()->SetRotation(platform::Quaternion::LookRotation(
            KXCamera::CameraDirectionDefinition(), Vector3(1, 1, 1)));
    }

    std::shared_ptr<test::FakeClock> clock_ = std::make_shared<test::FakeClock>();
    // The bounce runs on the engine's frames when the engine has a fixed step, else on the
    // process's clock: both move on.
    void AdvanceBounceClock(double seconds) {
        clock_->Advance(seconds);
        platform::Engine* engine = platform::Engine::Current();
        // The pointer is null when there is no engine or its clock is of another type; the fake
        // clock has then already done the whole job.
        auto* fixed = engine ? dynamic_cast<platform::FixedStepClock*>(&engine->clock()) : nullptr;
        if (!fixed) return;
        const double step = fixed->step();
        // One frame is run with the step stretched to the wanted time, which moves the engine by
        // exactly that much. The old step is put back afterwards so that later frames keep their
        // normal length.
        fixed->SetStep(seconds);
        fixed->BeginFrame(60);
        fixed->SetStep(step);
    }
    Simulation world_;
    StateActionPtr state_;
    StateActionMachinePtr machine_;
    std::vector<std::unique_ptr<Simulated>> objects_;
};

TEST_F(SimulatedDisplayTest, DisplayStateNames) {
    struct Case {
        EntityType type;
        std::optional<int32_t> upgradeLevel;
        std::optional<std::string> modifier;
        bool flipped;
        const char* asked;
        const char* shown;
    };
    // An upgrade level above 0 replaces "producing" with "upgrade2" on a building, but an annex
    // ignores its level. The modifier "jerky{0}" wraps the asked name, so "idle" becomes
    // "jerkyidle". A flipped object gets ".flip" appended. The flipped case has to stay last,
    // since the code after the loop picks it up through objects_.back().
    const Case cases[] = {
        {EntityType::BUILDING, 2, std::nullopt, false, "producing", "upgrade2"},
        {EntityType::BUILDING, 0, std::nullopt, false, "producing", "producing"},
        {EntityType::BUILDING, std::nullopt, std::nullopt, false, "producing", "producing"},
        {EntityType::ANNEX, 2, std::nullopt, false, "producing", "producing"},
        {EntityType::RESIDENT, std::nullopt, "jerky{0}", false, "idle", "jerkyidle"},
        {EntityType::BUILDING, std::nullopt, std::nullopt, true, "default", "default.flip"},
    };
    int n = 0;
    for (const Case& c : cases) {
        Simulated& object = Make(c.type, {}, "case" + std::to_string(n++));
        if (c.upgradeLevel) object.GetEntity<ErectableDecorator>()->SetUpgradeLevel(c.upgradeLevel);
        object.SetStateModifierString(c.modifier);
        if (c.flipped) object.SetFlip(true);
        object.DisplayState(c.asked);
        EXPECT_EQ(object.GetDisplayState(), c.shown) << c.asked << " case " << n;
    }
    // Unflipping shows the plain state again; no state shows nothing and hides the shadow.
    Simulated& flipped = *objects_.back();
    // No DisplayState call follows, so SetFlip itself has to recompute the name from the state
    // asked for earlier.
    flipped.SetFlip(false);
    EXPECT_EQ(flipped.GetDisplayState(), "default");
    flipped.DisplayState(std::nullopt);
    EXPECT_EQ(flipped.GetDisplayState(), std::nullopt);
    EXPECT_FALSE(flipped.DropShadowDisplayController()->Visible());
}

TEST_F(SimulatedDisplayTest, OffsetsInDoublePrecisionWithTheItemBubbleAndMaskNearerTheCamera) {
    // 100 x 0.1302 in double precision rounds to 13.02f; in single precision it would not.
    const Vector3 converted = Simulated::CameraOffsetToWorldVector({100, 0, 0}, world_.TheCamera());
    EXPECT_EQ(converted.x, static_cast<float>(100 * 0.1302));
    // Guards the line above: if both precisions gave the same float, that check would prove
    // nothing.
    EXPECT_NE(converted.x, 100.0f * 0.1302f);

    TurnCamera();
    Simulated& object = Make(EntityType::BUILDING);
    // The world offsets are computed here, from the camera as it stands, so the camera is turned
    // beforehand.
    object.FirstAnimate(world_);
    const platform::Camera* camera = world_.TheCamera();
    const Vector3 forward = camera->transform()->forward();
    ExpectNear(object.DisplayOffsetWorld(),
               Simulated::CameraOffsetToWorldVector({0, 10, 0}, camera));
    ExpectNear(object.ThoughtDisplayOffsetWorld(),
               Simulated::CameraOffsetToWorldVector({0, 100, 0}, camera));
    // The mask's own blueprint offset is zero, which leaves just the fixed shift of two units
    // against the view direction.
    ExpectNear(object.ThoughtMaskDisplayOffsetWorld(), forward * -2.0f);

    object.DisplayThoughtState("default", world_);
    object.AnimateOtherControllers(world_);
    const Vector3 bubble = object.ThoughtDisplayController()->Position();
    const Vector3 item = object.ThoughtItemBubbleDisplayController()->Position();
    const Vector3 mask = object.ThoughtMaskDisplayController()->Position();
    const Vector3 itemOffset = Simulated::CameraOffsetToWorldVector({0, -5, 0.01f}, camera);
    // The item bubble stands one unit nearer the camera than the thought bubble and the mask two.
    // Seen from the camera the order is therefore mask, item, bubble, apart from the small offset
    // in the item's own key.
    ExpectNear(item - bubble, itemOffset - forward);
    ExpectNear(mask - bubble, forward * -2.0f);
}

TEST_F(SimulatedDisplayTest, WorldOffsetsReadBeforeTheSetUpRaise) {
    Simulated& object = Make(EntityType::BUILDING);
    // Both calls depend on offsets that FirstAnimate has yet to compute, and they raise an error
    // instead of placing the display at a wrong spot.
    EXPECT_THROW(object.EnableAnimateAction(false), InvalidOperationException);
    EXPECT_THROW(object.Animate(world_), InvalidOperationException);
    // The accessors read zero instead.
    EXPECT_EQ(object.DisplayOffsetWorld(), Vector3::zero);
    object.FirstAnimate(world_);
    EXPECT_EQ(object.simFlags & Simulated::FIRST_ANIMATE, 0u);
    object.Animate(world_);
    // At rest at the box centre plus the display offset.
    ExpectNear(object.DisplayController()->Position(),
               Vector3(60, 70, 0) + object.DisplayOffsetWorld());
    // The same call that threw before the set-up now passes.
    EXPECT_NO_THROW(object.EnableAnimateAction(false));
}

TEST_F(SimulatedDisplayTest, TheFirstThoughtStatePlacesItsBubbleAtOnce) {
    Simulated& object = Make(EntityType::BUILDING);
    // FirstAnimate is left out on purpose: the bubble must be placed as soon as its state is
    // shown, not one frame later.
    object.DisplayThoughtState("default", world_);
    const auto& bubble = object.ThoughtDisplayController();
    EXPECT_TRUE(bubble->Visible());
    ExpectNear(bubble->Position(),
               object.DisplayController()->Position() + object.ThoughtDisplayOffsetWorld());
    // The world's first frame still sets the object up and places it.
    EXPECT_NE(object.simFlags & Simulated::FIRST_ANIMATE, 0u);

    // A state with an offset key of its own moves the bubble; one without uses the default.
    object.DisplayThoughtState("produced", world_);
    // The height of 200 comes from the "produced" key. Going back to "default" must bring back
    // 100, so the offset is chosen again at each state change.
    ExpectNear(object.ThoughtDisplayOffsetWorld(),
               Simulated::CameraOffsetToWorldVector({0, 200, 0}, world_.TheCamera()));
    object.DisplayThoughtState("default", world_);
    EXPECT_EQ(object.ThoughtDisplayOffsetScreen(), Vector2(0, 100));
}

TEST_F(SimulatedDisplayTest, ThoughtStatesOfObjectsWithoutBubbleOrItemBubbleDoNothing) {
    // A null value stands for a missing display. Without the bubble, both calls return quietly
    // instead of reaching through a null controller.
    Simulated& bare = Make(EntityType::BUILDING, {{"thought_display", Value()}}, "bare");
    EXPECT_NO_THROW(bare.DisplayThoughtState("default", world_));
    EXPECT_NO_THROW(bare.AnimateOtherControllers(world_));
    Simulated& noItem =
        Make(EntityType::BUILDING, {{"thought_item_bubble_display", Value()}}, "noItem");
    noItem.DisplayThoughtState("default", world_);
    // Without the item bubble the thought bubble stays off as well: it keeps no state and is not
    // shown, although its own display exists.
    EXPECT_EQ(noItem.ThoughtDisplayController()->GetDisplayState(), std::nullopt);
    EXPECT_FALSE(noItem.ThoughtDisplayController()->Visible());
}

TEST_F(SimulatedDisplayTest, TheItemBubblePulsesOnlyOnScalingDevices) {
    for (const bool nonScaling : {false, true}) {
        CommonUtils::CurrentLevels.isNonScaling = nonScaling;
        // Both passes start from the same seed, so the random numbers drawn cannot account for the
        // difference between them.
        platform::Random::Shared().Seed(3);
        Simulated& object = Make(EntityType::BUILDING, {{"thought_display_movement", true}},
                                 nonScaling ? "fixed" : "pulsing");
        object.FirstAnimate(world_);
        object.DisplayThoughtState("default", world_);
        object.AnimateOtherControllers(world_);
        const Vector3 scale = object.ThoughtItemBubbleDisplayController()->Scale();
        if (nonScaling) {
            ExpectNear(scale, Vector3::one);
        } else {
            EXPECT_GT(scale.x, 1.0f);
            // The pulse scales x and y alike, so the item grows without being distorted.
            EXPECT_EQ(scale.x, scale.y);
        }
    }
}

TEST_F(SimulatedDisplayTest, BounceRunsItsCurveAndKeepsTheLastScale) {
    // The curve belongs to the world, so its points must be added before the bounce begins. Times
    // are seconds from the Bounce call: 0.2 lands exactly on the second point, and the curve ends
    // at 0.4.
    SplineInterpolator& curve = world_.bounceInterpolator;
    curve.AddPoint({1, 1, 1}, 0.0f, {0, 1});
    curve.AddPoint({2, 0.5f, 1}, 0.2f, {0, 1});
    curve.AddPoint({1.5f, 1.5f, 1}, 0.3f, {0, 1});
    curve.AddPoint({1.5f, 1.5f, 1}, 0.4f, {0, 1});
    Simulated& object = Make(EntityType::BUILDING);
    object.FirstAnimate(world_);
    object.DisplayState("default");
    const auto& display = object.DisplayController();

    object.Bounce();
    AdvanceBounceClock(0.2);
    object.Animate(world_);
    // The flag stays set while the bounce runs, and the Animate call that finds the curve finished
    // clears it. Here 0.2 + 0.21 = 0.41 s is past the end, and the last point's scale stays on the
    // display.
    EXPECT_NE(object.simFlags & Simulated::FORCE_ANIMATE_BOUNCE, 0u);
    ExpectNear(display->Scale(), Vector3(2, 0.5f, 1));
    AdvanceBounceClock(0.21);  // past the curve's 0.4 s
    object.Animate(world_);
    EXPECT_EQ(object.simFlags & Simulated::FORCE_ANIMATE_BOUNCE, 0u);
    ExpectNear(display->Scale(), Vector3(1.5f, 1.5f, 1));
    // A further second without a bounce must not put the scale back to one.
    AdvanceBounceClock(1.0);
    object.Animate(world_);
    ExpectNear(display->Scale(), Vector3(1.5f, 1.5f, 1));

    // Flipped objects bounce mirrored; a non-scaling device does not bounce.
    object.SetFlip(true);
    object.Bounce();
    AdvanceBounceClock(0.2);
    object.Animate(world_);
    // The mirroring is a negative x scale, so the curve's 2 becomes -2 while y is untouched.
    ExpectNear(display->Scale(), Vector3(-2, 0.5f, 1));
    CommonUtils::CurrentLevels.isNonScaling = true;
    // The scale is put to one first because the previous bounce left the display stretched; a
    // bounce that still ran would then show up.
    display->SetScale(Vector3::one);
    object.Bounce();
    AdvanceBounceClock(0.2);
    object.Animate(world_);
    ExpectNear(display->Scale(), Vector3::one);
}

TEST_F(SimulatedDisplayTest, CleanupReleasesOnlyAPressedObject) {
    // Curves without points end as soon as any time has passed.
    Simulated& object = Make(EntityType::BUILDING);
    object.FirstAnimate(world_);
    // Nothing was pressed yet, so the cleanup must not begin a release bounce.
    object.BounceCleanup();
    EXPECT_EQ(object.simFlags & Simulated::FORCE_ANIMATE_BOUNCE_END, 0u);
    object.BounceStart();
    object.Animate(world_);
    AdvanceBounceClock(0.01);
    object.Animate(world_);
    // The press animation is over but the object still counts as pressed. That is remembered apart
    // from this flag, and the next cleanup acts on it.
    EXPECT_EQ(object.simFlags & Simulated::FORCE_ANIMATE_BOUNCE_START, 0u);
    object.BounceCleanup();  // pressed and not released: release now
    EXPECT_NE(object.simFlags & Simulated::FORCE_ANIMATE_BOUNCE_END, 0u);
    AdvanceBounceClock(0.01);
    object.Animate(world_);
    EXPECT_EQ(object.simFlags & Simulated::FORCE_ANIMATE_BOUNCE_END, 0u);
    // The release has used up the press, so a repeated cleanup is harmless.
    object.BounceCleanup();  // released already
    EXPECT_EQ(object.simFlags & Simulated::FORCE_ANIMATE_BOUNCE_END, 0u);
}

TEST_F(SimulatedDisplayTest, HidingAndShowingTheObjectTakesTheDropShadowAlong) {
    Simulated& object = Make(EntityType::RESIDENT);
    const auto& shadow = object.DropShadowDisplayController();
    object.SetVisible(false);
    EXPECT_FALSE(shadow->Visible());
    // Hiding does not merely switch the shadow off but destroys its scene side. Showing the object
    // again has to build it anew, with its alpha of 0.7.
    EXPECT_TRUE(shadow->IsDestroyed());
    object.SetVisible(true);
    EXPECT_TRUE(shadow->Visible());
    EXPECT_FLOAT_EQ(shadow->Alpha(), 0.7f);
    // A moving object's display and shadow are drawn between its two positions.
    object.FirstAnimate(world_);
    object.SetPosition({50, 60});
    object.Animate(world_);
    // Right after the move the shadow is still at the old x of 40, not at 50: a change of position
    // is drawn gradually rather than as a jump.
    ExpectNear(shadow->Position(), Vector3(40, 60, 0) + object.DisplayOffsetWorld());
}

TEST_F(SimulatedDisplayTest, ClearingABlockerHighlightRestoresTheColour) {
    for (const bool overlay : {false, true}) {
        // The second pass covers art drawn with the two-image overlay shader, which has to be
        // swapped out while the highlight is on.
        Simulated& object = Make(EntityType::BUILDING, {}, overlay ? "fish" : "plain");
        object.DisplayState("default");
        const auto& display = object.DisplayController();
        auto renderer = display->Transform()->sceneObject()->GetComponent<platform::MeshRenderer>();
        // The material is held here so that the shader is checked on the same one before and after
        // the highlight.
        std::shared_ptr<platform::Material> material = renderer->material();
        if (overlay) {
            auto texture = std::make_shared<platform::Texture2D>(4, 4);
            texture->name = "FishHouse_roof";
            material->SetMainTexture(texture);
            material->SetShader(platform::Shader::Find("Custom/TwoImageColorOverlay"));
        }
        // The colour differs from white in each of its colour channels, so restoring plain white
        // instead of the earlier colour would fail.
        const Color before(0.5f, 0.6f, 0.7f, 1.0f);
        object.SetColor(before);
        object.BlockerHighlight();
        // An ordinary sprite takes the blocker colour outright. The overlay art multiplies it with
        // the colour it had, and changes to the tint shader for as long as the highlight lasts.
        EXPECT_EQ(object.Color(),
                  overlay ? before * Simulated::BLOCKER_COLOR : Simulated::BLOCKER_COLOR);
        EXPECT_EQ(material->shaderName(), overlay ? "Unlit/TransparentTint" : "Unlit/Transparent");
        object.ClearBlockerHighlight();
        EXPECT_EQ(object.Color(), before);
        EXPECT_EQ(material->shaderName(),
                  overlay ? "Custom/TwoImageColorOverlay" : "Unlit/Transparent");
    }
}

TEST_F(SimulatedDisplayTest, ASecondObjectTakesTheFootprintSpriteOver) {
    // The footprint sprite is made from this material when an object first shows its footprint, so
    // the file has to exist by then.
    WriteResource("Materials/unique/footprint.mat",
                  R"({"shader": "Unlit/Transparent", "colors": {"_Color": [1, 1, 1, 0.5]}})");
    Simulated& first = Make(EntityType::BUILDING, {}, "first");
    Simulated& second = Make(EntityType::BUILDING, {{"footprint", BoxValue(60, 30)}}, "second");
    first.SetFootprintVisible(true);
    // The pointer is copied so that the test can tell whether the second object reuses the sprite
    // or makes another.
    auto sprite = Simulated::footprintDisplayControllerShared;
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(first.FootprintVisible());
    EXPECT_EQ(sprite->material, "Materials/unique/footprint");
    EXPECT_EQ(sprite->Width(), 40.0f);

    second.SetFootprintVisible(true);
    EXPECT_EQ(Simulated::footprintDisplayControllerShared, sprite);
    EXPECT_TRUE(second.FootprintVisible());
    // The first object is never told to hide. It loses its footprint because visibility depends on
    // who holds the one shared sprite, which also takes on the second object's 60 x 30 size.
    EXPECT_FALSE(first.FootprintVisible());
    EXPECT_EQ(sprite->Width(), 60.0f);
    EXPECT_EQ(sprite->Height(), 30.0f);
    // Over the snap box: the snap position plus half the sprite.
    ExpectNear(sprite->Position(), Vector3(40 + 30, 60 + 15, 0));
    second.SetFootprintColor(Simulated::COLOR_FOOTPRINT_BLOCKED);
    EXPECT_EQ(sprite->Color(), Simulated::COLOR_FOOTPRINT_BLOCKED);

    // The first object no longer holds it, so hiding it there leaves the second's shown.
    first.SetFootprintVisible(false);
    EXPECT_TRUE(sprite->Visible());
    second.SetFootprintVisible(false);
    EXPECT_FALSE(sprite->Visible());
}

TEST_F(SimulatedDisplayTest, AFootprintColourChosenBeforeShowingTintsTheNewSprite) {
    WriteResource("Materials/unique/footprint.mat",
                  R"({"shader": "Unlit/Transparent", "colors": {"_Color": [1, 1, 1, 0.5]}})");
    Simulated& building = Make(EntityType::BUILDING, {}, "building");
    // Dropping the sprite forces the next show to make a new one, the case under test.
    Simulated::footprintDisplayControllerShared.reset();
    // There is no sprite to tint yet, so the object has to remember the colour and apply it when
    // the sprite is made.
    building.SetFootprintColor(Simulated::COLOR_FOOTPRINT_BLOCKED);
    building.SetFootprintVisible(true);
    ASSERT_TRUE(Simulated::footprintDisplayControllerShared);
    EXPECT_EQ(Simulated::footprintDisplayControllerShared->Color(),
              Simulated::COLOR_FOOTPRINT_BLOCKED);
    EXPECT_EQ(building.FootprintColor(), Simulated::COLOR_FOOTPRINT_BLOCKED);
    building.SetFootprintVisible(false);
}

class WidgetDisplayTest : public SimulatedDisplayTest {
  protected:
    void SetUp() override {
        SimulatedDisplayTest::SetUp();
        // Copies the real widget templates from the source tree into the test's resources, so a
        // change to a shipped template is checked here too. The base SetUp must have run already
        // for WriteResource to work.
        for (const char* name : {"ThinkingTextLabel", "ThinkingIcon", "ThinkingGhostButton"}) {
            const std::string file = std::string("Prefabs/GUI/Widgets/") + name + ".template";
            std::ifstream in(std::string(TOWN_SOURCE_DIR) + "/content/Resources/" + file);
            std::stringstream text;
            text << in.rdbuf();
            WriteResource(file, text.str());
        }
    }
};

TEST_F(WidgetDisplayTest, ThinkingWidgetsComeFromTheShippedTemplatesAndGoTogether) {
    Simulated& object = Make(EntityType::RESIDENT);
    auto label = object.DynamicThinkingLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->sceneObject()->name(), "obj_ThinkingLabel");
    EXPECT_EQ(object.DynamicThinkingLabel(), label);  // made once
    label->SetText("Hungry");
    auto shadowed = std::dynamic_pointer_cast<KXGUIShadowedLabel>(label);
    // SetText on the label must also reach its shadow, a separate label with its own text.
    ASSERT_TRUE(shadowed && shadowed->Shadow);
    EXPECT_EQ(shadowed->Shadow->Text(), "Hungry");
    // The skip counter is named apart from the thinking label, so the two can stand under the same
    // object id.
    EXPECT_EQ(object.DynamicThinkingSkipJjCounter()->sceneObject()->name(),
              "obj_ThinkingSkipCounter");

    object.showUnavailableIcon = true;
    auto icon = object.DynamicThinkingIcon();
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->FindChild("UnavailableIcon")->IsActive());
    object.showUnavailableIcon = false;
    // The flag is read on each getter call and not when it changes. This call is made for its
    // effect on the existing icon, whose child is switched off.
    object.DynamicThinkingIcon();
    EXPECT_FALSE(icon->FindChild("UnavailableIcon")->IsActive());

    auto button = object.ThinkingGhostButton();
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->IsActive());
    // The button is active but draws nothing, and still has to answer taps.
    EXPECT_FALSE(button->Visible());
    int taps = 0;
    button->AddClickEvent([&] { ++taps; });
    button->MockClick();
    EXPECT_EQ(taps, 1);

    // The widgets leave in different ways: the button loses its handlers, the icon is switched
    // off, and the label is marked for destruction. The test's own label pointer keeps the old one
    // alive, so the comparison with the new label below cannot match through a reused address.
    object.RemoveDynamicThinkingElements();
    EXPECT_TRUE(button->ClickEvents().empty());
    EXPECT_FALSE(icon->IsActive());
    EXPECT_TRUE(label->sceneObject()->IsDestroyPending());
    // A new getter call makes a fresh widget.
    EXPECT_NE(object.DynamicThinkingLabel(), label);
}

class ParticleDisplayTest : public SimulatedDisplayTest {
  protected:
    // The effect list and both templates are written before the manager is made. The thought pop
    // plays once for one second and the chimney loops, so the tests have one effect that ends by
    // itself and one that has to be withdrawn.
    void SetUp() override {
        SimulatedDisplayTest::SetUp();
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::High);
        temp_.Write("content/StreamingAssets/particle_effects.json",
                    R"({"EFFECTS": {"Prefabs/FX/Fx_Bubble_Thought_Pop": {},
                                    "Prefabs/FX/Fx_Bubble_Chimney": {}}})");
        WriteResource("Prefabs/FX/Fx_Bubble_Thought_Pop.template",
                      R"({"components": [{"type": "ParticleSystem",
                           "fields": {"loop": false, "duration": 1}}]})");
        WriteResource("Prefabs/FX/Fx_Bubble_Chimney.template",
                      R"({"components": [{"type": "ParticleSystem", "fields": {"loop": true}}]})");
        world_.particleSystemManager = std::make_shared<ParticleSystemManager>();
    }
    void TearDown() override {
        // The manager goes before the base tears down the resources and the clock.
        world_.particleSystemManager.reset();
        SimulatedDisplayTest::TearDown();
    }
};

TEST_F(ParticleDisplayTest, AThoughtPopRequestedBeforeDestroyPlaysWhereTheObjectWas) {
    ParticleSystemManager& psm = *world_.particleSystemManager;
    Simulated& object = Make(EntityType::RESIDENT);
    object.FirstAnimate(world_);
    object.Animate(world_);
    object.DisplayThoughtState("default", world_);
    object.AnimateOtherControllers(world_);
    // The position is noted now because the object and its displays are gone by the time the pop
    // plays.
    const Vector3 itemBubble = object.ThoughtItemBubbleDisplayController()->Position();
    // The two requests differ in their client. Destroy withdraws the one made with the general
    // delegate, while the pop's delegate outlives the object and goes on reporting where the item
    // bubble was.
    auto pop = psm.RequestParticles("Prefabs/FX/Fx_Bubble_Thought_Pop", 0, 0, 1.0f,
                                    object.thoughtBubblePopParticleRequestDelegate);
    auto smoke = psm.RequestParticles("Prefabs/FX/Fx_Bubble_Chimney", 0, 0, 1.0f,
                                      object.particleSystemRequestDelegate);
    object.Destroy(world_);
    objects_.clear();  // the object itself is gone; its clients are not

    EXPECT_EQ(smoke->CurrentState(), ParticleSystemManager::Request::State::STATE_NONE);
    psm.OnUpdate();
    ASSERT_EQ(pop->CurrentState(), ParticleSystemManager::Request::State::STATE_PLAY);
    ExpectNear(pop->particleSystemObject->transform().position(), itemBubble);
    // Twelve updates are enough for the one-second effect to run out, after which its request
    // returns to the idle state without being cancelled.
    for (int step = 0; step < 12; ++step) psm.OnUpdate();
    EXPECT_EQ(pop->CurrentState(), ParticleSystemManager::Request::State::STATE_NONE);
}

TEST_F(ParticleDisplayTest, ProductionEffectIsRequestedOnceAndWithdrawn) {
    // This request is a template in the blueprint: its effect name and priority describe the one
    // taken from the pool.
    auto effect = std::make_shared<ParticleSystemManager::Request>();
    effect->effectsName = "Prefabs/FX/Fx_Bubble_Chimney";
    effect->initialPriority = 4;
    Simulated& object =
        Make(EntityType::BUILDING, {{"fx.producing", Value::FromObject(effect)},
                                    {"fx.producing.position_offset", V3(0, 50, 0)}});
    ParticleSystemManager& psm = *world_.particleSystemManager;
    // The pool's size shows how many requests are in use. Enabling twice must take one from it,
    // and disabling must give that one back.
    const size_t free = psm.requestPool.size();
    object.EnableParticles(world_, true);
    object.EnableParticles(world_, true);
    EXPECT_EQ(psm.requestPool.size(), free - 1);
    ASSERT_TRUE(object.ParticlesRequest());
    EXPECT_EQ(object.ParticlesRequest()->initialPriority, 4);
    object.DisplayState("default");
    // The effect's offset goes through the camera like the display offsets, and is added to where
    // the main display stands.
    ExpectNear(object.particleSystemRequestDelegate->Position(),
               object.DisplayController()->Position() +
                   Simulated::CameraOffsetToWorldVector({0, 50, 0}, world_.TheCamera()));
    object.EnableParticles(world_, false);
    EXPECT_EQ(psm.requestPool.size(), free);
    EXPECT_EQ(object.ParticlesRequest(), nullptr);
    // A blueprint without the effect requests nothing.
    Simulated& plain = Make(EntityType::BUILDING, {}, "plain");
    plain.EnableParticles(world_, true);
    EXPECT_EQ(plain.ParticlesRequest(), nullptr);
}

TEST_F(SimulatedDisplayTest, CrumbsFallFromTheFirstBoneFoundElseTheDoll) {
    struct Case {
        std::vector<const char*> bones;
        const char* expected;  // null: the doll's root
    };
    // The mouth is preferred to the head, the head to the hip, and the hip to the doll itself.
    // BN_ROOT is not a candidate: in the second case it is present and the hip is still chosen.
    const Case cases[] = {
        {{}, nullptr},
        {{"BN_ROOT", "BN_HIP"}, "BN_HIP"},
        {{"BN_HIP", "BN_HEAD"}, "BN_HEAD"},
        {{"BN_HEAD", "BN_MOUTH_OPENMOUTH"}, "BN_MOUTH_OPENMOUTH"},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto prototype = std::make_shared<Paperdoll>(Vector2(0, -10), 10, 20, Vector3::one, true,
                                                     Paperdoll::PaperdollType::Character);
        std::shared_ptr<IDisplayController> doll = prototype;
        Simulated& resident = Make(EntityType::RESIDENT, {{"display", Value::FromObject(doll)}},
                                   "r" + std::to_string(n++));
        auto clone = std::dynamic_pointer_cast<Paperdoll>(resident.DisplayController());
        ASSERT_TRUE(clone);
        // Moves the doll off the origin, so that falling back to its position differs from an
        // unset zero.
        clone->SetPosition({5, 5, 0});
        float height = 1.0f;
        for (const char* bone : c.bones) {
            auto node = platform::SceneObject::Create(bone);
            // The bones are hung on the doll the object displays, since that is where the delegate
            // looks for them.
            node->SetParent(clone->rootSceneObject.get());
            // Each bone gets its own height, 1 for the first and 2 for the next, so the position
            // reveals which one was picked.
            node->transform().SetLocalPosition({0, 0, height++});
        }
        const Vector3 expected =
            c.expected ? clone->GetBone(c.expected)->position() : clone->Position();
        ExpectNear(resident.eatParticleRequestDelegate->Position(), expected);
        EXPECT_TRUE(resident.eatParticleRequestDelegate->isVisible());
    }
    // Not a skinned character: at the main display.
    Simulated& building = Make(EntityType::BUILDING, {}, "b");
    building.DisplayController()->SetPosition({1, 2, 3});
    ExpectNear(building.eatParticleRequestDelegate->Position(), Vector3(1, 2, 3));
}

TEST_F(SimulatedDisplayTest, CostumesDressOnlySkinnedCharacters) {
    // The test writes into the static EntityManager::blueprints, so the guard is set up before the
    // first change.
    test::EntityManagerStateGuard registry;
    auto costumes = std::make_shared<Blueprint>();
    EntityManager::LoadCostumeFromBlueprint(
        Json::Parse(R"({"costumes": {"pirate": {"skeleton": {"Skel/Base": "Skel/Pirate"}}}})")
            .AsDictionary(),
        "costumes", *costumes, nullptr, Paperdoll::PaperdollType::Character);
    // The costumes are looked up by kind and did, and 7 is the did that Make gives its objects.
    EntityManager::blueprints[EntityTypeNamingHelper::GetBlueprintName(EntityType::RESIDENT, 7)] =
        costumes;
    WriteResource("Skel/Pirate.template", R"({"name": "rig"})");
    CostumeManager::Costume pirate;
    pirate.m_sName = "Pirate";
    // The lower-case skeleton name is the key into the costumes above; m_sName differs in case, so
    // the skin name checked below shows which field was used.
    pirate.m_sSkeleton = "pirate";

    auto prototype = std::make_shared<Paperdoll>(Vector2(0, -10), 10, 20, Vector3::one, true,
                                                 Paperdoll::PaperdollType::Character);
    std::shared_ptr<IDisplayController> doll = prototype;
    Simulated& resident = Make(EntityType::RESIDENT, {{"display", Value::FromObject(doll)}}, "r");
    resident.SetCostume(&pirate);
    auto clone = std::dynamic_pointer_cast<Paperdoll>(resident.DisplayController());
    ASSERT_TRUE(clone && clone->dollSkin);
    EXPECT_EQ(clone->dollSkin->name, "pirate");
    // A null costume undresses the character again.
    resident.SetCostume(nullptr);
    EXPECT_FALSE(clone->dollSkin);

    // A sprite object of the same did is left as it is.
    Simulated& sprite = Make(EntityType::RESIDENT, {}, "s");
    // With the log emptied first, a line found afterwards could only come from SetCostume.
    // Costuming a plain sprite must be skipped without even a warning.
    logs().ClearLines();
    sprite.SetCostume(&pirate);
    EXPECT_TRUE(logs().Lines().empty());
}

TEST_F(SimulatedDisplayTest, FlatArtFacesAlongItsFootprintDiagonal) {
    Simulated& object = Make(EntityType::BUILDING);
    auto node = platform::SceneObject::Create("node");
    BasicSprite art(std::nullopt, std::nullopt, Vector2(0, 0), 1, 1);
    object.BillboardDelegate(node->transform(), art);
    // The diagonal of the 40 x 20 footprint, running from its right corner to its upper left one.
    const Vector3 v(-40, 20, 0);
    // The cosine between the diagonal of a square and this one: 60 / (1.414 x 44.72) is about
    // 0.949. Dividing by it widens the art to about 1.054, and a square footprint would give
    // exactly 1.
    const float d = Vector3::Dot(Vector3(-1, 1, 0).normalized(), v.normalized());
    EXPECT_NEAR(art.BillboardScaling().x, 1.0f / d, 1e-5f);
    ExpectNear(node->transform().forward(), Vector3::Cross(KXCamera::CameraUp(), v).normalized());
    // Art drawn in perspective takes the standard rule and keeps its scaling.
    BasicSprite perspective(std::nullopt, std::nullopt, Vector2(0, 0), 1, 1);
    perspective.SetIsPerspectiveInArt(true);
    object.BillboardDelegate(node->transform(), perspective);
    EXPECT_EQ(perspective.BillboardScaling(), Vector3::one);
    ExpectNear(node->transform().forward(), -KXCamera::CameraDirectionDefinition().normalized());
}

}  // namespace
}  // namespace town
