/*
 * Lays text out one UTF-16 unit at a time with a bitmap font and merges the visible glyph quads
 * into one mesh record. SetText measures at once through GenerateChars and queues a load, while
 * SetScale and SetSize leave the measuring to the next layout. LoadSprite repeats a stale layout,
 * then BuildTextSprite flattens the characters into fresh arrays. The dirty flag marks a layout to
 * redo, and textChanged tells UpdateMesh to empty the mesh first. LastLineWidth shares Kern and
 * Advance with GenerateChars, so both pen walks must keep the same order of steps.
 */
#include "gui/toolkit/atlas/ZNTextSprite.h"

#include <algorithm>
#include <limits>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/NumberText.h"
#include "foundation/Utf16.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/engine/SceneObject.h"

namespace town {

using platform::Vector2;
using platform::Vector3;

ZNTextSprite::CharSprite::CharSprite(int32_t chr, Vector2 pos_,
                                     const Quen::FontAtlas::CharData& glyph, Vector2 textureSize,
                                     Vector2 scale, platform::Color color)
    : pos(pos_), character(chr), coords(glyph.size), uvs(4), verts(4), colors(4, color) {
    // The quad is built around the origin and then moved to pos, which already has the scaled
    // glyph offset taken off by GenerateChars. HasQuad relies on verts being filled here and left
    // empty by the white-space constructor.
    BuildVerts(Vector2(coords.width, coords.height), scale, verts);
    for (Vector3& v : verts) v = v + Vector3(pos.x, pos.y, 0.0f);
    BuildUVs(coords, textureSize, uvs);
}

ZNTextSprite::ZNTextSprite() = default;

void ZNTextSprite::QueueLoad() {
    if (GUIView* view = View())
        view->AddRefreshEvent(
            RefreshQueue::Callback::Of(static_cast<ZNSprite*>(this), &ZNSprite::Load));
}

void ZNTextSprite::SetText(std::string_view value) {
    // The held text has lost its "~" suffix, so setting "Hi~2" twice lays out twice: the second
    // call compares it with "Hi".
    if (value == text) return;
    text = std::string(value);
    GenerateChars();
    // GenerateChars has just cleared the flag; setting it again makes LoadSprite repeat the layout
    // with the scale and colour held by then.
    dirty = true;
    textChanged = true;
    QueueLoad();
}

// The key outlives a later SetText, so the next OnEnable puts its translation back in place of
// that text.
void ZNTextSprite::SetLocalizationKey(std::string_view key) {
    if (key.empty() || key == localizationKey) return;
    localizationKey = std::string(key);
    SetText(Language::Get(localizationKey));
}

// The first "~" decides: "Hi~1.5" gives "Hi" and textScale 1.5, while "a~b~2" tries to parse
// "b~2". Text without a "~" leaves textScale as it was.
std::string ZNTextSprite::StripScalarDataFromString(std::string_view value, bool storeScale) {
    size_t i = value.find('~');
    if (i == std::string_view::npos) return std::string(value);
    if (storeScale) {
        try {
            textScale = NumberText::ParseFloat(value.substr(i + 1));
        } catch (const Exception& e) {
            MVUtils::WarningLog(Value(std::string(e.what())));
            return std::string(value);
        }
    }
    return std::string(value.substr(0, i));
}

Quen::FontAtlas::CharData ZNTextSprite::GetCharOffset(int32_t chr, Quen::FontAtlas& font) {
    return font.Item(static_cast<char16_t>(chr));
}

void ZNTextSprite::SetScale(Vector2 newScale) {
    if (newScale == scale) return;
    // The glyph quads and advances hold the old scale, and so does textSize until GenerateChars
    // runs again.
    scale = newScale;
    dirty = true;
    QueueLoad();
}

void ZNTextSprite::SetSize(Vector2 newSize) {
    if (newSize == size) return;
    // BuildTextSprite replaces this value with the extent of the built quads.
    size = newSize;
    dirty = true;
    QueueLoad();
}

void ZNTextSprite::SetColor(platform::Color newColor) {
    // A pending layout will copy the stored colour into each new character, so there is nothing to
    // recolour yet.
    if (dirty) {
        color = newColor;
        return;
    }
    ZNSprite::SetColor(newColor);
}

bool ZNTextSprite::IsWhiteSpace(int32_t code) {
    // Line feed (0x0A) is in the first range, so a "|" break gets no quad. The zero-width space
    // 0x200B is just outside 0x2000 to 0x200A and does get one.
    return (code >= 0x09 && code <= 0x0D) || code == 0x20 || code == 0x85 || code == 0xA0 ||
           code == 0x1680 || (code >= 0x2000 && code <= 0x200A) || code == 0x2028 ||
           code == 0x2029 || code == 0x202F || code == 0x205F || code == 0x3000;
}

bool ZNTextSprite::ValidateCharacters() const {
    if (dirty) return false;
    std::u16string units = Utf16::FromUtf8(text);
    if (units.size() != characters.size()) return false;
    for (size_t i = 0; i < units.size(); ++i)
        if (characters[i].character != static_cast<int32_t>(units[i])) return false;
    return true;
}

Quen::FontAtlas* ZNTextSprite::Font() {
    GUIView* view = View();
    ZNTextureLibrary* library = view == nullptr ? nullptr : view->Library();
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (library == nullptr || fontIndex < 0 ||
        static_cast<size_t>(fontIndex) >= library->fontAtlases.size() ||
        library->fontAtlases[fontIndex] == nullptr) {
        MVUtils::ErrorLog(Value("Texture Atlas is null: font " + std::to_string(fontIndex)));
        return nullptr;
    }
    // The library keeps ownership; callers here use the pointer within one call and do not store
    // it.
    return library->fontAtlases[fontIndex].get();
}

void ZNTextSprite::GenerateChars() {
    text = StripScalarDataFromString(text, true);
    characters.clear();
    Quen::FontAtlas* font = Font();
    if (font == nullptr) {
        // Without a font nothing can be measured: an empty layout, so nothing is
        // drawn.
        textSize = Vector2(0.0f, 0.0f);
        // The empty character list still fails ValidateCharacters for a non-empty text, so a later
        // LoadSprite tries the font again.
        dirty = false;
        return;
    }
    const float spaceAdvance = static_cast<float>(GetCharOffset(kSpace, *font).xadvance);
    // Characters are counted in UTF-16 units, not UTF-8 bytes; a character outside the basic plane
    // becomes two entries.
    const std::u16string units = Utf16::FromUtf8(text);
    characters.reserve(units.size());
    lineHeight = font->info.lineHeight;
    Vector2 pen(0.0f, 0.0f);
    int32_t previous = -1;
    for (char16_t unit : units) {
        const int32_t code = CodeOf(unit);
        Quen::FontAtlas::CharData glyph = GetCharOffset(code, *font);
        const Vector2 offset(glyph.offset.x * scale.x, glyph.offset.y * scale.y);
        // Kerning has to move the pen before the quad is placed, otherwise it would shift just the
        // characters that follow.
        Kern(pen, previous, code, *font);
        if (IsWhiteSpace(code))
            characters.emplace_back(code);
        else
            characters.emplace_back(code, pen - offset, glyph, textureSize, scale, color);
        Advance(pen, code, glyph.xadvance, spaceAdvance);
        previous = code;
    }
    // The pen goes down by lineHeight at each break, so with a line height of 20 the text "a|b"
    // ends at pen.y -20 and measures 20 + 20 = 40 high.
    textSize = Vector2(pen.x, static_cast<float>(lineHeight) - pen.y);
    dirty = false;
}

float ZNTextSprite::LastLineWidth(std::u16string_view units) {
    Quen::FontAtlas* font = Font();
    if (font == nullptr) return 0.0f;
    // A line feed puts the pen back at the line's start, so only the last line moves it.
    size_t start = 0;
    int32_t previous = -1;
    // Searches backwards for the last break: in "ab|cd" it is at 2, so measuring starts at 3 with
    // "cd". A trailing "|" puts start at the end and gives 0.
    for (size_t i = units.size(); i-- > 0;) {
        if (CodeOf(units[i]) == kLineFeed) {
            start = i + 1;
            // Keeps the kerning pair for the line's first character the same as in GenerateChars,
            // where the line feed came before it.
            previous = kLineFeed;
            break;
        }
    }
    // The advances are the font's own: a sprite's glyph record moves only the glyph's frame.
    const float spaceAdvance = static_cast<float>(font->Item(kSpace).xadvance);
    Vector2 pen(0.0f, 0.0f);
    for (size_t i = start; i < units.size(); ++i) {
        const int32_t code = CodeOf(units[i]);
        Kern(pen, previous, code, *font);
        Advance(pen, code, font->Item(static_cast<char16_t>(code)).xadvance, spaceAdvance);
        previous = code;
    }
    return pen.x;
}

void ZNTextSprite::Advance(Vector2& pen, int32_t code, int32_t xadvance, float spaceAdvance) const {
    if (code == kTab) {
        // With a space advance of 5 and a scale of 2 a tab moves the pen 5 * 2 * 4 = 40.
        pen.x += spaceAdvance * scale.x * 4.0f;
    } else if (code == kLineFeed) {
        pen.y -= static_cast<float>(lineHeight);
        pen.x = 0.0f;
    } else {
        pen.x += static_cast<float>(xadvance) * scale.x;
    }
}

void ZNTextSprite::Kern(Vector2& pen, int32_t previous, int32_t code, Quen::FontAtlas& font) const {
    if (!useKerning) return;
    const int32_t amount = font.Kerning(previous, code);
    if (amount != 0) pen.x += static_cast<float>(amount) * scale.x;
}

void ZNTextSprite::BuildTextSprite() {
    // Quads are counted first because the arrays are sized once: "A B" has two, giving 8 vertices
    // and 12 indices.
    size_t visible = 0;
    for (const CharSprite& c : characters)
        if (c.HasQuad()) ++visible;
    auto newVerts = NewArray<Vector3>(4 * visible);
    auto newUVs = NewArray<Vector2>(4 * visible);
    auto newColors = NewArray<platform::Color>(4 * visible);
    auto newTris = NewArray<int32_t>(6 * visible);
    VertArray newNormals = BuildNormals(static_cast<int32_t>(4 * visible));
    static constexpr int32_t kQuad[6] = {1, 3, 2, 1, 2, 0};
    size_t k = 0;
    for (const CharSprite& c : characters) {
        if (!c.HasQuad()) continue;
        for (size_t j = 0; j < 4; ++j) {
            (*newVerts)[4 * k + j] = c.verts[j];
            (*newUVs)[4 * k + j] = c.uvs[j];
            (*newColors)[4 * k + j] = c.colors[j];
        }
        // Indices are shifted by the quad's first vertex, so the second quad gets 5, 7, 6, 5, 6,
        // 4. k counts quads, not characters, and white space leaves no gap.
        for (size_t j = 0; j < 6; ++j)
            (*newTris)[6 * k + j] = kQuad[j] + static_cast<int32_t>(4 * k);
        ++k;
    }
    platform::Bounds box;
    if (!newVerts->empty()) {
        // Starting from a real vertex keeps the origin out of the box when no glyph touches it.
        Vector3 low = (*newVerts)[0], high = (*newVerts)[0];
        for (const Vector3& v : *newVerts) {
            low = Vector3::Min(low, v);
            high = Vector3::Max(high, v);
        }
        box.SetMinMax(low, high);
    }
    if (!sprite) sprite = std::make_shared<Quen::SpriteCoordinates>();
    sprite->verts = newVerts;
    sprite->uvs = newUVs;
    sprite->color = newColors;
    sprite->tris = newTris;
    sprite->normals = newNormals;
    // One colour per vertex, so a later SetColor recolours every character instead of pushing
    // four colours that the mesh refuses.
    colors = newColors;
    bounds = box;
    size = Vector2(box.size().x, box.size().y);
    center = Vector2(box.center.x, box.center.y);
}

void ZNTextSprite::LoadSprite() {
    if (!ValidateCharacters()) GenerateChars();
    BuildTextSprite();
}

std::shared_ptr<Quen::SpriteCoordinates> ZNTextSprite::LoadSpriteFromAtlas(const std::string&,
                                                                           int32_t) {
    LoadSprite();
    return sprite;
}

void ZNTextSprite::UpdateMesh(MeshUpdate& meshUpdate) {
    // A shorter text has fewer vertices than the old triangles refer to, so the mesh is emptied
    // before the new arrays arrive.
    if (textChanged) {
        if (platform::Mesh* mesh = CurrentMesh()) mesh->Clear();
        textChanged = false;
    }
    ZNSprite::UpdateMesh(meshUpdate);
}

void ZNTextSprite::OffsetVerts(std::vector<Vector3>& vertices) {
    // At scale 1 this is the box's top-left corner: centre (22, -8) and size (40, 20) give (2, 2),
    // and subtracting it brings that corner to the origin before the base class applies its own
    // offset.
    const Vector3 shift(center.x - size.x * scale.x * 0.5f, center.y + size.y * scale.y * 0.5f,
                        0.0f);
    for (Vector3& v : vertices) v = v - shift;
    ZNSprite::OffsetVerts(vertices);
}

void ZNTextSprite::OnEnable() {
    if (Quen::FontAtlas* font = Font()) {
        platform::Renderer* renderer = SpriteRenderer();
        if (renderer != nullptr && renderer->sharedMaterial() == nullptr && font->material)
            SetMaterial(font->material);
    }
    if (!sprite) {
        MVUtils::WarningLog(Value("TextSprite is null"));
        // The record must exist before SetText below, since ZNTextAtlasSprite reads its coords
        // while laying out.
        sprite = std::make_shared<Quen::SpriteCoordinates>();
    }
    if (sprite->name.empty()) {
        if (Quen::FontAtlas* font = Font()) sprite->name = font->filename().value_or("");
    }
    SetText(localizationKey.empty() ? text : Language::Get(localizationKey));
    // SetText returns early when the text is unchanged, so the rebuild is requested here in either
    // case.
    dirty = true;
    textChanged = true;
    QueueLoad();
    ZNAtlasSprite::OnEnable();
}

}  // namespace town
