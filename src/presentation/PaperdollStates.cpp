// The skinned doll's display states: which skeleton shows, the clip it plays, the props on its
// bones, the mirror pose as it walks and the level of detail that freezes it.
#include <cmath>

#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/Camera.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/Animation.h"
#include "presentation/Paperdoll.h"
#include "presentation/ULRenderTextureCameraRig.h"

namespace town {

namespace {

bool Live(const platform::SceneObjectPtr& object) { return object && !object->IsDestroyed(); }

std::optional<std::string> Text(const DictPtr& dict, const char* key) {
    const Value* value = dict ? dict->Find(key) : nullptr;
    if (!value || !value->IsString()) return std::nullopt;
    return value->AsString();
}

float Component(const DictPtr& dict, const char* key) {
    const Value* value = dict ? dict->Find(key) : nullptr;
    return value && value->IsNumber() ? static_cast<float>(value->NumberAsDouble()) : 0.0f;
}

// One prop of a state entry ("item_prop" or "object_prop"): an empty or absent bone is the
// default bone, "base" the skeleton's root.
Paperdoll::PropSetting ReadProp(const DictPtr& entry, const char* key, const std::string& kind,
                                const char* defaultBone) {
    Paperdoll::PropSetting prop;
    const Value* value = entry ? entry->Find(key) : nullptr;
    if (!value || !value->IsDictionary()) return prop;
    const DictPtr dict = value->AsDictionary();
    prop.resource = Text(dict, (kind + "_resource").c_str());
    const std::optional<std::string> bone = Text(dict, (kind + "_bone").c_str());
    if (!bone || bone->empty())
        prop.bone = defaultBone;
    else if (*bone != "base")
        prop.bone = bone;
    const Value* scale = dict->Find(kind + "_scale");
    if (scale && scale->IsDictionary()) {
        const DictPtr s = scale->AsDictionary();
        prop.scale = {Component(s, "x"), Component(s, "y"), Component(s, "z")};
    }
    return prop;
}

platform::SceneObject* FindChild(platform::SceneObject& object, const std::string& name) {
    if (object.name() == name) return &object;
    for (const platform::SceneObjectPtr& child : object.children()) {
        if (platform::SceneObject* found = FindChild(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

Paperdoll::StateProps Paperdoll::PropsOf(const std::string& state) const {
    const Value* entry = displayStates ? displayStates->Find(state) : nullptr;
    const DictPtr dict = entry && entry->IsDictionary() ? entry->AsDictionary() : nullptr;
    return {ReadProp(dict, "item_prop", "item", "BN_ITEM"),
            ReadProp(dict, "object_prop", "object", "BN_OBJECT")};
}

std::optional<size_t> Paperdoll::FindAnimGroup(const std::string& state) const {
    if (!stateGroups) return std::nullopt;
    auto found = stateGroups->find(state);
    if (found == stateGroups->end()) return std::nullopt;
    return found->second;
}

platform::SceneObjectPtr Paperdoll::GroupSkeleton(size_t group) {
    if (!skeletonGroups || group >= skeletonGroups->size()) return nullptr;
    bool created = false;
    return GetSkeleton(GetSkeletonName((*skeletonGroups)[group]), false, created);
}

platform::Animation* Paperdoll::TargetAnimation() const {
    std::shared_ptr<platform::Animation> animation = targetAnimation.lock();
    return animation && !animation->IsDestroyed() ? animation.get() : nullptr;
}

void Paperdoll::StopAnimations() {
    if (platform::Animation* animation = TargetAnimation()) animation->Stop();
}

void Paperdoll::PlayCurrentState() {
    platform::Animation* animation = TargetAnimation();
    if (!animation || !currentAnimationState || levelOfDetail >= MAX_LOD) return;
    if (animation->GetClip(*currentAnimationState)) animation->Play(*currentAnimationState);
}

void Paperdoll::ShowGroupSkeleton(size_t group, const platform::SceneObjectPtr& skeleton) {
    currentAnimGroup = group;
    targetAnimation = skeleton ? skeleton->GetComponent<platform::Animation>() : nullptr;
    PlayCurrentState();
    if (currentAnimationState) AttachStateProps(skeleton);
}

void Paperdoll::DisplayState(const std::optional<std::string>& state) {
    if (!state) {
        SetVisible(false);
        currentAnimationState.reset();
        StopAnimations();
        return;
    }
    if (currentAnimationState == state) return;
    std::string name = *state;
    std::optional<size_t> group = FindAnimGroup(name);
    if (!group) {
        name = defaultDisplayState;
        if (currentAnimationState == name) return;
        group = FindAnimGroup(name);
        if (!group) return;
    }
    bool created = false;
    platform::SceneObjectPtr skeleton =
        GetSkeleton(GetSkeletonName((*skeletonGroups)[*group]), false, created);

    if (currentAnimGroup) {
        platform::SceneObjectPtr shown = GroupSkeleton(*currentAnimGroup);
        if (shown != skeleton) {
            // Props hang on the bones of the skeleton shown: they follow it to the new one.
            RemoveProps(shown);
            StopAnimations();
            if (Live(shown)) ULRenderTextureCameraRig::SetRenderLayer(shown.get(), kStaging);
        } else if (currentAnimationState) {
            // Only a prop whose resource changes comes off; an unchanged one stays hung once.
            const StateProps before = PropsOf(*currentAnimationState);
            const StateProps after = PropsOf(name);
            if (before.item.resource != after.item.resource)
                RemoveProp(hungItem, before.item.bone, shown);
            if (before.object.resource != after.object.resource)
                RemoveProp(hungObject, before.object.bone, shown);
        }
    }
    if (Live(skeleton))
        ULRenderTextureCameraRig::SetRenderLayer(skeleton.get(),
                                                 platform::LayerMask::NameToLayer("Default"));
    currentAnimationState = name;
    if (currentAnimGroup != group) {
        ShowGroupSkeleton(*group, skeleton);
    } else {
        PlayCurrentState();
        AttachStateProps(skeleton);
    }
    SetVisible(true);
    flags |= DisplayControllerFlags::SWITCHED_STATE;
}

void Paperdoll::AttachStateProps(const platform::SceneObjectPtr& skeleton) {
    if (!currentAnimationState || !Live(skeleton)) return;
    const StateProps props = PropsOf(*currentAnimationState);
    if (!hungItem && props.item.resource)
        hungItem = AttachPropToBoneAndOrient(*props.item.resource, props.item.bone, *skeleton,
                                             props.item.scale);
    if (!hungObject && props.object.resource)
        hungObject = AttachPropToBoneAndOrient(*props.object.resource, props.object.bone, *skeleton,
                                               props.object.scale);
    propResource = hungItem || hungObject;
}

platform::SceneObjectPtr Paperdoll::AttachPropToBoneAndOrient(
    const std::string& propPath, const std::optional<std::string>& boneName,
    platform::SceneObject& skeleton, platform::Vector3 scale) {
    if (!ContentPathAllowed(propPath, "prop")) return nullptr;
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
    for (size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)"))
        name.erase(at, 7);
    const size_t first = name.find_first_not_of(' ');
    const size_t last = name.find_last_not_of(' ');
    prop->SetName(first == std::string::npos ? std::string()
                                             : name.substr(first, last - first + 1));
    prop->SetParent(bone, false);
    prop->transform().SetLocalPosition(platform::Vector3::zero);
    prop->transform().SetLocalScale(scale);
    prop->transform().SetRotation(bone->transform().rotation());
    ULRenderTextureCameraRig::SetRenderLayer(prop.get(), bone->layer());
    ApplyPropLOD(prop.get());
    propResource = true;
    return prop;
}

void Paperdoll::RemoveProp(platform::SceneObjectPtr& hung, const std::optional<std::string>&,
                           const platform::SceneObjectPtr&) {
    if (Live(hung)) OrvelGameResources::Destroy(hung);
    hung.reset();
    propResource = hungItem || hungObject;
}

void Paperdoll::RemoveProps(const platform::SceneObjectPtr& skeleton) {
    RemoveProp(hungItem, std::nullopt, skeleton);
    RemoveProp(hungObject, std::nullopt, skeleton);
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
    if (scale.x * platform::Vector3::Dot(direction, right) > 0.0f) {
        scale.x = -scale.x;
        dc.SetScale(scale);
    }
}

void Paperdoll::SetPosition(platform::Vector3 position) {
    if (!Live(rootSceneObject)) return;
    if (flippable && currentAnimGroup) {
        if (platform::SceneObjectPtr shown = GroupSkeleton(*currentAnimGroup)) {
            const platform::Vector3 movement = position - rootSceneObject->transform().position();
            const bool flip = ShouldFlip(movement, platform::Camera::main());
            shown->transform().SetLocalScale(flip ? inverseScale : normalScale);
            shown->transform().SetLocalRotation(
                platform::Quaternion::Euler(flip ? inverseRotation : normalRotation));
        }
    }
    rootSceneObject->transform().SetPosition(position);
}

void Paperdoll::SetLevelOfDetail(int32_t level) {
    const int32_t value = level > MAX_LOD ? MAX_LOD : level;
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

void Paperdoll::OnUpdate(platform::Camera* sceneCamera, ParticleSystemManager*) {
    if (sceneCamera) UpdateLOD(*sceneCamera);
}

}  // namespace town
