// EntityCtor beyond the composition table: the returned object's own Type, unnamed types and ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "support/LogCapture.h"
#include "world/simulation/KindBlueprints.h"
#include "world/simulation/entities/CoreEntity.h"
#include "world/simulation/entities/EntityCtor.h"

namespace town {
namespace {

using test::KindBlueprints;
using test::LogCapture;

// The kind decorator's Type answers through the returned handle (a worker answers RESIDENT).
TEST(EntityCtorTest, ReturnedObjectAnswersItsKindsType) {
    struct Case {
        std::shared_ptr<Blueprint> blueprint;
        EntityType type;
    };
    // The blueprint's type and the answer differ only for the worker. The wanderer also needs its
    // flag set to true, or it would be composed as an ordinary resident.
    std::vector<Case> cases = {
        {KindBlueprints::Building(), EntityType::BUILDING},
        {KindBlueprints::Annex(), EntityType::ANNEX},
        {KindBlueprints::Make(EntityType::DEBRIS, 1), EntityType::DEBRIS},
        {KindBlueprints::Make(EntityType::LANDMARK, 1), EntityType::LANDMARK},
        {KindBlueprints::Make(EntityType::TREASURE, 1), EntityType::TREASURE},
        {KindBlueprints::Make(EntityType::WORKER, 1), EntityType::RESIDENT},
        {KindBlueprints::Make(EntityType::WANDERER, 1, {}, {{"wanderer", true}}),
         EntityType::WANDERER},
    };
    // Called without an id, so Create also makes a new one for each entity.
    for (const auto& c : cases) {
        auto entity = EntityCtor(c.blueprint).Create();
        EXPECT_EQ(entity->Type(), c.type) << EntityCtor::TypeName(c.blueprint->PrimaryType());
    }
}

TEST(EntityCtorTest, TypesWithoutAKindGiveABareCore) {
    // The cast value 3 has no name of its own, so TypeName falls back to its digits, both in the
    // logged error and when called directly.
    for (auto type : {EntityType::INVALID, EntityType::CORE, static_cast<EntityType>(3)}) {
        // A new capture for each type, so the comparison below demands exactly one error per
        // creation.
        LogCapture logs;
        auto entity = EntityCtor(KindBlueprints::Make(type, 1)).Create();
        // With no kind decorator to return, the handle is the core object itself.
        EXPECT_EQ(entity.get(), &entity->Core());
        EXPECT_TRUE(entity->Core().Decorators().empty());
        EXPECT_EQ(logs.Texts(platform::LogLevel::Error),
                  std::vector<std::string>{"Unexpected entity type (" + EntityCtor::TypeName(type) +
                                           ")"});
    }
    EXPECT_EQ(EntityCtor::TypeName(EntityType::INVALID), "INVALID");
    EXPECT_EQ(EntityCtor::TypeName(static_cast<EntityType>(3)), "3");
}

// A given id is kept unchanged. Without one, two calls on the same ctor must give different ids,
// so an id cannot be stored in the ctor and reused.
TEST(EntityCtorTest, CreateKeepsAGivenIdOrMakesANewOne) {
    EntityCtor ctor(KindBlueprints::Building());
    EXPECT_EQ(ctor.Create(Identity("given"))->Id(), Identity("given"));
    auto a = ctor.Create();
    auto b = ctor.Create();
    EXPECT_FALSE(a->Id() == b->Id());
    EXPECT_EQ(a->Id().Describe().size(), 36u);
}

// The blueprint has a did but no type. Construction and Create share one statement, so the test
// accepts the error from either step.
TEST(EntityCtorTest, AMissingTypeFails) {
    auto blueprint = std::make_shared<Blueprint>();
    blueprint->Invariable().SetItem("did", 1);
    EXPECT_THROW(EntityCtor(blueprint).Create(), KeyNotFoundException);
}

}  // namespace
}  // namespace town
