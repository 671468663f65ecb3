// The skinned doll's display states: which skeleton shows, the clip it plays, the props on its
// bones, the mirror pose as it walks and the level of detail that freezes it.
#include <cmath>

#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Camera.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/Animation.h"
#include "presentation/ContentPath.h"
#include "presentation/Paperdoll.h"
#include "presentation/ULRenderTextureCameraRig.h"

namespace town {

namespace {

// A shared pointer can outlive its scene object, so a non-null pointer alone does not prove that
// the object still exists.
bool Live(const platform::SceneObjectPtr& object) { return object && !object->IsDestroyed(); }

// Searches depth first, beginning with the object itself, and returns the first match. The result
// is a raw pointer into the tree and stays valid only as long as the tree keeps that object.
platform::SceneObject* FindChild(platform::SceneObject& object, const std::string& name) {
    if (object.name() == name) return &object;
    for (const platform::SceneObjectPtr& child : object.children()) {
        if (platform::SceneObject* found = FindChild(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// The group's skeleton name goes through GetSkeletonName first, so two groups whose names resolve
// alike get the same skeleton. DisplayState compares these results, not the names.
platform::SceneObjectPtr Paperdoll::GroupSkeleton(const AnimationGroupManager::AnimGroup& group) {
    bool created = false;
    return skeletons.GetSkeleton(GetSkeletonName(group.skeletonName), false, created);
}

void Paperdoll::StopAnimations() {
    if (animationController) animationController->StopAnimations();
}

void Paperdoll::PlayCurrentState() {
    // A frozen doll keeps its pose until the camera comes closer again.
    if (!animationController || !currentAnimationState || levelOfDetail >= MAX_LOD) return;
    animationController->EnableAnimation(true);
    animationController->PlayAnimation(*currentAnimationState);
}

void Paperdoll::CheckAnimationExists(const std::string& state, platform::Animation& targetAnimation,
                                     const SkeletonAnimationModel& animSettings) {
    if (targetAnimation.GetClip(state)) return;
    std::shared_ptr<SkeletonAnimationSetting> setting = animSettings.SkeletonSettings(state);
    if (!setting) return;
    // A temporary model holding this single setting adds the missing clip without applying the
    // group's other settings again. A state without a setting leaves the animation as it is.
    ULAnimModel one;
    one.AddAnimationSetting(state, setting);
    one.ApplyAnimationSettings(targetAnimation);
}

// Expects currentAnimationState to be set already and animationController to exist; DisplayState
// sees to both. The missing clip is added before the controller gets its target, so that
// PlayCurrentState can find it.
void Paperdoll::ShowGroupSkeleton(AnimationGroupManager::AnimGroup& group,
                                  const platform::SceneObjectPtr& skeleton) {
    currentAnimGroup = &group;
    platform::Animation* animation =
        Live(skeleton) ? skeleton->GetComponent<platform::Animation>().get() : nullptr;
    if (animation && group.animModel && currentAnimationState)
        CheckAnimationExists(*currentAnimationState, *animation, *group.animModel);
    animationController->SetTargetAnimation(animation);
    animationController->SetAnimationModel(group.animModel);
    PlayCurrentState();
    if (currentAnimationState) AttachStateProps(skeleton);
}

// Reads the current group and state and needs the state's clip on the animation, so DisplayState
// calls it last, once both are stored and CheckAnimationExists has run.
void Paperdoll::SetupAnimationEvents(platform::Animation& animation) {
    if (!currentAnimGroup || !currentAnimGroup->animModel || !currentAnimationState ||
        !animationEventManager)
        return;
    const SkeletonAnimationModel& model = *currentAnimGroup->animModel;
    if (!model.HasAnimation(*currentAnimationState)) return;
    const std::optional<std::string> key = model.AnimationEventsKey(*currentAnimationState);
    if (!key) return;
    animationEventManager->Clear();
    std::shared_ptr<AnimationEventData> data = animationEventManager->FindAnimationEventData(*key);
    std::shared_ptr<platform::AnimationClip> clip = animation.GetClip(*currentAnimationState);
    if (data && clip)
        data->SetupAnimationEvents(rootSceneObject, animation, *clip, *animationEventManager);
}

void Paperdoll::DisplayState(const std::optional<std::string>& state) {
    if (!state) {
        SetVisible(false);
        // Forgetting the state lets the same state be shown again later, as the equality test
        // below would otherwise return early. The current group is kept.
        currentAnimationState.reset();
        StopAnimations();
        return;
    }
    if (currentAnimationState == state || !animationGroupManager || !animationController) return;
    std::string name = *state;
    AnimationGroupManager::AnimGroup* group = animationGroupManager->FindAnimGroup(name);
    if (!group) {
        name = defaultDisplayState;
        // A second equality test is needed because the name has changed: an unknown state
        // requested while the default is showing must not restart the default clip.
        if (currentAnimationState == name) return;
        group = animationGroupManager->FindAnimGroup(name);
        if (!group) return;
    }
    platform::SceneObjectPtr skeleton = GroupSkeleton(*group);

    if (currentAnimGroup) {
        platform::SceneObjectPtr shown = GroupSkeleton(*currentAnimGroup);
        if (shown != skeleton) {
            // Props hang on the bones of the skeleton shown: they follow it to the new one.
            RemoveProps();
            StopAnimations();
            // The skeleton that was showing is not destroyed, just moved to the staging layer, and
            // can be brought back by a later state.
            if (Live(shown)) ULRenderTextureCameraRig::SetRenderLayer(shown.get(), kStaging);
        } else if (currentAnimationState && currentAnimGroup->animModel && group->animModel) {
            // Only a prop whose resource changes comes off; an unchanged one stays hung once.
            auto before = currentAnimGroup->animModel->SkeletonSettings(*currentAnimationState);
            auto after = group->animModel->SkeletonSettings(name);
            if (before && after) {
                // If both states name "hat", hungItem stays set and AttachStateProps skips it. If
                // "hat" changes to "cane", the slot is emptied here and refilled there. Two states
                // without a resource compare equal, so nothing happens.
                if (before->itemResource != after->itemResource) RemoveProp(hungItem);
                if (before->objectResource != after->objectResource) RemoveProp(hungObject);
            }
        }
    }
    // Comes before props are hung, because AttachPropToBoneAndOrient copies the bone's layer to
    // the prop.
    if (Live(skeleton))
        ULRenderTextureCameraRig::SetRenderLayer(skeleton.get(),
                                                 platform::LayerMask::NameToLayer("Default"));
    currentAnimationState = name;
    // This test is on the group, not the skeleton: two groups may share a skeleton and still carry
    // different models, so the controller is aimed again.
    if (currentAnimGroup != group) {
        ShowGroupSkeleton(*group, skeleton);
    } else {
        if (platform::Animation* animation = animationController->TargetAnimation()) {
            if (group->animModel) CheckAnimationExists(name, *animation, *group->animModel);
        }
        PlayCurrentState();
        AttachStateProps(skeleton);
    }
    SetVisible(true);
    if (platform::Animation* animation = animationController->TargetAnimation())
        SetupAnimationEvents(*animation);
    // Sets one bit and keeps the others.
    flags |= DisplayControllerFlags::SWITCHED_STATE;
}

// Fills just the empty slots, so it may be called again for the same state without hanging a prop
// twice. A prop that could not be made leaves its slot empty and is tried again the next time.
void Paperdoll::AttachStateProps(const platform::SceneObjectPtr& skeleton) {
    if (!currentAnimationState || !Live(skeleton) || !currentAnimGroup ||
        !currentAnimGroup->animModel)
        return;
    auto setting = currentAnimGroup->animModel->SkeletonSettings(*currentAnimationState);
    if (!setting) return;
    if (!hungItem && setting->itemResource)
        hungItem = AttachPropToBoneAndOrient(*setting->itemResource, setting->itemBone, *skeleton,
                                             setting->itemScale);
    if (!hungObject && setting->objectResource)
        hungObject = AttachPropToBoneAndOrient(*setting->objectResource, setting->objectBone,
                                               *skeleton, setting->objectScale);
    propResource = hungItem || hungObject;
}

platform::SceneObjectPtr Paperdoll::AttachPropToBoneAndOrient(
    const std::string& propPath, const std::optional<std::string>& boneName,
    platform::SceneObject& skeleton, platform::Vector3 scale) {
    if (!ContentPath::Accept(propPath, "a prop")) return nullptr;
    platform::SceneObject* bone = boneName ? FindChild(skeleton, *boneName) : &skeleton;
    if (!bone) {
        // A bone the skeleton lacks: the prop hangs on the skeleton's root instead.
        if (warnedBones.insert(skeleton.name() + "/" + *boneName).second)
            MVUtils::WarningLog("Paperdoll prop " + propPath + " hangs on the root: " +
                                skeleton.name() + " has no bone " + *boneName);
        bone = &skeleton;
    }
    platform::SceneObjectPtr prop = OrvelGameResources::SafeCreate(propPath);
    if (!prop) {
        MVUtils::ErrorLog("Paperdoll could not make the prop " + propPath);
        return nullptr;
    }
    std::string name = prop->name();
    // " hat (Clone)" loses the seven characters of the marker and then the outer blanks, leaving
    // "hat". If nothing but blanks remains, the name becomes empty.
    for (size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)"))
        name.erase(at, 7);
    const size_t first = name.find_first_not_of(' ');
    const size_t last = name.find_last_not_of(' ');
    prop->SetName(first == std::string::npos ? std::string()
                                             : name.substr(first, last - first + 1));
    // Parenting comes first, since the position and scale that follow are relative to the bone.
    // The rotation is then taken over from the bone, so the prop points the way the bone does.
    prop->SetParent(bone, false);
    prop->transform().SetLocalPosition(platform::Vector3::zero);
    prop->transform().SetLocalScale(scale);
    prop->transform().SetRotation(bone->transform().rotation());
    ULRenderTextureCameraRig::SetRenderLayer(prop.get(), bone->layer());
    // Runs after parenting, so the prop's renderers can be found among those below the doll's
    // root.
    ApplyPropLOD(prop.get());
    propResource = true;
    return prop;
}

// Takes the slot by reference to empty it, and accepts an empty one. propResource is worked out
// anew, so it stays true while the other slot still holds a prop.
void Paperdoll::RemoveProp(platform::SceneObjectPtr& hung) {
    if (Live(hung)) OrvelGameResources::Destroy(hung);
    hung.reset();
    propResource = hungItem || hungObject;
}

void Paperdoll::RemoveProps() {
    RemoveProp(hungItem);
    RemoveProp(hungObject);
}

bool Paperdoll::ShouldFlip(platform::Vector3 direction, const platform::Camera* camera) const {
    if (!camera || !camera->sceneObject()) return false;
    const platform::Vector3 right = camera->sceneObject()->transform().right();
    return flippable && Scale().x * platform::Vector3::Dot(direction, right) > 0.0f;
}

void Paperdoll::HorizontalFlipWithDirectionAndCamera(IDisplayController& dc,
                                                     platform::Vector3 direction,
                                                     const platform::Camera* camera) {
    if (!camera || !camera->sceneObject()) return;
    platform::Vector3 scale = dc.Scale();
    const platform::Vector3 right = camera->sceneObject()->transform().right();
    // With camera right (1, 0, 0) and scale.x 1, a move of 3 along x gives 3, so scale.x becomes
    // -1. The next such move gives -3 and changes nothing; a move of -3 gives 3 and turns it back
    // to 1. No sideways movement gives 0 and keeps the facing.
    if (scale.x * platform::Vector3::Dot(direction, right) > 0.0f) {
        scale.x = -scale.x;
        dc.SetScale(scale);
    }
}

void Paperdoll::SetPosition(platform::Vector3 position) {
    if (!Live(rootSceneObject)) return;
    if (flippable && currentAnimGroup) {
        if (platform::SceneObjectPtr shown = GroupSkeleton(*currentAnimGroup); Live(shown)) {
            // Measured before the root moves, as it needs the old position.
            const platform::Vector3 movement = position - rootSceneObject->transform().position();
            const bool flip = ShouldFlip(movement, platform::Camera::main());
            // Picks one of two fixed poses on each call instead of reversing the present one, so a
            // call without sideways movement shows the normal pose.
            shown->transform().SetLocalScale(flip ? inverseScale : normalScale);
            shown->transform().SetLocalRotation(
                platform::Quaternion::Euler(flip ? inverseRotation : normalRotation));
        }
    }
    rootSceneObject->transform().SetPosition(position);
}

void Paperdoll::SetLevelOfDetail(int32_t level) {
    const int32_t value = level > MAX_LOD ? MAX_LOD : level;
    // OnUpdate comes through here whenever it has a camera. Without this return the clip would be
    // stopped or played again on each of those calls, not just when the level changes.
    if (value == levelOfDetail) return;
    levelOfDetail = value;
    ApplyLevelOfDetail();
}

void Paperdoll::UpdateLOD(const platform::Camera& sceneCamera) {
    SetLevelOfDetail(sceneCamera.orthographicSize >= LOD_1_ORTHOGRAPHIC_SIZE ? 1 : 0);
}

void Paperdoll::ApplyLevelOfDetail() {
    if (levelOfDetail >= MAX_LOD)
        StopAnimations();
    else
        PlayCurrentState();
}

void Paperdoll::OnUpdate(platform::Camera* sceneCamera, ParticleSystemManager* psm) {
    // Without a camera the level stays as it was. The event manager is updated even while the doll
    // is frozen.
    if (sceneCamera) UpdateLOD(*sceneCamera);
    if (animationEventManager) animationEventManager->UpdateWithParticleSystemManager(psm);
}

}  // namespace town
