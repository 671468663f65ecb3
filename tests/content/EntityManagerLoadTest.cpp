// Loading blueprint files into the entity registry: file order, sheet values over file values,
// reloads and state regeneration, and where a failing definition is reported.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/DatabaseManager.h"
#include "content/EntityManager.h"
#include "foundation/Exception.h"
#include "services/store/Config.h"
#include "support/DatabaseFixture.h"
#include "support/EntityManagerStateGuard.h"

namespace town {
namespace {

using platform::LogLevel;

// The path is built from the source directory given at compile time, so the test does not depend
// on its working directory.
const std::string kKindSheets =
    std::string(TOWN_SOURCE_DIR) + "/tests/content/fixtures/kind_sheets/";

// Binary mode leaves line endings as they are. A file that cannot be opened gives an empty string
// and no error of its own.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A debris definition that its marshaller accepts; extra is spliced in as more keys.
std::string Debris(int did, const std::string& extra = "") {
    // The clear time of 999 differs from the 30 in the sheet, so a test can tell which source won.
    // The extra keys are given without a leading comma, which is added here.
    return R"({"type":"debris","did":)" + std::to_string(did) +
           R"(,"name":"Rock","width":1,"height":1,"clear_time":999,"timer_duration":5,)"
           R"("cost":{"3":1},"clearing_reward":{"resources":{"5":1}})" +
           (extra.empty() ? "" : "," + extra) + "}";
}

// The definitions are joined unchecked, which lets a test put a bare 7 or an unknown type into the
// list. No definitions give "[]".
std::string List(const std::vector<std::string>& definitions) {
    std::string text = "[";
    for (size_t i = 0; i < definitions.size(); ++i) text += (i ? "," : "") + definitions[i];
    return text + "]";
}

// A test writes its sheets and files, sets the manifest, calls Manager, and then loads. The
// blueprint table and the machines are static, so they carry over from one registry to the next
// within a test.
class EntityManagerLoadTest : public test::DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        savedDatabase_ = DatabaseManager::Instance();
    }
    void TearDown() override {
        DatabaseManager::Instance() = savedDatabase_;
        DatabaseFixture::TearDown();
    }

    // Writes a shipped blueprint file and returns its path.
    std::string File(const std::string& name, const std::string& text) {
        Shipped("Blueprints/" + name, text);
        return ShippedPath("Blueprints/" + name);
    }
    // The manifest's resolved "Blueprints" list.
    static void Manifest(std::vector<std::string> paths) {
        Config::BLUEPRINT_DIRECTORY_PATH = std::move(paths);
    }
    // A registry over the listed sheets.
    std::unique_ptr<EntityManager> Manager(bool friendMode = false) {
        // The filler sheet is added only when the test listed none, so it does not get in beside
        // sheets a test chose itself.
        if (listed_.empty()) AddSheet("Unused", "s_key\ns\nx\n");  // a database needs a sheet
        EXPECT_TRUE(Load());
        // The database must be installed before the registry is constructed and loads anything,
        // because sheet values are merged into the definitions.
        DatabaseManager::Instance() = db_;
        return std::make_unique<EntityManager>(friendMode);
    }
    static void LoadAll(EntityManager& manager) {
        // Each call loads one file and returns false when none is left, so the body has nothing to
        // do.
        while (manager.IterateLoadOfBlueprints()) {
        }
    }
    static std::shared_ptr<Blueprint> Entry(const std::string& name) {
        // Looking up with find keeps a missing name from being added to the static table, which
        // indexing could do.
        auto found = EntityManager::blueprints.find(name);
        return found == EntityManager::blueprints.end() ? nullptr : found->second;
    }
    static const StateActionMachine* MachineOf(const std::string& name) {
        // The entry is dereferenced without a check, so the name must already be loaded. The raw
        // pointer is for comparing identity and does not own the machine.
        return Entry(name)->InvariableObject<StateActionMachine>("machine").get();
    }
    std::vector<std::string> LoadingLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : log_.Texts(LogLevel::Info))
            if (line.starts_with("Loading blueprints: ")) lines.push_back(line);
        return lines;
    }

    test::EntityManagerStateGuard registry_;
    DatabaseManager savedDatabase_;
};

