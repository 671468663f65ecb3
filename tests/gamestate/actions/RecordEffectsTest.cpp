/*
 * Checks action records from three sides: what confirming one writes into a saved state, what
 * applying one does to a live game, and which JSON lines the readers accept. The table of
 * confirmations starts each case from a fresh state, runs its records in order and compares the
 * JSON text of one key under "farm", so key order counts. The replay tests use a game made by the
 * fixture and look at its managers. Playtime is measured from the time in a record's envelope, so
 * those tests call AddEnvelope before Confirm or Apply.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/rewards/RewardCap.h"
#include "foundation/Exception.h"
#include "gamestate/GameFixture.h"
#include "gamestate/actions/BuildingUnlocksAction.h"
#include "gamestate/actions/ButtonTapAction.h"
#include "gamestate/actions/FeatureUnlocksAction.h"
#include "gamestate/actions/PickupDropAction.h"
#include "gamestate/actions/PurchaseCraftingSlotAction.h"
#include "gamestate/actions/PurchaseResourcesAction.h"
#include "gamestate/actions/ReceiveRewardAction.h"
#include "gamestate/actions/RestockVendorAction.h"
#include "gamestate/actions/RewardCapAction.h"
#include "services/analytics/PlaytimeRegistrar.h"

namespace town::test {
namespace {

using ActionPtr = std::shared_ptr<PersistedTriggerableAction>;

// Amounts are assigned by resource id, so an id given twice keeps its last amount. CostOf({{2,
// 3}}) is a cost of 3 gems.
CostPtr CostOf(std::initializer_list<std::pair<int32_t, int32_t>> amounts) {
    auto map = std::make_shared<AmountMap>();
    for (const auto& [did, amount] : amounts) (*map)[did] = amount;
    return std::make_shared<Cost>(map);
}

// A saved town with gold (3) and gems (2), one building "b1", two unlocked buildings and two
// pending drop pickups.
DictPtr Town() {
    // Parsed anew on each call, because Confirm changes the state it is given. "d1" stands on both
    // sides of "d2", which tells removing each match from removing just the first. There is no
    // "features", "caps", "vending" or "last_action" key, so the cases that expect them also show
    // that they are created.
    return Json::Parse(R"({"farm":{"resources":[
        {"did":2,"amount_earned":10,"amount_spent":0},{"did":3,"amount_earned":0,"amount_spent":0}],
        "buildings":[{"label":"b1","crafting_slots":1}],"building_unlocks":[7,8],
        "drop_pickups":[{"dropID":"d1"},{"dropID":"d2"},{"dropID":"d1"}]},
        "playtime":{"level":1,"wts_start":0,"last":0,"time_at":0}})")
        .AsDictionary();
}

// Gives the JSON text of one key under "farm". A missing key gives "<absent>" while a saved null
// gives "null", so the two can't be mistaken for each other. The state must have a "farm"
// dictionary.
std::string At(const DictPtr& state, const std::string& key) {
    const Value* value = state->Get("farm").AsDictionary()->Find(key);
    return value ? Json::Write(*value) : "<absent>";
}

class RecordEffectsTest : public GameFixture {};

TEST_F(RecordEffectsTest, ConfirmWritesWhatEachRecordChanges) {
    // The records come from a function, so they are built only when their case runs. The expected
    // text must equal the whole value of the key, not just a part of it.
    struct Case {
        const char* name;
        std::function<std::vector<ActionPtr>()> records;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"pr spends gems and earns gold",
         [] {
             // The 5 is the price in gems and the map is what is bought: resource 2 goes to 5
             // spent and resource 3 to 100 earned. Earned and spent are separate totals, so the
             // gems' 10 earned stays as it was.
             return std::vector<ActionPtr>{
                 std::make_shared<PurchaseResourcesAction>(Identity("x"), 5, CostOf({{3, 100}}))};
         },
         "resources",
         R"([{"did":2,"amount_earned":10,"amount_spent":5},{"did":3,"amount_earned":100,"amount_spent":0}])"},
        {"pcs writes the absolute slot count and pays",
         [] {
             // The 4 replaces the saved 1; adding it would have given 5.
             return std::vector<ActionPtr>{
                 std::make_shared<PurchaseCraftingSlotAction>(Identity("b1"), CostOf({{2, 3}}), 4)};
         },
         "buildings", R"([{"label":"b1","crafting_slots":4}])"},
        {"ub appends only new dids, in order",
         [] {
             // Against the saved [7,8], 9 is new, 7 is already there, 10 is new and the second 9
             // repeats one just added, which leaves [7,8,9,10].
             return std::vector<ActionPtr>{
                 std::make_shared<BuildingUnlocksAction>(std::vector<int32_t>{9, 7, 10, 9})};
         },
         "building_unlocks", "[7,8,9,10]"},
        {"uf creates the list",
         [] {
             // Repeats are dropped even when the list did not exist before: the second "a" finds
             // the one just written.
             return std::vector<ActionPtr>{
                 std::make_shared<FeatureUnlocksAction>(std::vector<std::string>{"a", "b", "a"})};
         },
         "features", R"(["a","b"])"},
        {"cap: the second confirmation wins",
         [] {
             // The arguments are jelly, recipes and expiration, while the saved entry puts the
             // recipe count first. Values are replaced and not added up, so jelly ends at 300 and
             // not 400.
             return std::vector<ActionPtr>{std::make_shared<RewardCapAction>(100, 1, 50),
                                           std::make_shared<RewardCapAction>(300, 2, 90)};
         },
         "caps", R"({"recipe_count":2,"jelly_count":300,"expiration":90})"},
        {"pd removes every entry of its drop",
         [] {
             return std::vector<ActionPtr>{
                 std::make_shared<PickupDropAction>(Identity("b1"), Identity("d1"))};
         },
         "drop_pickups", R"([{"dropID":"d2"}])"},
        {"pd of an unknown drop changes nothing there",
         [] {
             return std::vector<ActionPtr>{
                 std::make_shared<PickupDropAction>(Identity("b1"), Identity("zz"))};
         },
         "drop_pickups", R"([{"dropID":"d1"},{"dropID":"d2"},{"dropID":"d1"}])"},
        {"rra writes its resources at the record time",
         [] {
             auto reward =
                 Reward::FromDict(Json::Parse(R"({"resources":{"3":40}})").AsDictionary());
             return std::vector<ActionPtr>{std::make_shared<ReceiveRewardAction>(reward, "gift")};
         },
         "resources",
         R"([{"did":2,"amount_earned":10,"amount_spent":0},{"did":3,"amount_earned":40,"amount_spent":0}])"},
        {"vr makes the vendor's entry",
         [] {
             // The null is the table of general offers and is saved as an empty dictionary; the
             // special offers are saved as given.
             return std::vector<ActionPtr>{std::make_shared<RestockVendorAction>(
                 Identity("b1"), 10, 20, nullptr,
                 Json::Parse(R"({"0":{"slot_id":0}})").AsDictionary())};
         },
         "vending",
         R"([{"label":"b1","general_instances":{},"special_instances":{"0":{"slot_id":0}}}])"},
        {"vr writes both times into the building",
         [] {
             // The times are general first, then special. They are added to the building's
             // existing entry, whose other keys stay.
             return std::vector<ActionPtr>{
                 std::make_shared<RestockVendorAction>(Identity("b1"), 10, 20, nullptr, nullptr)};
         },
         "buildings",
         R"([{"label":"b1","crafting_slots":1,"general_restock":10,"special_restock":20}])"},
        {"bt changes only the envelope's key",
         [] { return std::vector<ActionPtr>{std::make_shared<ButtonTapAction>("b")}; },
         "last_action", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DictPtr state = Town();
        // The records of a case share one state, so a later one sees what the earlier ones wrote;
        // the "cap" case depends on this.
        for (const ActionPtr& record : c.records()) record->Confirm(state);
        EXPECT_EQ(At(state, c.key), c.expected);
        // These records never got an envelope, so their tag is null. Confirming still writes the
        // key, which would read "<absent>" otherwise.
        EXPECT_EQ(At(state, "last_action"), "null");
    }
}

TEST_F(RecordEffectsTest, PlaytimeOfConfirmedRecords) {
    struct Case {
        uint64_t gap;
        bool user;
        uint64_t added;
    };
    // A gap counts in full up to 300 seconds and not at all beyond. From a saved total of 7, a gap
    // of 300 gives 307, while 301 leaves 7. A record the user did not start adds nothing, whatever
    // its gap.
    const Case cases[] = {{200, true, 200}, {300, true, 300}, {301, true, 0}, {200, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        StaticStateGuard::UseActionFile(true);  // the record's own time counts
        DictPtr state = State(1000, 7);
        ActionPtr record =
            c.user ? ActionPtr(std::make_shared<ButtonTapAction>("b"))
                   : ActionPtr(std::make_shared<BuildingUnlocksAction>(std::vector<int32_t>{}));
        record->AddEnvelope(1000 + c.gap, "t");
        record->Confirm(state);
        const DictPtr playtime = state->Get("playtime").AsDictionary();
        EXPECT_EQ(MVUtils::LoadUlong(playtime, "time_at", 0), 7 + c.added);
        // The user's record moves "last" even when its gap was too long to count: with 301 it
        // becomes 1301, and the next gap is measured from there. The other kind of record leaves
        // it at 1000.
        EXPECT_EQ(MVUtils::LoadUlong(playtime, "last", 0), c.user ? 1000 + c.gap : 1000);
        // The tag is saved for both kinds of record, also when no playtime is added.
        EXPECT_EQ(At(state, "last_action"), R"("t")");
    }
    // A time before "last" adds nothing and moves "last" back.
    StaticStateGuard::UseActionFile(true);
    // The times are unsigned, so a plain 900 - 1000 would wrap to a huge number; the total has to
    // stay at 7.
    DictPtr state = State(1000, 7);
    ButtonTapAction early("b");
    early.AddEnvelope(900);
    early.Confirm(state);
    EXPECT_EQ(MVUtils::LoadUlong(state->Get("playtime").AsDictionary(), "time_at", 0), 7u);
    EXPECT_EQ(MVUtils::LoadUlong(state->Get("playtime").AsDictionary(), "last", 0), 900u);
}

TEST_F(RecordEffectsTest, ReadersRoundTripAndRequireTheirKeys) {
    struct Case {
        const char* json;
        bool ok;
    };
    // An accepted line is also the exact text expected back, so its keys must stand in the order
    // ToDict writes them. A key holding null counts as present: "reward":null is read, while the
    // "rra" line with no reward key throws.
    const Case cases[] = {
        {R"({"ts":3,"type":"pr","target":"x","tag":"3_1","resources":{"3":100},"rmt_cost":{"2":5}})",
         true},
        {R"({"ts":3,"type":"pcs","target":"b1","tag":null,"cost":null,"slots":2})", true},
        {R"({"ts":3,"type":"ub","target":"00000000-0000-0000-0000-000000000000","tag":null,"building_unlocks":[1,2]})",
         true},
        {R"({"ts":3,"type":"uf","target":"00000000-0000-0000-0000-000000000000","tag":null,"features":["a"]})",
         true},
        {R"({"ts":3,"type":"cap","target":"00000000-0000-0000-0000-000000000000","tag":null,"recipe_count":1,"jelly_count":2,"expiration":3})",
         true},
        {R"({"ts":3,"type":"pd","target":"b1","tag":null,"dropID":"d1"})", true},
        {R"({"ts":3,"type":"bt","target":"00000000-0000-0000-0000-000000000000","tag":null,"button_id":"go"})",
         true},
        {R"({"ts":3,"type":"vr","target":"b1","tag":null,"general_restock":5,"general_instances":{},"special_restock":0,"special_instances":{}})",
         true},
        {R"({"ts":3,"type":"rra","target":"00000000-0000-0000-0000-000000000000","tag":null,"reward":null})",
         true},
        {R"({"ts":3,"type":"rra","redemption_offer":"x"})", false},
        {R"({"ts":3,"type":"pr","target":"x","resources":{"3":100}})", false},
        {R"({"ts":3,"type":"cap","recipe_count":1,"expiration":3})", false},
        {R"({"ts":3,"type":"pd","target":"b1"})", false},
        {R"({"ts":3,"type":"pcs","target":"b1","cost":null})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const DictPtr data = Json::Parse(c.json).AsDictionary();
        // Nothing was read, so there is nothing to write back. The check takes any exception type.
        if (!c.ok) {
            EXPECT_ANY_THROW(PersistedActionBuffer::PersistedAction::FromDict(data));
            continue;
        }
        auto record = PersistedActionBuffer::PersistedAction::FromDict(data);
        EXPECT_EQ(Json::Write(Value(record->ToDict())), c.json);
    }
}

TEST_F(RecordEffectsTest, ReceivedRewardsAndRestocks) {
    // The offer is not written, so a read-back reward has none; its trigger is "rra".
    ReceiveRewardAction received(nullptr, "offer-9");
    // The offer comes back as an empty string, not as the "offer-9" the original still holds.
    auto back = ReceiveRewardAction::FromDict(received.ToDict());
    EXPECT_EQ(back->RedemptionOffer(), "");
    // Made from the original record, since only that one still knows the offer; the trigger
    // carries it as "redemption_id".
    TriggerPtr trigger = received.CreateTrigger(Dictionary::Create());
    EXPECT_EQ(trigger->Type(), "rra");
    EXPECT_EQ(trigger->Data()->Get("redemption_id").AsString(), "offer-9");

    // Replaying for a vendor not in the world still loads its offers; missing tables are empty.
    std::unique_ptr<Game> game = MakeGame(State());
    // A new manager starts the vendor from nothing, so the offers found below come from the
    // replay.
    game->vendingManager = std::make_shared<VendingManager>();
    // Neither "general_instances" nor the restock times are in this line. The vendor must still
    // end up with an empty general table rather than a null one, as the last checks show.
    auto restock = RestockVendorAction::FromDict(
        Json::Parse(
            R"({"ts":1,"type":"vr","target":"v","special_instances":{"0":{"slot_id":0,"stock_id":4,"remaining":2,"cost":null,"special":true}}})")
            .AsDictionary());
    restock->Apply(*game, 0);
    // The assertion keeps the next line from following a null pointer. The offer saved under "0"
    // is then found at slot 0.
    ASSERT_NE(game->vendingManager->GetSpecialInstances(Identity("v")), nullptr);
    EXPECT_EQ(game->vendingManager->GetSpecialInstances(Identity("v"))->at(0)->stockId, 4);
    ASSERT_NE(game->vendingManager->GetVendingInstances(Identity("v")), nullptr);
    EXPECT_TRUE(game->vendingManager->GetVendingInstances(Identity("v"))->empty());
}

TEST_F(RecordEffectsTest, ApplyReplaysOntoTheLiveGame) {
    std::unique_ptr<Game> game = MakeGame(State());
    RewardCapAction(300, 2, 90).Apply(*game, 0);
    EXPECT_EQ(game->rewardCap->Jelly(), 300);
    EXPECT_EQ(game->rewardCap->Recipes(), 2);
    EXPECT_EQ(game->rewardCap->Expiration(), 90u);

    // A user-initiated replay checks in with the registrar.
    StaticStateGuard::UseActionFile(true);
    // Apply is given 0 as its time, yet the last check-in becomes 1200: the time in the envelope
    // is the one that counts here.
    ButtonTapAction tap("b");
    tap.AddEnvelope(1200);
    tap.Apply(*game, 0);
    EXPECT_EQ(game->playtimeRegistrar->PlaytimeAtLevel(), 200u);
    EXPECT_EQ(game->playtimeRegistrar->LastPlaytimeCheckin(), 1200u);

    // A slot bought for a building not in the world still replays without failing (and pays).
    PurchaseCraftingSlotAction(Identity("gone"), nullptr, 2).Apply(*game, 0);

    // Confirming "pcs" needs the building's saved entry.
    EXPECT_THROW(PurchaseCraftingSlotAction(Identity("gone"), nullptr, 2).Confirm(Town()),
                 KeyNotFoundException);
}

}  // namespace
}  // namespace town::test
