// The strip's control bindings pressed: stash and its first-press unlock, the confirmations a
// disabled sell or stash still opens, accept and reject running the mode's callbacks, rotate,
// and the buttons and transitions that only change mode.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "economy/features/FeatureManager.h"
#include "economy/swarm/SwarmManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/Features.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "gamestate/actions/PersistedTriggerableAction.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/AcceptPlacementControl.h"
#include "session/modes/BrowseRecipesControl.h"
#include "session/modes/BrowseRecipesTransition.h"
#include "session/modes/ClearDebrisControl.h"
#include "session/modes/RejectControl.h"
#include "session/modes/RotateControl.h"
#include "session/modes/RushControl.h"
#include "session/modes/SellControl.h"
#include "session/modes/StashControl.h"
#include "session/modes/UnitBusyTransition.h"
#include "session/modes/UnitIdleTransition.h"
#include "session/modes/VendingTransition.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "world/behaviours/BehaviourFixture.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {
namespace {

using platform::Vector2;

// Presses the strip's controls directly, by calling the function that Action() returns, and
// applies the transitions to a session. What a press did is read from the queued mode changes, the
// recorded game actions, the sounds played and the world itself. The fixture replaces the feature
// checks, the world's two action hooks and the sound service with versions that write into its own
// members. Values posted on the session under fixed keys carry callbacks and flags to the
// controls.
class BindingControlsTest : public BehaviourFixture {
  protected:
    static constexpr int32_t kGardener = 201;
    static constexpr int32_t kBaker = 202;

    void SetUp() override {
        BehaviourFixture::SetUp();
        // The fixture owns the game and the world; the session only borrows them.
        game_.simulation = std::shared_ptr<Simulation>(world_.get(), [](Simulation*) {});
        game_.inventory = std::make_unique<PlayerInventory>();
        // A fresh game: every feature is still locked until the test unlocks it.
        game_.featureManager = std::make_shared<FeatureManager>();
        // Both hooks work on unlocked_: a test opens a feature by inserting its name, and sees
        // there what a control has unlocked.
        features->check = [this](std::string_view f) { return unlocked_.contains(f); };
        features->unlock = [this](std::string_view f) { unlocked_.emplace(f); };
        session_.SetTheGame(std::shared_ptr<Game>(&game_, [](Game*) {}));
        // The two hooks append to one list, so the actions stand in the order they were made,
        // whether or not they came with an object.
        world_->ModifyGameState = [this](const auto& action) { recorded_.push_back(action); };
        world_->ModifyGameStateSimulated = [this](Simulated&, const auto& action) {
            recorded_.push_back(action);
        };
        // Swapped in for the life of the fixture. The recorder keeps the sound's name and drops
        // the number that comes with it.
        sounds_ = std::make_unique<ScopedService<SoundService>>(std::make_unique<RecordingSounds>(
            [this](const std::string& id, float) { played_.push_back(id); }));
        home_ = &Add(HousePrint({kGardener, kBaker}), "home", Vector2(100, 100));
    }
    void TearDown() override {
        // Goes first because its callback writes into played_, a member of this fixture.
        sounds_.reset();
        session_.SetTheGame(nullptr);
        game_.simulation.reset();
        BehaviourFixture::TearDown();
    }

    void UnlockStashing() { unlocked_.insert(Features::FEATURE_STASHING_SOFT); }
    // The suffix tells whether the request also asked for a new context, so one string comparison
    // covers both parts of a request.
    std::vector<std::string> Queued() const {
        std::vector<std::string> names;
        for (const auto& request : session_.QueuedStateChanges())
            names.push_back(request.state + (request.changeContext ? " (new)" : " (same)"));
        return names;
    }
    std::vector<std::string> RecordedTypes() const {
        std::vector<std::string> types;
        for (const auto& action : recorded_) types.push_back(action->Type());
        return types;
    }
    // An action on the session posted as the strip posts its callbacks.
    void PostCallback(const std::string& key, std::function<void(Session&)> action) {
        session_.AddAsyncResponse(
            key, Value::FromObject(std::make_shared<IControlBinding::SessionAction>(action)));
    }