// The call that loads the last file still returns true; false comes only from the next call, and
// stays false after that. The file b.json is written first, so following the order of creation
// would fail the test.
TEST_F(EntityManagerLoadTest, FilesLoadOnePerCallInManifestOrder) {
    const std::string second = File("b.json", List({Debris(11)}));
    const std::string first = File("a.json", List({Debris(10)}));
    Manifest({first, second});
    auto manager = Manager();
    EXPECT_TRUE(manager->IterateLoadOfBlueprints());
    // After one call only the first file's blueprint is in the table, which shows that loading is
    // spread over the calls.
    EXPECT_NE(Entry("debris_10"), nullptr);
    EXPECT_EQ(Entry("debris_11"), nullptr);
    EXPECT_TRUE(manager->IterateLoadOfBlueprints());
    EXPECT_FALSE(manager->IterateLoadOfBlueprints());
    EXPECT_FALSE(manager->IterateLoadOfBlueprints());
    EXPECT_EQ(LoadingLines(), (std::vector<std::string>{"Loading blueprints: " + first,
                                                        "Loading blueprints: " + second}));
    EXPECT_NE(Entry("debris_11"), nullptr);
}

TEST_F(EntityManagerLoadTest, ANullOrEmptyListMeansNoFiles) {
    // The first pass leaves the list as the test found it, and the second sets an empty one. Both
    // must end loading at once, without a log line.
    for (bool empty : {false, true}) {
        if (empty) Manifest({});
        auto manager = Manager();
        EXPECT_FALSE(manager->IterateLoadOfBlueprints()) << empty;
        EXPECT_TRUE(LoadingLines().empty());
    }
}

TEST_F(EntityManagerLoadTest, SheetValuesBeatFileValues) {
    // The sheet has to be added before Manager is called, because that is where the database is
    // loaded.
    AddSheet("Debris", ReadFile(kKindSheets + "Debris.csv"));
    // The sheet row of did 1 has clear time 30 and cost gold 20; did 7 has no row.
    Manifest({File("debris.json", List({Debris(1), Debris(7)}))});
    auto manager = Manager();
    LoadAll(*manager);
    // The marshalled time is an unsigned 64-bit value, while the merged raw data below holds a
    // plain 30. For did 7, which has no row, the file's 999 stands.
    EXPECT_EQ(Entry("debris_1")->Invariable().Item("time.clear"), Value(uint64_t{30}));
    EXPECT_EQ(Entry("debris_1")->Invariable().Item("name"), Value("Rock"));
    EXPECT_EQ(Entry("debris_7")->Invariable().Item("time.clear"), Value(uint64_t{999}));
    // The raw data kept for the display step is the merged definition.
    ASSERT_EQ(manager->blueprintsToData.size(), 2u);
    // The raw data is keyed by the blueprint object, not by its name.
    EXPECT_EQ(manager->blueprintsToData.at(Entry("debris_1"))->Get("clear_time"), Value(30));
}

// Three registries load the same file in turn. Entries are replaced on every load, but machines
// are rebuilt only when the flag is set, as it is before the second registry.
TEST_F(EntityManagerLoadTest, ReloadReplacesEntriesAndRegeneratesOnlyWhenAsked) {
    Manifest({File("debris.json", List({Debris(1)}))});
    auto friendTown = Manager(true);
    LoadAll(*friendTown);
    EXPECT_FALSE(EntityManager::MustRegenerateStates);
    // Holding the old blueprint also keeps its machine alive. Without that, a new machine could be
    // given the freed address and the comparisons of raw pointers would mean nothing.
    const std::shared_ptr<Blueprint> visited = Entry("debris_1");
    const StateActionMachine* visitedMachine = EntityManager::DebrisMachine.get();
    ASSERT_NE(visitedMachine, nullptr);
    EXPECT_EQ(MachineOf("debris_1"), visitedMachine);

    // The visit ends: the next registry builds new machines and clears the flag.
    EntityManager::MustRegenerateStates = true;
    auto ownTown = Manager();
    LoadAll(*ownTown);
    EXPECT_FALSE(EntityManager::MustRegenerateStates);
    EXPECT_NE(Entry("debris_1"), visited);
    // The name was already in the table from the earlier registry, and the load replaced it. This
    // is not the duplicate error, which arises when a name comes twice in one file.
    EXPECT_EQ(EntityManager::blueprints.size(), 1u);
    EXPECT_NE(EntityManager::DebrisMachine.get(), visitedMachine);
    EXPECT_EQ(MachineOf("debris_1"), EntityManager::DebrisMachine.get());
    // The replaced blueprint keeps the machine it was marshalled with.
    EXPECT_EQ(visited->InvariableObject<StateActionMachine>("machine").get(), visitedMachine);

    // Unset: the same machine objects.
    const StateActionMachine* ownMachine = EntityManager::DebrisMachine.get();
    const StateActionMachine* ownUnits = EntityManager::UnitMachine.get();
    auto again = Manager();
    LoadAll(*again);
    EXPECT_EQ(EntityManager::DebrisMachine.get(), ownMachine);
    EXPECT_EQ(EntityManager::UnitMachine.get(), ownUnits);
    // A blueprint marshalled by the third registry points to the machine that was already there,
    // since nothing asked for new ones.
    EXPECT_EQ(MachineOf("debris_1"), ownMachine);
}

