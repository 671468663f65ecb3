// A GUI element drawn by a picture on its own scene object; the base of buttons and labels.
#pragma once

#include <memory>
#include <string>

#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace town {

namespace platform {
class Material;
class Renderer;
class Texture;
}  // namespace platform

class ZNSprite;

// The picture is the sprite on the element's own object, found once and kept.
class KXGUIImage : public KXGUIElement {
  public:
    KXGUIImage() = default;

    // A new object `name` under the parent's node at the local offset, with an image and a new
    // sprite showing the material at `texture`.
    static std::shared_ptr<KXGUIImage> Create(KXGUIElement* parent, const std::string& name,
                                              const std::string& texture, platform::Vector3 offset);
    // A new "KXGUIImage_<n>" object with an image, then Initialize.
    static std::shared_ptr<KXGUIImage> Create(KXGUIElement* parent, platform::Rect size,
                                              const std::string& asset);

    // Finds the sprite on the object.
    void Awake() override;

    // Parents the image, gives it a new sprite at the rect's pixel position showing the asset
    // (none: no picture), sized to the rect unless its width or height is -1, then resets the
    // sprite's size (the texture's own whenever it has a material).
    virtual void Initialize(KXGUIElement* parent, const platform::Rect& rect,
                            const std::string& asset);

    // The cached sprite, looked up on first read; null when the object has none.
    ZNSprite* sprite();
    void SetSprite(const std::shared_ptr<ZNSprite>& value) { _sprite = value; }

    // The sprite size in pixels; writing rebuilds the mesh.
    platform::Vector2 Size();
    void SetSize(platform::Vector2 newSize);
    void SetSizeNoRebuild(platform::Vector2 newSize);
    // The sprite width and height rounded up to whole pixels.
    virtual int Width();
    virtual int Height();

    // The picture's native size shrunk so its larger side is at most `pixels`, set on the
    // sprite and returned; (0, 0) and no change without a texture.
    virtual platform::Vector2 ScaleToMaxSize(float pixels);

    // The sprite's own alpha and colour writes, which rebuild its mesh colours (the element's
    // `Alpha` write only sets the colour's alpha).
    void SetAlpha(float a);
    void SetColor(platform::Color color);
    // The sprite's world bounds as a rectangle (minimum corner, width, height).
    platform::Rect GetWorldRect();

    // The texture at the resource path becomes the main texture of the renderer's material
    // (a path outside "textures/" is logged at debug level).
    virtual void SetTextureFromTexturePath(const std::string& path);
    // The renderer takes the material.
    virtual void SetMaterial(const std::shared_ptr<platform::Material>& mat);
    // The renderer takes the material at the resource path; none when nothing loads.
    virtual void SetTextureFromMaterialPath(const std::string& path);
    // The texture becomes the main texture of the sprite renderer's material.
    virtual void SetTexture(const std::shared_ptr<platform::Texture>& t);
    virtual void Unload() {}

  protected:
    // The size shrunk to at most `pixels` on its larger side, set on the sprite.
    platform::Vector2 FitAndSet(platform::Vector2 size, float pixels);
    // ScaleToMaxSize of the atlas classes: a named atlas frame is shrunk from its rectangle's
    // size, anything else as a plain image.
    platform::Vector2 ScaleFrameToMaxSize(float pixels);
    // The renderer of the sprite's object (one is added with the sprite); null without a
    // sprite.
    platform::Renderer* ObjectRenderer();

  private:
    std::weak_ptr<ZNSprite> _sprite;
};

}  // namespace town
