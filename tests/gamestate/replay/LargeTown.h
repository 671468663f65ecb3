// A large saved town for the crash test and the load bench: the objects of a played demo town
// copied under fresh labels, spread over its land, until the game.json text reaches a size;
// with records left unsaved in actions.json. The same seed gives the same files.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "platform/services/FileSystem.h"

namespace town::test {

struct LargeTown {
    std::string game;     // game.json
    std::string actions;  // actions.json: a record a line
    // The demo town at the end of its replayed day.
    static constexpr const char* kBase =
        "tests/gamestate/replay/expected/town_day/reloaded/game.json";

    // records: how many unsaved records, in turn coins bought, building unlocks, features.
    // Copies past the first placedRounds rounds are stashed: buildings without a position,
    // their residents not active (in the inventory, with no world object).
    static LargeTown Make(uint64_t seed, size_t bytes, int records = 3,
                          int placedRounds = 1 << 30) {
        const std::optional<std::string> text =
            platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) + "/" + kBase);
        if (!text) throw std::runtime_error(std::string("Cannot read ") + kBase);
        const DictPtr state = Json::Parse(*text).AsDictionary();
        const DictPtr farm = state->Get("farm").AsDictionary();
        std::mt19937_64 random(seed);
        const ListPtr buildings = farm->Get("buildings").AsList();
        const ListPtr units = farm->Get("units").AsList();
        const ListPtr baseBuildings = Copied(buildings);
        const ListPtr baseUnits = Copied(units);
        // Each round adds every building and resident once more, shifted on a grid.
        for (int round = 1; Json::Write(Value(state)).size() < bytes; ++round) {
            std::unordered_map<std::string, std::string> labels;
            const double dx = static_cast<double>(round % kColumns * kStep);
            const double dy = static_cast<double>(round / kColumns % kColumns * kStep);
            for (const Value& entry : *baseBuildings) {
                DictPtr copy = Json::Parse(Json::Write(entry)).AsDictionary();
                const std::string label = Label(random);
                labels[copy->Get("label").AsString()] = label;
                copy->Set("label", label);
                for (const auto& [key, shift] : {std::pair{"x", dx}, std::pair{"y", dy}}) {
                    if (round > placedRounds)
                        copy->Set(key, Value());
                    else if (copy->Get(key).IsNumber())
                        copy->Set(key, std::fmod(copy->Get(key).NumberAsDouble(), kSpan) + shift);
                }
                buildings->Add(copy);
            }
            for (const Value& entry : *baseUnits) {
                DictPtr copy = Json::Parse(Json::Write(entry)).AsDictionary();
                copy->Set("label", Label(random));
                if (round > placedRounds) copy->Set("active", false);
                auto residence = labels.find(copy->Get("residence").AsString());
                if (residence != labels.end()) copy->Set("residence", residence->second);
                units->Add(copy);
            }
        }
        LargeTown town;
        town.game = Json::Write(Value(state));
        // Records the game made after its last save, a second apart from 10 minutes before.
        for (int i = 0; i < records; ++i) {
            const uint64_t time = kClock - 600 + static_cast<uint64_t>(i);
            const std::string envelope = "\"ts\":" + std::to_string(time) + ",\"type\":\"";
            const std::string tag =
                "\"tag\":\"" + std::to_string(time) + "_" + std::to_string(i + 1) + "\",";
            const std::string none = "\"target\":\"00000000-0000-0000-0000-000000000000\",";
            switch (i % 3) {
                case 0:
                    town.actions += "{" + envelope + "pr\",\"target\":\"purchase-" +
                                    std::to_string(i + 1) + "\"," + tag +
                                    "\"resources\":{\"3\":100},\"rmt_cost\":{\"2\":5}}\n";
                    break;
                case 1:
                    town.actions += "{" + envelope + "ub\"," + none + tag +
                                    "\"building_unlocks\":[1001,1002]}\n";
                    break;
                default:
                    town.actions += "{" + envelope + "uf\"," + none + tag +
                                    "\"features\":[\"inventory_soft\"]}\n";
            }
        }
        return town;
    }

    // The clock of the scripts that play the town (2020-01-02 00:00 UTC).
    static constexpr uint64_t kClock = 1577923200;

  private:
    static constexpr int64_t kColumns = 12;
    static constexpr int64_t kStep = 40;
    static constexpr double kSpan = 400;

    static ListPtr Copied(const ListPtr& list) {
        return Json::Parse(Json::Write(Value(list))).AsList();
    }
    static std::string Label(std::mt19937_64& random) {
        const uint64_t high = random();
        const uint64_t low = random();
        char text[40];
        std::snprintf(text, sizeof text, "%08x-%04x-4%03x-a%03x-%012llx",
                      static_cast<unsigned>(high >> 32), static_cast<unsigned>(high >> 16 & 0xffff),
                      static_cast<unsigned>(high & 0xfff), static_cast<unsigned>(low >> 52),
                      static_cast<unsigned long long>(low & 0xffffffffffffULL));
        return text;
    }
};

}  // namespace town::test
