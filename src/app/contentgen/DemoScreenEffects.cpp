#include "app/contentgen/DemoScreenEffects.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/FileSystem.h"

namespace town::contentgen {

namespace {

// A placeholder effect: how its particle system runs, and how many objects each detail level of
// the effects files keeps for it (high, standard, low).
struct Effect {
    const char* name;
    bool loop;
    const char* duration;
    const char* startSpeed;
    const char* startSize;
    const char* startLifetime;
    const char* emissionRate;
    int maxParticles;
    int pool[3];
};

// The wipes play once across the screen; the click is a short puff; the fog layers loop slowly
// and are handed on by their cycling period.
// clang-format off
constexpr Effect kEffects[] = {
    {"Fx_Bubble_Screen_Wipe",         false, "2.0",  "12.0", "4.0", "2.0",  "80.0", 160, {1, 1, 1}},
    {"Fx_Confetti_Squares",           false, "2.5",  "6.0",  "1.0", "2.5",  "60.0", 150, {1, 1, 1}},
    {"Fx_Confetti_Squiggles",         false, "2.5",  "6.0",  "1.5", "2.5",  "40.0", 100, {1, 1, 1}},
    {"Fx_Confetti_Balloons_01",       false, "3.0",  "8.0",  "5.0", "3.0",  "6.0",  18,  {1, 1, 1}},
    {"Fx_Confetti_Balloons_02",       false, "3.0",  "7.0",  "6.0", "3.0",  "4.0",  12,  {1, 1, 1}},
    {"Fx_Seaflowers_Quest_Complete",  false, "2.5",  "9.0",  "3.0", "2.5",  "30.0", 75,  {1, 1, 1}},
    {"Fx_Bubble_Quest_Complete",      false, "2.5",  "10.0", "2.5", "2.5",  "50.0", 125, {1, 1, 1}},
    {"Fx_Bubble_Click",               false, "0.5",  "4.0",  "1.0", "0.5",  "40.0", 20,  {3, 2, 1}},
    {"Fx_Fog1_Drift",                 true,  "20.0", "0.5",  "40.0", "20.0", "0.5", 10,  {1, 1, 1}},
    {"Fx_Fog2_Drift",                 true,  "20.0", "0.6",  "35.0", "20.0", "0.5", 10,  {1, 1, 1}},
    {"Fx_Fog3_Drift",                 true,  "20.0", "0.4",  "45.0", "20.0", "0.4", 8,   {1, 1, 1}},
    {"Fx_Fog4_Drift",                 true,  "20.0", "0.5",  "30.0", "20.0", "0.6", 12,  {1, 1, 1}},
    {"Fx_Fog5_Drift",                 true,  "20.0", "0.3",  "50.0", "20.0", "0.3", 6,   {1, 1, 1}},
};
// clang-format on

// The effects files by detail level, in the order of Effect::pool.
constexpr const char* kEffectsFiles[] = {
    "particle_effects.json",
    "particle_effects_lr.json",
    "particle_effects_lr2.json",
};

// The screen effects' sounds and the dialog buttons' (confirm, cancel, open, close).
// clang-format off
constexpr struct {
    const char* name;
    const char* length;
} kSounds[] = {
    {"BubbleWipe", "0.5"},
    {"ConfettiPop", "0.5"},
    {"SeaflowerWipe", "0.5"},
    {"Accept", "0.1"},
    {"Cancel", "0.1"},
    {"OpenMenu", "0.3"},
    {"CloseMenu", "0.3"},
    // Drag feeding: the good picked up, refused or sent back, and a good that cannot be dragged.
    {"grab_wish", "0.2"},
    {"FailDragFeed", "0.3"},
    {"Error", "0.2"},
    // A sale, and the quest column opened and closed.
    {"Sell", "0.4"},
    {"OpenQuestList", "0.2"},
    {"CloseQuestList", "0.2"},
    // Buying land and paving: the purchase, the expansion dialog, a path tile laid and lifted.
    {"Purchase", "0.4"},
    {"PurchaseExpansion", "0.6"},
    {"Dialog_Expansion", "0.3"},
    {"PlacePavement", "0.1"},
    {"RemovePavement", "0.1"},
    // The dialog queue: a found item or rate-me closed, the level-up screen's spin and close,
    // the rate-me and move-in notices.
    {"CloseFoundItemDialog", "0.2"},
    {"CloseLevelUpDialog", "0.3"},
    {"LevelUpSpin", "1.0"},
    {"Dialog_RateMe", "0.3"},
    {"Beat_MoveIn", "0.3"},
    // A guidance arrow appearing.
    {"tutorial_arrow", "0.2"},
};
// clang-format on

std::string Template(const Effect& e) {
    const std::string loop = e.loop ? "true" : "false";
    return "{\n"
           "  \"name\": \"" +
           std::string(e.name) +
           "\",\n"
           "  \"components\": [\n"
           "    {\n"
           "      \"type\": \"ParticleSystem\",\n"
           "      \"fields\": {\n"
           "        \"duration\": " +
           e.duration +
           ",\n"
           "        \"loop\": " +
           loop +
           ",\n"
           "        \"startSpeed\": " +
           e.startSpeed +
           ",\n"
           "        \"startSize\": " +
           e.startSize +
           ",\n"
           "        \"startLifetime\": " +
           e.startLifetime +
           ",\n"
           "        \"emissionRate\": " +
           e.emissionRate +
           ",\n"
           "        \"maxParticles\": " +
           std::to_string(e.maxParticles) +
           ",\n"
           "        \"playOnAwake\": false\n"
           "      }\n"
           "    }\n"
           "  ]\n"
           "}\n";
}

// A row to add to a table unless its marker (the row's name as the table writes it) is there.
struct Row {
    std::string marker;
    std::string text;
};

// The table with the missing rows added, each after a comma, before the text that closes its
// list or dictionary; none when that closing text is not where it belongs, at the end.
std::optional<std::string> AppendMissingRows(const std::string& table, const std::string& closing,
                                             const std::vector<Row>& rows) {
    if (table.size() < closing.size() ||
        table.compare(table.size() - closing.size(), closing.size(), closing) != 0)
        return std::nullopt;
    std::string added;
    for (const Row& row : rows) {
        if (table.find(row.marker) == std::string::npos) added += ",\n" + row.text;
    }
    return table.substr(0, table.size() - closing.size()) + added + closing;
}

bool WriteTable(const std::filesystem::path& content, const std::filesystem::path& out,
                const std::string& relative, const std::string& closing,
                const std::vector<Row>& rows, const WriteFile& write) {
    const std::filesystem::path shipped = content / "StreamingAssets" / relative;
    const std::optional<std::string> table = platform::FileSystem::ReadAllText(shipped.string());
    std::optional<std::string> merged =
        table ? AppendMissingRows(*table, closing, rows) : std::nullopt;
    if (!merged) {
        std::fprintf(stderr, "contentgen: %s is not the table it should be\n",
                     shipped.string().c_str());
        return false;
    }
    return write(out / "StreamingAssets" / relative, *merged);
}

}  // namespace

bool WriteDemoScreenEffects(const std::filesystem::path& content, const std::filesystem::path& out,
                            const WriteFile& write) {
    bool ok = true;
    for (const Effect& effect : kEffects) {
        ok = write(out / "Resources/Prefabs/FX" / (std::string(effect.name) + ".template"),
                   Template(effect)) &&
             ok;
    }
    for (size_t level = 0; level < std::size(kEffectsFiles); ++level) {
        std::vector<Row> rows;
        for (const Effect& effect : kEffects) {
            const int pool = effect.pool[level];
            if (pool == 0) continue;
            const std::string path = std::string("Prefabs/FX/") + effect.name;
            rows.push_back({"\"" + path + "\":",
                            "    \"" + path + "\": {\n      \"MAX\": " + std::to_string(pool) +
                                ",\n      \"PATH\": \"" + path + "\"\n    }"});
        }
        ok = WriteTable(content, out, kEffectsFiles[level], "\n  }\n}\n", rows, write) && ok;
    }
    std::vector<Row> sounds;
    for (const auto& sound : kSounds) {
        const std::string name = sound.name;
        ok = write(out / "Resources/Sound" / (name + ".audio"),
                   std::string("{\"length\": ") + sound.length + ", \"frequency\": 22050}\n") &&
             ok;
        sounds.push_back({"\"name\": \"" + name + "\"", "    {\n      \"name\": \"" + name +
                                                            "\",\n      \"file\": \"Sound/" + name +
                                                            "\"\n    }"});
    }
    return WriteTable(content, out, "Sound/SoundEffects.json", "\n  ]\n}\n", sounds, write) && ok;
}

}  // namespace town::contentgen
