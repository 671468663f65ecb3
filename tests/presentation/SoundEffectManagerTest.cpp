// The sound-effect player: its table, the on/off switch, what plays and what is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/DatabaseManager.h"
#include "foundation/MVUtils.h"
#include "platform/engine/NullAudioOutput.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "presentation/SoundEffectManager.h"
#include "support/ResourceFixture.h"
#include "support/SoundSheets.h"

namespace town {
namespace {

class SoundEffectManagerTest : public test::ResourceFixture {
  protected:
    void SetUp() override {
        test::ResourceFixture::SetUp();
        platform::Preferences::DeleteAll();
        temp_.Write("content/StreamingAssets/Sound/SoundEffects.json", R"({"sound_effects":[
            {"name":"Stash","file":"Sound/stash"},
            {"name":"Click","file":"Sound/click"},
            {"name":"Click","file":"Sound/other"},
            {"name":"Silence","file":"Sound/click"},
            {"name":"Hello","file":"Sound/EN/hello_EN","character":"Baker"},
            {"name":"Gone","file":"Sound/missing"},
            {"name":"Both","file":"Sound/click","set":["Click"]},
            {"name":"Steps","files":["Sound/click","Sound/other"]},
            {"name":"AnySet","set":["Steps","Stash"]},
            {"name":"Lost","set":["Nope"]},
            {"name":"Loop","set":["Loop"]},
            {"name":"NoFiles","files":[]},
            {"name":"BadSet","set":["Click",3]}]})");
        for (const char* clip : {"stash", "click", "other", "EXT/hello"})
            WriteResource(std::string("Sound/") + clip + ".audio",
                          R"({"length":1.0,"frequency":22050})");
        platform::AudioSource::SetOutput(&output);
        SoundEffectManager::Shutdown();
    }
    void TearDown() override {
        SoundEffectManager::Shutdown();
        platform::AudioSource::SetOutput(nullptr);
        test::ResourceFixture::TearDown();
    }
    SoundEffectManager& Started() {
        SoundEffectManager& sounds = SoundEffectManager::CreateSoundEffectManager();
        sounds.StartSoundEffectsManager();
        return sounds;
    }

    platform::NullAudioOutput output;
};

TEST_F(SoundEffectManagerTest, TheSwitchIsRememberedAndOffPlaysNothing) {
    SoundEffectManager& sounds = SoundEffectManager::CreateSoundEffectManager();
    EXPECT_FALSE(sounds.Enabled());
    EXPECT_EQ(sounds.PlaySound("Click"), nullptr);  // off until started
    sounds.StartSoundEffectsManager();
    EXPECT_TRUE(sounds.Enabled());
    EXPECT_EQ(platform::Preferences::GetInt(SoundEffectManager::SOUND_ENABLED, -1), 1);
    sounds.ToggleOnOff();
    EXPECT_EQ(platform::Preferences::GetInt(SoundEffectManager::SOUND_ENABLED, -1), 0);
    platform::Preferences::Reload();  // saved, not only held
    SoundEffectManager::Shutdown();
    EXPECT_FALSE(Started().Enabled());
    EXPECT_EQ(SoundEffectManager::Instance()->PlaySound("Click"), nullptr);
    EXPECT_EQ(output.startCount(), 0);
}

TEST_F(SoundEffectManagerTest, PlaysKnownSoundsAndRefusesTheRestWithTheirLines) {
    SoundEffectManager& sounds = Started();
    // Stash, Click (the first entry), Silence, Hello, Gone, Steps, AnySet, Lost, Loop; "Both"
    // names two kinds, "NoFiles" and "BadSet" hold no list of texts.
    EXPECT_EQ(sounds.NumSounds(), 9u);
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Error,
                                "Sound NoFiles: \"files\" must be a non-empty list of texts"));
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Error,
                                "Sound BadSet: \"set\" must be a non-empty list of texts"));
    EXPECT_TRUE(
        logs().Contains(platform::LogLevel::Error,
                        "Sound file must contain exactly 1 of 'file' 'files' or 'set' keys."));

    platform::AudioSource* player = sounds.PlaySound("Click");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->sceneObject()->name(), "Click");
    EXPECT_EQ(player->clip->playPath(), "Sound/click");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->volume(), 1.0f);

    struct Case {
        const char* id;
        platform::LogLevel level;
        const char* line;
    };
    const Case refused[] = {
        {"Nope", platform::LogLevel::Warning, "Cannot find sound effect: Nope"},
        {"Gone", platform::LogLevel::Warning,
         "Sound clip Gone did not initialize properly (Clip should not be null).\n"
         "Filename=Sound/missing"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(sounds.PlaySound(c.id), nullptr);
        EXPECT_TRUE(logs().Contains(c.level, c.line));
    }
    EXPECT_EQ(sounds.PlaySound("Silence"), nullptr);
    EXPECT_EQ(output.startCount(), 1);
    // An unknown key asked of the table gives the default sound.
    EXPECT_EQ(sounds.GetSoundIndex("Nope")->Key(), "Stash");
}

