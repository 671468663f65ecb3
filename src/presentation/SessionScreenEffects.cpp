// The session's full-screen wipes, tap and fog effects: a sound through the session's
// sound-effect manager and particle requests to the game's world, placed by the session's own
// request delegates.
#include <array>
#include <memory>
#include <string>

#include "gamestate/Game.h"
#include "gamestate/GameServices.h"
#include "presentation/ParticleSystemManager.h"
#include "presentation/SessionEffectRequests.h"
#include "presentation/SoundService.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// Screen effects are neither more nor less urgent than the world's own.
constexpr int32_t kPriority = 0;
// A wipe plays once; the fog layers hand their objects on after this long.
constexpr float kOnce = 0.0f;
constexpr float kFogCyclingPeriod = 40.0f;

// clang-format off
constexpr std::array<const char*, 5> kFogEffects = {
    "Prefabs/FX/Fx_Fog1_Drift",
    "Prefabs/FX/Fx_Fog2_Drift",
    "Prefabs/FX/Fx_Fog3_Drift",
    "Prefabs/FX/Fx_Fog4_Drift",
    "Prefabs/FX/Fx_Fog5_Drift",
};
// clang-format on

// The particle manager of the session's world; null without a game or a world.
ParticleSystemManager* Particles(const Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    return game && game->simulation ? game->simulation->particleSystemManager.get() : nullptr;
}

void Sound(const Session& session, const std::string& soundId) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (game && game->services.sounds)
        game->services.sounds->Play(session.TheSoundEffectManager, soundId);
}

void Request(ParticleSystemManager& particles, const char* effect, float cyclingPeriod,
             const std::shared_ptr<ParticleSystemManager::Request::IDelegate>& client) {
    particles.RequestParticles(effect, kPriority, kPriority, cyclingPeriod, client);
}

}  // namespace

void Session::PlayBubbleScreenSwipeEffect() {
    ParticleSystemManager* particles = Particles(*this);
    if (!particles) return;
    Sound(*this, "BubbleWipe");
    Request(*particles, "Prefabs/FX/Fx_Bubble_Screen_Wipe", kOnce, bubbleSwipeRequestDelegate);
}

void Session::PlayConfettiScreenSwipeEffect() {
    ParticleSystemManager* particles = Particles(*this);
    if (!particles) return;
    Sound(*this, "ConfettiPop");
    Request(*particles, "Prefabs/FX/Fx_Confetti_Squares", kOnce, confettiSwipeRequestDelegate);
    Request(*particles, "Prefabs/FX/Fx_Confetti_Squiggles", kOnce, confettiSwipeRequestDelegate);
    Request(*particles, "Prefabs/FX/Fx_Confetti_Balloons_01", kOnce, balloonSwipeRequestDelegate);
    Request(*particles, "Prefabs/FX/Fx_Confetti_Balloons_02", kOnce, balloonSwipeRequestDelegate);
}

void Session::PlaySeaflowerAndBubbleScreenSwipeEffect() {
    ParticleSystemManager* particles = Particles(*this);
    if (!particles) return;
    Sound(*this, "SeaflowerWipe");
    Request(*particles, "Prefabs/FX/Fx_Seaflowers_Quest_Complete", kOnce,
            seaflowerSwipeRequestDelegate);
    Request(*particles, "Prefabs/FX/Fx_Bubble_Quest_Complete", kOnce,
            seaflowerSwipeRequestDelegate);
}

void Session::PlayTapParticleEffect(platform::Vector3 position) {
    ParticleSystemManager* particles = Particles(*this);
    if (!particles) return;
    tapFXRequestDelegate->Position(position);
    Request(*particles, "Prefabs/FX/Fx_Bubble_Click", kOnce, tapFXRequestDelegate);
}

void Session::PlayFogParticleEffects() {
    ParticleSystemManager* particles = Particles(*this);
    if (!particles) return;
    for (const char* effect : kFogEffects)
        Request(*particles, effect, kFogCyclingPeriod, fogEffectRequestDelegate);
}

}  // namespace town
