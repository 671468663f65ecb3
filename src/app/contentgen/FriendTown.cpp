#include "app/contentgen/FriendTown.h"

#include <nlohmann/json.hpp>
#include <string>

namespace town::contentgen {

namespace {

using Json = nlohmann::ordered_json;

// The demo's town hall (10) and bakery (20) with a patch of debris (301), all placed on the
// start land; its times lie before any clock a visit runs on.
constexpr int64_t kBuilt = 1577836000;

Json Resource(int did, const char* name, int amount) {
    return Json{{"did", did},
                {"name", name},
                {"amount_earned", amount},
                {"amount_spent", 0},
                {"amount_purchased", 0}};
}

Json Building(int did, const char* label, int x, int y) {
    return Json{{"did", did},
                {"extensions", 32},
                {"label", label},
                {"x", x},
                {"y", y},
                {"flip", false},
                {"activated_time", kBuilt},
                {"build_finish_time", kBuilt},
                {"rent_ready_time", kBuilt}};
}

Json Town() {
    Json farm{
        {"resources", Json::array({Resource(2, "Gems", 20), Resource(3, "Coins", 1500),
                                   Resource(4, "Level", 3)})},
        {"buildings",
         Json::array({Building(10, "0f0f0f0f-0000-4000-8000-000000000010", 200, 200),
                      Building(20, "0f0f0f0f-0000-4000-8000-000000000020", 400, 200)})},
        {"units", Json::array()},
        {"debris", Json::array({{{"did", 301},
                                 {"label", "0f0f0f0f-0000-4000-8000-000000000301"},
                                 {"x", 300},
                                 {"y", 300}}})},
        {"crafts", Json::array()},
        {"tasks", Json::array()},
        {"quests", Json::array()},
        {"generated_quest_definition", Json::array()},
        {"pavement", Json::array()},
        {"expansions", Json::array()},
        {"recipes", Json::array()},
        {"movies", Json::array()},
        {"drop_pickups", Json::array()},
        {"last_action", nullptr},
    };
    return Json{
        {"farm", farm},
        {"playtime", {{"level", 3}, {"wts_start", kBuilt}, {"last", kBuilt}, {"time_at", 0}}},
        {"dialogs", Json::array()},
        {"protocol_version", 2}};
}

}  // namespace

bool WriteFriendTown(const std::filesystem::path& out, const WriteFile& write) {
    return write(out / "StreamingAssets/WendleTown/game.json", Town().dump(2) + "\n");
}

}  // namespace town::contentgen
