/*
 * Poses a skeleton, renders it through a camera rig into a texture and shows that texture on a
 * quad. Skeletons belong to the display controller manager and are found by name, so dolls of one
 * manager can share them; OnUpdate therefore borrows the skeleton, samples the clip, renders and
 * lets go again within one call. Clones also share the prototype's animation groups, while state,
 * clock and rig are their own. Initialize has to run before DisplayState can aim the animation
 * controller, and Clone takes care of that. Destroy cuts the link between the rig's entry and the
 * doll.
 */
#include "presentation/PaperdollRenderTexture.h"

#include "foundation/NotImplementedException.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/Animation.h"
#include "presentation/DisplayControllerManager.h"
#include "presentation/Paperdoll.h"
#include "presentation/RenderTextureManager.h"

namespace town {

PaperdollRenderTexture::PaperdollRenderTexture(platform::Vector2 center, float width, float height)
    : BasicSprite(std::nullopt, std::nullopt, center, width, height),
      animationGroupManager(std::make_shared<AnimationGroupManager>()) {}

PaperdollRenderTexture::PaperdollRenderTexture(FromPrototype,
                                               const PaperdollRenderTexture& prototype,
                                               DisplayControllerManager* dcm)
    : BasicSprite(BasicSprite::FromPrototype{}, prototype),
      cameraOffset(prototype.cameraOffset),
      cameraLookAtOffset(prototype.cameraLookAtOffset),
      animationGroupManager(prototype.animationGroupManager),
      displayControllerManager(dcm) {
    // The group manager is the prototype's own object, not a copy, so a state added through one
    // clone is known to the others too. Skeletons are prepared here for the groups present now.
    if (animationGroupManager) {
        animationGroupManager->ApplyToGroups(
            [this](AnimationGroupManager::AnimGroup& ag) { ApplyAnimationGroupToSkeleton(ag); });
    }
}

std::shared_ptr<PaperdollRenderTexture> PaperdollRenderTexture::Clone(
    DisplayControllerManager* dcm) const {
    auto clone = std::make_shared<PaperdollRenderTexture>(FromPrototype{}, *this, dcm);
    clone->Initialize();
    return clone;
}

void PaperdollRenderTexture::Initialize() {
    paperdollSceneObject = OrvelGameResources::CreateEmpty("paperdollRenderTexture");
    if (paperdollSceneObject)
        paperdollSceneObject->transform().SetLocalPosition(platform::Vector3::zero);
    animationController = std::make_unique<ULAnimController>();
    std::shared_ptr<platform::Material> shown;
    // A prototype has no manager and gets no rig; its quad is still made, with a null material.
    // The entry receives a raw subject pointer and a callback that captures this, which is why
    // Destroy has to clear both.
    if (displayControllerManager && paperdollSceneObject) {
        renderTextureRig = displayControllerManager->RenderTextures().AddSceneObject(
            paperdollSceneObject.get(),
            [this](platform::SceneObject* subject, platform::Camera* cam) {
                CamSetup(subject, cam);
            },
            RENDERTEXTURE_SHADER);
        if (renderTextureRig && renderTextureRig->target)
            shown = renderTextureRig->target->RMaterial();
    }
    CreateQuadSceneObject("PaperdollSprite", shown, std::nullopt, nullptr);
}

void PaperdollRenderTexture::AddDisplayState(const DictPtr& dict) {
    if (animationGroupManager) animationGroupManager->AddDisplayStateWithBlueprint(dict);
}

// The value of created is ignored here, and the result can be null, so callers test it before use.
platform::SceneObjectPtr PaperdollRenderTexture::SharedSkeleton(
    const AnimationGroupManager::AnimGroup& ag) const {
    if (!displayControllerManager) return nullptr;
    bool created = false;
    return displayControllerManager->skeletons.GetSkeleton(ag.skeletonName, false, created);
}

void PaperdollRenderTexture::ApplyAnimationGroupToSkeleton(AnimationGroupManager::AnimGroup& ag) {
    if (!displayControllerManager) return;
    bool created = false;
    platform::SceneObjectPtr skeleton =
        displayControllerManager->skeletons.GetSkeleton(ag.skeletonName, true, created);
    if (!skeleton) return;
    ULRenderTextureCameraRig::SetRenderLayer(skeleton.get(),
                                             RenderTextureManager::RENDERTEXTURE_STAGING_LAYER);
    // Clip settings go on just once, by the call that created the skeleton. Later clones, or other
    // groups naming the same skeleton, find it already there and leave its animation untouched.
    if (!created || !ag.animModel) return;
    if (auto animation = skeleton->GetComponent<platform::Animation>())
        ag.animModel->ApplyAnimationSettings(*animation);
}

void PaperdollRenderTexture::DisplayState(const std::optional<std::string>& state) {
    if (!state) {
        SetVisible(false);
        return;
    }
    if (currentAnimationState == state || !animationGroupManager) return;
    std::string name = *state;
    AnimationGroupManager::AnimGroup* group = animationGroupManager->FindAnimGroup(name);
    if (!group) {
        // The name is replaced along with the group, so the state stored below and sampled in
        // OnUpdate is one the chosen group was found by.
        name = DefaultDisplayState();
        group = animationGroupManager->FindAnimGroup(name);
        if (!group) return;
    }
    // A change of state within one group keeps the controller's target and model; it restarts the
    // clock and switches the name. If the skeleton is missing, the target becomes null.
    if (group != currentAnimGroup && animationController) {
        platform::SceneObjectPtr skeleton = SharedSkeleton(*group);
        animationController->SetTargetAnimation(
            skeleton ? skeleton->GetComponent<platform::Animation>().get() : nullptr);
        animationController->SetAnimationModel(group->animModel);
        currentAnimGroup = group;
    }
    animationTime = 0.0f;
    currentAnimationState = name;
    SetVisible(true);
}

// The flip needs the old position, so it comes before the base class stores the new one;
// afterwards the difference would be zero and the quad would never turn.
void PaperdollRenderTexture::SetPosition(platform::Vector3 position) {
    Paperdoll::HorizontalFlipWithDirectionAndCamera(*this, position - Position(),
                                                    platform::Camera::main());
    BasicSprite::SetPosition(position);
}

// The bound is inclusive: a size of 200 gives level 1, 199 gives level 0.
void PaperdollRenderTexture::UpdateLOD(const platform::Camera& camera) {
    SetLevelOfDetail(camera.orthographicSize >= LOD_1_ORTHOGRAPHIC_SIZE ? 1 : 0);
}

void PaperdollRenderTexture::OnUpdate(platform::Camera* camera, ParticleSystemManager* psm) {
    BasicSprite::OnUpdate(camera, psm);
    if (camera) UpdateLOD(*camera);
    if (platform::Engine* engine = platform::Engine::Current())
        animationTime += static_cast<float>(engine->deltaTime());
    // The clock has already advanced at this point, so a doll that was frozen continues at the
    // current time and not where its picture stopped.
    if (levelOfDetail >= PAPERDOLL_RENDERTEXTURE_MAX_LOD) return;
    if (!currentAnimationState || !renderTextureRig || !displayControllerManager) return;
    // The skeleton hangs under this doll's subject just for the sampling and the rendering.
    // Releasing it afterwards leaves it free for the next doll that uses the same skeleton.
    ParentCurrentSkeleton(paperdollSceneObject.get());
    if (animationController) animationController->Sample(*currentAnimationState, animationTime);
    displayControllerManager->RenderTextures().RenderEntry(*renderTextureRig);
    ParentCurrentSkeleton(nullptr);
}

void PaperdollRenderTexture::CamSetup(platform::SceneObject* subject, platform::Camera* cam) const {
    if (!subject || !cam || !cam->sceneObject()) return;
    const platform::Vector3 at = subject->transform().position();
    // Position comes before LookAt, because the viewing direction depends on where the camera
    // stands. With the subject at (10, 0, 0) and an offset of (0, 1, 5) the camera goes to (10, 1,
    // 5).
    cam->sceneObject()->transform().SetPosition(at + cameraOffset);
    cam->sceneObject()->transform().LookAt(at + cameraLookAtOffset);
}

// Throws on every call, so code that handles sprites through the base class must not ask this one
// for its material name.
std::optional<std::string> PaperdollRenderTexture::MaterialName() const {
    throw NotImplementedException("PaperdollRenderTexture does not offer MaterialName");
}

void PaperdollRenderTexture::ParentCurrentSkeleton(platform::SceneObject* parent) {
    if (!currentAnimGroup) return;
    platform::SceneObjectPtr skeleton = SharedSkeleton(*currentAnimGroup);
    if (skeleton && !skeleton->IsDestroyed()) skeleton->SetParent(parent, false);
}

void PaperdollRenderTexture::Destroy() {
    BasicSprite::Destroy();
    // The entry stays in the manager's batch: it must no longer reach this doll.
    if (renderTextureRig) {
        // The entry is not owned here, so it is emptied and forgotten rather than deleted. This
        // happens before the subject is destroyed, so the entry holds no pointer to a dead object.
        renderTextureRig->subject = nullptr;
        renderTextureRig->camDelegate = nullptr;
        renderTextureRig = nullptr;
    }
    if (paperdollSceneObject) OrvelGameResources::Destroy(paperdollSceneObject);
    paperdollSceneObject.reset();
}

}  // namespace town
