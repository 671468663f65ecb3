// The music manager as it is made: its table from the sound sheet or the music file, and its
// remembered on/off switch.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/DatabaseManager.h"
#include "foundation/MVUtils.h"
#include "platform/engine/NullAudioOutput.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/services/Preferences.h"
#include "presentation/MusicManager.h"
#include "services/sync/KXSettings.h"
#include "support/ResourceFixture.h"
#include "support/SoundSheets.h"

namespace town::test {
namespace {

using Tracks = std::map<std::string, std::string>;

// Preferences and the streaming-asset folder are process-wide, so SetUp points the folder at this
// test's content and wipes the stored switch before each test.
class MusicManagerTest : public ResourceFixture {
  protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        MVUtils::Init();  // the streaming-asset folder of this test's content
        platform::Preferences::DeleteAll();
        // The two tracks that cases falling back to the file expect. A test may overwrite or
        // remove the file.
        temp_.Write("content/StreamingAssets/Sound/Music.json",
                    R"({"music": [{"name": "InGame", "file": "Sound/Music/town"},)"
                    R"( {"name": "Menu", "file": "Sound/Music/menu"}]})");
    }
    // A database of one other sheet, and "Sound" when it is given; unloaded unless asked.
    std::unique_ptr<DatabaseManager> Database(bool load, const char* soundSheet) {
        auto db = std::make_unique<DatabaseManager>();
        db->Initialize();
        // Initialized but without any sheet, which is the state in which the manager goes to the
        // file without a warning.
        if (!load) return db;
        WriteSoundSheets(temp_, soundSheet);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_TRUE(db->LoadDatabaseFromCSV("Database_LookUp.csv"));
        return db;
    }
};

// The file is used only when the sheet is missing or has no rows. A sheet with rows but no music
// among them still counts as the source and gives an empty table, not the file's tracks.
TEST_F(MusicManagerTest, TheTableComesFromTheSheetsMusicRowsElseFromTheFile) {
    const Tracks fromFile = {{"InGame", "Sound/Music/town"}, {"Menu", "Sound/Music/menu"}};
    const struct {
        const char* name;
        bool database;
        const char* sheet;
        const char* file;
        // In the first case the sheet's InGame is "Sound/Music/sheet" while the file has
        // "Sound/Music/town", and the file's Menu is absent. The sheet thus replaces the file's
        // table and is not merged with it.
        Tracks tracks;
        std::vector<std::string> warnings;
        // Whether anything was logged as an error. The wording is left open, unlike the warnings,
        // which must match exactly.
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
        // Not put back between cases, so the cases that spoil the file must stay at the end of the
        // table, after those that expect its two tracks.
        if (c.file) temp_.Write("content/StreamingAssets/Sound/Music.json", c.file);
        std::unique_ptr<DatabaseManager> db = Database(c.database, c.sheet);
        // After the database is built, so that lines from loading the sheets are not counted as
        // the manager's.
        logs().ClearLines();

        std::unique_ptr<MusicManager> music = MusicManager::CreateMusicManager(*db);
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->Tracks(), c.tracks);
        EXPECT_EQ(logs().Texts(platform::LogLevel::Warning), c.warnings);
        EXPECT_EQ(!logs().Texts(platform::LogLevel::Error).empty(), c.error);
    }
}

// Constructing the manager is what reads the switch. Only a missing value is written back, as 1; a
// stored 2 counts as off and stays 2.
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
        // Saved before the manager is made, so that the Reload below starts from this case's value
        // and not from the one before it.
        platform::Preferences::Save();

        const MusicManager music({});
        EXPECT_EQ(music.Enabled(), c.enabled);
        platform::Preferences::Reload();  // saved, not only held
        // The default of -1 tells "nothing stored" apart from a stored 0, which means off.
        EXPECT_EQ(platform::Preferences::GetInt(MusicManager::MUSIC_ENABLED, -1), c.storedAfter);
    }
}

