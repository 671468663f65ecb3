/*
 * Draws a dark mesh with a spotlight and keeps the spotlight on its target until the step ends.
 * Spawn stores the target, adds tap listeners that can mark the run as succeeded, and builds one
 * mesh, or two when an ELEMENT mask finds a second GUI camera. OnUpdate then moves each mesh that
 * carries the visible spotlight through Follow, which gets the target's place from
 * UpdateDynamicElement, and fails the run when an element or world object is lost. Destroy removes
 * the meshes and listeners. The mesh is sized and its position clamped so that its border still
 * covers the view when the spotlight has slid off the edge.
 */
#include "guidance/ScreenMaskSpawn.h"

#include <algorithm>
#include <cmath>

#include "foundation/MVUtils.h"
#include "foundation/OrvelGameResources.h"
#include "gamestate/Game.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/VisualSpawn.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CameraView.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/FileSystem.h"
#include "presentation/IDisplayController.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

using StatusCode = SessionActionTracker::StatusCode;

// Clamps into [-bound, bound]; a bound that is not finite (an aspect of 0 / 0) clamps nothing.
float ClampSymmetric(float value, float bound) {
    if (!std::isfinite(bound)) return value;
    return std::max(-bound, std::min(bound, value));
}

}  // namespace

float ScreenMaskSpawn::RadiusFromPixels(float pixels) { return pixels * kPixelsToGui; }

void ScreenMaskSpawn::AddSettingsToDict(const DictPtr& dict, float radius,
                                        const std::optional<std::string>& texture,
                                        platform::Vector3 offset) {
    // Dividing by 0.01 in floating point can land a hair below the whole number, say 28.99999 for
    // 29 pixels. Rounding gives 29, where a plain cast would give 28.
    dict->Set("radius", Value(static_cast<int32_t>(std::lround(radius / kPixelsToGui))));
    dict->Set("texture", texture ? Value(*texture) : Value());
    dict->Set("offset", VectorValue(offset));
}

ScreenMaskSpawn::ScreenMaskSpawn(ScreenMaskType type, Simulation* world)
    : maskType(type), simulation(world) {}

ScreenMaskSpawn::~ScreenMaskSpawn() = default;

std::shared_ptr<ScreenMaskSpawn> ScreenMaskSpawn::Spawn(
    ScreenMaskType maskType, Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
    const std::shared_ptr<KXGUIElement>& parentElement,
    const std::shared_ptr<KXGUIScreen>& containingScreen, Simulated* parentSimulated,
    const TerrainSlotPtr& slot, float radius, platform::Vector3 offset,
    const std::optional<std::string>& texture, bool useSecondCam) {
    auto mask = std::make_shared<ScreenMaskSpawn>(maskType, game.simulation.get());
    mask->RegisterNewInstance(game, parentAction);
    // The listeners hold the run weakly, so one left on a button, object or slot does not keep a
    // finished run alive.
    const std::weak_ptr<SessionActionTracker> held = parentAction;
    // A tap on the object or the slot succeeds only a started run.
    const auto succeed = [held] {
        auto run = held.lock();
        if (run && run->Status() == StatusCode::STARTED) run->MarkSucceeded();
    };
    switch (maskType) {
        case ScreenMaskType::EXPANSION:
            mask->slot = slot;
            if (slot) {
                // The handler is kept in a member because Destroy has to pass the same pointer to
                // RemoveClickListener.
                mask->slotHandler = std::make_shared<const std::function<void()>>(succeed);
                slot->AddClickListener(mask->slotHandler);
            }
            // The target must be stored before this call: building the mesh already places it
            // through Follow, which reads the target from the members.
            mask->CreateScreenMaskMesh(radius, texture, offset, nullptr, false);
            break;
        case ScreenMaskType::SIMULATED:
        case ScreenMaskType::SIMULATION:
            // The step that spawns a SIMULATION mask passes no object here, so such a mask gets no
            // tap listener and cannot succeed its run by a tap.
            if (parentSimulated) {
                mask->simulated = parentSimulated->weak_from_this();
                mask->simHandler = std::make_shared<std::function<void()>>(succeed);
                parentSimulated->AddClickListener(mask->simHandler);
            }
            mask->CreateScreenMaskMesh(radius, texture, offset, nullptr, false);
            break;
        case ScreenMaskType::ELEMENT: {
            // Set first, since both ListenToButtons and the mesh placement lock it.
            mask->uiElement = parentElement;
            mask->uiMixin.OnRegisterNewInstance(parentAction, containingScreen);
            // A run with manual success gets no button listeners, so tapping the element does not
            // complete it from here.
            if (!parentAction->ManualSuccess()) mask->ListenToButtons(parentAction);
            platform::Camera* main = MainCamera();
            platform::Camera* second = main ? FindSecondCamera(*main) : nullptr;
            mask->camera2 = second;
            // With two cameras each gets its own mesh, so that what either one draws is darkened.
            // Only one mesh shows the spotlight; the other covers the whole view with its
            // spotlight pushed outside, and so needs no texture from the step.
            if (second && useSecondCam) {
                mask->CreateScreenMaskMesh(radius, std::nullopt, offset, nullptr, true);
                // Keeps OnUpdate from calling Follow on this mesh, which would pull its spotlight
                // back into view. fullScreen2 does the same for the second camera's mesh.
                mask->fullScreen = true;
                mask->CreateScreenMaskMesh(radius, texture, offset, second, false);
            } else if (second) {
                mask->CreateScreenMaskMesh(radius, texture, offset, nullptr, false);
                mask->CreateScreenMaskMesh(radius, std::nullopt, offset, second, true);
                mask->fullScreen2 = true;
            } else {
                mask->CreateScreenMaskMesh(radius, texture, offset, nullptr, false);
            }
            break;
        }
    }
    return mask;
}

