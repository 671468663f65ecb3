// The display step after the blueprint files: prototypes by kind, drop shadows, disabled and
// foreign blueprints, and the raw definitions dropped afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/MVUtils.h"
#include "presentation/BasicSprite.h"
#include "presentation/IDisplayController.h"
#include "presentation/MVAnimatedSprite.h"
#include "presentation/PaperdollSkin.h"
#include "services/store/Config.h"
#include "support/DatabaseFixture.h"
#include "support/EntityManagerStateGuard.h"
#include "support/WorldAtlasFixture.h"

namespace town {
namespace {

using platform::LogLevel;

// A sprite display and thought display of 20 by 20.
const std::string kDisplays =
    R"("display":{"model_type":"sprite"},"display.default":{"name":"default","width":20,)"
    R"("height":20},"thought_display":{"model_type":"sprite"},)"
    R"("thought_display.default":{"name":"default","width":8,"height":8})";

// Gives one definition as JSON text. Type and did decide the name the tests look it up by, so
// Walker("unit", 1, ...) becomes unit_1. The extra text goes between a comma and the closing
// brace, so it must be a non-empty run of members with no comma at either end.
std::string Walker(const std::string& type, int did, const std::string& extra) {
    return R"({"type":")" + type + R"(","did":)" + std::to_string(did) +
           R"(,"name":"Ann","speed":1.0,"timer_duration":1,"hide_duration":1,)" + kDisplays + "," +
           extra + "}";
}

// The blueprint table and the database instance are static, so each test runs on a small database
// swapped in here and the former one is put back afterwards. Tests call Loaded first, then the
// display step, and read the results through Entry and Shadow.
class EntityManagerResourcesTest : public test::DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        CommonUtils::ResetState();
        // Kept before the swap below. If Load fails, the assertion leaves SetUp early, and
        // TearDown then writes back the value that is still there.
        savedDatabase_ = DatabaseManager::Instance();
        AddSheet("Unused", "s_key\ns\nx\n");  // a database needs a sheet
        ASSERT_TRUE(Load());
        DatabaseManager::Instance() = db_;
    }
    void TearDown() override {
        DatabaseManager::Instance() = savedDatabase_;
        CommonUtils::ResetState();
        DatabaseFixture::TearDown();
    }

    // A registry that has loaded one file of these definitions.
    std::unique_ptr<EntityManager> Loaded(const std::string& file,
                                          const std::vector<std::string>& definitions) {
        std::string text = "[";
        // The comma goes in front of each definition except the first, so two definitions give
        // [a,b].
        for (size_t i = 0; i < definitions.size(); ++i) text += (i ? "," : "") + definitions[i];
        Shipped("Blueprints/" + file, text + "]");
        // The list is replaced, not extended, so the registry made below reads this one file. It
        // has to be set before the load call.
        Config::BLUEPRINT_DIRECTORY_PATH =
            std::vector<std::string>{ShippedPath("Blueprints/" + file)};
        auto manager = std::make_unique<EntityManager>();
        // One call must finish the load. EXPECT is used because ASSERT returns without a value and
        // cannot stand in a function that returns a pointer.
        EXPECT_TRUE(manager->IterateLoadOfBlueprints());
        return manager;
    }
    static std::shared_ptr<Blueprint> Entry(const std::string& name) {
        // A name that was not loaded makes at throw, so a mistyped name ends the test instead of
        // giving a null pointer.
        return EntityManager::blueprints.at(name);
    }
    static std::shared_ptr<BasicSprite> Shadow(const std::string& name) {
        // Null comes back when the property is a null value as well as when the object is not a
        // BasicSprite, so tests can use it to ask whether a shadow was made.
        return std::dynamic_pointer_cast<BasicSprite>(
            Entry(name)->InvariableObject<IDisplayController>("dropshadow"));
    }

    test::EntityManagerStateGuard registry_;
    test::WorldAtlasFixture atlas_;
    DatabaseManager savedDatabase_;
};

