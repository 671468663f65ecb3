// The steps the wanderer records share: finding the wanderer, putting it into a wanderer state
// by name, finding its saved entry and adding one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"

namespace town {

class Game;
class Simulated;
class Simulation;

class WandererRecords {
  public:
    // Appends {"did", "label"} to farm "wanderers" (made when absent).
    static void AddWandererToGameState(const DictPtr& gameState, const std::string& wandererId,
                                       int32_t wandererDid);
    // The record key "id": null when absent or null.
    static std::optional<std::string> IdOf(const DictPtr& data);
    // The wanderer in the game's world; null without a world or when it is not there.
    static Simulated* Find(Game& game, const Identity& target);
    // Enters the named wanderer state at once.
    static void Enter(Simulated& wanderer, Simulation& simulation, std::string_view state);
    // The farm "wanderers" entry labelled with the text; null when there is none (or no list).
    static DictPtr SavedWanderer(const DictPtr& gameState, std::string_view label);
    // The first farm "wanderers" entry of the did; null when there is none (or no list).
    static DictPtr SavedWanderer(const DictPtr& gameState, int32_t did);
};

}  // namespace town
