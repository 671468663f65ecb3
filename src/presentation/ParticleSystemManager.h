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
        // Counts the request's returns to the pool: a handle taken before the last return is
        // stale.
        uint32_t Generation() const { return generation; }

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
        friend class ParticleSystemManager;
        bool firstService = false;
        State state = State::STATE_NONE;
        uint32_t generation = 0;
    };
    using RequestPtr = std::shared_ptr<Request>;

    // What a client keeps of its request: the request as it was handed out. Once the request has
    // gone back to the pool (a one-shot effect that ran, or a withdrawal) the handle is stale, and
    // withdrawing through it does nothing, so a client cannot take back a request the pool has
    // since given to someone else.
    class RequestHandle {
      public:
        RequestHandle() = default;
        RequestHandle(std::nullptr_t) {}
        RequestHandle(RequestPtr request)
            : request_(std::move(request)), generation_(request_ ? request_->generation : 0) {}

        // Holds a request, stale or not.
        explicit operator bool() const { return request_ != nullptr; }
        bool Stale() const { return request_ && request_->generation != generation_; }
        // The request while the handle is current, else null.
        Request* get() const { return Stale() ? nullptr : request_.get(); }
        Request* operator->() const { return request_.get(); }
        Request& operator*() const { return *request_; }
        // STATE_NONE once stale.
        Request::State CurrentState() const {
            return get() ? request_->CurrentState() : Request::State::STATE_NONE;
        }
        const RequestPtr& request() const { return request_; }
        void reset() { request_.reset(); }

        friend bool operator==(const RequestHandle& a, std::nullptr_t) { return !a.request_; }
        friend bool operator==(const RequestHandle& a, const RequestHandle& b) {
            return a.request_ == b.request_ && a.generation_ == b.generation_;
        }

      private:
        RequestPtr request_;
        uint32_t generation_ = 0;
    };

    static constexpr float PLAY_CYCLING_TIME = 1.0f;
    static constexpr int32_t DEFAULT_PRIORITY = 0;
    static constexpr int32_t kDefaultRequestInstances = 100;
    // The simulation's fixed step, which a manager step lasts unless told otherwise.
    static constexpr float STEP_TIME = 0.1f;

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
    // in the effects file (logged once per name); else the first free request, waiting for its
    // effect.
    RequestHandle RequestParticles(const std::string& effectsName, int32_t initialPriority,
                                   int32_t subsequentPriority, float cyclingPeriod,
                                   std::shared_ptr<Request::IDelegate> requestDelegate);
    // A served request gives its object back, a waiting one leaves its list; either returns to
    // the request pool (true). A request in neither list, or a stale handle, is left alone
    // (false).
    bool RemoveParticleSystemRequest(const RequestHandle& request);
    // Withdraws one request of that client: the first served one, else the first waiting one
    // across the effects in file order. Nothing when it has none.
    void RemoveRequestWithDelegate(const Request::IDelegate* client);
    // One manager step, once per simulation step: served requests age by the step's length and
    // end or cycle, then each effect's waiting requests age and are served.
    void OnUpdate(float stepSeconds = STEP_TIME);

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

    // The per-request update steps of OnUpdate: UpdateWaitingRequest and
    // UpdateServicingRequest.
    std::function<void(const RequestPtr&)> updateWaitAction;
    std::function<void(const RequestPtr&)> updateServiceAction;

    // The effect names in file order.
    std::vector<std::string> ParticleEffects;
    bool mDisableInstanceAssert = false;
    std::vector<RequestPtr> requestPool;
    std::vector<RequestPtr> servicingRequests;
    std::map<std::string, std::vector<platform::SceneObjectPtr>> particleSystemPools;
    std::map<std::string, std::vector<RequestPtr>> waitingRequests;

  private:
    void Load();
    // Seconds the step under way lasts.
    float stepTime_ = STEP_TIME;
    // Effect names already refused, so each is logged once.
    std::vector<std::string> refusedNames_;
    // The served list as a step began: reused so that a step allocates nothing.
    std::vector<RequestPtr> served_;
    // Whether the request is in the served list or a waiting list.
    bool Contains(const RequestPtr& request) const;
    void ReturnToPool(const RequestPtr& request);
    void Play(Request& request);
};

}  // namespace town
