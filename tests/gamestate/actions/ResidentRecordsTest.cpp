// The wish, feeding and match-bonus records: their saved forms, reading them back and their
// confirmation into a resident's saved entry.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "gamestate/actions/CollectMatchBonusAction.h"
#include "gamestate/actions/EarnMatchBonusAction.h"
#include "gamestate/actions/FailWishAction.h"
#include "gamestate/actions/FeedUnitAction.h"
#include "gamestate/actions/NewWishAction.h"
#include "gamestate/actions/RecordsFixture.h"
#include "platform/services/LogSink.h"

namespace town::test {
namespace {

// Built through Reward::FromDict, from the same form a saved record holds: Coins(5) reads
// {"resources":{"3":5}}.
RewardPtr Coins(int32_t amount) {
    return Reward::FromDict(
        Json::Parse(R"({"resources":{"3":)" + std::to_string(amount) + "}}").AsDictionary());
}

// Bread (10) and coins (3); the resident "u1" wishing for bread with a previous wish, "u2"
// without any wish.
DictPtr Town() {
    // Each call gives a new state, so cases can't affect one another. Bread starts at 4 earned and
    // 1 spent, so one feeding shows as 2 spent. "u2" has an expiry and a previous wish but no
    // current one, which is the case where a failed wish has nothing to move.
    return Json::Parse(R"({"farm":{"resources":[
        {"did":3,"amount_earned":0,"amount_spent":0},{"did":10,"amount_earned":4,"amount_spent":1}],
        "units":[{"label":"u1","did":201,"residence":"b1","feed_ready_time":1,
                  "wish_product_id":10,"prev_wish_product_id":11,"wish_expires_at":900},
                 {"label":"u2","did":201,"residence":"b1","feed_ready_time":1,
                  "prev_wish_product_id":12,"wish_expires_at":800}],
        "drop_pickups":[]},
        "playtime":{"level":1,"wts_start":0,"last":0,"time_at":0}})")
        .AsDictionary();
}

// A missing key gives "<absent>" and a saved null gives "null", so a test can tell a key that was
// never written from one written as null.
std::string Farm(const DictPtr& state, const std::string& key) {
    const Value* value = state->Get("farm").AsDictionary()->Find(key);
    return value ? Json::Write(*value) : "<absent>";
}

// The base fixture holds the clock at 5000, which makes times worked out from the present exact: a
// feeding with a period of 600 is ready at 5600.
class ResidentRecordsTest : public RecordsFixture {};

// The saved form of each record type as it is written, and the same text once read back.
TEST_F(ResidentRecordsTest, SavedFormsAreExactAndReadBack) {
    // Has no braces because it is spliced into the middle of larger objects. Its keys must keep
    // this order, since the result is compared as text.
    const char* drop = R"("entityId":"u1","definitionId":201,"simType":"resident")";
    // Absence is saved in two ways. A wish without a previous one leaves the key out, while a
    // missing bonus is written as "match_bonus":null. The time is 0 and the tag null because these
    // records have no envelope yet.
    const std::vector<SavedForm> cases = {
        {"nw with a previous wish",
         [] { return std::make_shared<NewWishAction>(Identity("u1"), 10, 11, 900); },
         R"({"ts":0,"type":"nw","target":"u1","tag":null,"wish_product_id":10,)"
         R"("wish_expires_at":900,"prev_wish_product_id":11})"},
        {"nw without one",
         [] { return std::make_shared<NewWishAction>(Identity("u1"), 10, std::nullopt, 900); },
         R"({"ts":0,"type":"nw","target":"u1","tag":null,"wish_product_id":10,)"
         R"("wish_expires_at":900})"},
        {"fw", [] { return std::make_shared<FailWishAction>(Identity("u1")); },
         R"({"ts":0,"type":"fw","target":"u1","tag":null})"},
        {"emb without a bonus",
         [] { return std::make_shared<EarnMatchBonusAction>(Identity("u1"), nullptr); },
         R"({"ts":0,"type":"emb","target":"u1","tag":null,"match_bonus":null})"},
    };
    ExpectSavedFormsReadBack(cases);

    // Records with drop data are read from their saved text and written back the same.
    const std::string reward = Json::Write(Value(Coins(5)->ToDict()));
    // The first "fu" line has each optional key and the second has none, so an absent reward,
    // previous food or drop must not come back as a null key. The reward's text is taken from
    // ToDict, so it already has the form the writer gives it.
    const std::vector<std::string> texts = {
        R"({"ts":7,"type":"fu","target":"u1","tag":"t1","hungerResourceId":10,"hungerPeriod":600,)"
        R"("reward":)" +
            reward + R"(,"prevHungerResourceId":11,)" + drop + R"(,"dropID":"d1"})",
        R"({"ts":7,"type":"fu","target":"u1","tag":"t1","hungerResourceId":10,"hungerPeriod":600,)" +
            std::string(drop) + "}",
        R"({"ts":7,"type":"emb","target":"u1","tag":"t1","match_bonus":)" + reward + "}",
        R"({"ts":7,"type":"cmb","target":"u1","tag":"t1","match_bonus":)" + reward + "," + drop +
            R"(,"dropID":"d1"})",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const ActionPtr back =
            PersistedActionBuffer::PersistedAction::FromDict(Json::Parse(text).AsDictionary());
        // A failure here leaves the whole test, so the texts after it are not tried; the
        // comparison below only notes its failure and goes on.
        ASSERT_TRUE(back);
        EXPECT_EQ(Json::Write(Value(back->ToDict())), text);
    }
}

