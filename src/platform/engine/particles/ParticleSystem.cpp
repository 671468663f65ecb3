// Particle runs, emission and particle lives on game time.
#include "platform/engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace town::platform {

namespace {

// Frame times add up in steps such as 0.1; an end within this is reached.
constexpr double kEpsilon = 1e-5;

}  // namespace

namespace {

// Every particle system on the object and its descendants, inactive ones too, walked in place:
// effects start and stop every few frames, so this collects nothing.
template <class F>
void VisitSystems(const SceneObject& object, F& visit) {
    for (const auto& component : object.components()) {
        // The cast also matches classes derived from ParticleSystem, and an object's own systems
        // are visited before those of its children.
        if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) visit(*system);
    }
    for (const SceneObjectPtr& child : object.children()) VisitSystems(*child, visit);
}

}  // namespace

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& visit) {
    // Without a scene object there is no hierarchy to walk, so only this system is visited.
    // Otherwise this one is reached through its own object's component list, not called
    // separately.
    if (!withChildren || sceneObject() == nullptr) {
        visit(*this);
        return;
    }
    VisitSystems(*sceneObject(), visit);
}

void ParticleSystem::SetEmissionEnabled(bool enabled) {
    if (enabled == emissionEnabled_) return;
    emissionEnabled_ = enabled;
    log_.Add(enabled ? "emission on" : "emission off");
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        // A running system keeps its time and owed fraction, so calling Play again does not
        // restart it.
        if (s.playing_) return;
        s.playing_ = true;
        s.time_ = 0.0;
        s.owed_ = 0.0;
        s.log_.Add("play");
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        // Live particles are left in lives_, so IsAlive can stay true for a while after a stop.
        if (!s.playing_) return;
        s.playing_ = false;
        s.time_ = 0.0;
        s.owed_ = 0.0;
        s.log_.Add("stop");
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s.lives_.clear(); });
}

void ParticleSystem::Emit(int32_t count) {
    if (count <= 0) return;
    Spawn(count);
    // The log records the count asked for, even where maxParticles let fewer in.
    log_.Add("emit " + std::to_string(count));
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !lives_.empty()) return true;
    if (!withChildren || sceneObject() == nullptr) return false;
    for (const auto& system : sceneObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (system->playing_ || !system->lives_.empty()) return true;
    }
    return false;
}

void ParticleSystem::OnEnable() {
    // Only this system is started; a descendant's system gets its own OnEnable.
    if (playOnAwake) Play(false);
}

void ParticleSystem::LateUpdate() {
    if (Engine* engine = Engine::Current()) Step(engine->deltaTime());
}

void ParticleSystem::Step(double seconds) {
    seconds = std::max(0.0, seconds);
    // Ageing comes before Spawn, so a particle born in this step starts with its full lifetime,
    // and before the playing_ check, so particles of a stopped system still die.
    for (auto& life : lives_) life -= seconds;
    std::erase_if(lives_, [](double life) { return life <= kEpsilon; });
    if (!playing_) return;

    double run = std::max(0.0, static_cast<double>(duration));
    double from = time_;
    double to = time_ + seconds;
    // Emission happens over the part of the step inside the run (all of it when looping).
    double emitting = loop ? seconds : std::max(0.0, std::min(to, run) - from);
    if (emissionEnabled_ && emissionRate > 0.0f) {
        owed_ += emitting * emissionRate;
        // Only whole particles are born and the fraction carries over: at 10 a second a step of
        // 0.25 owes 2.5, so 2 are born and 0.5 stays; the next such step gives 3. The epsilon can
        // round up past what is owed, hence the clamp below.
        double whole = std::floor(owed_ + kEpsilon);
        owed_ = std::max(0.0, owed_ - whole);
        Spawn(static_cast<int64_t>(whole));
    }
    if (loop) {
        // A run of 5 that reaches 5.2 goes on at 0.2. A zero duration must not reach fmod, which
        // would give NaN.
        time_ = run > 0.0 ? std::fmod(to, run) : 0.0;
        return;
    }
    time_ = std::min(to, run);
    // time_ is held at the end of the run, so this test passes again on later steps while the last
    // particles die. With a duration of 1 and a lifetime of 2, the end comes at about 3 seconds.
    if (to >= run - kEpsilon && lives_.empty()) {
        playing_ = false;
        time_ = 0.0;
        owed_ = 0.0;
        log_.Add("end");
    }
}

void ParticleSystem::Spawn(int64_t count) {
    // The room is clamped at zero because maxParticles may be lowered below the number already
    // alive.
    int64_t room = std::max<int64_t>(0, maxParticles - static_cast<int64_t>(lives_.size()));
    count = std::min(count, room);
    double life = std::max(0.0, static_cast<double>(startLifetime));
    if (life <= kEpsilon) return;
    lives_.insert(lives_.end(), static_cast<size_t>(count), life);
}

}  // namespace town::platform
