// A world object's visuals: made from its blueprint, screen offsets turned into world offsets,
// its billboard rule, and teardown.
#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/CommonUtils.h"
#include "foundation/ConstantPattern.h"
#include "foundation/Exception.h"
#include "foundation/OrvelGameResources.h"
#include "foundation/Sinusoid.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/services/Random.h"
#include "presentation/BasicSprite.h"
#include "presentation/DeferredDisplayController.h"
#include "presentation/IDisplayController.h"
#include "presentation/KXCamera.h"
#include "presentation/QuadHitObject.h"
#include "services/sync/KXSettings.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/SimulatedParticleDelegates.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

// Static, so one pointer serves all objects; it starts out empty.
std::shared_ptr<BasicSprite> Simulated::footprintDisplayControllerShared;

namespace {

// World units per screen unit of an offset.
constexpr double kScreenToWorld = 0.1302;
// How much lower a resident's thought bubble is hit.
constexpr float kResidentBubbleHitDrop = 15.0f;

// A screen offset under a key: a 3-vector, a 2-vector (z 0) or none; another kind is a cast
// error naming the key.
std::optional<platform::Vector3> ScreenOffset(const ReadOnlyIndexer& invariable,
                                              std::string_view key) {
    const Value& value = invariable.Item(key);
    // A null value comes back as nullopt, not as zero, so the caller picks the fallback; the
    // callers below turn it into a zero offset.
    if (value.IsNull()) return std::nullopt;
    if (auto v3 = value.AsObject<platform::Vector3>()) return *v3;
    if (auto v2 = value.AsObject<platform::Vector2>()) return platform::Vector3(v2->x, v2->y, 0);
    PropertyBag::ThrowCast(key, value, "Vector3");
}

std::shared_ptr<IDisplayController> Display(const ReadOnlyIndexer& invariable,
                                            std::string_view key) {
    return PropertyBag::GetObject<IDisplayController>(invariable, key);
}

// The standard orientation of the world camera (looking along its direction, up (1, 1, 1)),
// for worlds without a camera.
platform::Quaternion StandardCameraRotation() {
    return platform::Quaternion::LookRotation(KXCamera::CameraDirectionDefinition(),
                                              platform::Vector3(1.0f, 1.0f, 1.0f));
}

// A resident bubble's shared hit quad is lowered once, however many residents share it.
void LowerResidentBubbleHit(const std::shared_ptr<QuadHitObject>& hit) {
    // Remembers across calls which quads were already lowered. The pointers are weak, so the list
    // does not keep a quad alive after its last owner lets go.
    static std::vector<std::weak_ptr<QuadHitObject>> lowered;
    if (!hit) return;
    // Expired entries go first, so the list does not grow with quads that no longer exist.
    std::erase_if(lowered, [](const std::weak_ptr<QuadHitObject>& w) { return w.expired(); });
    for (const auto& done : lowered)
        if (done.lock() == hit) return;
    lowered.push_back(hit);
    // Recorded before it is lowered, and lowered by a fixed 15: a quad of height 60 becomes 45,
    // and the next resident sharing it finds it in the list and leaves it at 45 instead of 30.
    hit->SetHeight(hit->Height() - kResidentBubbleHitDrop);
}

// Clones a debug sprite and tints it. A null prototype gives null, so a blueprint without the
// sprite simply has no debug box. The copy takes the centre and size of the area only when it is a
// BasicSprite and an area is given; otherwise it keeps the prototype's size.
std::shared_ptr<IDisplayController> DebugCopy(const std::shared_ptr<IDisplayController>& prototype,
                                              platform::Color color, float alpha,
                                              const std::shared_ptr<QuadHitObject>& area) {
    if (!prototype) return nullptr;
    std::shared_ptr<IDisplayController> copy = prototype->Clone(nullptr);
    if (auto sprite = std::dynamic_pointer_cast<BasicSprite>(copy); sprite && area)
        sprite->Resize(area->Center(), area->Width(), area->Height());
    copy->SetColor(color);
    copy->SetAlpha(alpha);
    copy->Billboard(KXCamera::BillboardDefinition);
    copy->SetVisible(true);
    return copy;
}

// Destroy is called explicitly because reset only gives up this one reference. Leaving the pointer
// null makes a second call do nothing.
void DestroyDisplay(std::shared_ptr<IDisplayController>& display) {
    if (display) display->Destroy();
    display.reset();
}

void DestroyWidget(std::shared_ptr<KXGUIElement>& widget) {
    if (!widget) return;
    // The scene object is reached through the widget, so it has to be destroyed before the widget
    // pointer is dropped.
    if (platform::SceneObject* object = widget->sceneObject()) {
        platform::SceneObject::Destroy(object);
    }
    widget.reset();
}

}  // namespace

