/*
 * Shows text through a ZNTextSprite and measures, localises, wraps and re-fonts it. The text
 * methods go through textSprite(), which narrows the base class's cached sprite to the text kind.
 * Waking applies the scale and, for Russian, the font swap. AdjustText replaces the text with its
 * localised form and chooses line breaks by comparing the last line's width with a boundary image.
 */
#include "gui/toolkit/widgets/KXGUILabel.h"

#include <cmath>
#include <memory>

#include "foundation/MVUtils.h"
#include "foundation/Utf16.h"
#include "foundation/Value.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/FontAtlas.h"
#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/localization/LanguageCode.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "platform/engine/SceneObject.h"

namespace town {

void KXGUILabel::Awake() {
    // The sprite is fetched from the object directly because the base Awake, which caches it, runs
    // afterwards.
    if (platform::SceneObject* object = sceneObject())
        StartText(object->GetComponent<ZNTextSprite>().get());
    KXGUIImage::Awake();
}

void KXGUILabel::StartText(ZNTextSprite* sprite) {
    if (!sprite) return;
    ApplyTextScale(*sprite);
    if (Language::CurrentLanguage() == LanguageCode::RU) SwapFont("cyrillic", sprite);
}

void KXGUILabel::ApplyTextScale(ZNTextSprite& sprite) {
    // A textScale of 0 means none was set, and the sprite keeps the scale it has.
    if (sprite.textScale != 0.0f)
        sprite.SetScale(platform::Vector2(sprite.textScale, sprite.textScale));
}

ZNTextSprite* KXGUILabel::textSprite() {
    ZNSprite* picture = sprite();
    if (!picture) return nullptr;
    auto* text = dynamic_cast<ZNTextSprite*>(picture);
    // Measuring and text calls all come through here, so without the flag a wrong sprite would
    // fill the log.
    if (!text && !reportedWrongSprite) {
        // A template fault: the label shows nothing, once said.
        reportedWrongSprite = true;
        std::string kind = picture->TypeName();
        // Keeps what follows the last colon, so a kind "a::B" is logged as "B".
        if (size_t colon = kind.rfind(':'); colon != std::string::npos) kind.erase(0, colon + 1);
        MVUtils::ErrorLog(
            Value("Label " + name() + " has a " + kind + " where its text sprite belongs"));
    }
    return text;
}

int KXGUILabel::Width() {
    ZNTextSprite* text = textSprite();
    // Measures the laid-out text, not the sprite's size field the base class reads; 41.2 gives 42.
    return text ? static_cast<int>(std::ceil(text->textSize.x)) : 0;
}

int KXGUILabel::Height() {
    ZNTextSprite* text = textSprite();
    return text ? static_cast<int>(std::ceil(text->textSize.y)) : 0;
}

void KXGUILabel::Initialize(KXGUIElement* parent, const platform::Rect& rect,
                            const std::string& text) {
    SetParent(parent);
    platform::SceneObject* object = sceneObject();
    if (!object) return;
    auto made = object->AddComponent<ZNTextSprite>();
    // Replaces any sprite cached earlier, so textSprite() and the Text methods work on the new
    // one.
    SetSprite(made);
    made->SetPosition(static_cast<int32_t>(rect.x), static_cast<int32_t>(rect.y));
    made->SetText(text);
}

void KXGUILabel::SwapFont(const std::string& desiredFontName, ZNTextSprite* sprite) {
    if (!sprite) return;
    GUIView* view = View();
    ZNTextureLibrary* library = view ? view->Library() : nullptr;
    if (!library) return;
    // Guards both an index outside the list and an empty entry; either gives null.
    auto fontAt = [&](int32_t index) -> Quen::FontAtlas* {
        if (index < 0 || index >= static_cast<int32_t>(library->fontAtlases.size())) return nullptr;
        return library->fontAtlases[static_cast<size_t>(index)].get();
    };
    Quen::FontAtlas* current = fontAt(sprite->fontIndex);
    const int32_t size = current ? current->info.size : 0;
    // The file name carries the current font's size: "cyrillic" at size 24 looks for
    // "cyrillic-24.png". With no current font the size is 0.
    const std::string page = desiredFontName + "-" + std::to_string(size) + ".png";
    // The search does not stop at a match, so if two entries share the file name the later one
    // wins.
    for (size_t i = 0; i < library->fontAtlases.size(); ++i) {
        const auto& font = library->fontAtlases[i];
        if (!font || font->filename().value_or("") != page) continue;
        sprite->fontIndex = static_cast<int32_t>(i);
        if (!sprite->sprite) sprite->sprite = std::make_shared<Quen::SpriteCoordinates>(page);
        if (auto found = ZNTextureLibrary::GetAtlasCoords(page); found && found->atlasCoords)
            sprite->sprite->coords = found->atlasCoords->frame;
    }
    // Checks the font now selected instead of whether the loop matched.
    Quen::FontAtlas* now = fontAt(sprite->fontIndex);
    if (!now || now->filename().value_or("") != page) {
        MVUtils::ErrorLog(
            Value("Could not find " + page + " in the 'Font Atlases' list in the GUIMainView"));
    }
}

bool KXGUILabel::SetText(const std::string& value) {
    ZNTextSprite* text = textSprite();
    if (!text) return false;
    if (text->Text() == value) return false;
    Text(value);
    ApplyTextScale(*text);
    return true;
}

std::string KXGUILabel::Text() {
    ZNTextSprite* text = textSprite();
    return text ? text->Text() : std::string();
}

void KXGUILabel::Text(const std::string& value) {
    if (ZNTextSprite* text = textSprite()) text->SetText(value);
}

void KXGUILabel::AdjustText(KXGUIAtlasImage* boundary) {
    // The text must be read and localised before the next line clears it.
    std::u16string whole = Utf16::FromUtf8(Language::Get(Text()));
    Text(std::string());
    ZNTextSprite* sprite = textSprite();
    if (!boundary || !sprite) {
        Text(Utf16::ToUtf8(whole));
        return;
    }
    // A scale suffix changes what is laid out as it is typed, so such a text is laid out at
    // each character; any other is only measured until the breaks are known.
    const bool layEach = whole.find(u'~') != std::u16string::npos;
    auto widthOf = [&](const std::u16string& shown) {
        if (!layEach) return static_cast<int>(std::ceil(sprite->LastLineWidth(shown)));
        Text(Utf16::ToUtf8(shown));
        return Width();
    };
    // The width is always the current last line's as each character joins.
    std::u16string shown;
    for (size_t i = 0; i < whole.size(); ++i) {
        shown.push_back(whole[i]);
        // The boundary is compared with the last line alone, so after a break the count starts
        // afresh.
        if (boundary->Width() >= widthOf(shown)) continue;
        // Looks back from the current character for the nearest space. With none to break at, the
        // word runs on past the edge.
        const size_t space = shown.rfind(u' ', i);
        if (space == std::u16string::npos) continue;
        // At 10 pixels a character and a boundary of 40, "aa bbb" first overflows at "aa bb" (50).
        // The space at index 2 becomes "|", the last line is now "bb" (20), and the result is
        // "aa|bbb". One character replaces another, so the indexes stay valid.
        whole[space] = u'|';
        shown = whole.substr(0, i + 1);
        if (layEach) widthOf(shown);
    }
    // Without a "~" the sprite has been empty since the clear above, and this is what shows the
    // text.
    Text(Utf16::ToUtf8(whole));
}

}  // namespace town
