// The interface of a world object's visual: what blueprint loading and world objects drive.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Vector3.h"
#include "presentation/BillboardDelegate.h"
#include "presentation/DisplayControllerFlags.h"

namespace town {

namespace platform {
class Camera;
class Transform;
}  // namespace platform

class DisplayControllerManager;
class KXGUIElement;
class ParticleSystemManager;
class QuadHitObject;

// A prototype has no scene node until it is cloned; a clone builds its node at once and keeps
// it hidden until shown. After Destroy, IsDestroyed is true and nothing else is called.
class IDisplayController {
  public:
    virtual ~IDisplayController() = default;

    // An independent copy with its own scene node, not yet shown. (Kinds with a typed Clone of
    // their own hide this one; through the interface it always answers the interface type.)
    std::shared_ptr<IDisplayController> Clone(DisplayControllerManager* dcm) const {
        return CloneController(dcm);
    }
    // As Clone, hit-testing against the named model mesh; separateTap keeps the hit test on the
    // plain mesh while a remapped mesh is drawn.
    virtual std::shared_ptr<IDisplayController> CloneWithHitMesh(DisplayControllerManager* dcm,
                                                                 const std::string& meshName,
                                                                 bool separateTap) const = 0;
    // A Clone already in its default display state (where the kind has states) and visible.
    virtual std::shared_ptr<IDisplayController> CloneAndSetVisible(
        DisplayControllerManager* dcm) const = 0;

    // Makes one display state, described by a blueprint state entry, available to the visual.
    virtual void AddDisplayState(const DictPtr& dict) = 0;

    // The owner's wish to show the visual.
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual platform::Color Color() const = 0;
    virtual void SetColor(platform::Color color) = 0;
    virtual bool IsDestroyed() const = 0;
    // Hit test of a ray from the camera against the hit mesh or the hit quad.
    virtual bool Intersects(const platform::Ray& ray) const = 0;
    // The tap rectangle, shared by a prototype and its clones.
    virtual std::shared_ptr<QuadHitObject> HitObject() const = 0;

    // Switches to the state; an unknown name falls back to the default state; none shows
    // nothing.
    virtual void DisplayState(const std::optional<std::string>& state) = 0;
    virtual void ChangeMesh(const std::optional<std::string>& state,
                            const std::optional<std::string>& meshName) = 0;
    // Draws another material (a path with "/") or atlas frame from now on.
    virtual void UpdateMaterialOrTexture(const std::optional<std::string>& material) = 0;
    // Progressive reveal through a mask shader, clamped to 0..1.
    virtual void SetMaskPercentage(float pct) = 0;
    // The state last switched to (after fallback), none when none.
    virtual std::optional<std::string> GetDisplayState() const = 0;
    // The atlas frame name if there is one, else the material name.
    virtual std::optional<std::string> MaterialName() const = 0;

    // World position of the node; zero without a node.
    virtual platform::Vector3 Position() const = 0;
    virtual void SetPosition(platform::Vector3 position) = 0;
    // The node; null without one.
    virtual platform::Transform* Transform() const = 0;
    // Extra scale of the quad applied when it is rebuilt.
    virtual platform::Vector3 BillboardScaling() const = 0;
    virtual void SetBillboardScaling(platform::Vector3 scale) = 0;
    // Local scale of the node; (1, 1, 1) without a node.
    virtual platform::Vector3 Scale() const = 0;
    virtual void SetScale(platform::Vector3 scale) = 0;
    virtual platform::Vector3 Forward() const = 0;
    virtual platform::Vector3 Up() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    // Writing a level at or beyond the number of levels sets the coarsest level.
    virtual int32_t LevelOfDetail() const = 0;
    virtual void SetLevelOfDetail(int32_t level) = 0;
    virtual int32_t NumberOfLevelsOfDetail() const = 0;
    virtual int32_t MaxLevelOfDetail() const = 0;
    // Whether a camera actually sees the renderer this frame (not the wish).
    virtual bool isVisible() const = 0;
    virtual std::string DefaultDisplayState() const = 0;
    virtual void SetDefaultDisplayState(const std::string& state) = 0;
    // The art is drawn in the camera's perspective already (no footprint scaling).
    virtual bool isPerspectiveInArt() const = 0;
    virtual void SetIsPerspectiveInArt(bool value) = 0;
    // Applies the rule once, now, to the node.
    virtual void Billboard(const BillboardDelegate& rule) = 0;
    // Per-frame update: animation frames, level of detail, animation-event effects.
    virtual void OnUpdate(platform::Camera* sceneCamera, ParticleSystemManager* psm) = 0;
    // Removes the scene node and what only it uses.
    virtual void Destroy() = 0;
    // Parents the element to the named part of the visual (the whole node for sprites) at
    // local position zero.
    virtual void AttachGUIElementToTarget(KXGUIElement* element, const std::string& target) = 0;
    virtual DisplayControllerFlags Flags() const = 0;
    virtual void SetFlags(DisplayControllerFlags flags) = 0;

  protected:
    virtual std::shared_ptr<IDisplayController> CloneController(
        DisplayControllerManager* dcm) const = 0;
};

}  // namespace town
