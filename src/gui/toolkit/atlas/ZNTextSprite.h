// One or several lines of bitmap-font text drawn as one mesh, one quad per
// visible character.
// "|" breaks the line, a tab advances four spaces, and a "~" suffix sets the
// text's scale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/toolkit/atlas/FontAtlas.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

class ZNTextSprite : public ZNAtlasSprite {
  public:
    // One laid-out character; white space has only its character and no quad.
    class CharSprite {
      public:
        explicit CharSprite(int32_t chr) : character(chr) {}
        // The glyph's quad at pos (its top-left corner, pixels).
        CharSprite(int32_t chr, platform::Vector2 pos, const Quen::FontAtlas::CharData& glyph,
                   platform::Vector2 textureSize, platform::Vector2 scale, platform::Color color);

        int32_t chr() const { return character; }
        void SetChr(int32_t value) { character = value; }
        bool HasQuad() const { return !verts.empty(); }

        platform::Vector2 pos;
        int32_t character = 0;
        // The glyph's rectangle in the texture, y from the top.
        platform::Rect coords;
        std::vector<platform::Vector2> uvs;
        std::vector<platform::Vector3> verts;
        std::vector<platform::Color> colors;
    };

    static constexpr int32_t kLineFeed = 10;
    static constexpr int32_t kTab = 9;
    static constexpr int32_t kSpace = 32;

    int32_t fontIndex = 0;
    int32_t lineHeight = 0;
    std::vector<CharSprite> characters;
    platform::Bounds bounds;
    platform::Vector2 textSize;
    bool dirty = false;
    bool textChanged = false;
    bool useKerning = false;
    platform::Vector2 center;
    // Without a scale suffix once laid out.
    std::string text = "Text";
    // When set, supplies text through the language table.
    std::string localizationKey;
    float textScale = 0.0f;

    ZNTextSprite();

    const std::string& Text() const { return text; }
    // An equal text does nothing; otherwise lays out at once (textSize is right
    // for the caller) and queues the build for the end of the frame.
    void SetText(std::string_view value);
    const std::string& LocalizationKey() const { return localizationKey; }
    // An empty key or the key held does nothing; otherwise the text becomes its
    // translation.
    void SetLocalizationKey(std::string_view key);

    // Cuts a "~number" suffix, keeping the number in textScale when storeScale is
    // set; a suffix that is not a number is logged and the text comes back whole.
    std::string StripScalarDataFromString(std::string_view value, bool storeScale);
    // The font's glyph record for the character (all zero when it has none).
    virtual Quen::FontAtlas::CharData GetCharOffset(int32_t chr, Quen::FontAtlas& font);
    virtual void SetScale(platform::Vector2 newScale);
    // Whether the laid-out characters still match the text.
    bool ValidateCharacters() const;
    // Lays the text out into characters and measures textSize.
    void GenerateChars();
    // The width GenerateChars would give the text (its last line's, textSize.x), measured
    // without laying out a character; 0 without a font. The text is taken as it is: a "~"
    // suffix is not cut.
    float LastLineWidth(std::u16string_view units);
    // Builds the frame record's arrays from the laid-out characters.
    void BuildTextSprite();
    // Font fontIndex of the view's library; logs and gives none when there is no
    // such font.
    Quen::FontAtlas* Font();

    void OnEnable() override;
    void SetSize(platform::Vector2 newSize) override;
    void SetColor(platform::Color newColor) override;
    void OffsetVerts(std::vector<platform::Vector3>& vertices) override;
    using ZNSprite::UpdateMesh;
    void UpdateMesh(MeshUpdate& meshUpdate) override;
    void LoadSprite() override;
    using ZNAtlasSprite::LoadSprite;
    using ZNAtlasSprite::LoadSpriteFromAtlas;
    std::shared_ptr<Quen::SpriteCoordinates> LoadSpriteFromAtlas(const std::string& name,
                                                                 int32_t atlasIndex) override;

  protected:
    void QueueLoad();
    static bool IsWhiteSpace(int32_t code);

  private:
    // The character a text unit stands for: "|" is a line feed.
    static int32_t CodeOf(char16_t unit) {
        return unit == u'|' ? kLineFeed : static_cast<int32_t>(unit);
    }
    // The pen moved past one character with its advance: a tab is four spaces, a line feed
    // starts the next line.
    void Advance(platform::Vector2& pen, int32_t code, int32_t xadvance, float spaceAdvance) const;
    // The kerning between the character before (-1 for none) and this one, when kerned.
    void Kern(platform::Vector2& pen, int32_t previous, int32_t code, Quen::FontAtlas& font) const;
};

}  // namespace town