TEST_F(EntityManagerResourcesTest, DropShadowsBySizeAndKind) {
    // unit_1 and unit_2 differ in the diameter alone, and their width of 1 must not affect the
    // shadow. The worker is measured by its own 30 by 20, which gives 15 by 10.
    auto manager = Loaded("walkers.json",
                          {Walker("unit", 1, R"("width":1,"height":1)"),
                           Walker("unit", 2, R"("width":1,"height":1,"dropshadow_diameter":40.0)"),
                           Walker("worker", 3, R"("width":30,"height":20)"),
                           Walker("wanderer", 4, R"("width":1,"height":1)")});
    manager->LoadBlueprintResources();
    struct Case {
        const char* name;
        float width;
        float height;
    };
    // Half the diameter (20 when none) or the worker's size, centred at -0.1 of the halves.
    const Case cases[] = {{"unit_1", 10.0f, 10.0f},
                          {"unit_2", 20.0f, 20.0f},
                          {"worker_3", 15.0f, 10.0f},
                          {"wanderer_4", 10.0f, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shadow = Shadow(c.name);
        ASSERT_NE(shadow, nullptr);
        EXPECT_FLOAT_EQ(shadow->Width(), c.width);
        EXPECT_FLOAT_EQ(shadow->Height(), c.height);
        // The centre follows the halved size: unit_2 has a shadow width of 20, so x is -2, and
        // worker_3 has -1.5 and -1.
        EXPECT_FLOAT_EQ(shadow->Center().x, -0.1f * c.width);
        EXPECT_FLOAT_EQ(shadow->Center().y, -0.1f * c.height);
        EXPECT_EQ(shadow->texture, std::string(EntityManager::DROPSHADOW_TEXTURE));
    }
    EXPECT_TRUE(manager->blueprintsToData.empty());
}

TEST_F(EntityManagerResourcesTest, DisplaysAndTheirOptionalParts) {
    MVUtils::LOG_FILTER = 0;  // the Assets lines are checked too
    auto manager =
        Loaded("mixed.json",
               {Walker("unit", 1,
                       R"("width":1,"height":1,"costumes":{"party":{}},)"
                       R"("thought_mask_display":{"model_type":"sprite"},)"
                       R"("thought_mask_display.default":{"name":"default","width":2,"height":2})"),
                Walker("unit", 2, R"("width":1,"height":1)")});
    // Set after loading, since the blueprint does not exist earlier, and before the display step,
    // which has to see the flag.
    Entry("unit_2")->Disabled = true;
    // Drops what loading wrote, so the lines gathered below come from the display step.
    log_.ClearLines();
    manager->LoadBlueprintResources();

    auto ann = Entry("unit_1");
    // The cast checks the class as well: a display of model type sprite has to be an
    // MVAnimatedSprite.
    EXPECT_NE(std::dynamic_pointer_cast<MVAnimatedSprite>(
                  ann->InvariableObject<IDisplayController>("display")),
              nullptr);
    EXPECT_NE(ann->InvariableObject<IDisplayController>("thought_display"), nullptr);
    EXPECT_NE(ann->InvariableObject<IDisplayController>("thought_mask_display"), nullptr);
    EXPECT_TRUE(ann->Invariable().Item("thought_item_bubble_display").IsNull());
    EXPECT_FALSE(ann->Invariable().Item("costumes").IsNull());

    // Disabled: no display, no shadow, no null placeholders either.
    auto disabled = Entry("unit_2");
    // ContainsKey tells an absent key from one stored with a null value, which a null check on the
    // item would not show.
    EXPECT_FALSE(disabled->Invariable().ContainsKey("display"));
    EXPECT_FALSE(disabled->Invariable().ContainsKey("costumes"));
    EXPECT_TRUE(disabled->Invariable().Item("dropshadow").IsNull());

    std::vector<std::string> lines;
    for (const std::string& line : log_.Texts(LogLevel::Info))
        if (line.starts_with("Loading resources for ")) lines.push_back(line);
    // The disabled unit_2 must add no line, which leaves one. The line names the kind RESIDENT
    // although the definition's word is unit.
    EXPECT_EQ(lines, (std::vector<std::string>{"Loading resources for RESIDENT blueprint: Ann"}));
}

TEST_F(EntityManagerResourcesTest, OnlyThisLoadsBlueprintsGetDisplays) {
    auto first = Loaded("first.json", {Walker("unit", 1, R"("width":1,"height":1)")});
    first->LoadBlueprintResources();
    ASSERT_NE(Shadow("unit_1"), nullptr);
    // A second registry loads another file; the earlier blueprint has no raw data here.
    auto second = Loaded("second.json", {Walker("unit", 2, R"("width":1,"height":1)")});
    // The shadow is cleared so that a second build of unit_1 would show. Both registries work on
    // the same static blueprint table.
    Entry("unit_1")->Invariable().SetItem("dropshadow", Value());
    second->LoadBlueprintResources();
    EXPECT_TRUE(Entry("unit_1")->Invariable().Item("dropshadow").IsNull());
    EXPECT_NE(Shadow("unit_2"), nullptr);
    // Raw data is gone: running the step again changes nothing.
    Entry("unit_2")->Invariable().SetItem("dropshadow", Value());
    second->LoadBlueprintResources();
    EXPECT_TRUE(Entry("unit_2")->Invariable().Item("dropshadow").IsNull());
}

TEST_F(EntityManagerResourcesTest, SteppedLoadMakesABoundedRunOfBlueprintsPerCallInTableOrder) {
    // Two full runs and a part run; the raw definitions stay until the last call.
    const size_t count = 2 * EntityManager::RESOURCES_PER_CALL + 3;
    std::vector<std::string> definitions;
    for (size_t did = 1; did <= count; ++did)
        definitions.push_back(Walker("unit", static_cast<int>(did), R"("width":1,"height":1)"));
    auto manager = Loaded("many.json", definitions);
    auto shadowsMade = [&] {
        size_t made = 0;
        for (size_t did = 1; did <= count; ++did) {
            // Counting stops at the first blueprint without a shadow, so work done out of
            // definition order would give a smaller number than expected.
            if (!Shadow("unit_" + std::to_string(did))) break;
            ++made;
        }
        return made;
    };
    struct Call {
        bool more;
        size_t made;
        bool rawKept;
    };
    const Call calls[] = {{true, EntityManager::RESOURCES_PER_CALL, true},
                          {true, 2 * EntityManager::RESOURCES_PER_CALL, true},
                          {false, count, false}};
    for (size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE("call " + std::to_string(i + 1));
        EXPECT_EQ(manager->LoadNextBlueprintResources(), calls[i].more);
        EXPECT_EQ(shadowsMade(), calls[i].made);
        EXPECT_EQ(!manager->blueprintsToData.empty(), calls[i].rawKept);
    }
    // The walk starts over; without raw data it changes nothing.
    Entry("unit_1")->Invariable().SetItem("dropshadow", Value());
    // The false result of the third call ended the walk, so this call begins at unit_1 again. It
    // returns true because the table still holds more blueprints than one run covers.
    EXPECT_TRUE(manager->LoadNextBlueprintResources());
    EXPECT_EQ(Shadow("unit_1"), nullptr);
}

}  // namespace
}  // namespace town
