// The skinned doll's side of the display controller interface: its root node, visibility,
// tints, state choice and bones.
#include <filesystem>

#include "foundation/NotImplementedException.h"
#include "foundation/OrvelGameResources.h"
#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshCollider.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/Resources.h"
#include "presentation/Paperdoll.h"

namespace town {

namespace {

// Tests the node itself before its children, so of several nodes with one name the first in
// depth-first order is returned.
platform::SceneObject* FindNode(platform::SceneObject& object, const std::string& name) {
    if (object.name() == name) return &object;
    for (const platform::SceneObjectPtr& child : object.children()) {
        if (platform::SceneObject* found = FindNode(*child, name)) return found;
    }
    return nullptr;
}

// A held pointer is not enough: the scene object may have been destroyed elsewhere while this doll
// still refers to it.
bool Live(const platform::SceneObjectPtr& object) { return object && !object->IsDestroyed(); }

}  // namespace

// The group manager is shared as it is, but the event manager comes from ForClone so that each
// clone has its own. Skeletons are not copied; Initialize makes this clone's own set.
Paperdoll::Paperdoll(FromPrototype, const Paperdoll& prototype)
    : paperDollType(prototype.paperDollType),
      quadHitObject(prototype.quadHitObject),
      displayStates(prototype.displayStates),
      displayScale(prototype.displayScale),
      flippable(prototype.flippable),
      animationGroupManager(prototype.animationGroupManager),
      animationEventManager(
          prototype.animationEventManager
              ? std::shared_ptr<AnimationEventManager>(prototype.animationEventManager->ForClone())
              : nullptr),
      isPerspectiveInArt_(prototype.isPerspectiveInArt_) {}

std::shared_ptr<Paperdoll> Paperdoll::Clone(DisplayControllerManager*) const {
    auto clone = std::make_shared<Paperdoll>(FromPrototype{}, *this);
    clone->Initialize();
    return clone;
}

std::shared_ptr<IDisplayController> Paperdoll::CloneWithHitMesh(DisplayControllerManager*,
                                                                const std::string& meshName,
                                                                bool separateTap) const {
    auto clone = std::make_shared<Paperdoll>(FromPrototype{}, *this);
    // The mesh name must be set before Initialize, the only place here that adds the mesh
    // collider. ChangeMesh swaps the mesh of an existing collider but never adds one.
    clone->HitMeshName = meshName;
    clone->SeparateTap = separateTap;
    clone->Initialize();
    return clone;
}

std::shared_ptr<IDisplayController> Paperdoll::CloneAndSetVisible(
    DisplayControllerManager* dcm) const {
    std::shared_ptr<Paperdoll> clone = Clone(dcm);
    clone->SetVisible(true);
    return clone;
}

// Order matters: the root must exist before ApplyToGroups, which parents the new skeletons to it,
// and the colour and material steps come after that because they work on what hangs under the
// root. Without a root the clone stays bare and IsDestroyed answers true.
void Paperdoll::Initialize() {
    rootSceneObject = OrvelGameResources::CreateEmpty("paperdoll");
    if (!rootSceneObject) return;
    tform = &rootSceneObject->transform();
    animationController = std::make_unique<ULAnimController>();
    ApplyToGroups();
    rootSceneObject->transform().SetLocalScale(displayScale);
    SetColor(platform::Color::white);
    ApplyMaterialLOD();
    if (HitMeshName && !HitMeshName->empty()) {
        // Folder and extension are dropped: "props/house.obj" loads "Meshes/house". If no mesh
        // loads, no collider is added and Intersects uses the hit rectangle.
        const std::string n = std::filesystem::path(*HitMeshName).stem().string();
        if (auto mesh = platform::Resources::Load<platform::Mesh>("Meshes/" + n)) {
            if (auto collider = rootSceneObject->AddComponent<platform::MeshCollider>())
                collider->sharedMesh = std::move(mesh);
        }
    }
}

// The wish and the flag are recorded even without a live root; only the renderers need one.
// Renderers added later are not covered until the next call.
void Paperdoll::SetVisible(bool visible) {
    displayVisible = visible;
    flags |= DisplayControllerFlags::VISIBLE_AND_VALID_STATE;
    if (!Live(rootSceneObject)) return;
    for (const auto& renderer : rootSceneObject->GetComponentsInChildren<platform::Renderer>(true))
        renderer->SetEnabled(visible);
}

void Paperdoll::SetAlpha(float alpha) {
    displayAlpha = alpha;
    if (!Live(rootSceneObject)) return;
    for (const auto& renderer :
         rootSceneObject->GetComponentsInChildren<platform::MeshRenderer>(true)) {
        if (auto mat = renderer->material()) {
            // The colour is read back first so that only alpha changes and each material keeps its
            // own red, green and blue.
            platform::Color c = mat->color();
            c.a = alpha;
            mat->SetColor(c);
        }
    }
}

// Writes all four channels, so the colour's alpha replaces one set on the materials earlier. To
// apply both, set the colour first and the alpha after it.
void Paperdoll::SetColor(platform::Color color) {
    displayColor = color;
    if (!Live(rootSceneObject)) return;
    for (const auto& renderer :
         rootSceneObject->GetComponentsInChildren<platform::MeshRenderer>(true)) {
        if (auto mat = renderer->material()) mat->SetColor(color);
    }
}

// Also true for a prototype, which has no root.
bool Paperdoll::IsDestroyed() const { return !Live(rootSceneObject); }

bool Paperdoll::Intersects(const platform::Ray& ray) const {
    if (!Live(rootSceneObject)) return false;
    // A mesh collider decides alone: a ray that misses the mesh, or meets it beyond 5000 units, is
    // a miss even if it crosses the hit rectangle.
    if (auto collider = rootSceneObject->GetComponent<platform::MeshCollider>()) {
        platform::RaycastHit hit;
        return collider->Raycast(ray, hit, 5000.0f);
    }
    return quadHitObject && quadHitObject->Intersects(rootSceneObject->transform(), ray,
                                                      -1.0f * quadHitObject->Center());
}

// The state is ignored. The name is stored in any case, but the mesh changes only on a doll that
// already has a collider.
void Paperdoll::ChangeMesh(const std::optional<std::string>&,
                           const std::optional<std::string>& meshName) {
    HitMeshName = meshName;
    if (!meshName || meshName->empty() || !Live(rootSceneObject)) return;
    auto collider = rootSceneObject->GetComponent<platform::MeshCollider>();
    if (!collider) return;
    const std::string n = std::filesystem::path(*meshName).stem().string();
    collider->sharedMesh = platform::Resources::Load<platform::Mesh>("Meshes/" + n);
}

std::optional<std::string> Paperdoll::MaterialName() const {
    throw NotImplementedException("Paperdoll does not offer MaterialName");
}

platform::Vector3 Paperdoll::Position() const {
    return Live(rootSceneObject) ? rootSceneObject->transform().position()
                                 : platform::Vector3::zero;
}

platform::Transform* Paperdoll::Transform() const {
    return Live(rootSceneObject) ? &rootSceneObject->transform() : nullptr;
}

platform::Vector3 Paperdoll::Scale() const {
    if (!Live(rootSceneObject)) return displayScale;
    const platform::Vector3 s = rootSceneObject->transform().localScale();
    // Undoes SetScale: with a display scale of 2, SetScale(1.5) stores 3 and this gives back 3 / 2
    // = 1.5. A zero display component would divide by zero, so the stored value is returned as it
    // is.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    return {divide(s.x, displayScale.x), divide(s.y, displayScale.y), divide(s.z, displayScale.z)};
}

// Scales are relative to the display scale, so 1 restores the doll's normal size, not a local
// scale of 1.
void Paperdoll::SetScale(platform::Vector3 scale) {
    if (!Live(rootSceneObject)) return;
    rootSceneObject->transform().SetLocalScale(
        {scale.x * displayScale.x, scale.y * displayScale.y, scale.z * displayScale.z});
}

platform::Vector3 Paperdoll::Forward() const {
    return Live(rootSceneObject) ? rootSceneObject->transform().forward()
                                 : platform::Vector3::forward;
}

platform::Vector3 Paperdoll::Up() const {
    return Live(rootSceneObject) ? rootSceneObject->transform().up() : platform::Vector3::up;
}

// Taken from the hit rectangle, so SetScale does not change it; the same holds for the height.
float Paperdoll::Width() const { return quadHitObject ? quadHitObject->Width() : 0.0f; }

float Paperdoll::Height() const { return quadHitObject ? quadHitObject->Height() : 0.0f; }

bool Paperdoll::isVisible() const {
    if (!Live(rootSceneObject)) return false;
    for (const auto& renderer :
         rootSceneObject->GetComponentsInChildren<platform::Renderer>(true)) {
        if (renderer->isVisible()) return true;
    }
    return false;
}

void Paperdoll::Billboard(const BillboardDelegate& rule) {
    if (Live(rootSceneObject) && rule) rule(rootSceneObject->transform(), *this);
}

// Dropping the root makes a second call return at once. The node pointer is cleared with it
// because it points into the destroyed object. The group manager is shared with other clones, so
// it is handed this clone's own skeletons to cleanse.
void Paperdoll::Destroy() {
    if (!rootSceneObject) return;
    OrvelGameResources::Destroy(rootSceneObject);
    rootSceneObject.reset();
    tform = nullptr;
    if (animationGroupManager) animationGroupManager->CleanseAnimations(skeletons);
}

void Paperdoll::AttachGUIElementToTarget(KXGUIElement* element, const std::string& target) {
    platform::Transform* bone = GetBone(target);
    if (!element || !bone) return;
    // Parented first, so that the zero position below is measured from the bone and places the
    // element right on it.
    element->SetTransformParent(bone);
    if (platform::Transform* node = element->tform())
        node->SetLocalPosition(platform::Vector3::zero);
}

platform::Transform* Paperdoll::GetBone(const std::string& boneName) const {
    // The shown skeleton's bones; before any group is shown, whatever hangs under the root.
    platform::SceneObjectPtr skeleton = rootSceneObject;
    if (currentAnimGroup) {
        bool created = false;
        // The lookup goes through GetSkeletonName, so a doll in a costume is searched in the
        // replacement skeleton: if the group names "A" and the skin replaces it with "B", the
        // bones come from "B". Passing false asks for an existing skeleton without making one,
        // which keeps this const method from adding any; the cast is there because GetSkeleton is
        // called on a non-const collection.
        skeleton = const_cast<SkeletonCollection&>(skeletons).GetSkeleton(
            GetSkeletonName(currentAnimGroup->skeletonName), false, created);
    }
    if (!Live(skeleton)) return nullptr;
    platform::SceneObject* found = FindNode(*skeleton, boneName);
    return found ? &found->transform() : nullptr;
}

}  // namespace town
