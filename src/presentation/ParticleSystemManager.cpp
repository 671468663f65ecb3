/*
 * Shares a fixed stock of effect objects among competing requests. The constructor reads the
 * effects file and fills the request pool and, for each effect, an object pool and a waiting list.
 * RequestParticles moves a request from the pool to a waiting list; each OnUpdate first ages the
 * served requests, which frees objects, then sorts each effect's waiting requests and starts as
 * many visible ones as there are free objects. A request sits in one place at a time, the free
 * pool, a waiting list or the served list, and holds an effect object only while served.
 */
#include "presentation/ParticleSystemManager.h"

#include <algorithm>
#include <utility>

#include "foundation/CommonUtils.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleEmitter.h"
#include "platform/engine/particles/ParticleSystem.h"

namespace town {

namespace {

constexpr const char* kEffectsName = "particle_effects";
constexpr const char* kMirrorBone = "BN_ROOT";

// Handles both kinds of effect object and leaves one with neither component alone. Turning an
// emitter off stops its emission but does not disable the component.
void SetEmission(const platform::SceneObjectPtr& object, bool on) {
    if (auto system = object->GetComponent<platform::ParticleSystem>()) {
        system->SetEmissionEnabled(on);
        if (on)
            system->Play();
        else
            system->Stop();
    } else if (auto emitter = object->GetComponent<platform::ParticleEmitter>()) {
        emitter->SetEmit(on);
        if (on) emitter->SetEnabled(true);
    }
}

// A system under a mirrored "BN_ROOT" runs its particles the other way.
void MatchMirroring(const platform::SceneObjectPtr& object) {
    // The sign is written into a pooled object that later serves other clients, so both directions
    // are needed: a speed of 2 becomes -2 under a mirrored root and must become 2 again under a
    // plain one. The unmirrored speed is thus taken to be positive.
    auto system = object->GetComponent<platform::ParticleSystem>();
    if (!system) return;
    platform::SceneObjectPtr root = object->FindInParents(kMirrorBone);
    if (!root) return;
    platform::SceneObject* parent = root->parentObject();
    if (!parent) return;
    const bool mirrored = parent->transform().localScale().x < 0.0f;
    if (mirrored && system->startSpeed > 0.0f) system->startSpeed = -system->startSpeed;
    if (!mirrored && system->startSpeed < 0.0f) system->startSpeed = -system->startSpeed;
}

// A request without a client counts as not visible, so it sorts last and is never started.
bool ClientVisible(const ParticleSystemManager::Request& request) {
    return request.clientDelegate && request.clientDelegate->isVisible();
}

// Removes the first match only and keeps the order of the rest, which the stable sort of the
// waiting lists builds on.
template <class T>
bool EraseOne(std::vector<T>& list, const T& item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace

ParticleSystemManager::ParticleSystemManager() {
    // Both actions capture this, so the manager has to stay at its address; the header deletes
    // copying.
    updateWaitAction = [this](const RequestPtr& request) { UpdateWaitingRequest(request); };
    updateServiceAction = [this](const RequestPtr& request) { UpdateServicingRequest(request); };
    Load();
    // Must follow Load, which fills the request pool. No more requests than these can be served at
    // once, so the copy made in OnUpdate fits without allocating.
    served_.reserve(requestPool.size());
}

ParticleSystemManager::~ParticleSystemManager() = default;

std::string ParticleSystemManager::EffectsFileName() {
    const std::string overridden = CommonUtils::TextureForDeviceOverride(kEffectsName);
    // An override is used exactly as given, without a detail suffix or ".json". Getting the plain
    // name back means there is none.
    if (overridden != kEffectsName) return overridden;
    std::string suffix;
    switch (CommonUtils::TextureLod()) {
        case CommonUtils::LevelOfDetail::Low:
            suffix = "_lr2";
            break;
        case CommonUtils::LevelOfDetail::Standard:
            suffix = "_lr";
            break;
        default:
            break;
    }
    return std::string(kEffectsName) + suffix + ".json";
}

void ParticleSystemManager::Load() {
    struct Effect {
        std::string name;
        std::string path;
        int32_t count;
    };
    const std::string name = EffectsFileName();
    int32_t instances = kDefaultRequestInstances;
    std::vector<Effect> read;
    // A file with a key missing or of the wrong kind is as unreadable as one that is no JSON:
    // nothing of it is taken, and the game goes on without effects.
    try {
        DictPtr file =
            Json::Parse(MVUtils::ReadAllText(MVUtils::GetStreamingAssetsFile(name))).AsDictionary();
        if (file) {
            const int32_t count =
                MVUtils::LoadInt(file, "MAX_REQUEST_INSTANCES", kDefaultRequestInstances);
            const bool disableAssert =
                MVUtils::TryLoadBool(file, "DISABLE_INSTANCE_ASSERT").value_or(false);
            if (DictPtr effects = MVUtils::LoadDict(file, "EFFECTS")) {
                for (const auto& [effect, value] : *effects) {
                    DictPtr entry = value.AsDictionary();
                    std::optional<std::string> path =
                        entry ? MVUtils::TryLoadString(entry, "PATH") : std::nullopt;
                    // An entry without a usable "PATH" takes the effect's own name as its path,
                    // and one without "MAX" gets a single object.
                    if (!path || path->empty()) path = effect;
                    read.push_back({effect, *path, entry ? MVUtils::LoadInt(entry, "MAX", 1) : 1});
                }
            }
            // Taken over only after every effect has been read, so an exception halfway leaves the
            // default count and the assert flag as they were.
            instances = count;
            mDisableInstanceAssert = disableAssert;
        }
    } catch (const Exception& error) {
        read.clear();
        MVUtils::ErrorLog(Value("Particle effects not loaded from " + name + ": " + error.what()));
    }
    for (int32_t i = 0; i < instances; ++i) requestPool.push_back(std::make_shared<Request>());
    for (const Effect& effect : read) {
        ParticleEffects.push_back(effect.name);
        particleSystemPools[effect.name] = MakeSystemPool(effect.path, effect.count);
        // Creates the empty list on purpose: RequestParticles knows an effect by its key here. An
        // effect whose pool came out empty still accepts requests, which then just wait.
        waitingRequests[effect.name];
    }
}

std::vector<platform::SceneObjectPtr> ParticleSystemManager::MakeSystemPool(const std::string& path,
                                                                            int32_t n) {
    std::vector<platform::SceneObjectPtr> pool;
    for (int32_t i = 0; i < n; ++i) {
        platform::SceneObjectPtr object = OrvelGameResources::SafeCreate(path);
        if (!object) {
            MVUtils::ErrorLog(Value("No particle effect template at " + path));
            // The same path would fail again, so the pool stays as short as it is and the error is
            // logged once rather than n times.
            break;
        }
        SetEmission(object, false);
        pool.push_back(std::move(object));
    }
    return pool;
}

ParticleSystemManager::RequestHandle ParticleSystemManager::RequestParticles(
    const std::string& effectsName, int32_t initialPriority, int32_t subsequentPriority,
    float cyclingPeriod, std::shared_ptr<Request::IDelegate> requestDelegate) {
    // Tested before the name, so a device without particles logs no warnings about unknown
    // effects.
    if (requestPool.empty() || CommonUtils::IsNonParticleDevice()) return nullptr;
    auto waiting = waitingRequests.find(effectsName);
    if (waiting == waitingRequests.end()) {
        if (std::find(refusedNames_.begin(), refusedNames_.end(), effectsName) ==
            refusedNames_.end()) {
            refusedNames_.push_back(effectsName);
            MVUtils::WarningLog(Value("Particle effect not in the effects file: " + effectsName));
        }
        return nullptr;
    }
    RequestPtr request = requestPool.front();
    requestPool.erase(requestPool.begin());
    request->effectsName = effectsName;
    request->clientDelegate = std::move(requestDelegate);
    request->initialPriority = initialPriority;
    request->subsequentPriority = subsequentPriority;
    request->cyclingPeriod = cyclingPeriod;
    request->Init(true, Request::State::STATE_WAIT);
    waiting->second.push_back(request);
    // The handle copies the generation as it is now; the next ReturnToPool raises it and makes the
    // handle stale.
    return RequestHandle(request);
}

bool ParticleSystemManager::Contains(const RequestPtr& request) const {
    if (std::find(servicingRequests.begin(), servicingRequests.end(), request) !=
        servicingRequests.end())
        return true;
    for (const auto& [effect, list] : waitingRequests) {
        if (std::find(list.begin(), list.end(), request) != list.end()) return true;
    }
    return false;
}

// The caller must already have taken the request off its list and released its effect object.
// Dropping the delegate keeps an idle request from holding its client alive, and may destroy the
// client here if this was the last reference.
void ParticleSystemManager::ReturnToPool(const RequestPtr& request) {
    request->Init(false, Request::State::STATE_NONE);
    ++request->generation;
    request->clientDelegate.reset();
    requestPool.push_back(request);
}

bool ParticleSystemManager::RemoveParticleSystemRequest(const RequestHandle& handle) {
    if (!handle || handle.Stale()) return false;
    const RequestPtr& request = handle.request();
    if (EraseOne(servicingRequests, request)) {
        ReleaseParticlesWithRequest(*request);
        ReturnToPool(request);
        return true;
    }
    // A waiting request holds no effect object, so leaving the list is enough.
    for (auto& [effect, list] : waitingRequests) {
        if (EraseOne(list, request)) {
            ReturnToPool(request);
            return true;
        }
    }
    return false;
}

void ParticleSystemManager::RemoveRequestWithDelegate(const Request::IDelegate* client) {
    if (!client) return;
    for (const RequestPtr& request : servicingRequests) {
        if (request->clientDelegate.get() == client) {
            // The handle is built from a copy of the pointer because the loop variable refers to
            // the list element about to be erased. The erasure also invalidates the loop, hence
            // the immediate return.
            RemoveParticleSystemRequest(RequestPtr(request));
            return;
        }
    }
    for (const std::string& effect : ParticleEffects) {
        for (const RequestPtr& request : waitingRequests[effect]) {
            if (request->clientDelegate.get() == client) {
                RemoveParticleSystemRequest(RequestPtr(request));
                return;
            }
        }
    }
}

void ParticleSystemManager::ReleaseParticlesWithRequest(Request& request) {
    if (!request.particleSystemObject) return;
    platform::SceneObjectPtr object = std::move(request.particleSystemObject);
    request.particleSystemObject.reset();
    // A destroyed object does not go back, so its effect has one object fewer from then on.
    if (object->IsDestroyed()) return;
    SetEmission(object, false);
    object->SetParent(nullptr);
    if (request.effectsName) particleSystemPools[*request.effectsName].push_back(object);
}

int32_t ParticleSystemManager::Compare(const Request& a, const Request& b) {
    const bool va = ClientVisible(a);
    const bool vb = ClientVisible(b);
    if (va != vb) return va ? -1 : 1;
    if (a.FirstService() != b.FirstService()) return a.FirstService() ? -1 : 1;
    // Both requests have the same first-service flag by now, so testing a is enough. Once served,
    // a request with initial priority 9 and subsequent priority 1 competes with the 1.
    if (a.FirstService() && a.initialPriority != b.initialPriority)
        return a.initialPriority > b.initialPriority ? -1 : 1;
    if (a.subsequentPriority != b.subsequentPriority)
        return a.subsequentPriority > b.subsequentPriority ? -1 : 1;
    if (a.elapsedTime != b.elapsedTime) return a.elapsedTime > b.elapsedTime ? -1 : 1;
    return 0;
}

// Needs an effect object and a client already set; ServiceWaitingRequests sees to both before
// calling.
void ParticleSystemManager::Play(Request& request) {
    platform::SceneObjectPtr& object = request.particleSystemObject;
    SetEmission(object, true);
    Request::IDelegate& client = *request.clientDelegate;
    if (platform::Transform* parent = client.ParentTransform()) {
        object->SetParent(parent->sceneObject(), false);
        platform::Transform& node = object->transform();
        // The whole local transform is set anew, since a pooled object may still carry what its
        // last client gave it.
        node.SetLocalPosition(client.Position());
        node.SetLocalRotation(platform::Quaternion::identity);
        node.SetLocalScale(platform::Vector3::one);
        MatchMirroring(object);
    } else {
        object->transform().SetPosition(client.Position());
    }
}

void ParticleSystemManager::ServiceWaitingRequests(const std::string& effectsName) {
    std::vector<platform::SceneObjectPtr>& pool = particleSystemPools[effectsName];
    std::vector<RequestPtr>& waiting = waitingRequests[effectsName];
    if (pool.empty() || waiting.empty()) return;
    // A stable insertion sort: the lists are short and mostly in order already, and unlike
    // std::stable_sort it needs no buffer, so a step allocates nothing.
    for (size_t i = 1; i < waiting.size(); ++i) {
        // Only a strictly better request moves forward, so equal ones keep their order of arrival.
        for (size_t j = i; j > 0 && Compare(*waiting[j], *waiting[j - 1]) < 0; --j)
            std::swap(waiting[j], waiting[j - 1]);
    }
    const size_t k = std::min(pool.size(), waiting.size());
    size_t i = 0;
    // Sorting put visible clients first, so the first invisible one ends the search. With 3 free
    // objects and 5 requests, 2 of them visible, k is 3 and the loop stops at i = 2, leaving one
    // object and three requests.
    for (; i < k && ClientVisible(*waiting[i]); ++i) {
        Request& request = *waiting[i];
        request.particleSystemObject = pool[i];
        Play(request);
        request.Init(false, Request::State::STATE_PLAY);
        servicingRequests.push_back(waiting[i]);
    }
    // Both lists are cut only after the loop, because i indexes them in parallel.
    waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(i));
    pool.erase(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(i));
}

// The reference must not point into servicingRequests, since EraseOne would shift another request
// under it; OnUpdate passes elements of its copy.
void ParticleSystemManager::UpdateServicingRequest(const RequestPtr& request) {
    request->elapsedTime += stepTime_;
    const platform::SceneObjectPtr& object = request->particleSystemObject;
    auto system = object ? object->GetComponent<platform::ParticleSystem>() : nullptr;
    if (system && !system->loop) {
        // A one-shot effect runs its full duration whatever its client's visibility or cycling
        // period.
        if (request->elapsedTime <= system->duration) return;
        ReleaseParticlesWithRequest(*request);
        EraseOne(servicingRequests, request);
        ReturnToPool(request);
        return;
    }
    // With a period of 1.0 and steps of 0.5 the object is kept at 0.5 and 1.0 and given up at 1.5,
    // or earlier once the client is out of sight.
    if (request->elapsedTime <= request->cyclingPeriod && ClientVisible(*request)) return;
    ReleaseParticlesWithRequest(*request);
    EraseOne(servicingRequests, request);
    // The generation is unchanged, so the client's handle stays valid, but from now on the
    // subsequent priority counts. The waiting lists are handled later in the same step, so the
    // request may win an object again at once.
    request->Init(false, Request::State::STATE_WAIT);
    if (request->effectsName) waitingRequests[*request->effectsName].push_back(request);
}

void ParticleSystemManager::UpdateWaitingRequest(const RequestPtr& request) {
    request->elapsedTime += stepTime_;
}

void ParticleSystemManager::Update(const std::string& effectsName) {
    for (const RequestPtr& request : waitingRequests[effectsName]) updateWaitAction(request);
    ServiceWaitingRequests(effectsName);
}

void ParticleSystemManager::OnUpdate(float stepSeconds) {
    // Set first, because both update actions read the step length from here.
    stepTime_ = stepSeconds;
    // A copy, so a request that leaves the served list does not make the next one miss its turn.
    served_.assign(servicingRequests.begin(), servicingRequests.end());
    for (const RequestPtr& request : served_) updateServiceAction(request);
    served_.clear();
    // Runs after the served requests, so objects they have just given back can be reused in this
    // step.
    for (const std::string& effect : ParticleEffects) Update(effect);
}

}  // namespace town
