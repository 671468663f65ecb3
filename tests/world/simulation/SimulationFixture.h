// A world made with its full constructor over a 2 x 2-sector terrain (three sectors bought), on
// an engine with a fixed-step clock, with small blueprints over test states.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/EntityManager.h"
#include "economy/swarm/SwarmManager.h"
#include "gamestate/Game.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "session/Session.h"
#include "support/EntityManagerStateGuard.h"
#include "support/LogCapture.h"
#include "support/TerrainFixture.h"
#include "support/TestStates.h"
#include "support/WorldBlueprints.h"
#include "world/grid/AlignedBox.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/EntityCtor.h"

namespace town::test {

// World units: 240 x 240; the sector x 120..240, y 120..240 is not bought.
class SimulationFixture : public TerrainFixture {
  protected:
    void SetUp() override {
        TerrainFixture::SetUp();
        for (const char* name : {"bounce.json", "bounce_start.json", "bounce_end.json"})
            Shipped(name, ShippedText(name));
        AddStandardSheets(Layout{});
        terrain_ = MakeTerrain();
        BuySectors(*terrain_, 1, {GridPosition(0, 0), GridPosition(0, 1), GridPosition(1, 0)});
        SwarmManager::Cleanup();
        entities_ = std::make_shared<EntityManager>();
        game_.entities = entities_;
        world_ = MakeWorld();
        waiting_ = std::make_shared<WaitingState>("waiting", &journal_);
        machine_ = WorldBlueprints::Machine({waiting_});
        log_.ClearLines();  // the set-up's own lines (sheets and effects this test lacks)
    }
    void TearDown() override {
        world_.reset();
        game_.entities.reset();
        entities_.reset();
        SwarmManager::Cleanup();
        engine_->Shutdown();
        TerrainFixture::TearDown();
    }

    std::unique_ptr<Simulation> MakeWorld() {
        return game_.MakeSimulation(entities_.get(), terrain_.get(), true);
    }

    // One engine frame of that many seconds, then the world's per-frame advance.
    void Frame(double seconds) {
        clock_->SetStep(seconds);
        engine_->RunFrame();
        world_->OnUpdate(session_);
    }
    // Steps run so far, from the simulated time.
    int Steps() const { return static_cast<int>(world_->Time() / 0.1 + 0.5); }

    static Value BoxValue(float w, float h) {
        return Value::FromObject(std::make_shared<AlignedBox>(0.0f, w, 0.0f, h));
    }

    // A blueprint of the kind over a machine (by default the fixture's one waiting state).
    std::shared_ptr<Blueprint> Print(EntityType type, WorldBlueprints::Entries invariable = {},
                                     StateActionMachinePtr machine = nullptr,
                                     StateActionPtr start = nullptr) {
        return WorldBlueprints::Make(type, 7, machine ? machine : machine_,
                                     start ? start : StateActionPtr(waiting_), invariable);
    }
    // A registered object of the blueprint, in its "action" state.
    Simulated& Add(const std::shared_ptr<Blueprint>& blueprint, const std::string& id,
                   platform::Vector2 position = platform::Vector2(10, 10)) {
        auto made =
            std::make_shared<Simulated>(*world_, WorldBlueprints::Entity(blueprint, id), position);
        return *world_->SetSimulated(made);
    }
    // A building of w x h at the position.
    Simulated& Building(const std::string& id, platform::Vector2 position, float w = 40,
                        float h = 40, WorldBlueprints::Entries more = {}) {
        auto blueprint = Print(EntityType::BUILDING, {{"footprint", BoxValue(w, h)}});
        for (const auto& [key, value] : more) blueprint->Invariable().SetItem(key, value);
        return Add(blueprint, id, position);
    }

    static std::string ShippedText(const std::string& name) {
        std::ifstream in(std::string(TOWN_SOURCE_DIR) + "/content/StreamingAssets/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    LogCapture log_;
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>(clock_);
    EntityManagerStateGuard registry_;
    std::unique_ptr<Terrain> terrain_;
    std::shared_ptr<EntityManager> entities_;
    Game game_;
    Session session_;
    StateJournal journal_;
    std::shared_ptr<WaitingState> waiting_;
    StateActionMachinePtr machine_;
    std::unique_ptr<Simulation> world_;
};

}  // namespace town::test
