// The sound-effect player: its table, the on/off switch, what plays and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/NullAudioOutput.h"
#include "platform/services/Preferences.h"
#include "presentation/SoundEffectManager.h"
#include "support/ResourceFixture.h"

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
            {"name":"Both","file":"Sound/click","set":["Click"]}]})");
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
    // Stash, Click (the first entry), Silence, Hello, Gone; "Both" names two kinds.
    EXPECT_EQ(sounds.NumSounds(), 5u);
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

TEST_F(SoundEffectManagerTest, AnUnreadableTableLeavesTheGameSilent) {
    temp_.Write("content/StreamingAssets/Sound/SoundEffects.json", "{not json");
    SoundEffectManager& sounds = Started();
    EXPECT_EQ(sounds.NumSounds(), 0u);
    EXPECT_EQ(sounds.PlaySound("Click"), nullptr);
    EXPECT_EQ(sounds.GetSoundIndex("Click"), nullptr);
}

}  // namespace
}  // namespace town
