// The game's treasure service with the friend-town claim handed to the test instead of the
// backend tally; the chest's records and its claim at home stay the game's.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "economy/treasure/GameTreasure.h"

namespace town::test {

class TallyingFriendClaims : public GameTreasure {
  public:
    using Tallied = std::function<void(const std::shared_ptr<Reward>& reward)>;

    explicit TallyingFriendClaims(Tallied tallied) : tallied_(std::move(tallied)) {}

    void CollectedInFriendTown(Simulation&, Simulated&,
                               const std::shared_ptr<Reward>& reward) override {
        tallied_(reward);
    }

  private:
    Tallied tallied_;
};

}  // namespace town::test
