// The simplest world display controller: one textured quad, a material or an atlas frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Ray.h"
#include "platform/engine/Rect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "presentation/BillboardDelegate.h"
#include "presentation/IDisplayController.h"
#include "presentation/QuadHitObject.h"

namespace town {

namespace platform {
class Camera;
class Material;
class Mesh;
class Shader;
class Transform;
}  // namespace platform

class ParticleSystemManager;
class DisplayControllerManager;

class BasicSprite : public IDisplayController {
  public:
    // A hit rectangle of the sprite's own centre and size.
    BasicSprite(std::optional<std::string> material, std::optional<std::string> texture,
                platform::Vector2 center, float width, float height);
    // With a texture (atlas frame name) the material is the name of the atlas holding the
    // frame; an unknown frame is logged by the texture library and keeps the given material.
    // Makes no scene object.
    BasicSprite(std::optional<std::string> material, std::optional<std::string> texture,
                platform::Vector2 center, float width, float height,
                std::shared_ptr<QuadHitObject> hitRectangle);
    // Selects the constructor from a prototype (a plain copy would share the scene object).
    struct FromPrototype {};
    // A sprite from a prototype: its material, texture, centre, size, hit rectangle (the same
    // object) and perspective flag; the rest starts at the defaults. Makes no scene object.
    BasicSprite(FromPrototype, const BasicSprite& prototype);

    // A new sprite from this one as prototype, initialised and hidden.
    std::shared_ptr<BasicSprite> Clone(DisplayControllerManager* dcm) const;
    // The same as Clone: a quad sprite draws no mesh.
    std::shared_ptr<IDisplayController> CloneWithHitMesh(DisplayControllerManager* dcm,
                                                         const std::string& meshName,
                                                         bool separateTap) const override;
    // Clone, then shown.
    std::shared_ptr<IDisplayController> CloneAndSetVisible(
        DisplayControllerManager* dcm) const override;
    // With a mesh collider on the scene object: a ray cast against it up to 5000 units;
    // otherwise the hit rectangle's test at the node. False without a scene object.
    bool Intersects(const platform::Ray& ray) const override;

    // A quad sprite has no display states.
    void AddDisplayState(const DictPtr&) override {}
    bool isPerspectiveInArt() const override { return isPerspectiveInArt_; }
    void SetIsPerspectiveInArt(bool value) override { isPerspectiveInArt_ = value; }
    std::shared_ptr<QuadHitObject> HitObject() const override { return quadHitObject; }

    float Width() const override { return width; }
    float Height() const override { return height; }
    platform::Vector2 Center() const { return center; }
    std::string DefaultDisplayState() const override { return defaultDisplayState; }
    void SetDefaultDisplayState(const std::string& state) override { defaultDisplayState = state; }
    platform::Vector3 BillboardScaling() const override { return overallScale; }
    // Stores the scale and rebuilds the quad at the stored centre and size.
    void SetBillboardScaling(platform::Vector3 scale) override;

    // A quad sprite has no display states: these do nothing, and GetDisplayState is an
    // InvalidOperationException.
    void DisplayState(const std::optional<std::string>&) override {}
    void ChangeMesh(const std::optional<std::string>&, const std::optional<std::string>&) override {
    }
    std::optional<std::string> GetDisplayState() const override;
    // A name with "/" is a material path, any other an atlas frame; none changes nothing.
    void UpdateMaterialOrTexture(const std::optional<std::string>& name) override;
    // The first call swaps in the mask shader; 0 afterwards puts the earlier shader back.
    void SetMaskPercentage(float pct) override;
    // The texture name when set, else the material.
    std::optional<std::string> MaterialName() const override {
        return texture ? texture : material;
    }
    // The material colour's alpha, 1 without scene object, renderer or material; writing needs
    // a material with "_Color".
    float Alpha() const override;
    void SetAlpha(float alpha) override;
    // The material colour, white without scene object, renderer or material.
    platform::Color Color() const override;
    void SetColor(platform::Color color) override;
    platform::Transform* Transform() const override;
    platform::Vector3 Scale() const override;
    void SetScale(platform::Vector3 scale) override;
    platform::Vector3 Forward() const override;
    platform::Vector3 Up() const override;
    int32_t LevelOfDetail() const override { return levelOfDetail; }
    // One level only: any level at or above 1 stores 0.
    void SetLevelOfDetail(int32_t level) override { levelOfDetail = level >= 1 ? 0 : level; }
    int32_t NumberOfLevelsOfDetail() const override { return NUM_LODS; }
    int32_t MaxLevelOfDetail() const override { return MAX_LOD; }
    // The renderer is seen by a camera.
    bool isVisible() const override;
    // Under the sprite's node at local position zero; the target name is ignored.
    void AttachGUIElementToTarget(KXGUIElement* element, const std::string& target) override;
    DisplayControllerFlags Flags() const override { return flags; }
    void SetFlags(DisplayControllerFlags value) override { flags = value; }

