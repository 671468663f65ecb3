// The stand-in display: nothing made until needed, recorded settings on every clone, and the
// clone dropped again when hidden.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/Dictionary.h"
#include "foundation/NotImplementedException.h"
#include "foundation/OrvelGameResources.h"
#include "presentation/DeferredDisplayController.h"
#include "presentation/MVAnimatedSprite.h"
#include "support/EngineFixture.h"

namespace town {
namespace {

using platform::Vector2;
using platform::Vector3;

// Drives a DeferredDisplayController over a prototype sprite with two states, counting the scene
// objects made to see when a real clone exists. Setters only record values while there is no
// clone; a display state, showing or measuring makes one, and hiding or a null state drops it.
// What was recorded is put on each new clone, but the display state is not carried over.
class DeferredDisplayControllerTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        prototype_ = std::make_shared<MVAnimatedSprite>(Vector2(0, -5), 8, 10,
                                                        std::make_shared<SpriteAnimationModel>());
        // Two states are needed to tell a remembered state from the fallback: the tests show
        // "produced" and later find "default".
        for (const char* state : {"default", "produced"}) {
            DictPtr entry = Dictionary::Create();
            entry->Set("name", state);
            entry->Set("material", std::string("Materials/bubble_") + state);
            prototype_->AddDisplayState(entry);
        }
        deferred_ = std::make_unique<DeferredDisplayController>(prototype_, nullptr);
    }
    void TearDown() override {
        deferred_->Destroy();
        OrvelGameResources::Reset();
        test::EngineFixture::TearDown();
    }
    // The prototype itself has no scene object and does not count, so this number is that of the
    // clones made.
    static size_t Made() { return OrvelGameResources::GameObjects().size(); }

    std::shared_ptr<MVAnimatedSprite> prototype_;
    std::unique_ptr<DeferredDisplayController> deferred_;
};

TEST_F(DeferredDisplayControllerTest, FreshStandInReadsThePrototypeAndMakesNothing) {
    EXPECT_FALSE(deferred_->Visible());
    EXPECT_TRUE(deferred_->IsDestroyed());
    // Without a clone there is no state to report, although the prototype already holds two.
    EXPECT_EQ(deferred_->GetDisplayState(), std::nullopt);
    EXPECT_EQ(deferred_->Alpha(), prototype_->Alpha());
    EXPECT_EQ(deferred_->Color(), prototype_->Color());
    EXPECT_EQ(deferred_->Flags(), prototype_->Flags());
    EXPECT_EQ(Made(), 0u);
    // Recorded values are answered without a clone, too.
    deferred_->SetPosition({3, 4, 5});
    deferred_->SetAlpha(0.5f);
    EXPECT_EQ(deferred_->Position(), Vector3(3, 4, 5));
    EXPECT_EQ(deferred_->Alpha(), 0.5f);
    EXPECT_EQ(Made(), 0u);
}

TEST_F(DeferredDisplayControllerTest, StateMakesOneVisibleCloneAndHidingDropsIt) {
    deferred_->SetPosition({3, 4, 5});
    deferred_->DisplayState("produced");
    EXPECT_EQ(Made(), 1u);
    EXPECT_TRUE(deferred_->Visible());
    EXPECT_FALSE(deferred_->IsDestroyed());
    EXPECT_EQ(deferred_->GetDisplayState(), "produced");
    // The position was set before the clone existed, so it must have been applied when the clone
    // was made.
    EXPECT_EQ(deferred_->Position(), Vector3(3, 4, 5));

    deferred_->SetVisible(false);
    EXPECT_TRUE(deferred_->IsDestroyed());
    EXPECT_EQ(deferred_->CurrentClone(), nullptr);
    EXPECT_EQ(deferred_->GetDisplayState(), std::nullopt);

    // A new clone at the last position, in the default state: the state did not survive.
    deferred_->SetPosition({7, 8, 9});
    deferred_->SetVisible(true);
    EXPECT_EQ(deferred_->Position(), Vector3(7, 8, 9));
    EXPECT_EQ(deferred_->GetDisplayState(), "default");

    // A null state destroys the clone as hiding does.
    deferred_->DisplayState(std::nullopt);
    EXPECT_TRUE(deferred_->IsDestroyed());
}

TEST_F(DeferredDisplayControllerTest, RecordedRuleAndValuesReachEveryLaterClone) {
    int turns = 0;
    // The rule counts its own runs, which shows when it is applied: not on recording, then once
    // for each clone.
    deferred_->Billboard([&](platform::Transform&, IDisplayController&) { ++turns; });
    deferred_->SetAlpha(0.25f);
    deferred_->SetScale({2, 2, 2});
    EXPECT_EQ(turns, 0);
    for (int shown = 1; shown <= 2; ++shown) {
        deferred_->DisplayState("default");
        EXPECT_EQ(turns, shown);
        EXPECT_EQ(deferred_->CurrentClone()->Scale(), Vector3(2, 2, 2));
        // Hiding drops the clone, so the second pass has to build a new one and apply the rule and
        // scale again.
        deferred_->SetVisible(false);
    }
}

TEST_F(DeferredDisplayControllerTest, MeasuringMakesTheCloneAndCloningRaises) {
    // The width is asked of a real clone, so even this read makes a scene object, unlike the
    // position and alpha reads.
    EXPECT_EQ(deferred_->Width(), 8.0f);
    EXPECT_EQ(Made(), 1u);
    // A clone exists by now, so the three calls throw even when there is something that could be
    // copied.
    EXPECT_THROW(deferred_->Clone(nullptr), NotImplementedException);
    EXPECT_THROW(deferred_->CloneAndSetVisible(nullptr), NotImplementedException);
    EXPECT_THROW(deferred_->CloneWithHitMesh(nullptr, "mesh", false), NotImplementedException);
}

}  // namespace
}  // namespace town