// Plays over the null audio output; its lines have the voice replaced by N.
class MusicPlaybackTest : public MusicManagerTest {
  protected:
    void SetUp() override {
        MusicManagerTest::SetUp();
        // Only these two clips exist. A track whose file is "Sound/Music/none" can be in the table
        // but cannot be loaded.
        for (const char* clip : {"town", "menu"})
            WriteResource(std::string("Sound/Music/") + clip + ".audio",
                          R"({"length":2.0,"frequency":22050})");
        platform::AudioSource::SetOutput(&output_);
    }
    void TearDown() override {
        // The output is set for AudioSource as a whole and points at a member of this fixture, so
        // it must be unset before the fixture is destroyed.
        platform::AudioSource::SetOutput(nullptr);
        MusicManagerTest::TearDown();
    }
    // The output's lines since the last call, the voice numbers as N.
    std::vector<std::string> Played() {
        std::vector<std::string> lines;
        // A copy of each line, so that it can be edited without touching the output's log.
        for (std::string line : output_.Log()) {
            // "start 12 ..." -> "start N ...": the number after the first word.
            const size_t from = line.find(' ');
            if (from != std::string::npos) {
                size_t to = from + 1;
                while (to < line.size() && std::isdigit(static_cast<unsigned char>(line[to]))) ++to;
                // Replaces only the digits after the first space, so "stop 7" becomes "stop N".
                // Where no digit follows, the line stays as it was. Without this the expectations
                // would depend on how many voices were started before.
                if (to > from + 1) line.replace(from + 1, to - from - 1, "N");
            }
            lines.push_back(std::move(line));
        }
        // Emptied on each call, so a step sees only the lines that it caused itself.
        output_.ClearLog();
        return lines;
    }

    platform::NullAudioOutput output_;
};

// All steps run on one manager and each starts from what the previous one left, so their order is
// part of the test. Moving or removing a step changes what the later ones should expect.
TEST_F(MusicPlaybackTest, OneLoopingTrackFollowsTheSwitchAndTheMute) {
    using Action = std::function<void(MusicManager&)>;
    const std::string town = R"(start N "Sound/Music/town" volume 1.00 pitch 1.00 loop)";
    const std::string menu = R"(start N "Sound/Music/menu" volume 1.00 pitch 1.00 loop)";
    // PlayTrack compares names, not whether sound is heard, so a muted Menu is not restarted by
    // asking for it. While the switch is off a request does not change the current track, which is
    // why turning it on brings back Menu and not InGame. SetEnabled only changes the switch;
    // ToggleOnOff also stops or starts the track.
    const struct {
        const char* name;
        Action action;
        std::vector<std::string> played;
        bool enabled;
        // An empty text would stand for no current track, as value_or maps it in the check.
        const char* current;
    } steps[] = {
        {"resuming with no track starts the in-game track",
         [](MusicManager& m) { m.PlayCurrentTrack(); },
         {town},
         true,
         "InGame"},
        {"the current track again starts nothing",
         [](MusicManager& m) { m.PlayTrack("InGame"); },
         {},
         true,
         "InGame"},
        {"another track replaces it",
         [](MusicManager& m) { m.PlayTrack("Menu"); },
         {"stop N", menu},
         true,
         "Menu"},
        {"a missing track changes nothing",
         [](MusicManager& m) { m.PlayTrack("Nope"); },
         {},
         true,
         "Menu"},
        {"muting stops the track", [](MusicManager& m) { m.Mute(true); }, {"stop N"}, true, "Menu"},
        {"asking for the stopped track does not restart it",
         [](MusicManager& m) { m.PlayTrack("Menu"); },
         {},
         true,
         "Menu"},
        {"unmuting plays it again", [](MusicManager& m) { m.Mute(false); }, {menu}, true, "Menu"},
        {"turning off stops it",
         [](MusicManager& m) { m.ToggleOnOff(); },
         {"stop N"},
         false,
         "Menu"},
        {"off: a track plays nothing",
         [](MusicManager& m) { m.PlayTrack("InGame"); },
         {},
         false,
         "Menu"},
        {"off: unmuting plays nothing", [](MusicManager& m) { m.Mute(false); }, {}, false, "Menu"},
        {"turning on plays the same track",
         [](MusicManager& m) { m.ToggleOnOff(); },
         {menu},
         true,
         "Menu"},
        {"the switch alone leaves the track playing",
         [](MusicManager& m) { m.SetEnabled(false); },
         {},
         false,
         "Menu"},
    };
    MusicManager music({{"InGame", "Sound/Music/town"}, {"Menu", "Sound/Music/menu"}});
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        logs().ClearLines();
        step.action(music);
        EXPECT_EQ(Played(), step.played);
        EXPECT_EQ(music.Enabled(), step.enabled);
        EXPECT_EQ(music.CurrentTrackName().value_or(""), step.current);
        // Read after every step, so the stored value has to follow the switch at once. It is 1
        // from the first step, because the constructor stores it when nothing is there.
        EXPECT_EQ(platform::Preferences::GetInt(MusicManager::MUSIC_ENABLED, -1),
                  step.enabled ? 1 : 0);
    }
}