// Builds the world vector from the camera's own axes. Only x and y are scaled; z is taken as world
// units along the view direction. An offset of (100, 50, 2) gives 13.02 along right, 6.51 along up
// and 2 along forward.
platform::Vector3 Simulated::CameraOffsetToWorldVector(platform::Vector3 offset,
                                                       const platform::Camera* camera) {
    platform::Vector3 right, up, forward;
    // A null camera and a camera without a transform both end up in the else branch, which uses
    // the standard orientation.
    if (const platform::Transform* node = camera ? camera->transform() : nullptr) {
        right = node->right();
        up = node->up();
        forward = node->forward();
    } else {
        const platform::Quaternion rotation = StandardCameraRotation();
        right = rotation * platform::Vector3::right;
        up = rotation * platform::Vector3::up;
        forward = rotation * platform::Vector3::forward;
    }
    const auto x = static_cast<float>(static_cast<double>(offset.x) * kScreenToWorld);
    const auto y = static_cast<float>(static_cast<double>(offset.y) * kScreenToWorld);
    return right * x + up * y + forward * offset.z;
}

// Strict counterpart of the getters below: where they answer zero for an offset that has not been
// worked out yet, this throws and puts the given name in the message.
platform::Vector3 Simulated::Computed(const std::optional<platform::Vector3>& offset,
                                      const char* name) {
    if (!offset)
        throw InvalidOperationException(std::string("The world offset ") + name +
                                        " is read before the first frame's set-up");
    return *offset;
}

// Without a "dropshadow" entry the controller stays null, which the teardown accepts.
void Simulated::ConstructDropShadow(Simulation&) {
    if (auto shadow = Display(Invariable(), "dropshadow")) {
        dropShadowDisplayController = std::make_shared<DeferredDisplayController>(shadow, nullptr);
        dropShadowDisplayController->SetVisible(true);
    }
}

