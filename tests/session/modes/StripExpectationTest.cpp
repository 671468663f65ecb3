// The town scripts' "strip" expectation over a started demo game: the strip's buttons left to
// right by token and alpha, and no strip once it is gone.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "content/EntityManager.h"
#include "content/EntityType.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "session/modes/AcceptPlacementControl.h"
#include "session/modes/InteractionStripMixin.h"
#include "session/modes/RejectControl.h"
#include "support/TownScript.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/Entity.h"

namespace town::test {
namespace {

// Runs the script's own "strip" check directly against a strip built by hand. The check returns
// true on a match and throws a runtime_error on a mismatch, so both outcomes are tried while the
// strip is up, and the empty list once more after it is gone.
TEST(StripExpectationTest, TheButtonsAreReadLeftToRightWithTheirAlpha) {
    std::unique_ptr<TownScript> script = TownScript::StartedGame();
    Session& session = script->Town().TheSession();
    Game& game = script->TheGame();
    // A house of the demo content, out of the inventory.
    const Identity id("strip-house");
    EntityPtr entity = game.entities->Create(EntityType::BUILDING, 10, &id, true);
    Simulated& selected = *game.simulation->CreateSimulated(
        entity, EntityManager::BuildingActions->at("replacing").get(), platform::Vector2(80, 40));
    // Kept in a variable, unlike the accept control, because its button is dimmed further down. It
    // stands second in the set and therefore to the right.
    auto reject = std::make_shared<Session::RejectControl>();
    selected.InteractionState().PushControls(std::make_shared<ControlSet>(
        ControlSet{std::make_shared<Session::AcceptPlacementControl>(), reject}));
    // The strip takes its object from the game's selection, so this has to be set before it is
    // activated.
    game.selected = &selected;
    Session::InteractionStripMixin strip;
    strip.ActivateOnSelected(session);
    ASSERT_NE(reject->DynamicButton(), nullptr) << "the town has a GUI";
    // Passing false dims the button to the alpha of 0.25 expected below.
    KXUIBuilder::UpdateButton(reject->DynamicButton().get(), false);

    const TownScript::Verb& expect = TownScript::Expectations().at("strip");
    auto step = [](const char* json) { return Json::Parse(json).AsDictionary(); };
    // Accept is given without an alpha, which leaves its alpha out of the comparison.
    EXPECT_TRUE(expect(*script, step(R"({"strip": [{"token": "Accept"},
                                                  {"token": "Reject", "alpha": 0.25}]})")));
    try {
        // The same two buttons the other way round must fail, with a message that lists what is
        // really shown.
        expect(*script, step(R"({"strip": [{"token": "Reject"}, {"token": "Accept"}]})"));
        ADD_FAILURE() << "the buttons' order is checked";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "the strip shows Accept at alpha 1.000000, Reject at alpha 0.250000");
    }
    // An empty list means that no strip may be there, so it fails while this one is up.
    EXPECT_THROW(expect(*script, step(R"({"strip": []})")), std::runtime_error);

    // Taken down while the object is still selected. After that the same empty list passes.
    strip.Deactivate(session);
    game.selected = nullptr;
    EXPECT_TRUE(expect(*script, step(R"({"strip": []})")));
}

}  // namespace
}  // namespace town::test
