// The particle effects file as a content patch brings it: read into the effect pools over the
// shipped effect templates, or refused with an error line and no effects. Each effect it names
// can be asked for, served over a few steps and withdrawn, and the pools hold every object made.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/SceneGraph.h"
#include "platform/engine/Vector3.h"
#include "presentation/ParticleSystemManager.h"
#include "support/FuzzSupport.h"

namespace {

using town::ParticleSystemManager;

// A client always on screen, in world space at the origin.
class VisibleClient final : public ParticleSystemManager::Request::IDelegate {
  public:
    town::platform::Transform* ParentTransform() override { return nullptr; }
    town::platform::Vector3 Position() override { return {}; }
    bool isVisible() override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::Check;
    // The effect objects live in the one scene of the process.
    static town::platform::SceneGraph* scene = new town::platform::SceneGraph();
    static const std::string name = [] {
        town::fuzz::SetupWithRepositoryContent();
        return ParticleSystemManager::EffectsFileName();
    }();
    town::fuzz::WriteScratch("data/Contents/" + name, std::span(data, size));
    const int before = scene->objectCount();
    {
        ParticleSystemManager effects;
        const auto client = std::make_shared<VisibleClient>();
        for (const std::string& effect : effects.ParticleEffects) {
            auto request = effects.RequestParticles(effect, 1, 0, 1.0f, client);
            if (!request) continue;
            for (int step = 0; step < 4; ++step) effects.OnUpdate(0.5f);
            // A one-shot effect may have ended and given its request back already.
            (void)effects.RemoveParticleSystemRequest(request);
        }
        for (auto& [effect, pool] : effects.particleSystemPools) {
            for (auto& object : pool) town::platform::SceneObject::DestroyImmediate(object.get());
        }
    }
    scene->RunDestruction();
    Check(scene->objectCount() == before, "the effect pools left objects behind");
    return 0;
}