// Reads the blueprint and builds the visuals from it. Offsets are stored here in screen units
// only; the world offsets are separate optionals that stay unset in this method. The mask and the
// item bubble are looked up only when there is a thought bubble.
void Simulated::ConstructDisplays(Simulation&) {
    const ReadOnlyIndexer& invariable = Invariable();
    platform::Random& random = platform::Random::Shared();
    // The last argument is drawn at random for each object, so objects built together need not
    // share the same curve.
    if (PropertyBag::Get<bool>(invariable, "thought_display_movement"))
        periodicMovement = std::make_shared<Sinusoid>(0.0f, 12.0f, 8.0f, random.Range(0.0f, 8.0f));
    displayOffsetScreen =
        ScreenOffset(invariable, "display.position_offset").value_or(platform::Vector3::zero);
    // An absent key leaves textureOriginScreen as it was, while a key holding null sets it to
    // zero.
    if (invariable.ContainsKey("display.texture_origin"))
        textureOriginScreen =
            ScreenOffset(invariable, "display.texture_origin").value_or(platform::Vector3::zero);
    if (invariable.ContainsKey("display.mesh_name"))
        hitMeshName = PropertyBag::GetNullable<std::string>(invariable, "display.mesh_name");

    // The type is written with its full namespace because inside this class the plain name means
    // the member function. The lambda captures this, so a display holding the rule must not call
    // it after the object is gone.
    const ::town::BillboardDelegate ownRule = [this](platform::Transform& node,
                                                     IDisplayController& display) {
        BillboardDelegate(node, display);
    };
    // The prototype belongs to the blueprint, so the object works on a clone. With a mesh name the
    // clone also gets a hit mesh, and only then is separateTap read.
    if (auto prototype = Display(invariable, "display")) {
        if (hitMeshName) {
            separateTap = PropertyBag::GetOr<bool>(invariable, "display.separate_tap", false);
            displayController = prototype->CloneWithHitMesh(nullptr, *hitMeshName, separateTap);
        } else {
            displayController = prototype->Clone(nullptr);
        }
        displayController->Billboard(ownRule);
    }

    if (auto bubble = Display(invariable, "thought_display")) {
        thoughtDisplayController = std::make_shared<DeferredDisplayController>(bubble, nullptr);
        thoughtDisplayController->Billboard(KXCamera::BillboardDefinition);
        thoughtDisplayOffsetScreen = ScreenOffset(invariable, "thought_display.position_offset")
                                         .value_or(platform::Vector3::zero);
        if (auto mask = Display(invariable, "thought_mask_display")) {
            thoughtMaskDisplayController =
                std::make_shared<DeferredDisplayController>(mask, nullptr);
            // The mask follows the object's own billboard rule, unlike the bubble and the item
            // bubble, which use the common camera rule.
            thoughtMaskDisplayController->Billboard(ownRule);
            thoughtMaskDisplayOffsetScreen =
                ScreenOffset(invariable, "thought_mask_display.position_offset")
                    .value_or(platform::Vector3::zero);
        }
        if (auto item = Display(invariable, "thought_item_bubble_display")) {
            thoughtItemBubbleDisplayController =
                std::make_shared<DeferredDisplayController>(item, nullptr);
            thoughtItemBubbleDisplayController->Billboard(KXCamera::BillboardDefinition);
            // Stricter than ScreenOffset: a 2-vector is a cast error here, and null keeps the
            // offset's present value.
            const Value& offset = invariable.Item("thought_item_bubble_display.position_offset");
            if (!offset.IsNull()) {
                auto v3 = offset.AsObject<platform::Vector3>();
                if (!v3)
                    PropertyBag::ThrowCast("thought_item_bubble_display.position_offset", offset,
                                           "Vector3");
                thoughtItemBubbleDisplayOffsetScreen = *v3;
            }
            // Both branches set both patterns, so an item bubble comes with a major and a minor
            // scaling on each kind of device; on a non-scaling one they are constant at 1.
            if (CommonUtils::IsNonScalingDevice()) {
                thoughtItemBubbleScalingMajor = std::make_shared<ConstantPattern>(1.0f);
                thoughtItemBubbleScalingMinor = std::make_shared<ConstantPattern>(1.0f);
            } else {
                thoughtItemBubbleScalingMajor =
                    std::make_shared<Sinusoid>(1.0f, 1.2f, 10.0f, random.Range(0.0f, 10.0f));
                thoughtItemBubbleScalingMinor =
                    std::make_shared<Sinusoid>(1.0f, 1.05f, random.Range(1.0f, 2.0f), 0.0f);
            }
        }
        // An object without a type does not equal RESIDENT and is left alone. The quad is taken
        // from the blueprint's bubble and not from this object's controller, which is why several
        // residents can arrive with the same one.
        auto type = PropertyBag::GetNullable<int32_t>(invariable, "type");
        if (type == static_cast<int32_t>(EntityType::RESIDENT))
            LowerResidentBubbleHit(bubble->HitObject());
    }

    if (KXSettings::DebugDisplayControllers()) {
        auto box = Display(invariable, "debugBoxSprite");
        if (displayController)
            debugQuadHitBoxDisplayController =
                DebugCopy(box, platform::Color::magenta, 0.2f, displayController->HitObject());
        // The size comes from the blueprint's bubble. The lookup cannot be null here, because
        // thoughtDisplayController is only made when that entry exists.
        if (thoughtDisplayController)
            debugThoughtBoxDisplayController =
                DebugCopy(box, platform::Color::red, 0.4f,
                          Display(invariable, "thought_display")->HitObject());
        // No area is passed, so the footprint sprite keeps its own size.
        debugAlignedBoxDisplayController = DebugCopy(Display(invariable, "footprintSprite"),
                                                     platform::Color::green, 0.4f, nullptr);
    }
}

