// The live entities of one registry: creation by name or kind, identities, counts and
// destruction, and the building names of the blueprint table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "foundation/Exception.h"
#include "gamestate/Identity.h"
#include "services/store/Config.h"
#include "support/DatabaseFixture.h"
#include "support/EntityManagerStateGuard.h"
#include "world/simulation/entities/Entity.h"

namespace town {
namespace {

// Each test starts with one registry over two debris blueprints. The blueprints sit in a static
// table, while live entities and counts are reached through manager_.
class EntityManagerEntitiesTest : public test::DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // The database manager is a process-wide instance, so its value is kept here and put back
        // in TearDown.
        savedDatabase_ = DatabaseManager::Instance();
        AddSheet("Unused", "s_key\ns\nx\n");  // a database needs a sheet
        ASSERT_TRUE(Load());
        // The test database is installed before the registry is made and the blueprints are
        // loaded.
        DatabaseManager::Instance() = db_;
        // Two debris blueprints, 1 and 2.
        std::string definitions = "[";
        for (int did : {1, 2}) {
            definitions += std::string(did == 1 ? "" : ",") + R"({"type":"debris","did":)" +
                           std::to_string(did) +
                           R"(,"name":"Rock","width":1,"height":1,"clear_time":9,)"
                           R"("timer_duration":5,"cost":{"3":1},"clearing_reward":{}})";
        }
        Shipped("Blueprints/debris.json", definitions + "]");
        Config::BLUEPRINT_DIRECTORY_PATH =
            std::vector<std::string>{ShippedPath("Blueprints/debris.json")};
        manager_ = std::make_unique<EntityManager>();
        // One call loads one file, and the path list holds a single file, so this call brings in
        // both blueprints.
        ASSERT_TRUE(manager_->IterateLoadOfBlueprints());
    }
    void TearDown() override {
        // The registry goes first, while the database it was created under is still installed;
        // only then is the saved one put back.
        manager_.reset();
        DatabaseManager::Instance() = savedDatabase_;
        DatabaseFixture::TearDown();
    }

    int32_t Count(int32_t did = 1) const {
        return manager_->GetEntityCount(EntityType::DEBRIS, did);
    }

    test::EntityManagerStateGuard registry_;
    DatabaseManager savedDatabase_;
    std::unique_ptr<EntityManager> manager_;
};

// The count follows the flag given at creation: a counted entity adds one and gives it back on
// destruction, while an uncounted one touches the count neither way.
TEST_F(EntityManagerEntitiesTest, CountsFollowCountedCreatesAndDestroys) {
    EXPECT_EQ(Count(), 0);
    EntityPtr counted = manager_->Create("debris_1", true);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(manager_->GetEntity(counted->Id()), counted);
    EXPECT_EQ(counted->BlueprintName(), "debris_1");
    manager_->Destroy(counted->Id());
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(manager_->GetEntities().empty());
    // The test's own pointer keeps the entity alive after Destroy, so its identity can still be
    // used to show that the registry has let go of it.
    EXPECT_THROW(manager_->GetEntity(counted->Id()), KeyNotFoundException);

    // Uncounted: never counted, so destroying it leaves the counts as they are.
    EntityPtr loose = manager_->Create(EntityType::DEBRIS, 2, false);
    EXPECT_EQ(loose->BlueprintName(), "debris_2");
    manager_->Destroy(loose->Id());
    EXPECT_EQ(Count(2), 0);
    // Creating, destroying and asking for the count all leave no entry for debris_2; the 0 above
    // is the answer for a name that is not in the table.
    EXPECT_TRUE(manager_->entityCount.find("debris_2") == manager_->entityCount.end());
    // Unknown identities change nothing.
    manager_->Destroy(Identity("unknown"));
    EXPECT_EQ(Count(), 0);
}

TEST_F(EntityManagerEntitiesTest, ARegisteredIdentityGivesItsEntityAndCountsNothing) {
    const Identity id("a-label");
    EntityPtr made = manager_->Create(EntityType::DEBRIS, 1, &id, true);
    EXPECT_EQ(made->Id(), id);
    // The identity is looked up before anything is created, so the counted flag has no effect on a
    // repeat: after three calls there is one entity and the count is 1.
    EXPECT_EQ(manager_->Create("debris_1", &id, true), made);
    // Even under another blueprint name, the live entity of that identity is the answer.
    EXPECT_EQ(manager_->Create("debris_2", &id, true), made);
    EXPECT_EQ(manager_->GetEntities().size(), 1u);
    EXPECT_EQ(Count(1), 1);
    EXPECT_EQ(Count(2), 0);

    // A fresh identity each time none is given.
    EntityPtr other = manager_->Create("debris_1", false);
    EXPECT_FALSE(other->Id() == id);
    EXPECT_EQ(manager_->GetEntities().size(), 2u);
}

TEST_F(EntityManagerEntitiesTest, UnknownNamesAndIdentitiesAreKeyErrors) {
    EXPECT_THROW(manager_->Create("debris_99", true), KeyNotFoundException);
    // Only debris was loaded, so a building with did 1 is unknown although that did exists for
    // debris.
    EXPECT_THROW(manager_->Create(EntityType::BUILDING, 1, true), KeyNotFoundException);
    EXPECT_THROW(manager_->GetEntity(Identity("nobody")), KeyNotFoundException);
    // A failed creation must not leave a half-registered entity behind.
    EXPECT_TRUE(manager_->GetEntities().empty());
    // Asking for the count of an unknown did gives 0, whereas creating it raises.
    EXPECT_EQ(Count(99), 0);
}

// A blueprint can be found by the kind's enum value or by its word, and both give the same object.
// An unknown did gives null instead of raising, so callers have to check.
TEST_F(EntityManagerEntitiesTest, BlueprintsAreFoundByKindAndDid) {
    auto debris = EntityManager::GetBlueprint(EntityType::DEBRIS, 1);
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(EntityManager::GetBlueprint(std::optional<std::string>("debris"), 1), debris);
    EXPECT_EQ(EntityManager::GetBlueprint(EntityType::DEBRIS, 3), nullptr);
    // The word must match in case: "Debris" finds nothing where "debris" does.
    EXPECT_EQ(EntityManager::GetBlueprint(std::optional<std::string>("Debris"), 1, true), nullptr);
    // The accessor returns the table itself, so changes made through it are seen by everyone.
    EXPECT_EQ(&EntityManager::Blueprints(), &EntityManager::blueprints);
}

TEST_F(EntityManagerEntitiesTest, BuildingKeysHoldBuildingNamesOnly) {
    // The extra names test the filter: "unit_building" contains the word but does not begin with
    // it, and "annex_3" is a kind of its own. The blueprints can be empty, because only the names
    // matter.
    for (const char* name : {"annex_3", "building_1", "debris_9", "building_12", "unit_building"})
        EntityManager::blueprints.insert_or_assign(name, std::make_shared<Blueprint>());
    EXPECT_EQ(EntityManager::GetAllBuildingBlueprintKeys(),
              (std::vector<std::string>{"building_1", "building_12"}));
}

}  // namespace
}  // namespace town
