// Animation, particle and audio components and their clips out of templates and resources.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/particles/ParticleEmitter.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "support/ResourceFixture.h"

namespace town::platform {
namespace {

// Builds one prefab with an animation, an audio source and two kinds of particle component, then
// checks that every field given in its JSON reaches the live components. Set-up writes the clips
// and the prefab as resource files, so the asset references in the template resolve by path when
// it is loaded. The first test instantiates the loaded template, instantiates that object again,
// and holds both to the same expectations. The second bypasses templates: it loads faulty audio
// descriptions directly and compares the start of the last logged error.
constexpr const char* kSkeleton = R"({
  "components": [
    {"type": "Animation", "fields": {
        "clip": {"asset": "Animations/idle"}, "playAutomatically": false, "wrapMode": 2,
        "cullingType": 1,
        "clips": [{"asset": "Animations/idle"},
                  {"name": "walk_left", "clip": {"asset": "Animations/walk"}}]}},
    {"type": "AudioSource", "fields": {
        "clip": {"asset": "Sound/EN/click_EN"}, "loop": true, "playOnAwake": false,
        "volume": 0.25, "pitch": 1.5}},
    {"type": "ParticleSystem", "fields": {
        "duration": 2, "loop": false, "startSpeed": 3, "startSize": 20, "startLifetime": 1,
        "emissionRate": 4, "maxParticles": 50, "playOnAwake": false, "emissionEnabled": false}},
    {"type": "ParticleEmitter", "fields": {"emit": false}}]})";

class PlaybackTemplateTest : public test::ResourceFixture {
  protected:
    // The template refers to these files without their extensions, so idle.anim answers to
    // "Animations/idle". They have to be in place before a test loads the prefab, since its asset
    // references are looked up by path.
    void SetUp() override {
        ResourceFixture::SetUp();
        WriteResource("Animations/idle.anim", R"({"length": 2, "wrapMode": "Loop"})");
        WriteResource("Animations/walk.anim", R"({"length": 0.5, "frameRate": 12})");
        WriteResource("Sound/EN/click_EN.audio", R"({"length": 0.5, "frequency": 22050})");
        WriteResource("Prefabs/Skeleton.template", kSkeleton);
    }
};

TEST_F(PlaybackTemplateTest, ComponentsComeOutOfTemplatesWithTheirFields) {
    SceneObjectPtr made =
        Instantiator::Instantiate(Resources::Load<ObjectTemplate>("Prefabs/Skeleton"));
    ASSERT_TRUE(made);
    // A live copy must carry the same, so both are checked.
    SceneObjectPtr copy = Instantiator::Instantiate(made);
    ASSERT_TRUE(copy);
    for (const auto& object : {made, copy}) {
        auto animation = object->GetComponent<Animation>();
        ASSERT_TRUE(animation);
        ASSERT_TRUE(animation->clip);
        EXPECT_EQ("idle", animation->clip->name);
        EXPECT_FALSE(animation->isPlaying());
        // Enum fields are plain numbers in the template: 2 has to arrive as WrapMode::Loop and, in
        // the next check, 1 as BasedOnRenderers.
        EXPECT_EQ(WrapMode::Loop, animation->wrapMode);
        EXPECT_EQ(AnimationCullingType::BasedOnRenderers, animation->cullingType);
        ASSERT_EQ(2, animation->GetClipCount());
        // An entry that is only an asset takes its state name from the clip, while an entry with
        // its own name keeps that: the clip "walk" is reached here as "walk_left".
        EXPECT_EQ("idle", animation->states()[0]->name());
        EXPECT_EQ("walk_left", animation->states()[1]->name());
        // Compares with the loaded clip itself, so the template's object and its copy must both
        // refer to the shared asset and not to a duplicate.
        EXPECT_EQ(Resources::Load<AnimationClip>("Animations/walk"),
                  animation->GetClip("walk_left"));

        auto source = object->GetComponent<AudioSource>();
        ASSERT_TRUE(source && source->clip);
        EXPECT_EQ("Sound/EN/click_EN", source->clip->playPath());
        // The file gives a length and no sample count, so the count is derived: 0.5 s at 22050 a
        // second is 11025.
        EXPECT_EQ(11025, source->clip->samples);
        EXPECT_TRUE(source->loop);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_FLOAT_EQ(0.25f, source->volume());
        EXPECT_FLOAT_EQ(1.5f, source->pitch());

        auto system = object->GetComponent<ParticleSystem>();
        ASSERT_TRUE(system);
        EXPECT_FLOAT_EQ(2.0f, system->duration);
        EXPECT_FALSE(system->loop);
        EXPECT_FLOAT_EQ(3.0f, system->startSpeed);
        EXPECT_FLOAT_EQ(20.0f, system->startSize);
        EXPECT_EQ(50, system->maxParticles);
        EXPECT_FALSE(system->emissionEnabled());
        EXPECT_FALSE(system->isPlaying());
        EXPECT_FALSE(object->GetComponent<ParticleEmitter>()->emit());
    }
}

TEST_F(PlaybackTemplateTest, BadAudioClipDescriptionsNameTheirPlace) {
    struct Row {
        std::string file;
        std::string content;
        std::string error;
    };
    // The first two rows break the same rule from both sides, giving neither length nor samples
    // and then both. Errors are written only as far as the test depends on them; the range
    // message, for example, stops before its upper limit.
    const Row rows[] = {
        {"Sound/a.audio", R"({"frequency": 22050})",
         "Sound/a: needs exactly one of 'length' and 'samples'"},
        {"Sound/b.audio", R"({"length": 1, "samples": 10})",
         "Sound/b: needs exactly one of 'length' and 'samples'"},
        {"Sound/c.audio", R"({"length": -1})", "Sound/c: length: not between 0 and"},
        {"Sound/d.audio", R"({"samples": 10, "channels": 0})", "Sound/d: channels: "},
        {"Sound/e.audio", R"({"samples": 10, "rate": 1})", "Sound/e: unknown key 'rate'"},
    };
    for (const auto& row : rows) {
        WriteResource(row.file, row.content);
        // Cleared for each row, so that an error left by the previous file cannot satisfy this
        // one.
        logs().ClearLines();
        // Loads take the path without its extension: cutting at the last dot turns "Sound/a.audio"
        // into "Sound/a".
        std::string path = row.file.substr(0, row.file.rfind('.'));
        EXPECT_FALSE(Resources::Load<AudioClip>(path)) << row.file;
        auto errors = logs().Texts(LogLevel::Error);
        ASSERT_FALSE(errors.empty()) << row.file;
        EXPECT_EQ(row.error, errors.back().substr(0, row.error.size())) << errors.back();
    }
    // A missing clip is a logged none.
    EXPECT_FALSE(Resources::Load<AudioClip>("Sound/missing"));
}

}  // namespace
}  // namespace town::platform
