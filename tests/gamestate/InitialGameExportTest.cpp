// The development export: the live demo town written back out as start data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "backend/core/CirrantDebug.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/InitialGame.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TownScript.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSlot.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/DebrisEntity.h"

namespace town::test {
namespace {

using platform::FileSystem;

// The clock of the started game is 2020-01-01 00:00:00 UTC; the zone is made UTC for the
// folder's local time stamp. The shipped files are a folder holding only "Terrain/slot1.json".
class InitialGameExportTest : public ::testing::Test {
  protected:
    // The zone is set before the game starts and before any export formats a time. The asset
    // folder is redirected last, after its old path is saved and the shipped file exists.
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // The value is copied at once because the pointer from getenv may no longer hold after
        // setenv changes the variable.
        if (zone) savedZone_ = zone;
        // Kept apart from the text so that TearDown can tell an unset TZ from one set to an empty
        // string.
        hadZone_ = zone != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        script_ = TownScript::StartedGame();
        log_ = std::make_unique<LogCapture>();
        savedAssets_ = platform::Folders::StreamingAssetsPath();
        FileSystem::CreateDirectory(shipped_.Join("assets/Terrain"));
        // "tier" is a key the export has to carry over. The shipped debris entry has no label, so
        // it cannot be mistaken for the live one the test looks up.
        FileSystem::WriteAllText(shipped_.Join("assets/Terrain/slot1.json"),
                                 R"({"did":1,"tier":1,"debris":[{"did":1,"x":0,"y":0}]})");
        platform::Folders::SetStreamingAssetsPath(shipped_.Join("assets"));
    }
    // The asset path, console logging and TZ belong to the whole process, so they are put back
    // here or later tests would inherit them.
    void TearDown() override {
        platform::Folders::SetStreamingAssetsPath(savedAssets_);
        CirrantDebug::EnableLogToConsole(false);
        if (hadZone_)
            setenv("TZ", savedZone_.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps its own copy of the zone, so it must read TZ again after the
        // variable is restored.
        tzset();
    }

    Game& TheGame() { return script_->TheGame(); }
    Simulation& World() { return *TheGame().simulation; }
    static std::string Root() { return MVUtils::ApplicationPersistentDataPath; }
    // Gives null when the file cannot be read, so callers assert the result before they use it.
    static DictPtr Read(const std::string& path) {
        const auto text = FileSystem::ReadAllText(path);
        return text ? Json::Parse(*text).AsDictionary() : nullptr;
    }
    // Returns the first entry with this label, or null. The string check comes first because
    // entries may lack a label, and asking such an entry for its text would be wrong.
    static DictPtr Labelled(const ListPtr& list, const std::string& label) {
        for (const Value& entry : *list)
            if (entry.AsDictionary()->Get("label").IsString() &&
                entry.AsDictionary()->Get("label").AsString() == label)
                return entry.AsDictionary();
        return nullptr;
    }

    // Owns the running game; the references from TheGame() and World() hold only as long as this
    // does.
    std::unique_ptr<TownScript> script_;
    std::unique_ptr<LogCapture> log_;
    TempFolder shipped_;
    std::string savedAssets_;
    std::string savedZone_;
    bool hadZone_ = false;
};

TEST_F(InitialGameExportTest, TheDemoTownIsWrittenAsStartData) {
    const Identity house("house"), oven("oven"), rock("rock"), slotRock("slotrock");
    // These fractions are exact in binary, so the export can be compared as text. They also show
    // that building positions keep their fraction, unlike the slot debris further down.
    World().CreateSimulated(TheGame().entities->Create(EntityType::BUILDING, 10, &house, true),
                            nullptr, platform::Vector2(60.5f, 80.25f));
    // An annex is a building too; its entry carries every type flag of its entity.
    World().CreateSimulated(
        TheGame().entities->Create(EntityType::ANNEX | EntityType::BUILDING, 60, &oven, true),
        nullptr, platform::Vector2(120.0f, 40.0f));
    World().CreateSimulated(TheGame().entities->Create(EntityType::DEBRIS, 301, &rock, true),
                            nullptr, platform::Vector2(100.5f, 120.0f));
    std::shared_ptr<Simulated> onSlot = World().CreateSimulated(
        TheGame().entities->Create(EntityType::DEBRIS, 301, &slotRock, true), nullptr,
        platform::Vector2(45.9f, 30.7f));
    // The expansion id is what parts this debris from "rock": same definition, but it goes to slot
    // 1's file and not to the start list.
    onSlot->GetEntity<DebrisEntity>()->SetExpansionId(1);
    // The slot's own record says (0, 0) while the simulated debris stands at (45.9, 30.7). The
    // export below gives 45 and 30, so the position comes from the live object.
    TerrainSlot& slot = *TheGame().terrain->ExpansionSlots().at(1);
    slot.debris.push_back({GridPosition(0, 0), 301, slotRock});
    // The row comes first in GridPosition: (4, 3) is exported as col 3, row 4.
    ASSERT_TRUE(TheGame().terrain->ChangePath(GridPosition(4, 3)));

    // Turned on before the export because the test looks for the line it logs; TearDown turns it
    // off again.
    CirrantDebug::EnableLogToConsole(true);
    const std::string folder = InitialGame::WriteUpdatedFile(TheGame());
    // The stamp is the game clock in local time, which matches midnight only because SetUp made
    // the zone UTC.
    EXPECT_EQ(folder, Root() + "/freeEdit_2020-01-01-00-00-00");
    EXPECT_TRUE(log_->Contains(platform::LogLevel::Info, "Cirrant: wrote file to " + folder));

    const DictPtr start = Read(folder + "/Init/InitialGame.json");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->Get("type").AsString(), "init");
    const DictPtr building = Labelled(start->Get("buildings").AsList(), "house");
    ASSERT_TRUE(building);
    EXPECT_EQ(Json::Write(Value(building)),
              R"({"did":10,"x":60.5,"y":80.25,"flip":false,"label":"house","extensions":33})");
    const DictPtr annex = Labelled(start->Get("buildings").AsList(), "oven");
    ASSERT_TRUE(annex);
    // The annex flag adds 64 to the value of the plain building above: 33 + 64 = 97.
    EXPECT_EQ(Json::Write(Value(annex)),
              R"({"did":60,"x":120.0,"y":40.0,"flip":false,"label":"oven","extensions":97})");
    // Only debris on no expansion slot is start debris.
    const ListPtr debris = start->Get("debris").AsList();
    ASSERT_TRUE(Labelled(debris, "rock"));
    // Debris entries carry neither "flip" nor "extensions", and the comparison would fail if
    // either were added.
    EXPECT_EQ(Json::Write(Value(Labelled(debris, "rock"))),
              R"({"did":301,"x":100.5,"y":120.0,"label":"rock"})");
    EXPECT_FALSE(Labelled(debris, "slotrock"));
    bool paved = false;
    // The town may have other path tiles, so the new one is searched for and not expected at a
    // fixed place.
    for (const Value& tile : *start->Get("paths").AsList())
        if (Json::Write(tile) == R"({"col":3,"row":4})") paved = true;
    EXPECT_TRUE(paved);