// Loading stops at the first failing definition. Those before it stay in the table and those after
// it are not read, so the duplicate case keeps debris_1 and debris_3 but not debris_4.
TEST_F(EntityManagerLoadTest, AFailingDefinitionIsReportedWithItsPlace) {
    struct Kinded {
        const char* name;
        std::string file;
        std::string message;            // the whole message, {path} standing for the file;
                                        // empty: checked by the case's own lines
        std::vector<std::string> kept;  // the table's names afterwards
        // The casts return pointers, which convert to true when the exception is of that class or
        // derived from it.
        std::function<bool(const Exception&)> isKind;  // the kind raised
    };
    // Definitions are counted from 1, and the name in brackets is type and did. A definition that
    // is not an object has neither, so it shows as ?_?.
    const std::string prefix = "Blueprint file {path}, definition ";
    const Kinded cases[] = {
        {"no marshaller",
         List({Debris(1), R"({"type":"costume","did":5})", Debris(2)}),
         prefix + "2 (costume_5): No marshaller for type: costume",
         {"debris_1"},
         [](const Exception& e) { return dynamic_cast<const InvalidOperationException*>(&e); }},
        {"duplicate",
         List({Debris(1), Debris(3), Debris(1), Debris(4)}),
         prefix + "3 (debris_1): Duplicate blueprint debris_1",
         {"debris_1", "debris_3"},
         [](const Exception& e) { return dynamic_cast<const ArgumentException*>(&e); }},
        {"debris without cost",
         List({Debris(1), R"({"type":"debris","did":6,"name":"Rock","width":1,"height":1,)"
                          R"("clear_time":1,"timer_duration":5,"clearing_reward":{}})"}),
         "",
         {"debris_1"},
         [](const Exception& e) { return dynamic_cast<const KeyNotFoundException*>(&e); }},
        {"not an object",
         List({Debris(1), "7"}),
         prefix + "2 (?_?): A blueprint definition must be a JSON object",
         {"debris_1"},
         [](const Exception& e) { return dynamic_cast<const InvalidCastException*>(&e); }},
        {"top-level object",
         Debris(1),
         "",
         {},
         [](const Exception& e) { return dynamic_cast<const InvalidCastException*>(&e); }},
    };
    for (const Kinded& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is static, so the names left by the previous case would otherwise be counted
        // as kept by this one.
        EntityManager::blueprints.clear();
        const std::string path = File(std::string(c.name) + ".json", c.file);
        Manifest({path});
        auto manager = Manager();
        try {
            manager->IterateLoadOfBlueprints();
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            // The place is added to the message, but the kind of exception must stay the same, so
            // that callers can still tell the errors apart.
            EXPECT_TRUE(c.isKind(error)) << error.TypeName();
            std::string expected = c.message;
            // The 6 is the length of the placeholder "{path}". The real path is known only once
            // the file is written, which is why it is filled in here.
            if (auto at = expected.find("{path}"); at != std::string::npos)
                expected.replace(at, 6, path);
            if (!expected.empty()) {
                EXPECT_EQ(error.Message(), expected);
            }
            // Only the debris without cost meets both conditions. The top-level object has no
            // definition to point at and keeps no names, so just its kind is checked.
            if (c.message.empty() && !c.kept.empty()) {
                // The accessor's own failure, behind the place of the definition.
                EXPECT_TRUE(error.Message().starts_with("Blueprint file " + path +
                                                        ", definition 2 (debris_6): "))
                    << error.Message();
                // The first failure is kept as the inner exception, and its text ends the outer
                // message after the place. The pointer is asserted first because the next line
                // dereferences it.
                ASSERT_NE(error.InnerException(), nullptr);
                EXPECT_TRUE(error.Message().ends_with(error.InnerException()->Message()));
            }
        }
        std::vector<std::string> names;
        for (const auto& [name, blueprint] : EntityManager::blueprints) names.push_back(name);
        EXPECT_EQ(names, c.kept);
        // The failing file is not tried again.
        EXPECT_FALSE(manager->IterateLoadOfBlueprints());
    }
}

