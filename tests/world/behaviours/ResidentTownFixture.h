// TestTown over the demo content with the resident fixture sheets (tests/world/behaviours/
// fixtures/residents): wish tables 1-3 (3 holds resource 9100), bonus paytables 1-3, the foods
// Honey (never expires), Pie (always matches) and Tea (never pays), Jerky (9100) and a costume of
// the Gardener with its own table; and the saved game of a House ("house") with the Gardener
// ("gardener", 201) and the Baker ("baker", 202). Objects are put into the world by the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "support/LogCapture.h"
#include "support/TownScript.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/Command.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {

class ResidentTownFixture : public ::testing::Test {
  protected:
    static constexpr int32_t kHouse = 10;
    static constexpr int32_t kGardener = 201;
    static constexpr int32_t kBaker = 202;

    // Sheets patched over the fixture's own, in order (a later sheet of a name replaces one).
    virtual std::vector<std::string> ExtraSheets() const { return {}; }

    void SetUp() override {
        std::string sheets = R"("tests/world/behaviours/fixtures/residents/Resources.csv",)"
                             R"("tests/world/behaviours/fixtures/residents/WishTables.csv",)"
                             R"("tests/world/behaviours/fixtures/residents/BonusPaytables.csv",)"
                             R"("tests/world/behaviours/fixtures/residents/Costumes.csv")";
        for (const std::string& sheet : ExtraSheets()) sheets += ",\"" + sheet + "\"";
        script_ = std::make_unique<TownScript>(
            Json::Parse(
                R"({"player":"r","seed":1,)"
                R"("files":{"game.json":"tests/world/behaviours/fixtures/residents/game.json"},)"
                R"("patch_sheets":[)" +
                sheets + R"(],"steps":[{"at":0,"do":"game"}]})")
                .AsDictionary());
        script_->Run();
        log_ = std::make_unique<LogCapture>();
    }

    Game& TheGame() { return script_->TheGame(); }
    Simulation& World() { return *TheGame().simulation; }
    Session& TheSession() { return script_->Town().TheSession(); }
    static uint64_t Now() { return MVUtils::EpochTime(); }
    void Advance(double seconds) { script_->Town().Clock().Advance(seconds); }
    void Steps(int count = 1) {
        for (int i = 0; i < count; ++i) World().Simulate(TheSession());
    }
    // Steps of 0.1 s with the clock moving, for that many seconds.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            Advance(0.1);
            Steps();
        }
    }

    // The House, opened long ago, in the world.
    Simulated& House(const std::string& label = "house") {
        const Identity id(label);
        EntityPtr entity = TheGame().entities->Create(EntityType::BUILDING, kHouse, &id, true);
        entity->Variable().SetItem("activatedTime", Now() - 100);
        return *Simulated::Building::Load(entity, World(), platform::Vector2(200, 200), false,
                                          Now());
    }
    EntityPtr ResidentEntityOf(int32_t did, const std::string& label) {
        const Identity id(label);
        return TheGame().entities->Create(EntityType::RESIDENT, did, &id, true);
    }
    // A resident of the House loaded full until hungryAt (no wish, no bonus unless given).
    std::shared_ptr<Simulated> Resident(int32_t did, const std::string& label, uint64_t hungryAt,
                                        const RewardPtr& bonus = nullptr,
                                        const std::string& home = "house") {
        return Simulated::Resident::Load(ResidentEntityOf(did, label), Identity(home), std::nullopt,
                                         std::nullopt, std::nullopt, hungryAt, std::nullopt, bonus,
                                         World(), Now());
    }
    static std::string StateOf(const Simulated& simulated) {
        for (const auto& [name, state] : *EntityManager::ResidentActions)
            if (state.get() == simulated.Action()) return name;
        return "<none>";
    }
    void Send(Simulated& to, Command::TYPE type, const Identity& from = Identity::Null()) {
        World().Router().Send(std::make_shared<Command>(type, from, to.Id()));
    }
    // How many commands of the type from the resident to itself are queued (they are taken
    // out to count them).
    int Queued(Simulated& resident, Command::TYPE type) {
        return World().Router().CancelMatching(type, resident.Id(), resident.Id(), nullptr);
    }

    std::unique_ptr<TownScript> script_;
    std::unique_ptr<LogCapture> log_;
};

}  // namespace town::test