TEST_F(ResidentRecordsTest, AbsentOptionalKeysReadAsNothingAndAbsentTimesAsZero) {
    auto wish = NewWishAction::FromDict(
        Json::Parse(R"({"type":"nw","target":"u1","wish_product_id":10})").AsDictionary());
    // An absent time can't be told from a saved 0, while an absent previous wish reads as no value
    // at all.
    EXPECT_EQ(wish->ExpiresAt(), 0u);
    EXPECT_FALSE(wish->PrevWishProductId());
    auto fed = FeedUnitAction::FromDict(
        Json::Parse(R"({"type":"fu","target":"u1","hungerResourceId":10,"entityId":"u1",)"
                    R"("definitionId":201,"simType":"resident"})")
            .AsDictionary());
    EXPECT_EQ(fed->HungerPeriod(), 0u);
    EXPECT_FALSE(fed->GetReward());
    EXPECT_FALSE(fed->PrevHungerResourceId());
    EXPECT_FALSE(fed->DropID());
    // The wish itself and the bonus key are required.
    EXPECT_THROW(
        NewWishAction::FromDict(Json::Parse(R"({"type":"nw","target":"u1"})").AsDictionary()),
        KeyNotFoundException);
    // The key must be there even though its value may be null, as the saved form
    // "match_bonus":null shows.
    EXPECT_THROW(EarnMatchBonusAction::FromDict(
                     Json::Parse(R"({"type":"emb","target":"u1"})").AsDictionary()),
                 KeyNotFoundException);
}

