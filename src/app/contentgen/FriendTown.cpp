/*
 * Builds two complete saved games as JSON and writes them out, a small friend town and a bare
 * starting town. Both go through the same builder, so they share one layout and differ only in
 * level, coins, buildings and debris. The JSON type keeps keys in the order they are inserted,
 * which makes the output the same on every run.
 */
#include "app/contentgen/FriendTown.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace town::contentgen {

namespace {

using Json = nlohmann::ordered_json;

// The towns are made of the demo's town hall (10), bakery (20) and debris (301), placed on the
// start land; their times lie before any clock a game runs on.
constexpr int64_t kBuilt = 1577836000;

// The whole amount counts as earned, with nothing spent or purchased, so the balance equals the
// amount.
Json Resource(int did, const char* name, int amount) {
    return Json{{"did", did},
                {"name", name},
                {"amount_earned", amount},
                {"amount_spent", 0},
                {"amount_purchased", 0}};
}

// All three times are the same past moment, so the building is already activated and finished, and
// its first rent is due. The label identifies this one building, while did names its kind.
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

Json Town(int level, int coins, Json buildings, Json debris) {
    // Empty lists are spelled Json::array() so that they are written as [] and not as null.
    Json farm{
        {"resources", Json::array({Resource(2, "Gems", 20), Resource(3, "Coins", coins),
                                   Resource(4, "Level", level)})},
        {"buildings", std::move(buildings)},
        {"units", Json::array()},
        {"debris", std::move(debris)},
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
    // The level appears twice, as resource 4 and under playtime; both come from the one parameter
    // and so agree.
    return Json{
        {"farm", farm},
        {"playtime", {{"level", level}, {"wts_start", kBuilt}, {"last", kBuilt}, {"time_at", 0}}},
        {"dialogs", Json::array()},
        {"protocol_version", 2}};
}

}  // namespace

// Level 3 with 1500 coins, two buildings and one piece of debris, each with a label of its own.
bool WriteFriendTown(const std::filesystem::path& out, const WriteFile& write) {
    const Json town =
        Town(3, 1500,
             Json::array({Building(10, "0f0f0f0f-0000-4000-8000-000000000010", 200, 200),
                          Building(20, "0f0f0f0f-0000-4000-8000-000000000020", 400, 200)}),
             Json::array({{{"did", 301},
                           {"label", "0f0f0f0f-0000-4000-8000-000000000301"},
                           {"x", 300},
                           {"y", 300}}}));
    return write(out / "StreamingAssets/WendleTown/game.json", town.dump(2) + "\n");
}

// The town hall's label differs from the friend town's, though its kind and place are the same.
bool WriteDefaultPark(const std::filesystem::path& out, const WriteFile& write) {
    // A first-day town: the town hall alone on the start land, the starting purse.
    const Json town =
        Town(1, 500, Json::array({Building(10, "0f0f0f0f-0000-4000-8000-00000000d010", 200, 200)}),
             Json::array());
    return write(out / "Resources/Default/DefaultPark.json", town.dump(2) + "\n");
}

}  // namespace town::contentgen
