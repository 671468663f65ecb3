// The pooled particle effects of the world: requests by priority, served from fixed pools.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"

namespace town {

namespace platform {
class Transform;
}

// Per effect a fixed number of effect objects is made at construction, and a fixed pool of
// requests; nothing is made afterwards. Waiting requests get the free objects by priority,
// one-shot effects return their object when they have run, looping ones hand it on after their
// cycling period. On a device marked as showing no particles every request is refused.
class ParticleSystemManager {
  public:
    // One client's ask for an effect, with its priorities and the time a looping effect plays
    // before it is handed on.
    class Request {
      public:
        // The client: where the effect plays and whether it is on screen. Requests hold their
        // client by a shared handle, so a client outlives every request that names it.
        class IDelegate {
          public:
            virtual ~IDelegate() = default;
            // A node to attach the effect to, or null to play it in world space.
            virtual platform::Transform* ParentTransform() = 0;
            // Local position under that node, or the world position without one.
            virtual platform::Vector3 Position() = 0;
            virtual bool isVisible() = 0;
        };

        enum class State : int32_t { STATE_NONE = 0, STATE_WAIT = 1, STATE_PLAY = 2 };

        Request() = default;

        // Not yet served since it was requested.
        bool FirstService() const { return firstService; }
        State CurrentState() const { return state; }
        // Sets both and zeroes the elapsed time.
        void Init(bool first, State newState) {
            firstService = first;
            state = newState;
            elapsedTime = 0.0f;
        }

        std::optional<std::string> effectsName = "Prefabs/FX/Fx_Bubble_Chimney";
        std::shared_ptr<IDelegate> clientDelegate;
        // Priority while not yet served, and after the first service.
        int32_t initialPriority = 0;
        int32_t subsequentPriority = 0;
        float cyclingPeriod = 1.0f;
        // Time spent in the current state.
        float elapsedTime = 0.0f;
        // The effect object while served.
        platform::SceneObjectPtr particleSystemObject;

      private:
        bool firstService = false;
        State state = State::STATE_NONE;
    };
    using RequestPtr = std::shared_ptr<Request>;

    static constexpr float PLAY_CYCLING_TIME = 1.0f;
    static constexpr int32_t DEFAULT_PRIORITY = 0;
    static constexpr int32_t kDefaultRequestInstances = 100;

    // Reads the effects file (EffectsFileName) from the streaming assets and builds the pools.
    // A missing or unreadable file is logged and leaves a manager without effects; an effect
    // whose template is missing is logged and gets no objects.
    ParticleSystemManager();
    ParticleSystemManager(const ParticleSystemManager&) = delete;
    ParticleSystemManager& operator=(const ParticleSystemManager&) = delete;
    ~ParticleSystemManager();

    // The device's override of "particle_effects" when it gives one, else "particle_effects"
    // with "_lr2" (low detail), "_lr" (standard) or nothing (high) and ".json".
    static std::string EffectsFileName();

    // Null when the request pool is empty, the device shows no particles or the effect is not
    // in the effects file (logged); else the first free request, waiting for its effect.
    RequestPtr RequestParticles(const std::string& effectsName, int32_t initialPriority,
                                int32_t subsequentPriority, float cyclingPeriod,
                                std::shared_ptr<Request::IDelegate> requestDelegate);
    // A served request gives its object back, a waiting one leaves its list; either returns to
    // the request pool (true). A request in neither list is left alone (false).
    bool RemoveParticleSystemRequest(const RequestPtr& request);
    // Withdraws one request of that client: the first served one, else the first waiting one
    // across the effects in file order. Nothing when it has none.
    void RemoveRequestWithDelegate(const Request::IDelegate* client);
    // One manager step, once per simulation step: served requests age and end or cycle, then
    // each effect's waiting requests age and are served.
    void OnUpdate();

    // n objects of the template at the path, each with emission off.
    std::vector<platform::SceneObjectPtr> MakeSystemPool(const std::string& path, int32_t n);
    // Emission off and stopped, the object back to its effect's pool and detached; the request
    // forgets it.
    void ReleaseParticlesWithRequest(Request& request);
    // Waiting order, negative when a goes first: visible clients, never-served requests, the
    // higher initial priority (both never served), the higher subsequent priority, the longer
    // wait.
    static int32_t Compare(const Request& a, const Request& b);
    // Serves the effect's waiting requests from its pool, best first, while their clients are
    // visible.
    void ServiceWaitingRequests(const std::string& effectsName);
    void Update(const std::string& effectsName);
    void UpdateServicingRequest(const RequestPtr& request);
    void UpdateWaitingRequest(const RequestPtr& request);

    // Seconds the engine's last frame took; the current engine's frame time unless replaced.
    std::function<float()> FrameTime;

    // The effect names in file order.
    std::vector<std::string> ParticleEffects;
    bool mDisableInstanceAssert = false;
    std::vector<RequestPtr> requestPool;
    std::vector<RequestPtr> servicingRequests;
    std::map<std::string, std::vector<platform::SceneObjectPtr>> particleSystemPools;
    std::map<std::string, std::vector<RequestPtr>> waitingRequests;

  private:
    void Load();
    // Whether the request is in the served list or a waiting list.
    bool Contains(const RequestPtr& request) const;
    void ReturnToPool(const RequestPtr& request);
    void Play(Request& request);
};

}  // namespace town
