// The wanderer records: their saved forms, reading them back and their confirmation into the
// wanderers' saved entries.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/actions/DisableFleeAction.h"
#include "gamestate/actions/HideWandererAction.h"
#include "gamestate/actions/RecordsFixture.h"
#include "gamestate/actions/SpawnWandererAction.h"
#include "gamestate/actions/TapWandererAction.h"
#include "gamestate/actions/WandererRecords.h"

namespace town::test {
namespace {

// "w1" (901) hidden until 900; "w2" (902) with fleeing disabled.
DictPtr Town() {
    // The play time numbers make a move visible: the tw case expects last to go from 4900 to 5000
    // and time_at to grow by the same 100, from 10 to 110. The other records must leave both at
    // 4900 and 10.
    return Json::Parse(R"({"farm":{"wanderers":[
        {"did":901,"label":"w1","hide_expires_at":900},
        {"did":902,"label":"w2","disable_flee":true}]},
        "playtime":{"level":1,"wts_start":0,"last":4900,"time_at":10}})")
        .AsDictionary();
}

using WandererRecordsTest = RecordsFixture;

// Each case pairs a factory with the exact text its record is saved as. Where the identity goes
// depends on the type: sw and df keep it under id, while hw and tw use it as their target. A spawn
// without an identity still writes the id key, with null as its value.
TEST_F(WandererRecordsTest, SavedFormsAreExactAndReadBack) {
    const std::vector<SavedForm> cases = {
        {"sw", [] { return std::make_shared<SpawnWandererAction>(901, "w1"); },
         R"({"ts":0,"type":"sw","target":"00000000-0000-0000-0000-000000000000","tag":null,)"
         R"("did":901,"id":"w1"})"},
        {"sw without an identity",
         [] { return std::make_shared<SpawnWandererAction>(901, std::nullopt); },
         R"({"ts":0,"type":"sw","target":"00000000-0000-0000-0000-000000000000","tag":null,)"
         R"("did":901,"id":null})"},
        {"df", [] { return std::make_shared<DisableFleeAction>(902, "w2"); },
         R"({"ts":0,"type":"df","target":"00000000-0000-0000-0000-000000000000","tag":null,)"
         R"("did":902,"id":"w2"})"},
        {"hw", [] { return std::make_shared<HideWandererAction>(Identity("w1"), 901, 5060); },
         R"({"ts":0,"type":"hw","target":"w1","tag":null,"did":901,"hideExpiresAt":5060})"},
        {"tw", [] { return std::make_shared<TapWandererAction>(Identity("w1"), 901); },
         R"({"ts":0,"type":"tw","target":"w1","tag":null,"did":901})"},
    };
    ExpectSavedFormsReadBack(cases);
    // An absent identity reads as none; the numbers and the target are required.
    EXPECT_FALSE(SpawnWandererAction::FromDict(Json::Parse(R"({"did":901})").AsDictionary())->Id());
    // The sw and df texts lack did, the hw text lacks hideExpiresAt and the tw text lacks its
    // target.
    ExpectRequiredKeysMissing({R"({"type":"sw","ts":0,"id":"w1"})", R"({"type":"df","ts":0})",
                               R"({"type":"hw","ts":0,"target":"w1","did":901})",
                               R"({"type":"tw","ts":0,"did":901})"});
}

// Each case confirms one record on a town of its own and compares the whole wanderers list as
// text, so a change to the other entry or a different key order fails too.
TEST_F(WandererRecordsTest, ConfirmWritesTheWanderersEntries) {
    struct Case {
        const char* name;
        std::function<ActionPtr()> record;
        const char* wanderers;
        const char* playtime;  // "last" and "time_at"
    };
    // Must stay equal to the list in Town() as Json::Write prints it, since the cases that touch
    // no entry are compared with it.
    const char* unchanged = R"([{"did":901,"label":"w1","hide_expires_at":900},)"
                            R"({"did":902,"label":"w2","disable_flee":true}])";
    // An entry is found by its did, not by the label: the spawn of 901 as "other" keeps the label
    // w1 and only moves hide_expires_at from 900 to 5000. A key the entry did not have goes to its
    // end, as disable_flee does for 901. Only a spawn adds an entry; df and hw for the unknown 904
    // change nothing.
    const std::vector<Case> cases = {
        {"sw for a saved did may come back now",
         [] { return std::make_shared<SpawnWandererAction>(901, "other"); },
         R"([{"did":901,"label":"w1","hide_expires_at":5000},)"
         R"({"did":902,"label":"w2","disable_flee":true}])",
         "4900 10"},
        {"sw for a new did adds its entry",
         [] { return std::make_shared<SpawnWandererAction>(903, "w3"); },
         R"([{"did":901,"label":"w1","hide_expires_at":900},)"
         R"({"did":902,"label":"w2","disable_flee":true},{"did":903,"label":"w3"}])",
         "4900 10"},
        {"df", [] { return std::make_shared<DisableFleeAction>(901, "w1"); },
         R"([{"did":901,"label":"w1","hide_expires_at":900,"disable_flee":true},)"
         R"({"did":902,"label":"w2","disable_flee":true}])",
         "4900 10"},
        {"df without an entry", [] { return std::make_shared<DisableFleeAction>(904, "gone"); },
         unchanged, "4900 10"},
        {"hw", [] { return std::make_shared<HideWandererAction>(Identity("w2"), 902, 5060); },
         R"([{"did":901,"label":"w1","hide_expires_at":900},)"
         R"({"did":902,"label":"w2","disable_flee":true,"hide_expires_at":5060}])",
         "4900 10"},
        {"hw without an entry",
         [] { return std::make_shared<HideWandererAction>(Identity("gone"), 904, 5060); },
         unchanged, "4900 10"},
        // The tap is the player's: only the play time moves.
        {"tw", [] { return std::make_shared<TapWandererAction>(Identity("w1"), 901); }, unchanged,
         "5000 110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Confirm writes into the state it is given, so a town shared between cases would carry
        // one record's changes into the next.
        DictPtr state = Town();
        c.record()->Confirm(state);
        const DictPtr farm = state->Get("farm").AsDictionary();
        EXPECT_EQ(Json::Write(farm->Get("wanderers")), c.wanderers);
        EXPECT_TRUE(farm->Get("last_action").IsNull());
        const DictPtr playtime = state->Get("playtime").AsDictionary();
        // The two numbers are joined with a space to match the form of the case's text, such as
        // "4900 10".
        EXPECT_EQ(Json::Write(playtime->Get("last")) + " " + Json::Write(playtime->Get("time_at")),
                  c.playtime);
    }
    // Without a list the entries that are looked for are missing.
    DictPtr bare = Json::Parse(R"({"farm":{}})").AsDictionary();
    // Neither record may create the list on its way to finding no entry.
    DisableFleeAction(901, "w1").Confirm(bare);
    HideWandererAction(Identity("w1"), 901, 5060).Confirm(bare);
    EXPECT_FALSE(bare->Get("farm").AsDictionary()->ContainsKey("wanderers"));
}

}  // namespace
}  // namespace town::test
