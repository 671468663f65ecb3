// The skinned, animated display controller of characters and skinned buildings.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "economy/costumes/CostumeManager.h"
#include "platform/engine/Color.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Shader.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/animation/Animation.h"
#include "presentation/IDisplayController.h"
#include "presentation/PaperdollSkin.h"
#include "presentation/PaperdollType.h"
#include "presentation/QuadHitObject.h"
#include "presentation/RenderTextureManager.h"

namespace town {

class Paperdoll : public IDisplayController {
  public:
    using PaperdollType = town::PaperdollType;

    // A prototype: hit rectangle of that centre and size, the display scale, whether it may be
    // mirrored, and the doll type.
    Paperdoll(platform::Vector2 center, float width, float height, platform::Vector3 displayScale,
              bool flippable, PaperdollType dolltype);
    // Selects the clone constructor.
    struct FromPrototype {};
    // A clone of a prototype: shares its hit rectangle and state table, copies display scale,
    // flip permission, perspective flag and type; the rest starts at the defaults. Makes no
    // scene object.
    Paperdoll(FromPrototype, const Paperdoll& prototype);

    // A clone with its root scene object "paperdoll" (local scale displayScale, white).
    std::shared_ptr<Paperdoll> Clone(DisplayControllerManager* dcm) const;
    std::shared_ptr<IDisplayController> CloneWithHitMesh(DisplayControllerManager* dcm,
                                                         const std::string& meshName,
                                                         bool separateTap) const override;
    std::shared_ptr<IDisplayController> CloneAndSetVisible(
        DisplayControllerManager* dcm) const override;

    // Files the entry under its "name" in the state table shared with the clones; an entry
    // without a text "name" is ignored and a repeated name replaces the earlier entry.
    void AddDisplayState(const DictPtr& dict) override;
    bool isPerspectiveInArt() const override { return isPerspectiveInArt_; }
    void SetIsPerspectiveInArt(bool value) override { isPerspectiveInArt_ = value; }
    std::shared_ptr<QuadHitObject> HitObject() const override { return quadHitObject; }

    // Stores the wish, adds VISIBLE_AND_VALID_STATE and switches every renderer under the root.
    bool Visible() const override { return displayVisible; }
    void SetVisible(bool visible) override;
    float Alpha() const override { return displayAlpha; }
    void SetAlpha(float alpha) override;
    platform::Color Color() const override { return displayColor; }
    void SetColor(platform::Color color) override;
    bool IsDestroyed() const override;
    // The hit rectangle's test at the root node; false without one.
    bool Intersects(const platform::Ray& ray) const override;
    // None: hidden, no state, clips stopped. A name no group holds falls back to the default
    // state (nothing when that is current or missing too). Shows the group's skeleton, plays
    // the state's clip and hangs its props; the same state again changes nothing.
    void DisplayState(const std::optional<std::string>& state) override;
    void ChangeMesh(const std::optional<std::string>& state,
                    const std::optional<std::string>& meshName) override;
    // Dolls draw their own materials.
    void UpdateMaterialOrTexture(const std::optional<std::string>&) override {}
    // Clamped to [0, 1]: the first call swaps the first material's shader for the mask shader,
    // later ones set "_Mask"; 0 once masked restores that shader and ends the mask.
    void SetMaskPercentage(float pct) override;
    std::optional<std::string> GetDisplayState() const override { return currentAnimationState; }
    // Not offered by dolls: a NotImplementedException.
    std::optional<std::string> MaterialName() const override;
    platform::Vector3 Position() const override;
    // A flippable doll mirrors its shown skeleton while it moves rightwards on screen.
    void SetPosition(platform::Vector3 position) override;
    platform::Transform* Transform() const override;
    platform::Vector3 BillboardScaling() const override { return Scale(); }
    void SetBillboardScaling(platform::Vector3 scale) override { SetScale(scale); }
    // The root's local scale over displayScale, component by component.
    platform::Vector3 Scale() const override;
    void SetScale(platform::Vector3 scale) override;
    platform::Vector3 Forward() const override;
    platform::Vector3 Up() const override;
    float Width() const override;
    float Height() const override;
    int32_t LevelOfDetail() const override { return levelOfDetail; }
    // Above MAX_LOD stores MAX_LOD; a change freezes (1) or plays again (0).
    void SetLevelOfDetail(int32_t level) override;
    int32_t NumberOfLevelsOfDetail() const override { return NUM_LODS; }
    int32_t MaxLevelOfDetail() const override { return MAX_LOD; }
    // Any renderer under the root is seen by a camera.
    bool isVisible() const override;
    std::string DefaultDisplayState() const override { return defaultDisplayState; }
    void SetDefaultDisplayState(const std::string& state) override { defaultDisplayState = state; }
    void Billboard(const BillboardDelegate& rule) override;
    // Follows the camera's zoom with the level of detail.
    void OnUpdate(platform::Camera* sceneCamera, ParticleSystemManager* psm) override;
    // Destroys the root scene object through the registry.
    void Destroy() override;
    // Under the named bone at local position zero; nothing when the doll has no such bone.
    void AttachGUIElementToTarget(KXGUIElement* element, const std::string& target) override;
    DisplayControllerFlags Flags() const override { return flags; }
    void SetFlags(DisplayControllerFlags value) override { flags = value; }

