/*
 * Gives reward drops their quads and their particle effects. Sprites are built as BasicSprite and
 * handed out through the general controller interface, so resizing has to cast back to the
 * concrete type. Effects go through the world's particle manager, with a small client object that
 * carries the position. The clients are kept in a map keyed by the drop's address, which
 * RequestParticles fills and RemoveParticles empties, so a removal has an effect only after a
 * request for the same drop. The map owns the clients but not the drops.
 */
#include "presentation/BasicDropDisplay.h"

#include "economy/rewards/ItemDrop.h"
#include "platform/engine/Color.h"
#include "platform/engine/SceneObject.h"
#include "presentation/BasicSprite.h"
#include "presentation/IDisplayController.h"
#include "presentation/KXCamera.h"
#include "presentation/ParticleSystemManager.h"
#include "presentation/QuadHitObject.h"
#include "world/simulation/Simulation.h"

namespace town {

// A reward drop as a particle client, fixed at the point it was asked for.
class BasicDropDisplay::ParticleClient : public ParticleSystemManager::Request::IDelegate {
  public:
    explicit ParticleClient(platform::Vector3 where) : where(where) {}
    // With no parent to follow, the effect stays at the stored position even when the drop moves
    // on.
    platform::Transform* ParentTransform() override { return nullptr; }
    platform::Vector3 Position() override { return where; }
    bool isVisible() override { return true; }

  private:
    platform::Vector3 where;
};

BasicDropDisplay::BasicDropDisplay() = default;

BasicDropDisplay::~BasicDropDisplay() = default;

std::shared_ptr<IDisplayController> BasicDropDisplay::MakeSprite(
    const std::optional<std::string>& material, const std::optional<std::string>& texture,
    float width, float height, float hitWidth, float hitHeight, const std::string& name) {
    // The drawn size and the hit size are separate, so a small picture can have a larger tap area
    // around the same centre.
    auto sprite = std::make_shared<BasicSprite>(
        material, texture, platform::Vector2(0, 0), width, height,
        std::make_shared<QuadHitObject>(platform::Vector2(0, 0), hitWidth, hitHeight));
    // Initialize has to come first, since it makes the scene object that is named on the next
    // line.
    sprite->Initialize();
    sprite->sceneObject->SetName(name);
    // Initialize has already disabled the renderer; this call also deactivates the scene object.
    sprite->SetVisible(false);
    return std::static_pointer_cast<IDisplayController>(sprite);
}

void BasicDropDisplay::ResizeSprite(IDisplayController& sprite, float width, float height) {
    // Controllers of another type are left unchanged. Only the drawn quad takes the new size: the
    // hit rectangle keeps the one it was made with.
    if (auto* basic = dynamic_cast<BasicSprite*>(&sprite))
        basic->Resize(platform::Vector2(0, 0), width, height);
}

// A faint blue quad over the drop sprite's hit area.
std::shared_ptr<IDisplayController> BasicDropDisplay::MakeDebugSprite(IDisplayController& drop,
                                                                      const std::string& name) {
    // The hit rectangle's size is preferred to the drawn one. A drop drawn at 32 by 32 with a hit
    // area of 60 by 48 gets a quad of 60 by 48; without a hit object it gets 32 by 32.
    const std::shared_ptr<QuadHitObject> hit = drop.HitObject();
    const float width = hit ? hit->Width() : drop.Width();
    const float height = hit ? hit->Height() : drop.Height();
    auto outline = std::make_shared<BasicSprite>(
        std::optional<std::string>("Materials/unique/footprint"), std::nullopt,
        platform::Vector2(0, 0), width, height,
        std::make_shared<QuadHitObject>(platform::Vector2(0, 0), width, height));
    outline->Initialize();
    outline->sceneObject->SetName(name);
    outline->SetVisible(true);
    outline->SetColor(platform::Color(0.0f, 0.0f, 1.0f, 0.2f));
    outline->SetAlpha(0.2f);
    return std::static_pointer_cast<IDisplayController>(outline);
}

void BasicDropDisplay::ResetRotation(IDisplayController& sprite) {
    // On a BasicSprite the rule runs once, during this call, and is not kept.
    sprite.Billboard(&KXCamera::BillboardDefinition);
}

// A drop's effect plays in world space where the drop stood when it was asked for: the drop
// itself goes back to its pool while the effect may still run.
void BasicDropDisplay::RequestParticles(Simulation* world, const std::string& effect,
                                        ItemDrop& drop) {
    if (!world || !world->particleSystemManager) return;
    auto client = std::make_shared<ParticleClient>(drop.Position());
    world->particleSystemManager->RequestParticles(effect, 0, 0, 0.0f, client);
    // The shared reference keeps the client alive, and its address valid, until RemoveParticles
    // uses that address to name the request.
    particleClients_[&drop] = client;
}

void BasicDropDisplay::RemoveParticles(Simulation* world, ItemDrop& drop) {
    auto found = particleClients_.find(&drop);
    if (found == particleClients_.end()) return;
    // The request is withdrawn before the entry is erased, because the entry may hold the last
    // reference to the client. Without a world or a manager the entry is still dropped.
    if (world && world->particleSystemManager)
        world->particleSystemManager->RemoveRequestWithDelegate(found->second.get());
    particleClients_.erase(found);
}

}  // namespace town