    static constexpr int32_t NUM_LODS = 1;
    static constexpr int32_t MAX_LOD = 0;

    // The scene object: "BasicSprite", registered, with its quad from the atlas frame (or the
    // material); it starts hidden (renderer disabled).
    void Initialize();
    // Initialize, then the renderer is enabled.
    void PublicInitialize();
    // A registered scene object of that name holding the quad of the sprite's size and centre
    // (or the mesh given, whose texture coordinates' v range becomes ymin and ymax); kept as
    // the sprite's scene object and returned.
    platform::SceneObjectPtr CreateQuadSceneObject(const std::string& name,
                                                   std::shared_ptr<platform::Material> material,
                                                   const std::optional<platform::Rect>& rect,
                                                   std::shared_ptr<platform::Mesh> mesh);
    // Rebuilds the quad's vertices alone at width and height times the billboard scaling (the
    // centre unscaled), then stores centre and size; a model mesh ("_asset.fbx") is only
    // stored.
    void Resize(platform::Vector2 newCenter, float newWidth, float newHeight);
    // Calls the rule once with the node and this sprite; nothing without a scene object.
    void Billboard(const BillboardDelegate& rule) override;
    // The per-update step; a plain sprite has none.
    void OnUpdate(platform::Camera* /*sceneCamera*/, ParticleSystemManager* /*psm*/) override {}
    // Whether the renderer is enabled; setting it also (de)activates the scene object.
    bool Visible() const override;
    void SetVisible(bool visible) override;
    // The node's world position (zero without a scene object).
    platform::Vector3 Position() const override;
    void SetPosition(platform::Vector3 position) override;
    // The node looks at its position plus the direction, with that up.
    void Face(platform::Vector3 direction, platform::Vector3 worldUp);
    // Moves the node in its own axes.
    void Translate(platform::Vector3 translation);
    // Destroys the scene object through the registry and forgets it.
    void Destroy() override;
    bool IsDestroyed() const override { return !sceneObject || sceneObject->IsDestroyed(); }

    // Vertical texture range of the mask shader; ymin 1 means not yet measured.
    float ymax = 0.0f;
    float ymin = 1.0f;
    std::optional<std::string> HitMeshName;
    bool SeparateTap = false;
    platform::Vector3 overallScale{1.0f, 1.0f, 1.0f};
    std::optional<std::string> material;
    // Atlas frame name, or none when the sprite draws a material.
    std::optional<std::string> texture;
    // Negated offset of the node's origin from the quad's centre.
    platform::Vector2 center;
    float width = 0.0f;
    float height = 0.0f;
    std::shared_ptr<QuadHitObject> quadHitObject;
    int32_t levelOfDetail = 0;
    std::string defaultDisplayState = "default";
    // Made by Initialize; none for a prototype.
    platform::SceneObjectPtr sceneObject;
    // Stored only; a quad sprite sets no flag by itself.
    DisplayControllerFlags flags = DisplayControllerFlags::NONE;
    // The shader the mask shader replaced; none while no mask is active.
    std::shared_ptr<platform::Shader> assignedShader;

  protected:
    std::shared_ptr<IDisplayController> CloneController(
        DisplayControllerManager* dcm) const override {
        return Clone(dcm);
    }

  private:
    bool isPerspectiveInArt_ = false;
};

}  // namespace town
