// The GUI's text widget: an image element whose sprite is a text sprite drawing a bitmap font.
#pragma once

#include <string>

#include "gui/toolkit/widgets/KXGUIImage.h"
#include "platform/engine/Rect.h"

namespace town {

class KXGUIAtlasImage;
class ZNTextSprite;

// Text setting with the text sprite's scale, the switch to the Cyrillic pages for Russian, and
// word wrapping to the width of a boundary image.
class KXGUILabel : public KXGUIImage {
  public:
    KXGUILabel() = default;

    // Applies the text sprite's textScale and, in Russian, swaps to the "cyrillic" pages.
    void Awake() override;

    // The element's sprite as a text sprite; null without one. A sprite of another kind is
    // logged once per label and gives null.
    ZNTextSprite* textSprite();

    // The laid-out text's width and height (the last line's width), rounded up.
    int Width() override;
    int Height() override;

    // Under `parent`, with a new text sprite at (rect.x, rect.y) showing `text`; the rectangle's
    // size is not used.
    void Initialize(KXGUIElement* parent, const platform::Rect& rect,
                    const std::string& text) override;

    // Switches the text sprite to the same-size page of another font; logs and keeps the font
    // when the library has no such page.
    virtual void SwapFont(const std::string& desiredFontName, ZNTextSprite* sprite);
    // Sets a changed text and applies textScale again; false without a text sprite or for the
    // text already shown.
    virtual bool SetText(const std::string& value);
    // The text sprite's text ("" without one).
    virtual std::string Text();
    // Sets the text sprite's text, when there is one, with no scale step.
    virtual void Text(const std::string& value);

    // Localises the text and turns the spaces before the words that would pass the boundary's
    // width into line breaks ("|"). A word wider than the boundary stays whole.
    void AdjustText(KXGUIAtlasImage* boundary);

  protected:
    // The text sprite's scale becomes (textScale, textScale) when textScale is not 0.
    static void ApplyTextScale(ZNTextSprite& sprite);
    // textScale, then the Cyrillic swap in Russian.
    void StartText(ZNTextSprite* sprite);

  private:
    bool reportedWrongSprite = false;
};

}  // namespace town
