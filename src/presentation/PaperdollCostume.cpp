// The skinned doll's costumes: the skin in force, the skeletons of its animation groups and the
// swap between the groups' own skeletons and a costume's replacement skeleton.
#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/EntityType.h"
#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Transform.h"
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

void Paperdoll::AddSkeletonGroup(const std::string& skeletonName) {
    if (!skeletonGroups) skeletonGroups = std::make_shared<std::vector<std::string>>();
    if (!groupNames) groupNames = std::make_shared<std::vector<std::string>>();
    skeletonGroups->push_back(skeletonName);
    groupNames->push_back(skeletonName);
}

std::string Paperdoll::GetSkeletonName(const std::string& name) const {
    if (dollSkin && dollSkin->skeletonReplacement && !dollSkin->skeletonReplacement->empty())
        return *dollSkin->skeletonReplacement;
    return name;
}

platform::SceneObjectPtr Paperdoll::GetSkeleton(const std::string& key, bool createIfNotFound,
                                                bool& createdResource) {
    createdResource = false;
    auto found = skeletons.find(key);
    if (found != skeletons.end()) {
        if (Live(found->second)) return found->second;
        // Gone with its parent: forget it so it can be made again.
        skeletons.erase(found);
    }
    if (!createIfNotFound || !ContentPathAllowed(key, "skeleton")) return nullptr;
    platform::SceneObjectPtr skeleton = OrvelGameResources::SafeCreate(key);
    if (!skeleton) return nullptr;
    skeletons.insert_or_assign(key, skeleton);
    createdResource = true;
    return skeleton;
}

void Paperdoll::CleanseSkeleton(const std::string& key) {
    auto found = skeletons.find(key);
    if (found == skeletons.end()) return;
    platform::SceneObjectPtr skeleton = found->second;
    skeletons.erase(found);
    if (Live(skeleton)) OrvelGameResources::Destroy(skeleton);
}

void Paperdoll::ApplyToGroups() {
    if (!skeletonGroups) return;
    for (size_t group = 0; group < skeletonGroups->size(); ++group)
        ApplyAnimationGroupToSkeleton(group);
}

void Paperdoll::ApplyAnimationGroupToSkeleton(size_t group) {
    if (!skeletonGroups || group >= skeletonGroups->size()) return;
    bool created = false;
    platform::SceneObjectPtr skeleton =
        GetSkeleton(GetSkeletonName((*skeletonGroups)[group]), true, created);
    if (!skeleton || !created) return;
    if (Live(rootSceneObject)) skeleton->SetParent(rootSceneObject.get(), false);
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

    const bool showsGroup =
        currentAnimGroup && skeletonGroups && *currentAnimGroup < skeletonGroups->size();
    if (!showsGroup) {
        dollSkin = skin;
        ApplyToGroups();
        return;
    }

    // The costume skeleton is made before the shown one goes: a skin whose skeleton cannot be
    // had leaves the doll in its old costume rather than without a skeleton.
    const std::string& groupSkeleton = (*skeletonGroups)[*currentAnimGroup];
    const std::string oldKey = GetSkeletonName(groupSkeleton);
    std::shared_ptr<PaperdollSkin> oldSkin = std::exchange(dollSkin, skin);
    const std::string newKey = GetSkeletonName(groupSkeleton);
    bool created = false;
    platform::SceneObjectPtr shown = GetSkeleton(newKey, true, created);
    if (!shown) {
        dollSkin = std::move(oldSkin);
        MVUtils::ErrorLog("ApplyCostumeWithLOD: Failed to Find Costume: " + costume->m_sName);
        return;
    }
    if (created) {
        if (Live(rootSceneObject)) shown->SetParent(rootSceneObject.get(), false);
        SetLayerRecursively(*shown, RENDERTEXTURE_STAGING_LAYER);
    }
    if (newKey != oldKey) {
        // The shown skeleton goes with the props on its bones; they are hung again below.
        if (platform::SceneObjectPtr old = GetSkeleton(oldKey, false, created)) {
            StopAnimations();
            SetLayerRecursively(*old, RENDERTEXTURE_STAGING_LAYER);
            CleanseSkeleton(oldKey);
        }
        propResource = false;
    }
    ApplyToGroups();

    shown->transform().SetLocalPosition(platform::Vector3::zero);
    SetLayerRecursively(*shown, platform::LayerMask::NameToLayer("Default"));
    ShowGroupSkeleton(*currentAnimGroup, shown);
    SetVisible(true);
}

}  // namespace town