// Each delegate is built with a reference to this object, so it has to be detached before the
// object goes away; Destroy and PresentationLifetime both do that.
void Simulated::ConstructParticles(Simulation&) {
    const ReadOnlyIndexer& invariable = Invariable();
    if (invariable.ContainsKey("fx.producing.position_offset"))
        particleDisplayOffsetScreen = ScreenOffset(invariable, "fx.producing.position_offset")
                                          .value_or(platform::Vector3::zero);
    particleSystemRequestDelegate = std::make_shared<ParticleSystemRequestDelegate>(*this);
    rewardParticleSystemRequestDelegate = std::make_shared<RewardParticleRequestDelegate>(*this);
    thoughtBubblePopParticleRequestDelegate =
        std::make_shared<ThoughtBubblePopParticleRequestDelegate>(*this);
    eatParticleRequestDelegate = std::make_shared<EatParticleRequestDelegate>(*this);
    activateParticleSystemRequestDelegate =
        std::make_shared<ActivateParticleRequestDelegate>(*this);
    // Stars and dust share a class but need separate instances, since the particle manager is
    // asked to remove requests by delegate pointer.
    starsParticleSystemRequestDelegate = std::make_shared<SimulatedParticleRequestDelegate>(*this);
    dustParticleSystemRequestDelegate = std::make_shared<SimulatedParticleRequestDelegate>(*this);
}

// Zero until the world offset has been worked out, so it can be called at any time; Computed is
// the variant that throws instead.
platform::Vector3 Simulated::ThoughtDisplayOffsetWorld() const {
    return thoughtDisplayOffsetWorld.value_or(platform::Vector3::zero);
}

// The z part of the stored offset is dropped.
platform::Vector2 Simulated::ThoughtDisplayOffsetScreen() const {
    return platform::Vector2(thoughtDisplayOffsetScreen.x, thoughtDisplayOffsetScreen.y);
}

platform::Vector2 Simulated::ThoughtMaskDisplayOffsetScreen() const {
    return platform::Vector2(thoughtMaskDisplayOffsetScreen.x, thoughtMaskDisplayOffsetScreen.y);
}

platform::Vector3 Simulated::ThoughtMaskDisplayOffsetWorld() const {
    return thoughtMaskDisplayOffsetWorld.value_or(platform::Vector3::zero);
}

platform::Vector3 Simulated::DisplayOffsetWorld() const {
    return displayOffsetWorld.value_or(platform::Vector3::zero);
}

platform::Vector3 Simulated::TextureOriginWorld() const {
    return textureOriginWorld.value_or(platform::Vector3::zero);
}

// An object without a display measures 0 by 0.
float Simulated::Width() const { return displayController ? displayController->Width() : 0.0f; }

float Simulated::Height() const { return displayController ? displayController->Height() : 0.0f; }

