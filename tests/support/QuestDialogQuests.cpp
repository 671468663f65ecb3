/*
 * Builds each quest by pasting JSON text together and parsing it, and fills the matching step
 * lines in the same loop. Both builders make their end chunks with Chunk and wrap them with
 * Definition. A chunk's condition id and its step's id are the same running number from 1, so the
 * two must change together.
 */
#include "support/QuestDialogQuests.h"

#include <string>

#include "foundation/Json.h"

namespace town::test {

namespace {

struct ChunkRow {
    const char* name;
    const char* icon;
    // The chunk's condition without its id.
    const char* condition;
    // Progress shown while the step is not passed; a passed step shows the required count instead.
    uint32_t done;
    uint32_t required;
};

// clang-format off
constexpr ChunkRow kChunkRows[] = {
    {"Bake bread",      "IconBread.png",         R"("type": "craft_collect", "resource_id": 101, "count": 5)",                                             2, 5},
    {"Buy a cottage",   "portrait_cottage.png",  R"("type": "query_simulated", "simulated_id": 30, "instance_count": {"operator": ">=", "roperand": 1})", 0, 1},
    {"Tend the garden", "portrait_gardener.png", R"("type": "task_complete", "task_id": 401)",                                                         0, 1},
};
// clang-format on

struct GoodRow {
    int32_t resource;
    const char* name;
    uint32_t count;
};

// clang-format off
constexpr GoodRow kGoodRows[] = {
    {101, "Bread",      2},
    {102, "Apples",     4},
    {103, "Sweet buns", 1},
};
// clang-format on

constexpr int kChunkRowCount = sizeof(kChunkRows) / sizeof(kChunkRows[0]);
constexpr int kGoodRowCount = sizeof(kGoodRows) / sizeof(kGoodRows[0]);

// The condition is a run of JSON members without braces, pasted in after the id. Texts go in
// unescaped, so a quote or backslash in a name or icon would break the parse.
std::string Chunk(int id, const std::string& condition, const std::string& name,
                  const std::string& icon) {
    return R"({"conditions": {"id": )" + std::to_string(id) + ", " + condition + R"(}, "name": ")" +
           name + R"(", "icon": ")" + icon + R"("})";
}

// The head is also bare members, with no comma at its end because the fixed part starts with one.
// The chunks are already comma-separated; an empty text gives an empty end array.
std::shared_ptr<const QuestDefinition> Definition(const std::string& head,
                                                  const std::string& chunks) {
    const std::string text = "{" + head +
                             R"(, "dialog_package_did": 1, "chunk": true,
        "start": {"conditions": {"type": "constant", "id": 1, "value": 1}, "dialog_sequence_id": null},
        "end": {"array": [)" +
                             chunks + R"(], "dialog_sequence_id": null}})";
    return QuestDefinition::FromDict(Json::Parse(text).AsDictionary());
}

}  // namespace

QuestDialogQuest ChunkedQuest(uint32_t did, int rows, bool onLine) {
    QuestDialogQuest quest;
    std::string chunks;
    for (int i = 0; i < rows; ++i) {
        // The modulo lets a quest have more rows than the table: the fourth row is "Bake bread"
        // again, with id 4.
        const ChunkRow& row = kChunkRows[i % kChunkRowCount];
        if (i) chunks += ", ";
        chunks += Chunk(i + 1, row.condition, row.name, row.icon);
        // Row i = 4 is the first passed one: 4 % 3 picks "Buy a cottage", shown as 1 of 1 under id
        // 5.
        const bool passed = i % 5 == 4;
        quest.steps.push_back({static_cast<uint32_t>(i + 1), passed ? row.required : row.done,
                               row.required, passed, row.name});
    }
    std::string head = R"("did": )" + std::to_string(did) +
                       R"(, "name": "Make room", "icon": "IconQuestHouse.png",
        "dialog_heading": "Make room", "portrait": "portrait_mayor.png",
        "dialog_body": "The town is growing. Bake, build and help out so that more can move in.",
        "reward": {"resources": {"3": 100, "5": 20}})";
    // Goes after the reward member, so it has to bring its own leading comma.
    if (onLine)
        head +=
            R"(, "quest_line": {"name": "settling_in", "icon": "IconQuestLine.png", "has_progress": true})";
    quest.definition = Definition(head, chunks);
    return quest;
}

QuestDialogQuest AutoQuest(uint32_t did, int goods) {
    QuestDialogQuest quest;
    std::string chunks;
    for (int i = 0; i < goods; ++i) {
        const GoodRow& good = kGoodRows[i % kGoodRowCount];
        const std::string condition = R"("type": "auto_quest_craft_collect", "count": )" +
                                      std::to_string(good.count) + R"(, "resource_id": ")" +
                                      std::to_string(good.resource) + R"(")";
        // The comma can follow every good, since the all-done chunk always comes last.
        chunks += Chunk(i + 1, condition, good.name, "") + ", ";
        // With four goods, i = 3 wraps round to bread and reads 2 of 2, while the first bread
        // stays at 0 of 2.
        const bool passed = i % 4 == 3;
        quest.steps.push_back(
            {static_cast<uint32_t>(i + 1), passed ? good.count : 0, good.count, passed, good.name});
    }
    const std::string allDone = R"("type": "auto_quest_all_done", "count": 1, "quest_id": ")" +
                                std::to_string(did) + R"(")";
    // Takes the id after the last good; with no goods it is the only chunk, with id 1.
    chunks += Chunk(goods + 1, allDone, "", "");
    quest.steps.push_back({static_cast<uint32_t>(goods + 1), 0, 1, false, ""});
    quest.definition = Definition(R"("did": )" + std::to_string(did) +
                                      R"(, "name": "Goods for the garden",
        "icon": "portrait_gardener.png", "tag": "auto_quest_1", "auto_quest_id": 1,
        "auto_quest_char_id": 201, "dialog_heading": "Goods for the garden",
        "dialog_body": "{0} would like a few things from your bakery.",
        "portrait": "portrait_gardener.png", "reward": {"resources": {"3": 18, "5": 8}})",
                                  chunks);
    return quest;
}

}  // namespace town::test