// Two ways to fail are kept apart: a name missing from the table is an error and leaves the
// playing track alone, while a name whose clip cannot be loaded stops the old track and takes its
// place.
TEST_F(MusicPlaybackTest, StartingATrackWritesItsLineAndAMissingOneOnlyAnError) {
    MusicManager music({{"InGame", "Sound/Music/town"}, {"Gone", "Sound/Music/none"}});
    // A static setting shared by all tests, so its old value is kept and put back right after the
    // one call that needs it.
    const bool console = KXSettings::ConsoleLoggingEnabled;
    KXSettings::ConsoleLoggingEnabled = true;  // debug lines reach the log
    logs().ClearLines();
    music.PlayTrack("InGame");
    KXSettings::ConsoleLoggingEnabled = console;
    EXPECT_EQ(
        logs().Texts(platform::LogLevel::Info),
        (std::vector<std::string>{"MusicManager: Playing track(InGame), file(Sound/Music/town)"}));
    // Clears the lines of the first track, so that the single error counted below belongs to
    // "Nope".
    logs().ClearLines();
    music.PlayTrack("Nope");
    EXPECT_EQ(logs().Texts(platform::LogLevel::Error).size(), 1u);
    // A track whose clip cannot be loaded plays nothing, and becomes current all the same.
    Played();
    music.PlayTrack("Gone");
    // Only a stop: the town track is ended although no new voice starts. The extra Played call
    // before it had already taken away the line of town's start.
    EXPECT_EQ(Played(), (std::vector<std::string>{"stop N"}));
    EXPECT_EQ(music.CurrentTrackName().value_or(""), "Gone");
}

// With the database unloaded and the file removed, neither source is left. The manager must still
// be created, with an error in the log and an empty table.
TEST_F(MusicPlaybackTest, AMissingTableReadsAsEmptyAndPlaysNothing) {
    std::filesystem::remove(temp_.Join("content/StreamingAssets/Sound/Music.json"));
    std::unique_ptr<DatabaseManager> db = Database(false, nullptr);
    logs().ClearLines();
    std::unique_ptr<MusicManager> music = MusicManager::CreateMusicManager(*db);
    EXPECT_TRUE(music->Tracks().empty());
    EXPECT_FALSE(logs().Texts(platform::LogLevel::Error).empty());
    // With no current track this would start the in-game one, as the first step of the playback
    // test shows. The empty table lacks it, so nothing plays and no name becomes current.
    music->PlayCurrentTrack();
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(music->CurrentTrackName().has_value());
}

}  // namespace
}  // namespace town::test
