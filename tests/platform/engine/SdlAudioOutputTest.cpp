// The SDL audio output on SDL's dummy driver: clips read from WAV files, voices mixed into one
// buffer with their volumes, looping, stopping, and a clip that cannot be read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/SdlAudioOutput.h"
#include "support/ResourceFixture.h"

namespace town::test {
namespace {

class SdlAudioOutputTest : public ResourceFixture {
  protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        output_ = platform::SdlAudioOutput::Open(error);
        ASSERT_NE(output_, nullptr) << error;
        // Mixed by hand below: the device's own pulls would move the voices meanwhile.
        output_->Pause(true);
    }
    void TearDown() override {
        output_.reset();
        ResourceFixture::TearDown();
    }

    // A 16-bit WAV at the device's rate and channel count holding `frames` frames of `level`.
    void WriteTone(const std::string& clip, int frames, int16_t level) {
        const auto channels = static_cast<uint16_t>(output_->channels());
        const auto rate = static_cast<uint32_t>(output_->frequency());
        const uint32_t data = static_cast<uint32_t>(frames) * channels * 2;
        std::string wav;
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        auto u16 = [&](uint16_t v) {
            wav.push_back(static_cast<char>(v & 0xff));
            wav.push_back(static_cast<char>(v >> 8));
        };
        wav += "RIFF";
        u32(36 + data);
        wav += "WAVEfmt ";
        u32(16);
        u16(1);
        u16(channels);
        u32(rate);
        u32(rate * channels * 2);
        u16(static_cast<uint16_t>(channels * 2));
        u16(16);
        wav += "data";
        u32(data);
        for (int i = 0; i < frames * channels; ++i) u16(static_cast<uint16_t>(level));
        WriteResource(clip + ".wav", wav);
    }
    // The first channel of `frames` mixed frames.
    std::vector<float> Mixed(int frames) {
        std::vector<float> buffer(static_cast<size_t>(frames * output_->channels()));
        output_->Mix(buffer);
        std::vector<float> first;
        for (size_t i = 0; i < buffer.size(); i += static_cast<size_t>(output_->channels()))
            first.push_back(buffer[i]);
        return first;
    }

    std::unique_ptr<platform::SdlAudioOutput> output_;
};

TEST_F(SdlAudioOutputTest, OpensTheDeviceOfTheDummyDriver) {
    EXPECT_GT(output_->frequency(), 0);
    EXPECT_GE(output_->channels(), 1);
    EXPECT_EQ(Mixed(8), std::vector<float>(8, 0.0f));
}

TEST_F(SdlAudioOutputTest, MixesVoicesWithTheirVolumesLoopsAndStops) {
    WriteTone("Sound/quarter", 4, 8192);  // 0.25
    WriteTone("Sound/eighth", 6, 4096);   // 0.125
    output_->Start(1, "Sound/quarter", 1.0f, 1.0f, true);
    output_->Start(2, "Sound/eighth", 0.5f, 1.0f, false);
    // The loop runs on past its four frames; the single play ends after six.
    EXPECT_EQ(Mixed(10), (std::vector<float>{0.3125f, 0.3125f, 0.3125f, 0.3125f, 0.3125f, 0.3125f,
                                             0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_TRUE(output_->IsSounding(1));
    EXPECT_FALSE(output_->IsSounding(2));
    output_->SetVolume(1, 0.5f);
    output_->SetMasterVolume(0.5f);
    EXPECT_EQ(Mixed(2), std::vector<float>(2, 0.0625f));
    output_->Stop(1);
    EXPECT_FALSE(output_->IsSounding(1));
    EXPECT_EQ(Mixed(4), std::vector<float>(4, 0.0f));
    // A start again plays from the beginning.
    output_->SetMasterVolume(1.0f);
    output_->Start(2, "Sound/eighth", 1.0f, 1.0f, false);
    EXPECT_EQ(Mixed(7), (std::vector<float>{0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.0f}));
}

TEST_F(SdlAudioOutputTest, AClipThatCannotBeReadIsReportedOnceAndPlaysNothing) {
    WriteResource("Sound/broken.wav", "RIFF not a wave");
    for (const char* clip : {"Sound/missing", "Sound/broken", "../outside"}) {
        SCOPED_TRACE(clip);
        logs().ClearLines();
        output_->Start(3, clip, 1.0f, 1.0f, true);
        output_->Start(3, clip, 1.0f, 1.0f, true);
        const std::vector<std::string> errors = logs().Texts(platform::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(clip), std::string::npos) << errors[0];
        EXPECT_FALSE(output_->IsSounding(3));
        EXPECT_EQ(Mixed(4), std::vector<float>(4, 0.0f));
    }
}

}  // namespace
}  // namespace town::test