    // The slot file keeps its shipped keys and takes the live debris, truncated toward zero.
    const DictPtr slotFile = Read(folder + "/Terrain/slot1.json");
    ASSERT_TRUE(slotFile);
    EXPECT_EQ(slotFile->Get("tier").NumberAsDouble(), 1);
    const DictPtr record = Labelled(slotFile->Get("debris").AsList(), "slotrock");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Get("x").NumberAsDouble(), 45);
    EXPECT_EQ(record->Get("y").NumberAsDouble(), 30);
    // A slot without a shipped file is skipped; nothing else is written.
    EXPECT_EQ(FileSystem::ListFiles(folder, "*").size(), 2u);
}

TEST_F(InitialGameExportTest, FoldersOutsideThePersistentFolderAreRefused) {
    // One name climbs out directly, one is absolute, and one hides the climb: in "a/../../outside"
    // the first ".." cancels "a" and the second leaves the root.
    for (const char* name : {"../outside", "/tmp/outside", "a/../../outside"}) {
        SCOPED_TRACE(name);
        // Both writers are called on their own, since each takes a folder name and has to refuse
        // it itself.
        EXPECT_FALSE(InitialGame::WriteInitFile(TheGame(), name));
        EXPECT_FALSE(InitialGame::WriteSlotFiles(TheGame(), name));
        EXPECT_NE(LogCapture::ErrorLog().find(std::string("Export folder refused: ") + name),
                  std::string::npos);
    }
    // The first and third names both resolve to this folder, so one check covers them.
    EXPECT_FALSE(FileSystem::DirectoryExists(Root() + "/../outside"));
}

}  // namespace
}  // namespace town::test
