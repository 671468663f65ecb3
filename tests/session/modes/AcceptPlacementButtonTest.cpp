// The accept button's look while the selected object is placed: faint where the object may not
// stand, full where it may, and full anywhere under free placement.
#include <gtest/gtest.h>

#include <memory>

#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "platform/engine/SceneObject.h"
#include "session/Session.h"
#include "session/debug/DebugManager.h"
#include "world/grid/Scene.h"
#include "world/simulation/SimulationFixture.h"

namespace town::test {
namespace {

using platform::Vector2;

// Checks KXUIBuilder::UpdateAcceptPlacementButton on a sprite and a button that share one scene
// object. The session borrows the fixture's game, and the game borrows the fixture's world. Each
// case moves the selected house, updates the scene, sets the free placement flag and then reads
// the alpha the call left on the sprite. The flag sits in a manager reached through a static call,
// so the teardown clears it for later tests.
class AcceptPlacementButtonTest : public SimulationFixture {
  protected:
    void SetUp() override {
        SimulationFixture::SetUp();
        // The empty deleter lends the world: world_ keeps the ownership, and dropping this pointer
        // destroys nothing.
        game_.simulation = std::shared_ptr<Simulation>(world_.get(), [](Simulation*) {});
        session_.SetTheGame(std::shared_ptr<Game>(&game_, [](Game*) {}));
        auto object = platform::SceneObject::Create("accept");
        sprite_ = object->AddComponent<ZNAtlasSprite>();
        button_ = object->AddComponent<KXGUIButton>();
    }
    void TearDown() override {
        Session::TheDebugManager()->debugPlaceObjects = false;
        game_.selected = nullptr;
        session_.SetTheGame(nullptr);
        game_.simulation.reset();
        SimulationFixture::TearDown();
    }

    std::shared_ptr<ZNAtlasSprite> sprite_;
    std::shared_ptr<KXGUIButton> button_;
};

TEST_F(AcceptPlacementButtonTest, FaintOnlyWhereTheSelectedObjectMayNotStand) {
    struct Case {
        const char* name;
        Vector2 at;  // the moved house's corner; the other house stands at (100, 20)
        bool freePlacement;
        float alpha;
    };
    const Case cases[] = {
        {"clear land", {20, 20}, false, 1.0f},
        {"over the other house", {90, 20}, false, 0.25f},
        {"over it under free placement", {90, 20}, true, 1.0f},
    };
    Simulated& house = Building("house", Vector2(20, 20));
    Building("other", Vector2(100, 20));
    game_.selected = &house;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        house.SetPosition(c.at);
        // Follows the move, so the scene knows the house's new place before the button is judged.
        world_->Scene()->OnUpdate(world_->GetSimulateds());
        Session::TheDebugManager()->debugPlaceObjects = c.freePlacement;
        // Half is neither of the expected values, so a call that left the alpha alone would fail
        // each case.
        sprite_->SetAlpha(0.5f);
        KXUIBuilder::UpdateAcceptPlacementButton(button_.get(), &session_);
        EXPECT_EQ(sprite_->color.a, c.alpha);
        EXPECT_TRUE(button_->ButtonEnabled()) << "only the look changes";
    }
}

}  // namespace
}  // namespace town::test