TEST_F(SoundEffectManagerTest, ACharacterSpeaksOneLineAtATimeFromItsFallbackFile) {
    SoundEffectManager& sounds = Started();
    // "Sound/EN/hello_EN" does not exist; its fallback "Sound/EXT/hello" does.
    platform::AudioSource* first = sounds.PlaySound("Hello");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->clip->playPath(), "Sound/EXT/hello");
    EXPECT_EQ(first->sceneObject()->name(), "baker");
    EXPECT_EQ(sounds.PlaySound("Hello"), nullptr);
    first->Step(1.5);  // the line ends
    EXPECT_NE(sounds.PlaySound("Hello"), nullptr);
    EXPECT_EQ(MVSound::LocalizeSoundFilename("Sound/EN/hello_EN", false), "Sound/EN/hello_EN");
    EXPECT_EQ(MVSound::LocalizeSoundFilename("Sound/EN/hello_EN", true), "Sound/EXT/hello");
}

TEST_F(SoundEffectManagerTest, ThirtyTwoPlayersThenNoneAndADelayWaits) {
    SoundEffectManager& sounds = Started();
    platform::AudioSource* delayed = sounds.PlaySound("Click", 0.5f);
    ASSERT_NE(delayed, nullptr);
    EXPECT_EQ(output.startCount(), 0);  // waits
    EXPECT_TRUE(delayed->isPlaying());
    // Under one sample at 22050 per second: at once.
    ASSERT_NE(sounds.PlaySound("Click", 0.00001f), nullptr);
    EXPECT_EQ(output.startCount(), 1);
    for (int i = 2; i < SoundEffectManager::POOL_SIZE; ++i)
        ASSERT_NE(sounds.PlaySound("Click"), nullptr);
    EXPECT_EQ(sounds.GetAudioSource(), nullptr);
    EXPECT_EQ(sounds.PlaySound("Click"), nullptr);
    EXPECT_TRUE(logs().Contains(platform::LogLevel::Warning,
                                "SoundEffectManager - no audio sources available"));
}

// The clips a sound id plays over many tries.
std::set<std::string> PlayedPaths(SoundEffectManager& sounds, const std::string& id) {
    std::set<std::string> paths;
    for (int i = 0; i < 40; ++i) {
        platform::AudioSource* player = sounds.PlaySound(id);
        if (!player) continue;
        paths.insert(player->clip->playPath());
        player->Stop();
    }
    return paths;
}

