// An annex finds its hub after loading and after construction, and is listed there once.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "foundation/Exception.h"
#include "gamestate/Game.h"
#include "support/EntityManagerStateGuard.h"
#include "support/LogCapture.h"
#include "support/TestStates.h"
#include "support/WorldBlueprints.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/AnnexEntity.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town {
namespace {

using test::WorldBlueprints;

// Hubs "first" and "second" (did 1001) stand in the world; "stored" (did 1002) exists only as
// an entity. All three are known to the game's entity manager.
class AnnexPatchTest : public ::testing::Test {
  protected:
    // Every test gets three hubs, filed under their ids in the entity manager. Only the placed
    // ones also get a Simulated in the world. The order matters: "first" enters the world before
    // "second", and the test by definition expects the first of the two to win.
    void SetUp() override {
        entities_ = std::make_shared<EntityManager>();
        game_.entities = entities_;
        game_.simulation = world_;
        for (const auto& [id, did, placed] :
             {Hub{"first", 1001, true}, Hub{"second", 1001, true}, Hub{"stored", 1002, false}}) {
            EntityPtr hub = Entity(EntityType::BUILDING, did, id, {});
            entities_->entities[Identity(id)] = hub;
            hubs_.push_back(hub);
            if (placed)
                world_->AddSimulated(
                    std::make_shared<Simulated>(*world_, hub, platform::Vector2()));
        }
        // Drops whatever building the fixture logged, so that the empty-log check in the first
        // test sees only lines from patching.
        logs_.ClearLines();
    }
    // Releases only the game's reference. The fixture's entities_ still holds the manager until
    // the members are destroyed.
    void TearDown() override { game_.entities.reset(); }

    struct Hub {
        const char* id;
        int32_t did;
        bool placed;
    };

    EntityPtr Entity(EntityType type, int32_t did, const std::string& id,
                     WorldBlueprints::Entries entries) {
        auto blueprint = WorldBlueprints::Make(type, did, machine_, idle_, entries);
        return WorldBlueprints::Entity(blueprint, id);
    }
    // How many times each hub lists annex, in hub order.
    std::vector<size_t> Listed(const EntityPtr& annex) const {
        std::vector<size_t> counts;
        for (const EntityPtr& hub : hubs_) {
            size_t n = 0;
            // Compares cores rather than handles, because one entity can be reached through
            // several decorator objects that share a core.
            for (const EntityPtr& listed : *hub->GetDecorator<BuildingEntity>()->Annexes())
                n += &listed->Core() == &annex->Core() ? 1 : 0;
            counts.push_back(n);
        }
        return counts;
    }

    // Declared first, so it is built before the entity manager and destroyed after every other
    // member.
    test::EntityManagerStateGuard registry_;
    test::LogCapture logs_;
    StateActionPtr idle_ = std::make_shared<test::WaitingState>("idle");
    // Needs idle_ to be declared above it, since member initializers run in declaration order.
    StateActionMachinePtr machine_ = WorldBlueprints::Machine({idle_});
    std::shared_ptr<EntityManager> entities_;
    std::shared_ptr<Simulation> world_ = std::make_shared<Simulation>();
    Game game_;
    std::vector<EntityPtr> hubs_;
};

TEST_F(AnnexPatchTest, EachPatchFindsTheHubAndListsTheAnnexOnce) {
    auto hubId = [](const char* id) { return Value::FromObject(std::make_shared<Identity>(id)); };
    // The listed counts follow hub order: first, second, stored. So {0, 0, 1} means that only
    // "stored" lists the annex, and once.
    struct Case {
        const char* what;
        WorldBlueprints::Entries hub;
        std::vector<size_t> listed;
    };
    // An identity is looked up among the entities, so it reaches "stored", which has no world
    // object. A definition is looked up in the world, so 1002 finds nothing although an entity
    // with that did exists. When both keys are set the identity wins: "stored" with 1001 gives {0,
    // 0, 1}, not {1, 0, 0}.
    const Case cases[] = {
        {"by identity", {{AnnexEntity::HUB_ID, hubId("second")}}, {0, 1, 0}},
        {"by identity before definition",
         {{AnnexEntity::HUB_ID, hubId("stored")}, {AnnexEntity::HUB_DID, uint64_t{1001}}},
         {0, 0, 1}},
        {"by definition: the first in the world",
         {{AnnexEntity::HUB_DID, uint64_t{1001}}},
         {1, 0, 0}},
        {"a definition with no world object", {{AnnexEntity::HUB_DID, uint64_t{1002}}}, {0, 0, 0}},
        {"a definition absent from the town", {{AnnexEntity::HUB_DID, uint64_t{4000}}}, {0, 0, 0}},
        {"a null identity falls back to the definition",
         {{AnnexEntity::HUB_ID, Value()}, {AnnexEntity::HUB_DID, uint64_t{1001}}},
         {1, 0, 0}},
        {"no hub at all", {}, {0, 0, 0}},
    };
    // Gives each annex its own id. The hubs are shared by all cases and keep the earlier annexes,
    // so Listed counts only the annex it is given.
    int n = 0;
    for (const Case& c : cases) {
        EntityPtr annex = Entity(EntityType::ANNEX, 1101, "annex" + std::to_string(n++), c.hub);
        // After loading and again when construction completes.
        annex->PatchReferences(game_);
        // The repeat must leave the counts alone. A hub that appended on every call would show 2
        // here.
        annex->PatchReferences(game_);
        EXPECT_EQ(Listed(annex), c.listed) << c.what;
    }
    // Nothing is reported for a hub that is not there.
    EXPECT_TRUE(logs_.Lines().empty());
}

// A missing identity is an error, while a definition that matches nothing is passed over silently
// in the test above.
TEST_F(AnnexPatchTest, AnIdentityTheEntityManagerLacksIsALookupError) {
    EntityPtr annex =
        Entity(EntityType::ANNEX, 1101, "annex",
               {{AnnexEntity::HUB_ID, Value::FromObject(std::make_shared<Identity>("gone"))}});
    EXPECT_THROW(annex->PatchReferences(game_), KeyNotFoundException);
    // The failed patch must leave no partial registration on any hub.
    EXPECT_EQ(Listed(annex), (std::vector<size_t>{0, 0, 0}));
}

// The building has did 1001, the same as two of the hubs, so a shared definition alone must not
// get it listed as an annex.
TEST_F(AnnexPatchTest, ABuildingPatchesNothing) {
    EntityPtr building = Entity(EntityType::BUILDING, 1001, "plain", {});
    building->PatchReferences(game_);
    for (const EntityPtr& hub : hubs_)
        EXPECT_TRUE(hub->GetDecorator<BuildingEntity>()->Annexes()->empty());
}

}  // namespace
}  // namespace town