void ScreenMaskSpawn::ListenToButtons(const std::shared_ptr<SessionActionTracker>& parentAction) {
    std::shared_ptr<KXGUIElement> element = uiElement.lock();
    if (!element || !element->sceneObject()) return;
    const std::weak_ptr<SessionActionTracker> held = parentAction;
    // The search includes the element's own object as well as those below it, so a target that is
    // itself a button works too.
    for (const auto& button : element->sceneObject()->GetComponentsInChildren<KXGUIButton>(false)) {
        KXGUIButton::ClickListener listener = button->AddClickEvent([held] {
            if (auto run = SessionActionTracker::Running(held)) run->MarkSucceeded(false);
        });
        // An absent listener was not added, so there is nothing for Destroy to remove. The button
        // is held weakly and may be destroyed before the mask.
        if (!listener.IsAbsent()) buttonListeners.emplace_back(button, std::move(listener));
    }
}

platform::Camera* ScreenMaskSpawn::MainCamera() {
    GUIMainView* view = GUIMainView::CurrentInstance();
    return view ? view->Cam() : nullptr;
}

platform::Camera* ScreenMaskSpawn::FindSecondCamera(platform::Camera& mainCamera) {
    platform::SceneObject* root = mainCamera.sceneObject();
    if (!root) return nullptr;
    // The main camera can turn up in its own search, so it is skipped by address.
    for (const auto& camera : root->GetComponentsInChildren<platform::Camera>(false))
        if (camera.get() != &mainCamera) return camera.get();
    return nullptr;
}

const std::vector<int32_t>& ScreenMaskSpawn::MeshTriangles() {
    // The index list is the same for every mask, so it is built once and shared. Nine cells of two
    // triangles with three indices each make the 54 of kIndexCount.
    static const std::vector<int32_t> triangles = [] {
        std::vector<int32_t> list;
        list.reserve(kIndexCount);
        for (int h = 0; h < 3; ++h) {
            for (int i = 0; i < 3; ++i) {
                // j is the cell's lower left vertex and j + 4 the one above it, as a row has four
                // vertices. The centre cell, h = 1 and i = 1, has j = 5 and gives the triangles 5,
                // 9, 6 and 6, 9, 10.
                const int j = kVerticesPerSide * h + i;
                for (int index : {j, j + 4, j + 1, j + 1, j + 4, j + 5}) list.push_back(index);
            }
        }
        return list;
    }();
    return triangles;
}