TEST_F(ResidentRecordsTest, ConfirmWritesTheResidentsEntry) {
    // Makes a feeding of "u1" with bread (10), a period of 600 and 11 as the previous food. The
    // drop text is pasted right before the closing brace, so it must be empty or begin with a
    // comma.
    auto fed = [](RewardPtr reward, const char* drop) {
        auto record =
            std::make_shared<FeedUnitAction>(Identity("u1"), 600, 10, 11, std::move(reward));
        // The drop data is not among the constructor's arguments, so it is loaded here, before the
        // record is confirmed.
        record->DropTargetDataFromDict(
            Json::Parse(std::string(R"({"entityId":"u1","definitionId":201,"simType":"resident")") +
                        drop + "}")
                .AsDictionary());
        return record;
    };
    // The expected text is only a part of the key's value, so one resident or resource can be
    // checked without spelling out the rest.
    struct Case {
        const char* name;
        std::function<ActionPtr()> record;
        const char* key;
        const char* expected;
    };
    // A key already in an entry keeps its place and a new one goes to the end, which is why
    // "wish_product_id" comes last for "u2" but not for "u1". Expected texts that end in a brace
    // also show that nothing follows. In the failed wish of "u1", 10 replaces 11 as the previous
    // wish, and the wish and its expiry go. A feeding removes the wish too but keeps the expiry,
    // and sets the ready time to 5000 + 600 = 5600.
    const std::vector<Case> cases = {
        {"nw without a previous wish keeps the saved one",
         [] { return std::make_shared<NewWishAction>(Identity("u2"), 13, std::nullopt, 990); },
         "units",
         R"({"label":"u2","did":201,"residence":"b1","feed_ready_time":1,)"
         R"("prev_wish_product_id":12,"wish_expires_at":990,"wish_product_id":13})"},
        {"nw with one", [] { return std::make_shared<NewWishAction>(Identity("u1"), 13, 10, 990); },
         "units",
         R"({"label":"u1","did":201,"residence":"b1","feed_ready_time":1,)"
         R"("wish_product_id":13,"prev_wish_product_id":10,"wish_expires_at":990})"},
        {"fw moves the wish to the previous one",
         [] { return std::make_shared<FailWishAction>(Identity("u1")); }, "units",
         R"({"label":"u1","did":201,"residence":"b1","feed_ready_time":1,)"
         R"("prev_wish_product_id":10})"},
        {"fw without a wish removes only the expiry",
         [] { return std::make_shared<FailWishAction>(Identity("u2")); }, "units",
         R"({"label":"u2","did":201,"residence":"b1","feed_ready_time":1,)"
         R"("prev_wish_product_id":12})"},
        {"fu keeps the expiry and fills the fullness", [&] { return fed(Coins(5), ""); }, "units",
         R"({"label":"u1","did":201,"residence":"b1","feed_ready_time":5600,)"
         R"("prev_wish_product_id":11,"wish_expires_at":900,"fullness_length":600})"},
        {"fu spends the food", [&] { return fed(nullptr, ""); }, "resources",
         R"({"did":10,"amount_earned":4,"amount_spent":2})"},
        {"fu saves its reward", [&] { return fed(Coins(5), R"(,"dropID":"d1")"); }, "resources",
         R"({"did":3,"amount_earned":5,"amount_spent":0})"},
        {"fu with a drop leaves its pickup", [&] { return fed(Coins(5), R"(,"dropID":"d1")"); },
         "drop_pickups", R"("target":"u1")"},
        {"fu without a reward leaves none", [&] { return fed(nullptr, R"(,"dropID":"d1")"); },
         "drop_pickups", "[]"},
        {"emb without a bonus",
         [] { return std::make_shared<EarnMatchBonusAction>(Identity("u1"), nullptr); }, "units",
         R"("wish_expires_at":900,"match_bonus":null})"},
        {"emb with one",
         [] { return std::make_shared<EarnMatchBonusAction>(Identity("u1"), Coins(5)); }, "units",
         R"("match_bonus":{"resources":{"3":5})"},
        {"cmb pays the bonus",
         [] { return std::make_shared<CollectMatchBonusAction>(Identity("u1"), Coins(5)); },
         "resources", R"({"did":3,"amount_earned":5,"amount_spent":0})"},
        {"cmb clears the bonus",
         [] { return std::make_shared<CollectMatchBonusAction>(Identity("u1"), Coins(5)); },
         "units", R"("wish_expires_at":900,"match_bonus":null})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DictPtr state = Town();
        c.record()->Confirm(state);
        const std::string written = Farm(state, c.key);
        // The whole value is printed on failure, since a failed search alone would not show what
        // was written.
        EXPECT_NE(written.find(c.expected), std::string::npos) << written;
    }
}

TEST_F(ResidentRecordsTest, AResidentWithoutASavedEntry) {
    // The wish records skip it; a feeding is logged by the resident's name and only the base
    // confirmation runs (the food is not spent).
    DictPtr state = Town();
    // Kept as text, because Confirm changes the state in place and a pointer to the list would
    // show the changes as well.
    const std::string before = Farm(state, "units");
    NewWishAction(Identity("gone"), 10, 11, 900).Confirm(state);
    FailWishAction(Identity("gone")).Confirm(state);
    EXPECT_EQ(Farm(state, "units"), before);
    // Checked before the feeding, so the one error expected below can only come from that record.
    EXPECT_TRUE(log_.Texts(platform::LogLevel::Error).empty());

    FeedUnitAction(Identity("gone"), 600, 10, std::nullopt, Coins(5)).Confirm(state);
    // The whole list of errors is compared, so a second message would fail this too.
    EXPECT_EQ(log_.Texts(platform::LogLevel::Error),
              std::vector<std::string>{"FeedUnitAction.Confirm - no saved unit entry for gone"});
    // Bread still has 1 spent; a feeding of a resident with an entry would have made it 2.
    EXPECT_NE(Farm(state, "resources").find(R"({"did":10,"amount_earned":4,"amount_spent":1})"),
              std::string::npos);
    // The starting state has no such key, so "null" instead of "<absent>" shows that a base
    // confirmation wrote the empty tag.
    EXPECT_EQ(Farm(state, "last_action"), "null");
}

}  // namespace
}  // namespace town::test
