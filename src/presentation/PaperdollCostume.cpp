// The skinned doll's costumes: the skin in force, the skeletons of its animation groups and the
// swap between the groups' own skeletons and a costume's replacement skeleton.
#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/EntityType.h"
#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/Animation.h"
#include "presentation/Paperdoll.h"
#include "presentation/ULRenderTextureCameraRig.h"

namespace town {

namespace {

void SetLayerRecursively(platform::SceneObject& object, int layer) {
    ULRenderTextureCameraRig::SetRenderLayer(&object, layer);
}

bool Live(const platform::SceneObjectPtr& object) { return object && !object->IsDestroyed(); }

// The skin map under the resident blueprint's "costumes"; none without the blueprint or map.
DictPtr SkinsOf(int32_t did) {
    std::shared_ptr<Blueprint> blueprint = EntityManager::GetBlueprint(EntityType::RESIDENT, did);
    if (!blueprint) return nullptr;
    Value skins;
    if (!blueprint->Invariable().TryGetValue("costumes", skins)) return nullptr;
    return skins.IsDictionary() ? skins.AsDictionary() : nullptr;
}

}  // namespace

const std::string& Paperdoll::GetSkeletonName(const std::string& name) const {
    if (dollSkin && dollSkin->skeletonReplacement && !dollSkin->skeletonReplacement->empty())
        return *dollSkin->skeletonReplacement;
    return name;
}

void Paperdoll::ApplyToGroups() {
    if (!animationGroupManager) return;
    animationGroupManager->ApplyToGroups(
        [this](AnimationGroupManager::AnimGroup& ag) { ApplyAnimationGroupToSkeleton(ag); });
}

void Paperdoll::ApplyAnimationGroupToSkeleton(AnimationGroupManager::AnimGroup& ag) {
    bool created = false;
    platform::SceneObjectPtr skeleton =
        skeletons.GetSkeleton(GetSkeletonName(ag.skeletonName), true, created);
    if (!skeleton || !created) return;
    if (Live(rootSceneObject)) skeleton->SetParent(rootSceneObject.get(), false);
    if (auto animation = skeleton->GetComponent<platform::Animation>()) {
        if (ag.animModel) ag.animModel->ApplyAnimationSettings(*animation);
        animation->cullingType = platform::AnimationCullingType::BasedOnRenderers;
    } else {
        MVUtils::WarningLog("Paperdoll.ApplyAnimationGroupToSkeleton - animation null for " +
                            skeleton->name());
    }
    SetLayerRecursively(*skeleton, RENDERTEXTURE_STAGING_LAYER);
}

void Paperdoll::ApplyCostumeWithLOD(const CostumeManager::Costume* costume, int32_t did) {
    if (!costume || paperDollType == PaperdollType::Other) {
        dollSkin.reset();
        return;
    }
    DictPtr skins = SkinsOf(did);
    if (!skins) return;

    std::shared_ptr<PaperdollSkin> skin = dollSkin;
    if (!costume->m_sSkeleton.empty()) {
        const Value* entry = skins->Find(costume->m_sSkeleton);
        skin = entry ? entry->AsObject<PaperdollSkin>() : nullptr;
    }
    if (skin == dollSkin) return;
    if (skin)
        MVUtils::WarningLog("ApplyCostumeWithLOD Skeleton: " +
                            skin->skeletonReplacement.value_or(""));

    if (!currentAnimGroup) {
        dollSkin = skin;
        ApplyToGroups();
        return;
    }

    // The costume skeleton is made before the shown one goes: a skin whose skeleton cannot be
    // had leaves the doll in its old costume rather than without a skeleton.
    const std::string groupSkeleton = currentAnimGroup->skeletonName;
    const std::string oldKey = GetSkeletonName(groupSkeleton);
    std::shared_ptr<PaperdollSkin> oldSkin = std::exchange(dollSkin, skin);
    const std::string newKey = GetSkeletonName(groupSkeleton);
    bool created = false;
    platform::SceneObjectPtr shown = skeletons.GetSkeleton(newKey, true, created);
    if (!shown) {
        dollSkin = std::move(oldSkin);
        MVUtils::ErrorLog("ApplyCostumeWithLOD: Failed to Find Costume: " + costume->m_sName);
        return;
    }
    if (created) {
        // Made here first, so the group's own preparation below would find it made.
        if (Live(rootSceneObject)) shown->SetParent(rootSceneObject.get(), false);
        if (auto animation = shown->GetComponent<platform::Animation>()) {
            if (currentAnimGroup->animModel)
                currentAnimGroup->animModel->ApplyAnimationSettings(*animation);
            animation->cullingType = platform::AnimationCullingType::BasedOnRenderers;
        }
    }
    if (newKey != oldKey) {
        // The shown skeleton goes with the props on its bones; they are hung again below.
        RemoveProps();
        if (platform::SceneObjectPtr old = skeletons.GetSkeleton(oldKey, false, created)) {
            StopAnimations();
            SetLayerRecursively(*old, RENDERTEXTURE_STAGING_LAYER);
            skeletons.Cleanse(oldKey);
        }
    }
    ApplyToGroups();

    shown->transform().SetLocalPosition(platform::Vector3::zero);
    SetLayerRecursively(*shown, platform::LayerMask::NameToLayer("Default"));
    ShowGroupSkeleton(*currentAnimGroup, shown);
    if (currentAnimationState && animationController->TargetAnimation())
        SetupAnimationEvents(*animationController->TargetAnimation());
    SetVisible(true);
}

}  // namespace town