void ScreenMaskSpawn::BuildMeshData(float r, float borderStepX, float borderStepY,
                                    std::vector<platform::Vector3>& vertices,
                                    std::vector<platform::Vector2>& uv) {
    // With r = 1 and a border step of 5 the columns lie at -6, -1, 1 and 6.
    const float xs[kVerticesPerSide] = {-(r + borderStepX), -r, r, r + borderStepX};
    const float ys[kVerticesPerSide] = {-(r + borderStepY), -r, r, r + borderStepY};
    vertices.clear();
    uv.clear();
    for (int h = 0; h < kVerticesPerSide; ++h) {
        for (int i = 0; i < kVerticesPerSide; ++i) {
            vertices.emplace_back(xs[i], ys[h], 0.0f);
            // The four columns get u = 0, 0, 1, 1, and the rows get v likewise. Only the centre
            // cell therefore spans the whole texture, while a border cell keeps at least one
            // coordinate constant. The vertex order, row by row, is what MeshTriangles counts on.
            uv.emplace_back(i >= 2 ? 1.0f : 0.0f, h >= 2 ? 1.0f : 0.0f);
        }
    }
}

void ScreenMaskSpawn::CreateScreenMaskMesh(float radius, const std::optional<std::string>& texture,
                                           platform::Vector3 offsetGiven,
                                           platform::Camera* secondCam, bool coverFullScreen) {
    platform::Camera* cam = secondCam ? secondCam : MainCamera();
    platform::SceneObjectPtr mask = OrvelGameResources::SafeCreate(kTemplatePath);
    // The object member stays null in this case; OnUpdate and Destroy check for that, so the run
    // goes on without a visible mesh.
    if (!mask) {
        MVUtils::ErrorLog(Value(std::string("Screen mask: no template ") + kTemplatePath));
        return;
    }
    mask->SetName(kObjectName);
    mask->SetLayer(platform::LayerMask::NameToLayer(GUIView::guiLayer));
    (secondCam ? screenMaskGO2 : screenMaskGO) = mask;

    auto renderer = mask->GetComponent<platform::MeshRenderer>();
    std::shared_ptr<platform::Material> material = renderer ? renderer->material() : nullptr;
    // No name, a refused name or a texture that fails to load all leave the template's own texture
    // in place.
    if (texture && !texture->empty()) {
        // The name comes with downloadable content: it must stay under the GUI textures.
        const std::optional<std::string> path =
            platform::FileSystem::JoinInside(kTextureRoot, *texture);
        if (!path) {
            MVUtils::WarningLog(Value("Screen mask texture refused: " + *texture));
        } else if (auto loaded = platform::Resources::Load<platform::Texture2D>(*path)) {
            if (material) material->SetMainTexture(loaded);
        }
    }
    // The border cells stretch the texture's outermost texels over the rest of the screen.
    if (material && material->mainTexture())
        material->mainTexture()->wrapMode = platform::TextureWrapMode::Clamp;

    // These members are shared by both meshes of an ELEMENT mask. The border steps depend on the
    // camera, so after two calls they hold the values of the later one; the clamp in
    // UpdateDynamicElement uses only offsetAbsMax and the centre steps, which are equal for both
    // calls.
    offset = offsetGiven;
    offsetAbsMax =
        maskType == ScreenMaskType::ELEMENT ? std::fabs(std::max(offset.x, offset.y)) : 0.0f;
    const float orthographicSize = cam ? cam->orthographicSize : 0.0f;
    const float aspect = cam ? cam->aspect() : 1.0f;
    // The border must be wider than the view, because the spotlight may sit just outside one edge
    // while the mesh still has to reach the opposite one. With size 5, aspect 1.5 and no offset
    // the view is 15 by 10 and the steps are 16.5 and 11.
    borderStepY = std::max(offsetAbsMax, 1.0f) + 2.0f * orthographicSize;
    borderStepX = std::isfinite(aspect) ? borderStepY * aspect : 2.0f * borderStepY;
    centerStepX = centerStepY = 2.0f * radius;

    if (cam && cam->sceneObject()) mask->SetParent(cam->sceneObject(), false);
    if (coverFullScreen) {
        // Moves the spotlight past the upper right corner while the border still covers the view.
        // With the steps 16.5 and 11 and radius 1 the centre is at (9.25, 6.5): the spotlight
        // starts at x = 8.25 and y = 5.5, beyond the view's 7.5 and 5, and the mesh reaches back
        // to -8.25 and -5.5.
        mask->transform().SetLocalPosition(platform::Vector3(
            (borderStepX + centerStepX) / 2.0f, (borderStepY + centerStepY) / 2.0f, screenZ));
    } else if (cam) {
        // Places the mesh at once, so that it does not wait for the first OnUpdate to reach its
        // target.
        Follow(mask, *cam);
    }
    mask->transform().SetLocalRotation(platform::Quaternion::identity);

    if (auto filter = mask->GetComponent<platform::MeshFilter>()) {
        std::vector<platform::Vector3> vertices;
        std::vector<platform::Vector2> uv;
        BuildMeshData(radius, borderStepX, borderStepY, vertices, uv);
        std::shared_ptr<platform::Mesh> mesh = filter->mesh();
        mesh->SetVertices(vertices);
        mesh->SetUV(uv);
        // The indices run up to 15, so they refer to the 16 vertices set just above.
        mesh->SetTriangles(MeshTriangles());
        mesh->RecalculateBounds();
    }
}

