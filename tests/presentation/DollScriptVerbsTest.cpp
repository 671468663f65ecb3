// The resident doll verbs' bad steps fail with their errors, naming what the doll shows.
#include <gtest/gtest.h>

#include <string>

#include "support/ScriptErrors.h"

namespace town::test {
namespace {

// A new town on the road whose gardener is the shipped doll, or drawn as a picture.
std::string Script(const std::string& steps, bool doll) {
    // The new_game step always comes first, so the step under test is number 2, as the expected
    // errors say. Only the picture variant loads the extra sheet; everything else is the same in
    // both towns.
    return std::string(R"({"seed":1,"clock":1577836800,"player":"doll-verbs","road":true,)") +
           (doll ? "" : R"("patch_sheets":["tests/presentation/fixtures/sprite/Units.csv"],)") +
           R"("steps":[{"do":"new_game"},)" + steps + "]}";
}

// Each case is a single bad step and the full error it must give, which names the value found as
// well as the one wanted. The waiting verb reports the same mismatch once its time is up, with the
// seconds added.
TEST(DollScriptVerbTest, BadStepsFailWithTheirErrors) {
    ExpectScriptErrors(
        {
            {"a doll step without its table", R"({"do":"expect","target":"did:201","doll":1})",
             "step 2 (expect): needs \"doll\": {...}"},
            {"another state", R"({"do":"expect","target":"did:201","doll":{"state":"work"}})",
             "step 2 (expect): the doll's state is walk, not work"},
            {"a skin never worn", R"({"do":"expect","target":"did:201","doll":{"skin":"apron"}})",
             "step 2 (expect): the doll's skin is '', not 'apron'"},
            {"a clip that does not play",
             R"({"do":"expect","target":"did:201","doll":{"playing":"work"}})",
             "step 2 (expect): the doll's clip work is stopped, not playing"},
            {"a wait that runs out",
             R"({"do":"await_doll","target":"did:201","doll":{"holds":"resident_item"},"within":1})",
             "step 2 (await_doll): the doll's item is '', not 'resident_item' after 1.000000 s"},
            {"no such resident", R"({"do":"dress","target":"did:999","costume":301})",
             "step 2 (dress): no object of did:999"},
        },
        [](const std::string& steps) { return Script(steps, true); });
    // The same state check would pass on a doll, which is in "walk" at this point, so the error
    // can only come from how the resident is drawn.
    ExpectScriptErrors(
        {
            {"a resident drawn as a picture",
             R"({"do":"expect","target":"did:201","doll":{"state":"walk"}})",
             "step 2 (expect): the resident is not drawn by a doll"},
        },
        [](const std::string& steps) { return Script(steps, false); });
}

}  // namespace
}  // namespace town::test