    // The node of that name below the root (the root itself first, then depth first); none
    // when absent.
    platform::Transform* GetBone(const std::string& boneName) const;

    // Dresses the doll in the costume (none undresses it); did names the resident blueprint
    // that holds the skins under "costumes".
    void ApplyCostumeWithLOD(const CostumeManager::Costume* costume, int32_t did);

    // Adds an animation group that draws with the skeleton template at that resource path;
    // the groups are shared with the clones, which make their skeletons when initialised.
    void AddSkeletonGroup(const std::string& skeletonName);
    // The worn skin's replacement skeleton when it has one, else the name.
    std::string GetSkeletonName(const std::string& name) const;
    // The skeleton instance cached under the key; with create, an absent one is made from the
    // template at the key (none when there is no such template). created tells whether this
    // call made it.
    platform::SceneObjectPtr GetSkeleton(const std::string& key, bool createIfNotFound,
                                         bool& createdResource);
    // Destroys the instance cached under the key, if any, and forgets it.
    void CleanseSkeleton(const std::string& key);
    // Makes the group's skeleton under the root and parks it on the staging layer; nothing
    // when it is already made.
    void ApplyAnimationGroupToSkeleton(size_t group);

    // Once per clone: the device's better variants of the doll's materials (none at Low).
    void ApplyMaterialLOD();
    // After a prop was attached: the better variants of the materials under the root.
    void ApplyPropLOD(platform::SceneObject* prop);
    // The material folder of each doll type.
    static const char* PaperdollTypes(PaperdollType type);
    // Found by name on first use.
    static std::shared_ptr<platform::Shader> maskShader;
    static std::shared_ptr<platform::Shader> altMaskShader;
    static std::shared_ptr<platform::Shader> altShader;

    // Orthographic size at or above which dolls freeze.
    void UpdateLOD(const platform::Camera& sceneCamera);
    void ApplyLevelOfDetail();
    // The doll mirrors when it moves rightwards on the camera's screen (never without one).
    bool ShouldFlip(platform::Vector3 direction, const platform::Camera* camera) const;
    // Negates dc's x scale when the direction points rightwards on the camera's screen.
    static void HorizontalFlipWithDirectionAndCamera(IDisplayController& dc,
                                                     platform::Vector3 direction,
                                                     const platform::Camera* camera);
    // Answers true: dolls keep their resources.
    bool Unload(const std::string&) { return true; }

    // One prop of a state: its template, the bone it hangs on (none: the skeleton's root) and
    // its local scale.
    struct PropSetting {
        std::optional<std::string> resource;
        std::optional<std::string> bone;
        platform::Vector3 scale{1.0f, 1.0f, 1.0f};
    };
    struct StateProps {
        PropSetting item;
        PropSetting object;
    };
    StateProps PropsOf(const std::string& state) const;
    // The group that holds the state; none when no group does.
    std::optional<size_t> FindAnimGroup(const std::string& state) const;
    // The group's skeleton under the current naming, without making it.
    platform::SceneObjectPtr GroupSkeleton(size_t group);
    // Hangs the prop template on the bone (the skeleton's root when the skeleton lacks it,
    // with a warning once) and swaps in its better materials.
    platform::SceneObjectPtr AttachPropToBoneAndOrient(const std::string& propPath,
                                                       const std::optional<std::string>& boneName,
                                                       platform::SceneObject& skeleton,
                                                       platform::Vector3 scale);