platform::Vector3 ScreenMaskSpawn::UpdateDynamicElement(platform::Camera& cam) const {
    // The GUI camera's view read once: its size, projection and aspect come from the one view
    // the camera keeps until its settings or pose change.
    const platform::CameraView& gui = cam.view();
    const float width = static_cast<float>(std::lround(gui.pixelRect.width));
    const float height = static_cast<float>(std::lround(gui.pixelRect.height));
    platform::Vector3 p;
    platform::Camera* world = simulation ? simulation->TheCamera() : nullptr;
    switch (maskType) {
        case ScreenMaskType::ELEMENT: {
            std::shared_ptr<KXGUIElement> element = uiElement.lock();
            // A lost target yields a default vector instead of an error; callers that care about
            // the loss, such as OnUpdate, check the target themselves.
            if (!element || !element->sceneObject()) return platform::Vector3();
            const platform::Vector3 viewport =
                gui.WorldToViewportPoint(element->sceneObject()->transform().position());
            // Brought to pixels so that the conversion after the switch can treat it like the
            // screen points of the world camera.
            p = platform::Vector3(viewport.x * width, viewport.y * height, 0.0f);
            break;
        }
        case ScreenMaskType::SIMULATED: {
            const std::shared_ptr<Simulated> target = simulated.lock();
            if (!world || !target || !target->DisplayController()) return platform::Vector3();
            // The offset is in world units here and is added before projecting, so its size on
            // screen follows the world camera. For an ELEMENT mask Follow adds it afterwards, in
            // GUI units.
            p = world->WorldToScreenPoint(target->DisplayController()->Position() + offset);
            break;
        }
        case ScreenMaskType::EXPANSION:
            if (!world || !slot) return platform::Vector3();
            p = world->WorldToScreenPoint(slot->Position() + offset);
            break;
        case ScreenMaskType::SIMULATION:
            if (!world) return platform::Vector3();
            p = world->WorldToScreenPoint(offset);
            break;
    }
    // Turns pixels into the range -1 to 1 and divides by the projection scale to get camera units.
    // At pixel 750 of 1000 the first part gives 0.5; with size 5 and aspect 1.5 the scale is 1 /
    // 7.5, so x is 3.75, halfway to the right edge. World points come from another camera, so both
    // must cover the same pixel area.
    const float x = (p.x / width - 0.5f) * 2.0f / gui.projection(0, 0);
    const float y = (p.y / height - 0.5f) * 2.0f / gui.projection(1, 1);
    const float size = cam.orthographicSize;
    // The bound is half the view plus the radius, widened by offsetAbsMax. With size 5, aspect
    // 1.5, radius 1 and no offset, x stops at 8.5: the spotlight is just out of sight and the
    // mesh, reaching 17.5 to each side, still covers the left edge at -7.5.
    return platform::Vector3(
        ClampSymmetric(x, offsetAbsMax + (2.0f * size * gui.aspect + centerStepX) / 2.0f),
        ClampSymmetric(y, offsetAbsMax + (2.0f * size + centerStepY) / 2.0f), 0.0f);
}