// Turns a drawing to stand along its footprint's diagonal instead of squarely to the camera.
// Displays with perspective already in the art, and objects without a footprint, take the common
// camera rule.
void Simulated::BillboardDelegate(platform::Transform& node, IDisplayController& display) {
    if (display.isPerspectiveInArt() || !footprint) {
        KXCamera::BillboardDefinition(node, display);
        return;
    }
    const platform::Vector3 up = KXCamera::CameraUp();
    // The diagonal runs from (xmax, 0) to (0, ymax). The dot product is the cosine of its angle to
    // the diagonal of a square footprint: for 20 by 20 it is 1, for 40 by 20 about 0.949.
    const platform::Vector3 v(-footprint->xmax, footprint->ymax, 0.0f);
    const float d =
        platform::Vector3::Dot(platform::Vector3(-1.0f, 1.0f, 0.0f).normalized(), v.normalized());
    // Widens the drawing by the inverse of that cosine, so 40 by 20 is stretched about 1.054 times
    // in x and a square one not at all. A zero cosine falls back to 1 to avoid dividing by zero.
    display.SetBillboardScaling(platform::Vector3(d != 0.0f ? 1.0f / d : 1.0f, 1.0f, 1.0f));
    // The cross product is at right angles to both up and the diagonal, so looking along it leaves
    // the diagonal lying in the drawing's plane.
    node.LookAt(node.position() + platform::Vector3::Cross(up, v), up);
}

void Simulated::DestroyDisplayControllers() {
    DestroyDisplay(displayController);
    // The mask is handled inside this test because it is only ever created together with a thought
    // bubble.
    if (thoughtDisplayController) {
        DestroyDisplay(thoughtDisplayController);
        DestroyDisplay(thoughtMaskDisplayController);
    }
    DestroyDisplay(thoughtItemBubbleDisplayController);
    DestroyDisplay(dropShadowDisplayController);
    if (KXSettings::DebugDisplayControllers()) {
        DestroyDisplay(debugQuadHitBoxDisplayController);
        DestroyDisplay(debugAlignedBoxDisplayController);
        DestroyDisplay(debugThoughtBoxDisplayController);
    }
    DestroyWidget(thinkingIcon);
    DestroyWidget(thinkingSkipLabel);
    DestroyWidget(thinkingSkipJjCounter);
    DestroyWidget(thinkingLabel);
    DestroyWidget(thinkingGhostButton);
    // The footprint is hidden and not destroyed, unlike the object's own displays above.
    if (footprintDisplayController) SetFootprintVisible(false);
}

// Null entries are skipped, so this also works on an object whose delegates were never
// constructed. The array holds its own references, which keeps each delegate alive until the loop
// has finished, whatever Detach does.
void Simulated::DetachParticleDelegates(bool fresh) {
    const std::shared_ptr<ParticleSystemRequestDelegate> all[] = {
        particleSystemRequestDelegate,           rewardParticleSystemRequestDelegate,
        thoughtBubblePopParticleRequestDelegate, eatParticleRequestDelegate,
        activateParticleSystemRequestDelegate,   starsParticleSystemRequestDelegate,
        dustParticleSystemRequestDelegate};
    for (const auto& client : all)
        if (client) client->Detach(fresh);
}

// Delegates are detached before the displays are torn down, so they are already cut off from the
// object when its visuals disappear. Their pointers are kept, because the manager still needs them
// below to find the requests.
void Simulated::Destroy(Simulation& simulation) {
    DetachParticleDelegates(true);
    DestroyDisplayControllers();
    // Without a particle manager there is nothing to withdraw from, but the request and the
    // command are still released.
    if (ParticleSystemManager* psm = simulation.particleSystemManager.get()) {
        const ParticleSystemManager::Request::IDelegate* withdrawn[] = {
            particleSystemRequestDelegate.get(), activateParticleSystemRequestDelegate.get(),
            rewardParticleSystemRequestDelegate.get(), dustParticleSystemRequestDelegate.get(),
            starsParticleSystemRequestDelegate.get()};
        for (const auto* client : withdrawn) psm->RemoveRequestWithDelegate(client);
    }
    particlesRequest.reset();
    command.reset();
}

// Covers objects that go away with or without a call to Destroy. It passes false where Destroy
// passes true, and it reads the owner's delegate pointers, so those members must still be alive
// when it runs.
Simulated::PresentationLifetime::~PresentationLifetime() {
    owner->DetachParticleDelegates(false);
    // Cleared only if this object holds the footprint, so that no pointer to a dead object remains
    // and another object's hold is not disturbed.
    if (footprintOwner == owner) footprintOwner = nullptr;
}

}  // namespace town
