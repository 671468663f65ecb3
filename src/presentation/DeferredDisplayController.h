// A display controller that stands in for a prototype and makes its real clone only when
// something must be shown or measured.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "presentation/IDisplayController.h"

namespace town {

// Records what its owner sets; the clone takes the recorded values when it is made and loses
// its display state when it is destroyed (hiding it, or a null state, mesh or material).
class DeferredDisplayController : public IDisplayController {
  public:
    // Keeps both and records the source's current values. source must not be null.
    DeferredDisplayController(std::shared_ptr<IDisplayController> source,
                              DisplayControllerManager* dcm);

    // The clone, made on first need: the source's CloneAndSetVisible, the recorded billboard
    // rule, the recorded position, then each recorded value that differs from the source's.
    IDisplayController& InternalDisplayController();
    // The clone while it exists, else null; makes nothing.
    const std::shared_ptr<IDisplayController>& CurrentClone() const { return idc; }
    const std::shared_ptr<IDisplayController>& Source() const { return source; }

    // Cloning a stand-in is a mistake: a NotImplementedException.
    std::shared_ptr<IDisplayController> CloneWithHitMesh(DisplayControllerManager*,
                                                         const std::string&, bool) const override;
    std::shared_ptr<IDisplayController> CloneAndSetVisible(
        DisplayControllerManager*) const override;

    void AddDisplayState(const DictPtr& dict) override;
    // False without a clone; true makes one and shows it, false destroys it.
    bool Visible() const override;
    void SetVisible(bool visible) override;
    float Alpha() const override;
    void SetAlpha(float value) override;
    platform::Color Color() const override;
    void SetColor(platform::Color value) override;
    // True without a clone.
    bool IsDestroyed() const override;
    bool Intersects(const platform::Ray& ray) const override;
    std::shared_ptr<QuadHitObject> HitObject() const override;
    // A null first argument destroys the clone; else the clone is made and told.
    void DisplayState(const std::optional<std::string>& state) override;
    void ChangeMesh(const std::optional<std::string>& state,
                    const std::optional<std::string>& meshName) override;
    void UpdateMaterialOrTexture(const std::optional<std::string>& material) override;
    void SetMaskPercentage(float pct) override;
    // The clone's; none without one.
    std::optional<std::string> GetDisplayState() const override;
    std::optional<std::string> MaterialName() const override;
    platform::Vector3 Position() const override;
    void SetPosition(platform::Vector3 value) override;
    platform::Transform* Transform() const override;
    platform::Vector3 BillboardScaling() const override;
    void SetBillboardScaling(platform::Vector3 value) override;
    platform::Vector3 Scale() const override;
    void SetScale(platform::Vector3 value) override;
    platform::Vector3 Forward() const override;
    platform::Vector3 Up() const override;
    float Width() const override;
    float Height() const override;
    int32_t LevelOfDetail() const override;
    void SetLevelOfDetail(int32_t value) override;
    int32_t NumberOfLevelsOfDetail() const override;
    int32_t MaxLevelOfDetail() const override;
    // The clone's; false without one.
    bool isVisible() const override;
    std::string DefaultDisplayState() const override;
    void SetDefaultDisplayState(const std::string& value) override;
    bool isPerspectiveInArt() const override;
    void SetIsPerspectiveInArt(bool value) override;
    // Records the rule; passes it on when a clone exists.
    void Billboard(const BillboardDelegate& rule) override;
    // Passed on only when a clone exists.
    void OnUpdate(platform::Camera* sceneCamera, ParticleSystemManager* psm) override;
    // Destroys the clone when one exists and forgets it.
    void Destroy() override;
    void AttachGUIElementToTarget(KXGUIElement* element, const std::string& target) override;
    DisplayControllerFlags Flags() const override;
    void SetFlags(DisplayControllerFlags value) override;

  protected:
    std::shared_ptr<IDisplayController> CloneController(DisplayControllerManager*) const override;

  private:
    // The clone's methods need a mutable stand-in even from const reads that must measure.
    IDisplayController& Made() const;

    float alpha = 1.0f;
    platform::Color color;
    platform::Vector3 position;
    platform::Vector3 scale;
    platform::Vector3 billboardScale;
    int32_t levelOfDetail = 0;
    std::string defaultDisplayState;
    DisplayControllerFlags flags = DisplayControllerFlags::NONE;
    bool perspectiveInArt = false;
    BillboardDelegate billboardDelegate;
    std::shared_ptr<IDisplayController> idc;
    std::shared_ptr<IDisplayController> source;
    DisplayControllerManager* dcm = nullptr;
};

}  // namespace town