void ScreenMaskSpawn::Follow(const platform::SceneObjectPtr& mask, platform::Camera& cam) const {
    platform::Vector3 spot = UpdateDynamicElement(cam);
    // Added after the clamp, which is why offsetAbsMax also goes into the border size.
    if (maskType == ScreenMaskType::ELEMENT) spot = spot + offset;
    // Depth is set outright, replacing whatever the addition above left in z.
    spot.z = screenZ + (maskType == ScreenMaskType::ELEMENT ? offset.z : 0.0f);
    mask->transform().SetLocalPosition(spot);
}

SessionActionManager::SpawnReturnCode ScreenMaskSpawn::OnUpdate(Game& game) {
    using Code = SessionActionManager::SpawnReturnCode;
    const std::shared_ptr<SessionActionTracker>& parent = ParentAction();
    if (maskType != ScreenMaskType::ELEMENT) {
        // A target hidden or gone from the world fails the step.
        if (maskType == ScreenMaskType::SIMULATED && parent) {
            const std::shared_ptr<Simulated> target = simulated.lock();
            // Marked before the base OnUpdate below, so that the base sees the failed run in this
            // same update and its return code is passed on.
            if (!target || !target->Visible()) parent->MarkFailed();
        }
        platform::Camera* main = MainCamera();
        if (screenMaskGO && main) Follow(screenMaskGO, *main);
        return SessionActionSpawn::OnUpdate(game);
    }
    // For an element the base goes first: once it says KILL, the target is not looked at and the
    // run's status is left alone.
    if (SessionActionSpawn::OnUpdate(game) == Code::KILL) return Code::KILL;
    platform::Camera* main = MainCamera();
    if (screenMaskGO && !fullScreen && main) Follow(screenMaskGO, *main);
    if (screenMaskGO2 && camera2 && !fullScreen2) Follow(screenMaskGO2, *camera2);
    std::shared_ptr<KXGUIElement> element = uiElement.lock();
    if (!element || !element->sceneObject() || !element->IsActive()) {
        // A missing parent counts as OBLITERATED, so no failure is reported for it. A run that has
        // already succeeded keeps that result, as when the tap that completes the step also closes
        // the element.
        const StatusCode status = parent ? parent->Status() : StatusCode::OBLITERATED;
        if (status != StatusCode::FINISHED_SUCCESS && status != StatusCode::OBLITERATED && parent)
            parent->MarkFailed();
        // Cleans up before reporting KILL, so no tap listener is left on the buttons of an element
        // that is merely inactive and may be shown again.
        Destroy();
        return Code::KILL;
    }
    return Code::KEEP_ALIVE;
}

void ScreenMaskSpawn::Destroy() {
    // The handles are reset after use, so a repeated call finds no mesh to destroy and no listener
    // to remove.
    if (screenMaskGO) OrvelGameResources::Destroy(screenMaskGO);
    if (screenMaskGO2) OrvelGameResources::Destroy(screenMaskGO2);
    screenMaskGO.reset();
    screenMaskGO2.reset();
    camera2 = nullptr;
    uiMixin.Destroy();
    // The object may have left the world already; then the lock fails and there is nothing to
    // detach from. The handler has to be removed before it is reset below, since the pointer
    // identifies it.
    if (const std::shared_ptr<Simulated> target = simulated.lock(); target && simHandler)
        target->RemoveClickListener(simHandler);
    if (slot && slotHandler) slot->RemoveClickListener(slotHandler);
    simHandler.reset();
    slotHandler.reset();
    // A button outlives the mask (the HUD stays across modes): a listener left on it would
    // succeed the same step once it is requested again.
    for (auto& [held, listener] : buttonListeners)
        if (std::shared_ptr<KXGUIButton> button = held.lock()) button->RemoveClickEvent(listener);
    buttonListeners.clear();
}

}  // namespace town
