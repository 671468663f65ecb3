// A screen mask: a mesh in front of the GUI that darkens everything but a round spotlight on
// its target (a GUI element, a world object, a world point or an expansion slot).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Dictionary.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "guidance/SessionActionSpawn.h"
#include "guidance/UiSpawnMixin.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"
#include "world/grid/TerrainSlot.h"
#include "world/simulation/Simulated.h"

namespace town::platform {
class Camera;
}  // namespace town::platform

namespace town {

class KXGUIElement;
class KXGUIScreen;
class Simulation;

class ScreenMaskSpawn : public SessionActionSpawn {
  public:
    enum class ScreenMaskType { ELEMENT = 0, SIMULATED = 1, SIMULATION = 2, EXPANSION = 3 };

    static constexpr const char* kTemplatePath = "Prefabs/ScreenMask";
    static constexpr const char* kObjectName = "ScreenMaskSpawn";
    static constexpr const char* kTextureRoot = "Textures/GUI";
    static constexpr int kVerticesPerSide = 4;
    static constexpr int kIndexCount = 54;
    // Guidance data gives radii and GUI offsets in pixels; the mask works in GUI units.
    static constexpr float kPixelsToGui = 0.01f;

    // The GUI-unit radius of a "radius" in pixels.
    static float RadiusFromPixels(float pixels);
    // "radius" (whole pixels again, so that what is written reads back the same), "texture"
    // and "offset" (the stored offset as a vector value).
    static void AddSettingsToDict(const DictPtr& dict, float radius,
                                  const std::optional<std::string>& texture,
                                  platform::Vector3 offset);

    // Creates and registers one mask (a requested parent starts). An ELEMENT mask spotlights
    // parentElement; SIMULATED parentSimulated plus the offset; EXPANSION the slot plus the
    // offset; SIMULATION the world point offset. useSecondCam puts an ELEMENT spotlight under
    // the second GUI camera when there is one.
    static std::shared_ptr<ScreenMaskSpawn> Spawn(
        ScreenMaskType maskType, Game& game,
        const std::shared_ptr<SessionActionTracker>& parentAction,
        const std::shared_ptr<KXGUIElement>& parentElement,
        const std::shared_ptr<KXGUIScreen>& containingScreen, Simulated* parentSimulated,
        const TerrainSlotPtr& slot, float radius, platform::Vector3 offset,
        const std::optional<std::string>& texture, bool useSecondCam);

    ScreenMaskSpawn(ScreenMaskType maskType, Simulation* simulation);
    ~ScreenMaskSpawn() override;

    SessionActionManager::SpawnReturnCode OnUpdate(Game& game) override;
    // Both mask objects, the cache listening and every tap listener this mask added.
    void Destroy() override;

    // The first camera on an active object at or below the main GUI camera's object that is
    // not the main camera itself; null when there is none.
    static platform::Camera* FindSecondCamera(platform::Camera& mainCamera);
    // The 4 x 4 grid around a centre cell of 2r x 2r, with border cells of the given steps;
    // texture coordinates 0 and 1 only, so the border cells repeat the texture's edge texels.
    static void BuildMeshData(float radius, float borderStepX, float borderStepY,
                              std::vector<platform::Vector3>& vertices,
                              std::vector<platform::Vector2>& uv);
    static const std::vector<int32_t>& MeshTriangles();

    // The target in the camera's local plane (depth 0), clamped to just outside the view.
    platform::Vector3 UpdateDynamicElement(platform::Camera& cam) const;

    ScreenMaskType MaskType() const { return maskType; }
    const platform::SceneObjectPtr& ScreenMaskGO() const { return screenMaskGO; }
    const platform::SceneObjectPtr& ScreenMaskGO2() const { return screenMaskGO2; }
    platform::Camera* Camera2() const { return camera2; }
    bool FullScreen() const { return fullScreen; }
    bool FullScreen2() const { return fullScreen2; }
    float ScreenZ() const { return screenZ; }
    float OffsetAbsMax() const { return offsetAbsMax; }
    float BorderStepX() const { return borderStepX; }
    float BorderStepY() const { return borderStepY; }
    float CenterStepX() const { return centerStepX; }
    float CenterStepY() const { return centerStepY; }
    // Tap listeners on buttons that this mask still holds (none after Destroy).
    size_t ButtonListenerCount() const { return buttonListeners.size(); }

  private:
    // One mesh object, under the second camera when one is given, else under the main GUI
    // camera; with coverFullScreen it sits so that its spotlight lies off the view.
    void CreateScreenMaskMesh(float radius, const std::optional<std::string>& texture,
                              platform::Vector3 offsetGiven, platform::Camera* secondCam,
                              bool coverFullScreen);
    static platform::Camera* MainCamera();
    void ListenToButtons(const std::shared_ptr<SessionActionTracker>& parentAction);
    // The target's spot at depth screenZ, plus the offset for an ELEMENT mask.
    void Follow(const platform::SceneObjectPtr& mask, platform::Camera& cam) const;

    ScreenMaskType maskType;
    std::weak_ptr<KXGUIElement> uiElement;
    // Held weakly: the object may leave the world while its mask runs.
    std::weak_ptr<Simulated> simulated;
    TerrainSlotPtr slot;
    Simulated::ClickListener simHandler;
    TerrainSlot::ClickListener slotHandler;
    platform::SceneObjectPtr screenMaskGO;
    platform::SceneObjectPtr screenMaskGO2;
    platform::Camera* camera2 = nullptr;
    bool fullScreen = false;
    bool fullScreen2 = false;
    float screenZ = 0.2f;
    platform::Vector3 offset;
    float offsetAbsMax = 0.0f;
    float borderStepX = 0.0f;
    float borderStepY = 0.0f;
    float centerStepX = 0.0f;
    float centerStepY = 0.0f;
    UiSpawnMixin uiMixin;
    Simulation* simulation = nullptr;
    // The button listeners an ELEMENT mask added, so that Destroy takes them off again.
    std::vector<std::pair<std::weak_ptr<KXGUIButton>, KXGUIButton::ClickListener>> buttonListeners;
};

}  // namespace town
