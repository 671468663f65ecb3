// A GUI element drawn by a picture on its own scene object; the base of buttons and labels.
#pragma once

#include <memory>

#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Vector2.h"

namespace town {

class ZNSprite;

// The picture is the sprite on the element's own object, found once and kept.
class KXGUIImage : public KXGUIElement {
  public:
    KXGUIImage() = default;

    // Finds the sprite on the object.
    void Awake() override;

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

  protected:
    // The size shrunk to at most `pixels` on its larger side, set on the sprite.
    platform::Vector2 FitAndSet(platform::Vector2 size, float pixels);

  private:
    std::weak_ptr<ZNSprite> _sprite;
};

}  // namespace town