TEST_F(SoundEffectManagerTest, ArraysAndSetsPickAtRandomAndFollowSetsToAClip) {
    platform::Random::Shared().Seed(3);
    SoundEffectManager& sounds = Started();
    struct Case {
        const char* id;
        std::set<std::string> paths;
        const char* error;  // logged on the way, or null
    };
    const Case cases[] = {
        {"Steps", {"Sound/click", "Sound/other"}, nullptr},
        // A set naming an array and a single sound reaches every clip of both.
        {"AnySet", {"Sound/click", "Sound/other", "Sound/stash"}, nullptr},
        // An id the table lacks gives the default sound.
        {"Lost", {"Sound/stash"}, "Could not find sound effect with key Nope"},
        // A set that names itself is cut off with a line instead of recursing for ever.
        {"Loop", {}, "Sound set Loop names itself through its sets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        logs().ClearLines();
        EXPECT_EQ(PlayedPaths(sounds, c.id), c.paths);
        if (c.error) {
            const std::vector<std::string> errors = logs().Texts(platform::LogLevel::Error);
            EXPECT_EQ(std::count(errors.begin(), errors.end(), c.error), 40);  // on every play
        }
    }
    // Clear drops an array's clips; the next play loads them again.
    sounds.Clear();
    EXPECT_EQ(PlayedPaths(sounds, "Steps").size(), 2u);
}

class SoundSheetTest : public SoundEffectManagerTest {
  protected:
    void SetUp() override {
        SoundEffectManagerTest::SetUp();
        MVUtils::Init();  // the streaming-asset folder of this test's content
        db_ = std::make_unique<DatabaseManager>();
        db_->Initialize();
    }
    // Writes the sheet list (with "Sound" when sheet is set) and loads it.
    void LoadSheets(const char* sheet) {
        test::WriteSoundSheets(temp_, sheet);
        ASSERT_TRUE(db_->LoadDatabaseFromCSV("Database_LookUp.csv"));
    }

    std::unique_ptr<DatabaseManager> db_;
};

TEST_F(SoundSheetTest, TheSheetGivesTheTableWhenItHasRows) {
    // Keys 0, 1, 3, 4, 5 (the gap at 2 lengthens the walk); the set-column count comes from the
    // first row; "n/a" and empty cells are absent, and a set stops at its first absent cell.
    LoadSheets(
        "i_id,s_type,s_name,s_file,s_character,i_set sounds,s_set sound 1,s_set sound 2,"
        "s_set sound 3\n"
        "columns\n"
        "0,sound_effects,Stash,Sound/stash,n/a,3,n/a,n/a,n/a\n"
        "1,sound_effects,Click,Sound/click,,0,,,\n"
        "3,music,Theme,Sound/theme,n/a,0,n/a,n/a,n/a\n"
        "4,sound_effects,Pick,n/a,n/a,0,Click,n/a,Stash\n"
        "5,sound_effects,Click,Sound/other,Baker,0,n/a,n/a,n/a\n");
    SoundEffectManager& sounds = SoundEffectManager::CreateSoundEffectManager(*db_);
    sounds.StartSoundEffectsManager();
    // Stash, Click (its first row), Pick; the music row and the file's table are not used.
    EXPECT_EQ(sounds.NumSounds(), 3u);
    EXPECT_EQ(PlayedPaths(sounds, "Pick"), std::set<std::string>{"Sound/click"});
    EXPECT_EQ(PlayedPaths(sounds, "Click"), std::set<std::string>{"Sound/click"});
    EXPECT_EQ(sounds.PlaySound("Hello"), nullptr);
}

TEST_F(SoundSheetTest, WithoutASheetWithRowsTheFileGivesTheTable) {
    struct Case {
        const char* name;
        bool load;
        const char* sheet;
        const char* warning;  // or null: no database is silent
    };
    const Case cases[] = {
        {"no database", false, nullptr, nullptr},
        {"no sheet", true, nullptr, "Cannot find database with sheet name: Sound"},
        {"no rows", true, "i_id,s_type,s_name,s_file\ncolumns\n", "No rows in sheet name: Sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs().ClearLines();
        SoundEffectManager::Shutdown();
        db_ = std::make_unique<DatabaseManager>();
        db_->Initialize();
        if (c.load) LoadSheets(c.sheet);
        EXPECT_EQ(SoundEffectManager::CreateSoundEffectManager(*db_).NumSounds(), 9u);
        const std::vector<std::string> warnings = logs().Texts(platform::LogLevel::Warning);
        if (c.warning)
            EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
        else
            EXPECT_TRUE(warnings.empty());
    }
}

TEST_F(SoundEffectManagerTest, AnUnreadableTableLeavesTheGameSilent) {
    // A "sound_effects" that is no list is as unreadable as text that is no JSON: the player
    // is made, silent, instead of its making failing.
    const char* tables[] = {
        "{not json",
        R"({"sound_effects": {"name": "Click", "file": "Sound/click"}})",
        R"({"sound_effects": "Click"})",
        R"([{"name": "Click", "file": "Sound/click"}])",
    };
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        SoundEffectManager::Shutdown();
        temp_.Write("content/StreamingAssets/Sound/SoundEffects.json", table);
        SoundEffectManager& sounds = Started();
        EXPECT_EQ(sounds.NumSounds(), 0u);
        EXPECT_EQ(sounds.PlaySound("Click"), nullptr);
        EXPECT_EQ(sounds.GetSoundIndex("Click"), nullptr);
    }
}

TEST_F(SoundEffectManagerTest, AnEntryWithAMistypedFieldIsSkippedAndTheRestPlay) {
    // A name or file that is no text drops that entry alone; the entries around it still play.
    const char* const tables[] = {
        R"({"sound_effects": [{"name": ["Loop", "Voice"]}, {"name": "Click", "file": "Sound/click"}]})",
        R"({"sound_effects": [{"name": "Loop", "file": {"a": 1}}, {"name": "Click", "file": "Sound/click"}]})",
    };
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        SoundEffectManager::Shutdown();
        temp_.Write("content/StreamingAssets/Sound/SoundEffects.json", table);
        SoundEffectManager& sounds = Started();
        EXPECT_EQ(sounds.NumSounds(), 1u);
        EXPECT_NE(sounds.GetSoundIndex("Click"), nullptr);
        EXPECT_EQ(sounds.GetSoundIndex("Loop"), nullptr);
    }
}

}  // namespace
}  // namespace town
