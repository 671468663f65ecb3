// Hunger and wishes on the demo content's Gardener: the wish cooldown, locked wishes, expiry,
// the jerky modifier and forced wishes.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "platform/services/Random.h"
#include "world/behaviours/ResidentFeedingFixture.h"
#include "world/behaviours/ResidentTownFixture.h"

namespace town::test {
namespace {

class ResidentWishTest : public ResidentFeedingFixture {};

// With a cooldown of 10 to 20 s the WISH falls due 10 to 19 s after hunger and the wish lasts
// its 120 s after that.
TEST_F(ResidentWishTest, TheWishComesAfterTheCooldown) {
    std::set<uint64_t> delays;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        platform::Random::Shared().Seed(seed);
        Simulated& gardener =
            Gardener("wander_hungry", std::nullopt, ("c" + std::to_string(seed)).c_str());
        const uint64_t now = MVUtils::EpochTime();
        delays.insert(*gardener.GetEntity<ResidentEntity>()->WishExpiresAt() - now - 120);
        World().RemoveSimulated(gardener);
    }
    EXPECT_EQ(*delays.begin(), 10u);
    EXPECT_EQ(*delays.rbegin(), 19u);
    EXPECT_EQ(delays.size(), 10u);

    platform::Random::Shared().Seed(1);
    Simulated& gardener = Gardener("wander_hungry", std::nullopt);
    const uint64_t due = *gardener.GetEntity<ResidentEntity>()->WishExpiresAt() - 120;
    int frames = 0;
    while (StateOf(gardener) != "wishing" && frames < 300) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(StateOf(gardener), "wishing");
    EXPECT_EQ(MVUtils::EpochTime(), due);
    EXPECT_EQ(Codes(), "nw");
    EXPECT_EQ(*gardener.GetEntity<ResidentEntity>()->WishExpiresAt(), due + 120);
}

// While "resident_wishes" is locked a hungry resident re-enters its state every 60 s.
TEST_F(ResidentWishTest, LockedWishesRetryEveryMinute) {
    locked.insert("resident_wishes");
    Simulated& gardener = Gardener("wander_hungry", std::nullopt);
    const uint64_t first = *gardener.GetEntity<ResidentEntity>()->WishExpiresAt();
    Frames(595);
    EXPECT_EQ(*gardener.GetEntity<ResidentEntity>()->WishExpiresAt(), first);
    Frames(10);
    EXPECT_NE(*gardener.GetEntity<ResidentEntity>()->WishExpiresAt(), first);
    EXPECT_EQ(StateOf(gardener), "wander_hungry");
    EXPECT_EQ(Codes(), "");
}

// An expired wish is given up: "fw", back to hungry wandering, the previous wish kept.
TEST_F(ResidentWishTest, AnExpiredWishFails) {
    Simulated& gardener = Gardener("wishing", kBread);
    auto resident = gardener.GetEntity<ResidentEntity>();
    resident->SetWishExpiresAt(MVUtils::EpochTime() + 1);
    Frames(15);
    EXPECT_EQ(Codes(), "fw");
    EXPECT_EQ(StateOf(gardener), "wander_hungry");
    EXPECT_EQ(resident->PreviousResourceId(), kBread);
    EXPECT_FALSE(resident->HungerResourceId());
}

// Resource 9100 shows the states through "jerky{0}" and is never wished twice running; with
// nothing else to wish for the draw gives the default wish and the resident waits again.
TEST_F(ResidentWishTest, JerkyIsNeverWishedTwiceRunning) {
    auto jerky = std::make_shared<Resource>(*ResourceManager::internal_resources->at(kBread));
    (*ResourceManager::internal_resources)[Simulated::Resident::JERKY_RESOURCE_ID] = jerky;
    tables[1] = Table({Simulated::Resident::JERKY_RESOURCE_ID});
    Simulated& gardener = Gardener("wishing", std::nullopt);
    auto resident = gardener.GetEntity<ResidentEntity>();
    EXPECT_EQ(resident->HungerResourceId(), Simulated::Resident::JERKY_RESOURCE_ID);
    EXPECT_EQ(gardener.StateModifierString().value_or(""), "jerky{0}");
    EXPECT_EQ(Codes(), "nw");
    // The next new wish for another good takes the modifier off.
    tables[1] = Table({kBread});
    resident->SetHungerResourceId(std::nullopt);
    gardener.EnterInitialState(EntityManager::ResidentActions->at("wishing").get(), World());
    EXPECT_EQ(resident->HungerResourceId(), kBread);
    EXPECT_FALSE(gardener.StateModifierString());
    tables[1] = Table({Simulated::Resident::JERKY_RESOURCE_ID});

    records.clear();
    Simulated& again = Gardener("idle", std::nullopt, "g2");
    again.GetEntity<ResidentEntity>()->SetPreviousResourceId(
        Simulated::Resident::JERKY_RESOURCE_ID);
    again.EnterInitialState(EntityManager::ResidentActions->at("wishing").get(), World());
    EXPECT_FALSE(again.GetEntity<ResidentEntity>()->HungerResourceId());
    Frames(2);
    EXPECT_EQ(StateOf(again), "wander_hungry");
    EXPECT_EQ(Codes(), "");
}

// A wish for a good that ignores the wish timer never fails; a kept wish still in the table
// records nothing, one the table no longer lists is replaced and recorded.
TEST_F(ResidentWishTest, KeptAndTimelessWishes) {
    AddFood(kPie, "Pie", false, false, PaysCoins(), true);
    tables[1] = Table({kBread, kPie});
    Simulated& timeless = Gardener("wishing", kPie);
    timeless.GetEntity<ResidentEntity>()->SetWishExpiresAt(MVUtils::EpochTime() + 1);
    Simulated& kept = Gardener("wishing", kBread, "g2");
    Frames(30);
    EXPECT_EQ(StateOf(timeless), "wishing");
    EXPECT_EQ(timeless.GetEntity<ResidentEntity>()->HungerResourceId(), kPie);
    EXPECT_EQ(kept.GetEntity<ResidentEntity>()->HungerResourceId(), kBread);
    EXPECT_EQ(Codes(), "");

    Simulated& stale = Gardener("wishing", kApple, "g3");
    EXPECT_NE(stale.GetEntity<ResidentEntity>()->HungerResourceId(), kApple);
    EXPECT_EQ(Codes(), "nw");
}

// Entering "wishing" keeps a wish with time left and renews for its 120 s one that has run
// out, one that runs out this very second included.
TEST_F(ResidentWishTest, EnteringAWishRenewsOneThatHasRunOut) {
    struct Case {
        const char* name;
        int64_t left;       // seconds of the wish left on entering
        int64_t expiresIn;  // seconds from now after entering
    };
    const Case cases[] = {
        {"a second left", 1, 1},
        {"running out now", 0, 120},
        {"run out", -5, 120},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Simulated& gardener = Gardener("idle", kBread, ("w" + std::to_string(++n)).c_str());
        auto resident = gardener.GetEntity<ResidentEntity>();
        const auto now = static_cast<int64_t>(MVUtils::EpochTime());
        resident->SetWishExpiresAt(static_cast<uint64_t>(now + c.left));
        gardener.EnterInitialState(EntityManager::ResidentActions->at("wishing").get(), World());
        EXPECT_EQ(resident->WishExpiresAt(), static_cast<uint64_t>(now + c.expiresIn));
    }
}

// A search that fails empties the delivered commands once; the lost WISH comes again on time.
TEST_F(ResidentWishTest, ALostWishStillComesOnTime) {
    platform::Random::Shared().Seed(1);
    Simulated& gardener = Gardener("wander_hungry", std::nullopt);
    const uint64_t due = *gardener.GetEntity<ResidentEntity>()->WishExpiresAt() - 120;
    World().Router().CancelMatching(Command::TYPE::WISH, gardener.Id(), gardener.Id(), nullptr);
    int frames = 0;
    while (StateOf(gardener) != "wishing" && frames < 300) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(StateOf(gardener), "wishing");
    EXPECT_EQ(MVUtils::EpochTime(), due);
}

// Rushing a fullness half over pays half its cost and makes the resident hungry at once.
TEST_F(ResidentWishTest, RushingFullnessPaysTheShareLeft) {
    Simulated& gardener = Gardener("idle", std::nullopt);
    auto resident = gardener.GetEntity<ResidentEntity>();
    resident->SetHungryAt(MVUtils::EpochTime() + 300);
    resident->SetFullnessRushCostFull(Cost::FromDict(Json::Parse(R"({"2":8})").AsDictionary()));
    gardener.EnterInitialState(EntityManager::ResidentActions->at("wander_full").get(), World());
    Frames(1);
    const int32_t gems = Amount(ResourceManager::HARD_CURRENCY);
    Send(gardener, Command::TYPE::RUSH, std::nullopt);
    Frames(6);
    EXPECT_EQ(gems - Amount(ResourceManager::HARD_CURRENCY), 4);
    EXPECT_EQ(Codes(), "rh");
    // Through "reflecting" back to full wandering, which finds the hunger time now.
    Frames(4);
    EXPECT_EQ(StateOf(gardener), "wander_hungry");
}

// A forced wish replaces the wish shown and stored, and records nothing.
TEST_F(ResidentWishTest, AForcedWishRecordsNothing) {
    Simulated& gardener = Gardener("idle", kBread);
    gardener.forcedWish = kApple;
    gardener.EnterInitialState(EntityManager::ResidentActions->at("wishing").get(), World());
    EXPECT_EQ(gardener.GetEntity<ResidentEntity>()->HungerResourceId(), kApple);
    EXPECT_EQ(Codes(), "");
}

// A costume with its own wish table: a kept wish its table does not list is replaced by one
// from the costume's table, and recorded.
class ResidentCostumeWishTest : public ResidentTownFixture {};

TEST_F(ResidentCostumeWishTest, AKeptWishLeavesWithTheCostumesTable) {
    House();
    std::shared_ptr<Simulated> gardener = Resident(kGardener, "gardener", Now());
    auto resident = gardener->GetEntity<ResidentEntity>();
    resident->SetCostumeDID(304);
    resident->SetHungerResourceId(101);
    gardener->EnterInitialState(EntityManager::ResidentActions->at("wishing").get(), World());
    const std::optional<int32_t> wish = resident->HungerResourceId();
    ASSERT_TRUE(wish);
    EXPECT_TRUE(*wish == 9100 || *wish == 103) << *wish;
    const DictPtr saved = ResidentEntity::GetUnitGameState(TheGame().gameState, gardener->Id());
    ASSERT_TRUE(saved);
    EXPECT_EQ(MVUtils::LoadInt(saved, "wish_product_id"), *wish);
}

}  // namespace
}  // namespace town::test