    // Borrowed from the world, which owns the house.
    Simulated* home_ = nullptr;
    std::set<std::string, std::less<>> unlocked_;
    std::vector<std::shared_ptr<PersistedTriggerableAction>> recorded_;
    std::vector<std::string> played_;
    std::unique_ptr<ScopedService<SoundService>> sounds_;
};

// The same control is pressed twice. The first press records the unlock and leaves the house, the
// queue and the sounds untouched; the second finds the feature open and does the stash.
TEST_F(BindingControlsTest, TheFirstStashOnlyUnlocksTheSecondStoresTheHouseWithItsResidents) {
    // The gardener walks the town, already hungry; the baker was kept indoors by the crowd.
    MoveIn(*home_, kGardener, kNow - 5);
    auto baker = MoveIn(*home_, kBaker, kNow + 100);
    // The swarm has to know the baker before it can take him in. Once stored he is no longer found
    // in the world, which is why one resident is counted below while the house still has two.
    SwarmManager::Instance()->SwitchResident(baker);
    SwarmManager::Instance()->StoreResident(*world_, baker);
    ASSERT_EQ(Simulated::Building::FindResidents(*world_, *home_).size(), 1u);
    game_.selected = home_;
    auto stash = std::make_shared<Session::StashControl>(*home_, true, "");

    stash->Action()(session_);
    EXPECT_TRUE(unlocked_.contains(Features::FEATURE_STASHING_SOFT));
    EXPECT_EQ(RecordedTypes(), std::vector<std::string>{"uf"});
    EXPECT_TRUE(played_.empty());
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(world_->FindSimulated(Identity("home")), home_);

    // Cleared so that the list after the second press shows that press alone.
    recorded_.clear();
    stash->Action()(session_);
    ASSERT_EQ(RecordedTypes(), std::vector<std::string>{"m"});
    const DictPtr move = recorded_[0]->ToDict();
    // A stash is recorded as a move to nowhere: both coordinates are null instead of the house's
    // last place.
    EXPECT_TRUE(move->Get("x").IsNull());
    EXPECT_TRUE(move->Get("y").IsNull());
    const ListPtr residents = move->Get("residents").AsList();
    // The record takes the residents from both sources, the one walking in the world and the one
    // the swarm keeps.
    ASSERT_EQ(residents->Count(), 2u);
    // Hunger is kept as time left; the hungry gardener's wraps around, the baker came back
    // indoors hungry now.
    std::vector<std::pair<int32_t, uint64_t>> stored;
    for (const Value& resident : *residents)
        stored.emplace_back(resident.AsDictionary()->Get("did").AsInt32(),
                            resident.AsDictionary()->Get("hungry_at").AsUInt64());
    // The gardener was due at kNow - 5, so his time left is -5, which as an unsigned 64-bit number
    // is 2^64 - 5, the maximum minus 4. The baker moved in with 100 still to go but is stored with
    // 0.
    EXPECT_EQ(stored, (std::vector<std::pair<int32_t, uint64_t>>{
                          {kGardener, std::numeric_limits<uint64_t>::max() - 4}, {kBaker, 0}}));

    EXPECT_EQ(played_, std::vector<std::string>{"Stash"});
    // Nothing of the household may stay behind: the house, both residents, the swarm's list and
    // the selection are each checked, because a leftover would point at something that is no
    // longer in the world.
    EXPECT_EQ(world_->FindSimulated(Identity("home")), nullptr);
    EXPECT_EQ(world_->FindSimulated(std::optional<int32_t>(kGardener)), nullptr);
    EXPECT_EQ(world_->FindSimulated(std::optional<int32_t>(kBaker)), nullptr);
    EXPECT_TRUE(SwarmManager::Instance()->OutsideList().empty());
    EXPECT_EQ(game_.selected, nullptr);
    ASSERT_EQ(game_.inventory->GetItems().size(), 1u);
    EXPECT_EQ(game_.inventory->GetItems()[0].associatedEntities.size(), 2u);
    EXPECT_EQ(Queued(), std::vector<std::string>{"Editing (new)"});
}

// The next mode depends on where the object came from. A true "FromInventory" leads to play and
// the marketplace flag to the store, while a false or absent value leads back to the edit mode.
TEST_F(BindingControlsTest, AStashFromTheInventoryOrTheMarketplaceReturnsToPlay) {
    UnlockStashing();
    struct Case {
        const char* name;
        Value fromInventory;
        bool fromMarketplace;
        const char* next;
    };
    const Case cases[] = {
        {"from the edit mode", Value(), false, "Editing (new)"},
        {"placed from the inventory", Value(true), false, "Playing (new)"},
        {"not from the inventory", Value(false), false, "Editing (new)"},
        // Not paid yet: it goes back to the store instead of into the inventory for free.
        {"bought in the marketplace", Value(), true, "Shopping (new)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a building of its own, since the stash takes it out of the world.
        Simulated& house = Site(c.name, 60);
        // The session is shared by the cases. Without this the true from the second case would
        // still be there for those that post nothing.
        session_.ClearAsyncRequests();
        if (!c.fromInventory.IsNull()) session_.AddAsyncResponse("FromInventory", c.fromInventory);
        session_.properties->cameFromMarketplace = c.fromMarketplace;
        Session::StashControl(house, true, "").Action()(session_);
        // The queue also holds the requests of the earlier cases, so the newest one is read.
        EXPECT_EQ(Queued().back(), c.next);
        // The flag stays for the modes that follow.
        EXPECT_EQ(session_.CheckAsyncRequest("FromInventory").IsNull(), c.fromInventory.IsNull());
    }
    // The flag has to be a boolean when it is there at all: text is refused with an exception and
    // not taken for true.
    session_.AddAsyncResponse("FromInventory", Value("yes"));
    Simulated& house = Site("wrong kind", 60);
    EXPECT_THROW(Session::StashControl(house, true, "").Action()(session_), InvalidCastException);
}

// A confirmation opens for an allowed sell and for any refusal that brings a text to show. A
// refusal without one does nothing. An allowed stash is not in the table because it needs no
// confirmation and stores the house at once, as the first test shows.
TEST_F(BindingControlsTest, ADisabledSellOrStashOpensItsConfirmationOnlyWithAReason) {
    UnlockStashing();
    struct Case {
        const char* name;
        bool stash;
        bool enabled;
        const char* error;
        std::vector<std::string> queued;
    };
    const Case cases[] = {
        {"sell refused silently", false, false, "", {}},
        {"sell refused with a reason",
         false,
         false,
         "!!CANNOT_SELL",
         {"SellBuildingConfirmation (new)"}},
        {"sell allowed", false, true, "", {"SellBuildingConfirmation (new)"}},
        {"stash refused silently", true, false, "", {}},
        {"stash refused with a reason",
         true,
         false,
         "!!CANNOT_STOW",
         {"StashBuildingConfirmation (new)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case, so that the queue and the posted values start empty. It
        // shares the game of the fixture's session.
        Session session;
        session.SetTheGame(session_.TheGame());
        const std::string kind = c.stash ? "stash" : "sell";
        std::shared_ptr<BaseControlBinding> control;
        if (c.stash)
            control = std::make_shared<Session::StashControl>(*home_, c.enabled, c.error);
        else
            control = std::make_shared<Session::SellControl>(*home_, c.enabled, c.error);
        control->Action()(session);
        std::vector<std::string> queued;
        for (const auto& request : session.QueuedStateChanges())
            queued.push_back(request.state + (request.changeContext ? " (new)" : " (same)"));
        EXPECT_EQ(queued, c.queued);
        const bool opened = !c.queued.empty();
        // The confirmation finds its input on the session: the object under "to_sell" or
        // "to_stash", the reason under "sell_error" or "stash_error", and the mark for the edit
        // mode. A silent refusal must set none of these, or a later dialog would pick up an object
        // nobody chose.
        EXPECT_EQ(session.properties->waitToDecidePlacement, opened);
        EXPECT_EQ(session.CheckAsyncRequest("to_" + kind).AsObject<Simulated>().get(),
                  opened ? home_ : nullptr);
        EXPECT_EQ(session.CheckAsyncRequest(kind + "_error").ToString(),
                  opened ? std::string(c.error) : "");
        EXPECT_EQ(session.CheckAsyncRequest("in_state_move_in_edit").IsNull(), !opened);
    }
    // No case removes the house: the press merely opens the question.
    EXPECT_EQ(world_->FindSimulated(Identity("home")), home_);
}

// The posted callback runs before the control's own, and it stays posted after a press, so two
// presses of accept give four entries.
TEST_F(BindingControlsTest, AcceptAndRejectRunTheModesCallbackOnEveryPress) {
    // Accept looks at the selected object's place, so the first house stands where it is allowed
    // to.
    Simulated& placed = Site("placed", 60, Vector2(20, 20));
    game_.selected = &placed;
    std::vector<std::string> ran;
    PostCallback("InteractionStrip_AcceptCallback", [&](Session&) { ran.push_back("accept"); });
    PostCallback("InteractionStrip_RejectCallback", [&](Session&) { ran.push_back("reject"); });
    Session::AcceptPlacementControl accept([&] { ran.push_back("accept's own"); });
    Session::RejectControl reject([&] { ran.push_back("reject's own"); });
    accept.Action()(session_);
    accept.Action()(session_);
    reject.Action()(session_);
    EXPECT_EQ(ran, (std::vector<std::string>{"accept", "accept's own", "accept", "accept's own",
                                             "reject", "reject's own"}));
    EXPECT_TRUE(played_.empty());

    // Where the object may not stand (land not bought) the press is refused.
    ran.clear();
    Simulated& outside = Site("outside", 60, Vector2(180, 180));
    game_.selected = &outside;
    accept.Action()(session_);
    EXPECT_TRUE(ran.empty());
    // A refused press is heard but runs neither the mode's callback nor the control's own.
    EXPECT_EQ(played_, std::vector<std::string>{"Cancel"});

    // Without a posted callback only the control's own runs; a wrong kind is refused.
    session_.ClearAsyncRequests();
    reject.Action()(session_);
    EXPECT_EQ(ran, std::vector<std::string>{"reject's own"});
    session_.AddAsyncResponse("InteractionStrip_RejectCallback", Value(true));
    EXPECT_THROW(reject.Action()(session_), InvalidCastException);
}

// Each enabled press turns the flip over, so the second one restores the first state, and each
// plays the sound. A disabled press is silent and changes nothing.
TEST_F(BindingControlsTest, RotateFlipsOnlyWhenEnabled) {
    Session::RotateControl disabled(*home_, false, nullptr);
    disabled.Action()(session_);
    EXPECT_FALSE(home_->Flip());
    EXPECT_TRUE(played_.empty());

    Session::RotateControl enabled(*home_, true, nullptr);
    enabled.Action()(session_);
    EXPECT_TRUE(home_->Flip());
    enabled.Action()(session_);
    EXPECT_FALSE(home_->Flip());
    EXPECT_EQ(played_, (std::vector<std::string>{"Rotate", "Rotate"}));
}

// Every entry builds its control or transition on the house and runs it on a session of its own.
// Exactly one request has to come out, with a new context, and the object stays in the world for
// the next entry.
TEST_F(BindingControlsTest, ModeButtonsAndTransitionsChangeTheMode) {
    struct Case {
        const char* name;
        std::function<void(Session&)> press;
        const char* queued;
    };
    const Case cases[] = {
        {"rush", [&](Session& s) { Session::RushControl(*home_).Action()(s); },
         "SelectedPlaying (new)"},
        {"browse", [&](Session& s) { Session::BrowseRecipesControl(*home_).Action()(s); },
         "BrowsingRecipes (new)"},
        {"recipes", [&](Session& s) { Session::BrowseRecipesTransition(*home_).Apply(s); },
         "BrowsingRecipes (new)"},
        {"vending", [&](Session& s) { Session::VendingTransition(*home_).Apply(s); },
         "vending (new)"},
        {"idle", [&](Session& s) { Session::UnitIdleTransition(*home_).Apply(s); },
         "UnitIdle (new)"},
        {"busy", [&](Session& s) { Session::UnitBusyTransition(*home_).Apply(s); },
         "UnitBusy (new)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        c.press(session);
        const std::vector<Session::StateChangeRequest> queued = session.QueuedStateChanges();
        ASSERT_EQ(queued.size(), 1u);
        const Session::StateChangeRequest& request = queued.front();
        EXPECT_EQ(request.state + (request.changeContext ? " (new)" : " (same)"), c.queued);
    }
    // A press on an object gone from the world does nothing.
    auto rush = std::make_shared<Session::RushControl>(*home_);
    world_->RemoveSimulated(*home_);
    Session session;
    rush->Action()(session);
    EXPECT_TRUE(session.QueuedStateChanges().empty());
    // The action id is a fixed name and can still be asked for once the object is gone.
    EXPECT_EQ(rush->DecorateSessionActionId(4711), "SubHud_Rush");
}

// The cost is keyed by the currency's did, so {"3": 25} gives the label "25". The feature is
// looked up on each press: the same control does nothing while clearing is locked and works once
// it is unlocked.
TEST_F(BindingControlsTest, ClearIsLabelledWithTheSoftCostAndLeadsToClearingWhileAvailable) {
    auto debris = [&](const std::string& id, const char* cost) -> Simulated& {
        return Add(
            Print(EntityType::DEBRIS,
                  {{"cost", Value::FromObject(Cost::FromDict(Json::Parse(cost).AsDictionary()))}}),
            id);
    };
    Session::ClearDebrisControl clear(debris("rock", R"({"3": 25})"));
    EXPECT_EQ(clear.Label(), std::optional<std::string>("25"));
    clear.Action()(session_);
    EXPECT_TRUE(Queued().empty());
    unlocked_.insert(Features::FEATURE_DEBRIS_CLEARING);
    clear.Action()(session_);
    // Unlike the mode buttons above, clearing keeps the current context.
    EXPECT_EQ(Queued(), std::vector<std::string>{"Clearing (same)"});
    // A clear cost in another currency cannot label the button.
    Simulated& gem = debris("gem", R"({"2": 5})");
    // The label is worked out in the constructor, so a cost without an entry for currency 3 throws
    // there, before there is a button to press.
    EXPECT_THROW(Session::ClearDebrisControl{gem}, KeyNotFoundException);
}

}  // namespace
}  // namespace town::test