TEST_F(EntityManagerLoadTest, GenerateStatesFillsEveryKindOnlyWhileFlagged) {
    // The registry is emptied first, so that the unflagged call can be shown to add nothing.
    EntityManager::TypeRegistry.clear();
    EntityManager::MustRegenerateStates = false;
    EntityManager::GenerateStates(false);
    EXPECT_TRUE(EntityManager::TypeRegistry.empty());

    EntityManager::MustRegenerateStates = true;
    EntityManager::GenerateStates(false);
    // The call clears the flag itself, so a later call does not build the machines a second time.
    EXPECT_FALSE(EntityManager::MustRegenerateStates);
    std::vector<std::string> words;
    for (const auto& [word, marshaller] : EntityManager::TypeRegistry) words.push_back(word);
    EXPECT_EQ(words, (std::vector<std::string>{"annex", "building", "debris", "landmark",
                                               "treasure", "unit", "wanderer", "worker"}));
    std::vector<std::string> initialized;
    for (const auto& [word, init] : EntityManager::AssetsInitializerTypeRegistry)
        initialized.push_back(word);
    // Only these three of the eight kinds have an assets initializer.
    EXPECT_EQ(initialized, (std::vector<std::string>{"unit", "wanderer", "worker"}));

    // The members are references to the static pointers, so the rows read what GenerateStates
    // stored and take no ownership.
    struct Kind {
        const char* word;
        const StateActionTablePtr& actions;
        const StateActionMachinePtr& machine;
        const char* start;
        size_t states;  // kinds whose tables are not built yet hold only their start state
    };
    const Kind kinds[] = {
        {"building", EntityManager::BuildingActions, EntityManager::BuildingMachine, "placing", 22},
        {"annex", EntityManager::AnnexActions, EntityManager::AnnexMachine, "placing", 14},
        {"debris", EntityManager::DebrisActions, EntityManager::DebrisMachine, "unpurchased", 8},
        {"landmark", EntityManager::LandmarkActions, EntityManager::LandmarkMachine, "unpurchased",
         3},
        {"unit", EntityManager::ResidentActions, EntityManager::UnitMachine, "idle", 32},
        {"worker", EntityManager::WorkerActions, EntityManager::WorkerMachine, "idle", 4},
        {"wanderer", EntityManager::WandererActions, EntityManager::WandererMachine, "hidden", 1},
        {"treasure", EntityManager::TreasureActions, EntityManager::TreasureMachine, "buried", 4},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.word);
        ASSERT_NE(kind.actions, nullptr);
        ASSERT_NE(kind.machine, nullptr);
        // Checked before the start state is fetched with at, which would throw if the name were
        // missing.
        ASSERT_TRUE(kind.actions->contains(kind.start));
        const auto states = kind.machine->States();
        ASSERT_EQ(states.size(), kind.states);
        // The machine must list its start state first, and it must be the same object as in the
        // action table, not an equal copy.
        EXPECT_EQ(states[0], kind.actions->at(kind.start).get());
    }
    // Kinds never share a machine; an annex is placed by the building's own state.
    EXPECT_NE(EntityManager::BuildingMachine, EntityManager::AnnexMachine);
    // The machines differ, but both tables hold the same "placing" object, so a change to that
    // state reaches buildings and annexes alike.
    EXPECT_EQ(EntityManager::BuildingActions->at("placing"),
              EntityManager::AnnexActions->at("placing"));
}

}  // namespace
}  // namespace town
