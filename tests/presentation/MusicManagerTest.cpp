// The music manager as it is made: its table from the sound sheet or the music file, and its
// remembered on/off switch.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/DatabaseManager.h"
#include "foundation/MVUtils.h"
#include "platform/services/Preferences.h"
#include "presentation/MusicManager.h"
#include "support/ResourceFixture.h"
#include "support/SoundSheets.h"

namespace town::test {
namespace {

using Tracks = std::map<std::string, std::string>;

class MusicManagerTest : public ResourceFixture {
  protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        MVUtils::Init();  // the streaming-asset folder of this test's content
        platform::Preferences::DeleteAll();
        temp_.Write("content/StreamingAssets/Sound/Music.json",
                    R"({"music": [{"name": "InGame", "file": "Sound/Music/town"},)"
                    R"( {"name": "Menu", "file": "Sound/Music/menu"}]})");
    }
    // A database of one other sheet, and "Sound" when it is given; unloaded unless asked.
    std::unique_ptr<DatabaseManager> Database(bool load, const char* soundSheet) {
        auto db = std::make_unique<DatabaseManager>();
        db->Initialize();
        if (!load) return db;
        WriteSoundSheets(temp_, soundSheet);
        EXPECT_TRUE(db->LoadDatabaseFromCSV("Database_LookUp.csv"));
        return db;
    }
};

TEST_F(MusicManagerTest, TheTableComesFromTheSheetsMusicRowsElseFromTheFile) {
    const Tracks fromFile = {{"InGame", "Sound/Music/town"}, {"Menu", "Sound/Music/menu"}};
    const struct {
        const char* name;
        bool database;
        const char* sheet;
        const char* file;
        Tracks tracks;
        std::vector<std::string> warnings;
        bool error;
    } cases[] = {
        // Keys 0, 1, 3: the gap at 2 lengthens the walk; the sound effect is no track.
        {"the sheet's music rows",
         true,
         "i_id,s_type,s_name,s_file\ncolumns\n"
         "0,sound_effects,Stash,Sound/stash\n1,music,InGame,Sound/Music/sheet\n"
         "3,music,Theme,Sound/Music/theme\n",
         nullptr,
         {{"InGame", "Sound/Music/sheet"}, {"Theme", "Sound/Music/theme"}},
         {},
         false},
        {"a sheet without music rows gives no tracks",
         true,
         "i_id,s_type,s_name,s_file\ncolumns\n0,sound_effects,Stash,Sound/stash\n",
         nullptr,
         {},
         {},
         false},
        {"no database: the file, silently", false, nullptr, nullptr, fromFile, {}, false},
        {"no sheet: the file",
         true,
         nullptr,
         nullptr,
         fromFile,
         {"Cannot find database with sheet name: Sound"},
         false},
        {"no rows: the file",
         true,
         "i_id,s_type,s_name,s_file\ncolumns\n",
         nullptr,
         fromFile,
         {"No rows in sheet name: Sound"},
         false},
        {"an unreadable file leaves the music silent", false, nullptr, "{not json", {}, {}, true},
        {"a file without its list too", false, nullptr, R"({"music": "InGame"})", {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file) temp_.Write("content/StreamingAssets/Sound/Music.json", c.file);
        std::unique_ptr<DatabaseManager> db = Database(c.database, c.sheet);
        logs().ClearLines();

        std::unique_ptr<MusicManager> music = MusicManager::CreateMusicManager(*db);
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->Tracks(), c.tracks);
        EXPECT_EQ(logs().Texts(platform::LogLevel::Warning), c.warnings);
        EXPECT_EQ(!logs().Texts(platform::LogLevel::Error).empty(), c.error);
    }
}

TEST_F(MusicManagerTest, TheSwitchIsReadFromThePreferencesAndOnWhenNoneIsStored) {
    const struct {
        const char* name;
        int stored;  // -1: none
        bool enabled;
        int storedAfter;
    } cases[] = {
        {"none stored: on, and stored", -1, true, 1},
        {"stored on", 1, true, 1},
        {"stored off", 0, false, 0},
        {"anything but 1 is off", 2, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Preferences::DeleteAll();
        if (c.stored >= 0) platform::Preferences::SetInt(MusicManager::MUSIC_ENABLED, c.stored);
        platform::Preferences::Save();

        const MusicManager music({});
        EXPECT_EQ(music.Enabled(), c.enabled);
        platform::Preferences::Reload();  // saved, not only held
        EXPECT_EQ(platform::Preferences::GetInt(MusicManager::MUSIC_ENABLED, -1), c.storedAfter);
    }
}

}  // namespace
}  // namespace town::test
