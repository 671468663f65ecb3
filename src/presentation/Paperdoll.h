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
#include "presentation/AnimationEventManager.h"
#include "presentation/AnimationGroupManager.h"
#include "presentation/IDisplayController.h"
#include "presentation/PaperdollSkin.h"
#include "presentation/PaperdollType.h"
#include "presentation/QuadHitObject.h"
#include "presentation/RenderTextureManager.h"
#include "presentation/SkeletonCollection.h"
#include "presentation/ULAnimController.h"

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

    // Files the entry under its "name" in the state table shared with the clones (an entry
    // without a text "name" is ignored, a repeated name replaces the earlier entry), sorts it
    // into its animation group and loads its events file. A bad entry or events file is logged
    // naming both, and the doll keeps its other states.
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

    // The node of that name in the current group's skeleton (the skeleton itself first, then
    // depth first), under the root while no group is shown; none when absent.
    platform::Transform* GetBone(const std::string& boneName) const;

    // Dresses the doll in the costume (none undresses it); did names the resident blueprint
    // that holds the skins under "costumes".
    void ApplyCostumeWithLOD(const CostumeManager::Costume* costume, int32_t did);

    // The worn skin's replacement skeleton when it has one, else the name. Asked on every
    // move of the doll, so it copies nothing; the answer lives as long as the skin or the name.
    const std::string& GetSkeletonName(const std::string& name) const;
    // Makes the group's skeleton under the root with the group's clips and parks it on the
    // staging layer; nothing when it is already made.
    void ApplyAnimationGroupToSkeleton(AnimationGroupManager::AnimGroup& ag);
    // Gives the component the state's clip when it lacks one (a skeleton made for another
    // group, such as a costume's).
    void CheckAnimationExists(const std::string& state, platform::Animation& targetAnimation,
                              const SkeletonAnimationModel& animSettings);
    // Events of the current state's events file on its clip; the doll's particle callbacks
    // start afresh.
    void SetupAnimationEvents(platform::Animation& animation);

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

    // The group's skeleton under the current naming, without making it.
    platform::SceneObjectPtr GroupSkeleton(const AnimationGroupManager::AnimGroup& group);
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
    // State name -> state entry; shared with the clones.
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
    // Made when the clone is initialised.
    std::unique_ptr<ULAnimController> animationController;
    // Shared by the prototype and its clones.
    std::shared_ptr<AnimationGroupManager> animationGroupManager;
    // The prototype's loads the events files; each clone's shares them but keeps its own event
    // data and particle callbacks.
    std::shared_ptr<AnimationEventManager> animationEventManager;
    // The group of the current state; none before a group is shown.
    AnimationGroupManager::AnimGroup* currentAnimGroup = nullptr;
    // This clone's skeleton instances by resource path; the prototype has none.
    SkeletonCollection skeletons;
    // The clone's root "paperdoll"; none for a prototype.
    platform::SceneObjectPtr rootSceneObject;
    // The root's node; none for a prototype.
    platform::Transform* tform = nullptr;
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
    void StopAnimations();
    void PlayCurrentState();
    // Points the playback at the group's skeleton, plays the state and hangs its props.
    void ShowGroupSkeleton(AnimationGroupManager::AnimGroup& group,
                           const platform::SceneObjectPtr& skeleton);
    void AttachStateProps(const platform::SceneObjectPtr& skeleton);
    void RemoveProp(platform::SceneObjectPtr& hung);
    void RemoveProps();

    // Skeleton/bone pairs already warned about.
    std::set<std::string> warnedBones;
    static void FindShaders();
    std::vector<std::shared_ptr<platform::SkinnedMeshRenderer>> SkinnedRenderers() const;

    bool isPerspectiveInArt_ = false;
};

}  // namespace town
