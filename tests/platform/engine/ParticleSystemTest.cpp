// Particle systems on game time: emission on and off, runs that end or loop, children.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/particles/ParticleEmitter.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace town::platform {
namespace {

class ParticleSystemTest : public test::EngineFixture {
  protected:
    // A system that emits 10 a second, each living 0.3 s, over runs of 0.5 s.
    std::shared_ptr<ParticleSystem> MakeSystem(SceneObject* parent = nullptr) {
        auto object = scene().CreateObject("fx");
        if (parent) object->SetParent(parent);
        auto system = object->AddComponent<ParticleSystem>();
        system->Stop(false);
        system->ClearLog();
        system->duration = 0.5f;
        system->emissionRate = 10.0f;
        system->startLifetime = 0.3f;
        return system;
    }
};

TEST_F(ParticleSystemTest, ARunEndsAfterItsDurationAndLastParticle) {
    struct Case {
        bool loop;
        bool emission;
        int frames;
        bool playing;
        int32_t particles;
    };
    const Case cases[] = {
        {false, true, 3, true, 3},
        {false, true, 5, true, 3},  // the run is over: emission stops, particles live on
        {false, true, 7, true, 1},
        {false, true, 8, false, 0},   // the last one died: the system stops by itself
        {false, false, 5, false, 0},  // nothing emitted: it ends with its duration
        {true, true, 12, true, 3},    // looping goes on emitting
        {true, false, 12, true, 0},
    };
    for (const auto& c : cases) {
        auto system = MakeSystem();
        system->loop = c.loop;
        system->SetEmissionEnabled(c.emission);
        system->Play();
        RunFrames(c.frames);
        std::string what = std::string(c.loop ? "loop" : "once") +
                           (c.emission ? "" : " without emission") + " after " +
                           std::to_string(c.frames);
        EXPECT_EQ(c.playing, system->isPlaying()) << what;
        EXPECT_EQ(c.particles, system->particleCount()) << what;
        EXPECT_EQ(c.playing || c.particles > 0, system->IsAlive()) << what;
    }
}

TEST_F(ParticleSystemTest, EmissionOffStopsNewParticlesWithoutStoppingTheSystem) {
    auto system = MakeSystem();
    system->loop = true;
    system->Play();
    RunFrames(2);
    system->SetEmissionEnabled(false);
    system->SetEmissionEnabled(false);  // no change, no line
    RunFrames(2);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(1, system->particleCount());  // the first of the two has lived its 0.3 s
    RunFrames(1);
    EXPECT_EQ(0, system->particleCount());
    system->SetEmissionEnabled(true);
    RunFrames(1);
    EXPECT_EQ(1, system->particleCount());
    // Stop ends the run; what is alive lives out its life.
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->IsAlive());
    RunFrames(3);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_TRUE(system->isStopped());
    system->Emit(4);
    EXPECT_EQ(4, system->particleCount());
    EXPECT_EQ((std::vector<std::string>{"play", "emission off", "emission on", "stop", "emit 4"}),
              system->Log());
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    auto root = MakeSystem();
    auto child = MakeSystem(root->sceneObject());
    root->loop = child->loop = true;
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    root->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(root->IsAlive());        // through the child
    EXPECT_FALSE(root->IsAlive(false));  // on its own
    root->Stop();
    EXPECT_FALSE(child->isPlaying());
    // A system plays by itself when enabled with playOnAwake.
    child->playOnAwake = true;
    child->SetEnabled(false);
    child->SetEnabled(true);
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(root->isPlaying());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsWhatLives) {
    auto system = MakeSystem();
    system->maxParticles = 2;
    system->Emit(5);
    EXPECT_EQ(2, system->particleCount());
}

TEST_F(ParticleSystemTest, OlderEmitterFollowsItsFlagAndEnabling) {
    auto emitter = scene().CreateObject("old")->AddComponent<ParticleEmitter>();
    EXPECT_TRUE(emitter->emitting());
    emitter->SetEmit(false);
    EXPECT_FALSE(emitter->emitting());
    emitter->SetEmit(true);
    emitter->SetEnabled(false);
    EXPECT_FALSE(emitter->emitting());
    EXPECT_EQ((std::vector<std::string>{"emit off", "emit on"}), emitter->Log());
}

}  // namespace
}  // namespace town::platform
