// The world handler: it stays registered across modes until switched off, takes the steps of
// its table, and resolves the target of a pointer or mask at a world object.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "guidance/GuidanceFixture.h"
#include "guidance/SessionActionSimulationHelper.h"

namespace town::test {
namespace {

using Helper = SessionActionSimulationHelper;

// Two buildings stand in the world, and a scratch screen carries one element tagged SubHud_rush.
// The tests resolve world objects against the buildings and sub-HUD tokens against the screen.
class SessionActionSimulationHelperTest : public GuidanceFixture {
  protected:
    // The base setup runs first because the buildings, the screen and world_ used here come from
    // GuidanceFixture. The house is built before the shed, and a lookup by did depends on that
    // order.
    void SetUp() override {
        GuidanceFixture::SetUp();
        house_ = &Building("house", platform::Vector2(20, 20));
        shed_ = &Building("shed", platform::Vector2(80, 20));
        scratch_ = Root<KXGUIScreen>("scratch");
        rush_ = Child<KXGUIElement>(*scratch_, "rush", "SubHud_rush");
        // The world gets a raw pointer while scratch_ keeps the ownership, so the pointer has to
        // be cleared before scratch_ goes.
        world_->scratchScreen = scratch_.get();
    }
    void TearDown() override {
        world_->scratchScreen = nullptr;
        GuidanceFixture::TearDown();
    }

    Simulated* house_ = nullptr;
    Simulated* shed_ = nullptr;
    std::shared_ptr<KXGUIScreen> scratch_;
    std::shared_ptr<KXGUIElement> rush_;
};

// With the flag set, the selected object must match the identity or did given. Without it, the
// selection is ignored and the world is searched. For did 7 with the shed selected, the first way
// gives the shed and the second gives the house.
TEST_F(SessionActionSimulationHelperTest, TheTargetIsTheSelectedOrTheNamedObjectAndItsSubHud) {
    enum class Pick { None, House, Shed };
    // The first five values are inputs and the last two the expected result. A token that matches
    // no element also voids the object: house with "sell" yields neither, while house with "rush"
    // yields both.
    struct Case {
        const char* what;
        bool selectedFlag;
        Pick selected;
        std::optional<std::string> id;
        std::optional<int32_t> did;
        std::optional<std::string> token;
        Pick object;
        bool subHud;
    };
    // Every object of the fixture has did 7; the house comes first.
    const Case cases[] = {
        {"selected by identity", true, Pick::House, "house", {}, {}, Pick::House, false},
        {"another object selected", true, Pick::Shed, "house", {}, {}, Pick::None, false},
        {"nothing selected", true, Pick::None, "house", {}, {}, Pick::None, false},
        {"selected by did", true, Pick::Shed, {}, 7, {}, Pick::Shed, false},
        {"selected of another did", true, Pick::Shed, {}, 9, {}, Pick::None, false},
        {"selected, a token alone", true, Pick::None, {}, {}, "rush", Pick::None, true},
        {"selected, nothing named", true, Pick::Shed, {}, {}, {}, Pick::None, false},
        {"by identity", false, Pick::None, "shed", {}, {}, Pick::Shed, false},
        {"the first of a did", false, Pick::Shed, {}, 7, {}, Pick::House, false},
        {"an identity no object has", false, Pick::None, "ghost", {}, {}, Pick::None, false},
        {"an object and its sub-HUD", false, Pick::None, "house", {}, "rush", Pick::House, true},
        {"a sub-HUD not shown", false, Pick::None, "house", {}, "sell", Pick::None, false},
        {"nothing named", false, Pick::House, {}, {}, {}, Pick::None, false},
    };
    const auto object = [&](Pick pick) {
        return pick == Pick::House ? house_ : pick == Pick::Shed ? shed_ : nullptr;
    };
    auto run = Run(Step(R"({"type":"lock_input"})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each row, including back to null for None, so no selection carries over
        // from the row before.
        game_.selected = object(c.selected);
        const std::optional<Identity> id =
            c.id ? std::optional<Identity>(Identity(*c.id)) : std::nullopt;
        const Helper::SpawnTarget target = Helper::CreateSpawn(session_, *run, c.selectedFlag, id,
                                                               c.did, c.token, nullptr, nullptr);
        EXPECT_EQ(target.object, object(c.object));
        EXPECT_EQ(target.subHud, c.subHud ? rush_ : nullptr);
    }
    // Leaves no pointer to a building in the game once the table is done.
    game_.selected = nullptr;
}

TEST_F(SessionActionSimulationHelperTest, TheHandlerStaysRegisteredUntilSwitchedOff) {
    EXPECT_FALSE(Manager().ExistsActionHandler("simulation"));
    Helper::EnableHandler(session_, true);
    EXPECT_TRUE(Manager().ExistsActionHandler("simulation"));
    // A later mode that enables it again changes nothing; one that does not leaves it.
    Helper::EnableHandler(session_, true);
    EXPECT_TRUE(Manager().ExistsActionHandler("simulation"));
    // A single switch-off undoes both earlier enables, so the registration is not counted.
    // Switching off again when nothing is registered is harmless.
    Helper::EnableHandler(session_, false);
    EXPECT_FALSE(Manager().ExistsActionHandler("simulation"));
    Helper::EnableHandler(session_, false);
    EXPECT_FALSE(Manager().ExistsActionHandler("simulation"));

    // Only the steps of its table are taken.
    auto press = Run(Step(R"({"type":"activate_hud_button","target":"B"})"));
    // Both runs are marked requested before the call, so the difference in their final status
    // comes from the step type alone.
    press->MarkRequested();
    Helper::HandleCommonSessionActions(session_, {}, *press);
    EXPECT_EQ(press->Status(), Status::REQUESTED);
    auto lock = Run(Step(R"({"type":"lock_input"})"));
    lock->MarkRequested();
    Helper::HandleCommonSessionActions(session_, {}, *lock);
    EXPECT_EQ(lock->Status(), Status::STARTED);
    // The lock step was started and is not finished here, so its definition is told to end before
    // the test leaves the game.
    lock->Definition()->OnDestroy(game_);

    // The owner does not enter the id: 0, 12 and 4000 all give the id that SetUp put on the rush
    // element.
    for (uint32_t owner : {0u, 12u, 4000u})
        EXPECT_EQ(Helper::DecorateSessionActionId(owner, "rush"), "SubHud_rush");
}

}  // namespace
}  // namespace town::test