    static constexpr int32_t NUM_LODS = 2;
    static constexpr int32_t MAX_LOD = 1;
    static constexpr float LOD_1_ORTHOGRAPHIC_SIZE = 230.0f;
    // Skeletons not shown wait on this layer, which the main camera does not draw.
    static constexpr int32_t RENDERTEXTURE_STAGING_LAYER =
        RenderTextureManager::RENDERTEXTURE_STAGING_LAYER;

    PaperdollType paperDollType = PaperdollType::Other;
    // The first skinned renderer's name once the materials were swapped, "default" before.
    std::optional<std::string> currentMaterialName;
    // The costume skin in force; none while undressed.
    std::shared_ptr<PaperdollSkin> dollSkin;
    std::optional<std::string> HitMeshName;
    bool SeparateTap = false;
    std::shared_ptr<QuadHitObject> quadHitObject;
    // State name -> state entry, until the animation groups sort them.
    DictPtr displayStates;
    std::string defaultDisplayState = "default";
    platform::Vector3 displayScale{1.0f, 1.0f, 1.0f};
    bool flippable = true;
    bool displayVisible = true;
    platform::Color displayColor = platform::Color::white;
    float displayAlpha = 1.0f;
    int32_t levelOfDetail = 0;
    // The shader the mask shader replaced; none while unmasked.
    std::shared_ptr<platform::Shader> assignedShader;
    std::optional<std::string> currentAnimationState;
    // The two poses of the shown skeleton: mirrored across its local x axis, and plain.
    platform::Vector3 inverseScale{-1.0f, -1.0f, -1.0f};
    platform::Vector3 inverseRotation{0.0f, 180.0f, 180.0f};
    platform::Vector3 normalScale{1.0f, 1.0f, 1.0f};
    platform::Vector3 normalRotation{0.0f, 0.0f, 0.0f};
    // Some prop of the current state hangs on the shown skeleton.
    bool propResource = false;
    // The item and object props hung, each once.
    platform::SceneObjectPtr hungItem;
    platform::SceneObjectPtr hungObject;
    // The skeleton name of each animation group, in group order; shared with the clones.
    std::shared_ptr<std::vector<std::string>> skeletonGroups;
    // State name -> group index; shared with the clones.
    std::shared_ptr<tsl::ordered_map<std::string, size_t>> stateGroups;
    // The name of each group, in group order; shared with the clones.
    std::shared_ptr<std::vector<std::string>> groupNames;
    // The group of the current state, by index; none before a group is shown.
    std::optional<size_t> currentAnimGroup;
    // This clone's skeleton instances by resource path; the prototype has none.
    tsl::ordered_map<std::string, platform::SceneObjectPtr> skeletons;
    // The clone's root "paperdoll"; none for a prototype.
    platform::SceneObjectPtr rootSceneObject;
    DisplayControllerFlags flags = DisplayControllerFlags::NEED_UPDATE;

  protected:
    std::shared_ptr<IDisplayController> CloneController(
        DisplayControllerManager* dcm) const override {
        return Clone(dcm);
    }

  private:
    static constexpr int32_t kStaging = RENDERTEXTURE_STAGING_LAYER;

    void Initialize();
    void ApplyToGroups();
    platform::Animation* TargetAnimation() const;
    void StopAnimations();
    void PlayCurrentState();
    // Points the playback at the group's skeleton, plays the state and hangs its props.
    void ShowGroupSkeleton(size_t group, const platform::SceneObjectPtr& skeleton);
    void AttachStateProps(const platform::SceneObjectPtr& skeleton);
    void RemoveProp(platform::SceneObjectPtr& hung, const std::optional<std::string>& boneName,
                    const platform::SceneObjectPtr& skeleton);
    void RemoveProps(const platform::SceneObjectPtr& skeleton);

    std::weak_ptr<platform::Animation> targetAnimation;
    // Skeleton/bone pairs already warned about.
    std::set<std::string> warnedBones;
    static void FindShaders();
    std::vector<std::shared_ptr<platform::SkinnedMeshRenderer>> SkinnedRenderers() const;
    // Content paths stay inside the content: an absolute path, a ".." part or an address is
    // refused with an error naming it, and the doll goes on without that resource.
    static bool ContentPathAllowed(const std::string& path, const char* what);

    bool isPerspectiveInArt_ = false;
};

}  // namespace town
