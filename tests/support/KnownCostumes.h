// The game's costume service knowing only the costumes the test lists, as a town whose costume
// manager holds those.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "economy/costumes/GameCostumes.h"

namespace town::test {

class KnownCostumes : public GameCostumes {
  public:
    KnownCostumes(Game& game, std::map<int32_t, CostumeFacts> costumes)
        : GameCostumes(game), costumes_(std::move(costumes)) {}

    std::optional<CostumeFacts> FindCostume(int32_t did) const override {
        const auto found = costumes_.find(did);
        if (found == costumes_.end()) return std::nullopt;
        return found->second;
    }
    std::optional<std::string> CostumeName(int32_t did) const override {
        const auto found = FindCostume(did);
        return found ? std::optional<std::string>(found->name) : std::nullopt;
    }

  private:
    std::map<int32_t, CostumeFacts> costumes_;
};

}  // namespace town::test
