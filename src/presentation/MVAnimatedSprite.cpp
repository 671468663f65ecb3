/*
 * Plays sprite-sheet animations on a quad, or on a loaded mesh, with one animation model shared
 * between a prototype and its clones. Cloning copies the prototype and runs Initialize, which
 * builds the scene object, the hidden renderer and the controller that steps the cells.
 * DisplayState then resolves a name in the model, hands material and animation to renderer and
 * controller, and takes size and scale from the model. OnUpdate moves the controller on by the
 * frame time. The wish to be seen and the validity of the state are kept apart and meet in
 * UpdateVisibility, which drives both the renderer and the flag.
 */
#include "presentation/MVAnimatedSprite.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "gui/toolkit/atlas/TextureLibrarian.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshCollider.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/resources/Resources.h"
#include "presentation/MVSpriteAnimationSetting.h"

namespace town {

namespace {

constexpr double kWorldUnitsPerTexturePixel = 0.1302;
constexpr const char* kObjectName = "MVAnimatedSprite";
constexpr const char* kMeshFolder = "Meshes/";
constexpr const char* kRemappedMeshSuffix = "_asset.fbx";

std::string RemappedMeshPath(const std::string& n) { return "RemappedMesh/" + n + "_asset"; }

}  // namespace

MVAnimatedSprite::MVAnimatedSprite(platform::Vector2 center, float width, float height,
                                   std::shared_ptr<SpriteAnimationModel> model)
    : BasicSprite(std::nullopt, std::nullopt, center, width, height),
      spriteAnimationModel(std::move(model)) {}

// Copies the model pointer, not the model, so a state added through one sprite is known to the
// prototype and its clones alike.
MVAnimatedSprite::MVAnimatedSprite(FromPrototype tag, const MVAnimatedSprite& prototype)
    : BasicSprite(tag, prototype), spriteAnimationModel(prototype.spriteAnimationModel) {}

// Needs a model: the pointer is used unchecked here, while the lookups below accept null.
void MVAnimatedSprite::AddDisplayState(const DictPtr& dict) {
    spriteAnimationModel->AddAnimationDataWithBlueprint(dict);
}

// For example, 100 texture pixels at scale factor 2 give 100 x 0.1302 x 2 = 26.04 world units.
double MVAnimatedSprite::CalcWorldSize(double textureValue, double scaleFactor) {
    return textureValue * kWorldUnitsPerTexturePixel * scaleFactor;
}

std::shared_ptr<MVAnimatedSprite> MVAnimatedSprite::Clone(DisplayControllerManager*) const {
    auto clone = std::make_shared<MVAnimatedSprite>(FromPrototype{}, *this);
    clone->Initialize();
    return clone;
}

std::shared_ptr<IDisplayController> MVAnimatedSprite::CloneWithHitMesh(DisplayControllerManager*,
                                                                       const std::string& meshName,
                                                                       bool separateTap) const {
    auto clone = std::make_shared<MVAnimatedSprite>(FromPrototype{}, *this);
    // Name and flag must be set before Initialize, which reads both to choose the drawn mesh and
    // the collider's mesh.
    clone->HitMeshName = meshName;
    clone->SeparateTap = separateTap;
    clone->Initialize();
    return clone;
}

std::shared_ptr<IDisplayController> MVAnimatedSprite::CloneAndSetVisible(
    DisplayControllerManager* dcm) const {
    std::shared_ptr<MVAnimatedSprite> clone = Clone(dcm);
    // The state is chosen while the clone is still hidden. SetVisible then shows it only if the
    // default state proved valid, so a default without material leaves the clone hidden with its
    // wish set.
    clone->DisplayState(defaultDisplayState);
    clone->SetVisible(true);
    return clone;
}

void MVAnimatedSprite::Initialize() {
    std::shared_ptr<platform::Mesh> drawn;
    std::shared_ptr<platform::Mesh> tapped;
    const bool hasHitMesh = HitMeshName && !HitMeshName->empty();
    if (hasHitMesh) {
        // Folder and extension are dropped: "Props/barn.fbx" gives "barn", and the mesh looked up
        // first is "RemappedMesh/barn_asset".
        const std::string n = std::filesystem::path(*HitMeshName).stem().string();
        drawn = platform::Resources::Load<platform::Mesh>(RemappedMeshPath(n));
        if (drawn) {
            HitMeshName = n + kRemappedMeshSuffix;
            tapped =
                SeparateTap ? platform::Resources::Load<platform::Mesh>(kMeshFolder + n) : drawn;
        } else {
            tapped = platform::Resources::Load<platform::Mesh>(kMeshFolder + n);
        }
    }
    // A null mesh here asks for a plain quad. If no object is made, no controller exists either,
    // which is why the other methods test both pointers before use.
    if (!CreateQuadSceneObject(kObjectName, nullptr, std::nullopt, drawn)) return;
    // No state is valid yet, so the renderer stays off until UpdateVisibility finds both a valid
    // state and the wish.
    if (auto renderer = sceneObject->GetComponent<platform::MeshRenderer>())
        renderer->SetEnabled(false);
    // The quad's vertices take the cell's corners in the order (3, 1, 2, 0).
    spriteAnimationController = std::make_shared<ULSpriteAnimController>(
        std::vector<int32_t>{3, 1, 2, 0}, spriteAnimationModel,
        sceneObject->GetComponent<platform::MeshFilter>());
    // The collider is added only when a hit mesh was named and really loaded; otherwise this
    // method adds none.
    if (!hasHitMesh || !tapped) return;
    if (auto collider = sceneObject->AddComponent<platform::MeshCollider>())
        collider->sharedMesh = std::move(tapped);
}

void MVAnimatedSprite::PublicInitialize() {
    Initialize();
    if (!sceneObject) return;
    // Switches the renderer on directly, leaving the wish, the validity and the flags alone. The
    // next UpdateVisibility sets it anew from those, so it goes dark again if no valid state has
    // been chosen by then.
    if (auto renderer = sceneObject->GetComponent<platform::MeshRenderer>())
        renderer->SetEnabled(true);
}

void MVAnimatedSprite::ChangeMesh(const std::optional<std::string>&,
                                  const std::optional<std::string>& meshName) {
    // Stored before anything is loaded, so the name changes even when no mesh is found or no scene
    // object exists. The state argument plays no part.
    HitMeshName = meshName;
    if (!meshName || meshName->empty()) return;
    const std::string n = std::filesystem::path(*meshName).stem().string();
    std::shared_ptr<platform::Mesh> mesh =
        platform::Resources::Load<platform::Mesh>(RemappedMeshPath(n));
    if (mesh)
        HitMeshName = n + kRemappedMeshSuffix;
    else
        mesh = platform::Resources::Load<platform::Mesh>(kMeshFolder + n);
    // A missing mesh leaves the one drawn now.
    if (!mesh || !sceneObject) return;
    if (auto filter = sceneObject->GetComponent<platform::MeshFilter>())
        filter->SetSharedMesh(std::move(mesh));
}

// Gives null for a missing model, an unknown name and an entry of another setting type alike, so
// callers need just one test.
std::shared_ptr<MVSpriteAnimationSetting> MVAnimatedSprite::Setting(const std::string& name) const {
    if (!spriteAnimationModel) return nullptr;
    auto found = spriteAnimationModel->animationHashtable.find(name);
    if (found == spriteAnimationModel->animationHashtable.end()) return nullptr;
    return std::dynamic_pointer_cast<MVSpriteAnimationSetting>(found->second);
}

void MVAnimatedSprite::DisplayState(const std::optional<std::string>& state) {
    if (!state) {
        if (currentDisplayState) flags |= DisplayControllerFlags::SWITCHED_STATE;
        validCurrentDisplayState = false;
        currentDisplayState.reset();
        UpdateVisibility();
        return;
    }
    // Stops a repeated request from restarting the running animation.
    if (currentDisplayState == state) return;
    std::string name = *state;
    if (!spriteAnimationModel || !spriteAnimationModel->HasAnimation(name))
        name = defaultDisplayState;
    std::shared_ptr<MVSpriteAnimationSetting> setting = Setting(name);
    // Reached when neither the requested name nor its fallback led to a setting. The report
    // carries the name asked for, not the substituted one.
    if (!setting && spriteAnimationModel)
        spriteAnimationModel->ReportMissingState(*state, defaultDisplayState);
    // A setting can only come from an existing model, so testing it first also guards the model
    // calls here and the dereference further down.
    std::optional<std::string> materialName =
        setting ? spriteAnimationModel->GetMaterialName(name) : std::nullopt;
    if (!materialName) {
        validCurrentDisplayState = false;
        UpdateVisibility();
        return;
    }
    if (sceneObject) {
        if (auto renderer = sceneObject->GetComponent<platform::MeshRenderer>())
            renderer->SetSharedMaterial(TextureLibrarian::LookUp(*materialName));
    }
    if (spriteAnimationController) {
        // Playing uses the resolved name, so the cells match the material just looked up for it.
        spriteAnimationController->EnableAnimation(true);
        spriteAnimationController->PlayAnimation(name);
    }
    validCurrentDisplayState = true;
    // Keeps the name that is played, not the one requested: with the default "idle", asking for an
    // unknown "dance" makes GetDisplayState return "idle".
    currentDisplayState = name;
    const SpriteAnimationModel& model = *spriteAnimationModel;
    // Size and scale come from the state itself if it has quad data or if the model has no default
    // animation, else from the default state. A "wave" without quad data thus takes the size of
    // "idle" while its own cells play.
    const std::string& quadState =
        model.HasQuadData(name) || !model.HasAnimation(defaultDisplayState) ? name
                                                                            : defaultDisplayState;
    if (model.HasQuadData(quadState)) {
        const auto w = static_cast<float>(model.Width(quadState));
        const auto h = static_cast<float>(model.Height(quadState));
        // Resizes only on a real change. By the rule of SetupQuadMesh a centre of (0, -h / 2) puts
        // the lower edge at y = 0: with h = 40 the quad spans y from 0 to 40, so states of
        // different heights stand on the same line.
        if (w != width || h != height) Resize(platform::Vector2(0.0f, -h / 2.0f), w, h);
    }
    SetScale(model.Scale(quadState));
    flags |= DisplayControllerFlags::SWITCHED_STATE;
    // One cell or a rate of zero has nothing to advance, so such a state does not ask for
    // per-frame updates.
    if (setting->cellCount > 1 && setting->framesPerSecond > 0)
        flags |= DisplayControllerFlags::NEED_UPDATE;
    UpdateVisibility();
}

std::optional<std::string> MVAnimatedSprite::MaterialName() const {
    // Reads the default state, whatever state is current, so it also answers on a prototype that
    // never showed one.
    std::shared_ptr<MVSpriteAnimationSetting> setting = Setting(defaultDisplayState);
    if (!setting) return std::nullopt;
    return setting->texture ? setting->texture : setting->resourceName;
}

void MVAnimatedSprite::OnUpdate(platform::Camera*, ParticleSystemManager*) {
    if (!spriteAnimationController) return;
    platform::Engine* engine = platform::Engine::Current();
    // Without a current engine the controller gets a step of zero seconds.
    spriteAnimationController->OnUpdate(engine ? static_cast<float>(engine->deltaTime()) : 0.0f);
}

void MVAnimatedSprite::SetVisible(bool visible) {
    shouldBeVisible = visible;
    UpdateVisibility();
}

void MVAnimatedSprite::UpdateVisibility() {
    // Both conditions are stored separately, so a sprite hidden by an invalid state reappears by
    // itself once a valid one is chosen, with no new SetVisible call.
    const bool shown = validCurrentDisplayState && shouldBeVisible;
    if (sceneObject) {
        if (auto renderer = sceneObject->GetComponent<platform::MeshRenderer>())
            renderer->SetEnabled(shown);
    }
    if (shown)
        flags |= DisplayControllerFlags::VISIBLE_AND_VALID_STATE;
    else
        flags &= ~DisplayControllerFlags::VISIBLE_AND_VALID_STATE;
}

}  // namespace town
