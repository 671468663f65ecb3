// Audio sources over engine time: play now or after a delay, loop, pitch, and the output.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/NullAudioOutput.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "support/EngineFixture.h"

namespace town::platform {
namespace {

// Frames of 0.1 s; every source sounds through a null output.
class AudioSourceTest : public test::EngineFixture {
  protected:
    void SetUp() override { AudioSource::SetOutput(&output_); }
    void TearDown() override {
        EngineFixture::TearDown();
        AudioSource::SetOutput(nullptr);
    }

    std::shared_ptr<AudioSource> MakeSource(double seconds) {
        auto source = scene().CreateObject("AudioSource_0")->AddComponent<AudioSource>();
        source->clip = AudioClip::Create("click", static_cast<int64_t>(seconds * 22050), 1, 22050);
        source->clip->path = "Sound/click";
        return source;
    }

    NullAudioOutput output_;
};

TEST_F(AudioSourceTest, PlaysForItsLengthNowOrAfterADelay) {
    struct Case {
        float delay;
        float pitch;
        bool loop;
        // Playing after frames 1, 2, 3, ...: a clip counts as over in the frame that passes its end
        std::string playing;
    };
    const Case cases[] = {
        {0.0f, 1.0f, false, "11100000"},   // 0.35 s ends in the fourth frame
        {0.2f, 1.0f, false, "11111000"},   // starts in the second frame, ends 0.35 s later
        {-1.0f, 1.0f, false, "11100000"},  // no delay below 0
        {0.0f, 2.0f, false, "10000000"},   // twice as fast
        {0.0f, 1.0f, true, "11111111"},
    };
    for (const auto& c : cases) {
        auto source = MakeSource(0.35);
        source->loop = c.loop;
        source->SetPitch(c.pitch);
        source->PlayDelayed(c.delay);
        std::string playing;
        for (size_t i = 0; i < c.playing.size(); ++i) {
            RunFrames(1);
            playing += source->isPlaying() ? '1' : '0';
        }
        EXPECT_EQ(c.playing, playing) << "delay " << c.delay << " pitch " << c.pitch;
        source->Stop();
    }
}

TEST_F(AudioSourceTest, TheOutputHearsStartsStopsAndChanges) {
    auto source = MakeSource(0.35);
    int32_t voice = source->GetInstanceID();
    source->SetVolume(0.5f);
    source->PlayDelayed(1.0f);
    RunFrames(9);
    EXPECT_TRUE(source->isPlaying());  // waiting counts as playing
    EXPECT_EQ(0, output_.startCount());
    RunFrames(1);
    EXPECT_TRUE(output_.IsSounding(voice));
    source->SetVolume(2.0f);  // clamped
    EXPECT_FLOAT_EQ(1.0f, source->volume());
    RunFrames(4);
    EXPECT_FALSE(output_.IsSounding(voice));
    EXPECT_EQ((std::vector<std::string>{
                  "start " + std::to_string(voice) + " \"Sound/click\" volume 0.50 pitch 1.00 once",
                  "volume " + std::to_string(voice) + " 1.00", "stop " + std::to_string(voice)}),
              output_.Log());
    EXPECT_EQ((std::vector<std::string>{"delay Sound/click 1.000", "start Sound/click",
                                        "end Sound/click"}),
              source->Log());
}

TEST_F(AudioSourceTest, RestartingStoppingAndDisabling) {
    auto source = MakeSource(1.0);
    source->Play();
    RunFrames(3);
    EXPECT_NEAR(0.3, source->time(), 1e-9);
    source->Play();  // from the start again
    EXPECT_EQ(0.0, source->time());
    EXPECT_EQ(2, output_.startCount());
    // Disabling stops the sound; a delayed start that is stopped never comes.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->playOnAwake = false;
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
    source->PlayDelayed(0.1f);
    source->Stop();
    RunFrames(3);
    EXPECT_EQ(2, output_.startCount());
    // Without a clip nothing plays.
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(logs().Contains(LogLevel::Warning, "AudioSource_0: AudioSource: no clip to play"));
}

TEST_F(AudioSourceTest, SoundRunsOnUnscaledTime) {
    auto source = MakeSource(0.35);
    engine().SetTimeScale(0.0f);
    source->PlayDelayed(0.2f);
    RunFrames(2);
    EXPECT_EQ(1, output_.startCount());
}

// Without an output of its own a source sounds through the running host's.
TEST(AudioSourceHostTest, SoundsThroughTheHostsOutput) {
    test::LogCapture logs;
    auto owned = std::make_unique<NullAudioOutput>();
    NullAudioOutput* output = owned.get();
    EngineHost host(std::make_shared<FixedStepClock>(0.1), nullptr, std::move(owned));
    auto source = host.engine().scene().CreateObject("music")->AddComponent<AudioSource>();
    source->clip = AudioClip::Create("InGame", 44100, 2, 44100);
    source->loop = true;
    source->Play();
    host.Run(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ((std::vector<std::string>{"start " + std::to_string(source->GetInstanceID()) +
                                        " \"InGame\" volume 1.00 pitch 1.00 loop"}),
              output->Log());
}

}  // namespace
}  // namespace town::platform
