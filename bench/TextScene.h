// A GUI scene for text benchmarks: an engine at 60 frames a second, the main view on a 1280 x 720
// screen and a library with one bitmap font of printable ASCII.
#pragma once

#include <memory>
#include <string>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/atlas/FontAtlas.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Screen.h"

namespace bench {

using town::ZNTextSprite;
using town::platform::Vector2;

// Printable ASCII, each glyph 10 x 14 in a 256 x 256 page, with a few kerning pairs.
inline std::shared_ptr<town::Quen::FontAtlas> MakeFont() {
    // The counts in this header must agree with what follows: ids 32 to 126 make 95 chars, and
    // scaleW and scaleH give the page size that Add sets on its sprites.
    std::string text =
        "info face=\"Bench\" size=16 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
        "smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n"
        "common lineHeight=18 base=14 scaleW=256 scaleH=256 pages=1 packed=0\n"
        "page id=0 file=\"bench-16.png\"\nchars count=95\n";
    for (int id = 32; id < 127; ++id) {
        // Glyphs sit in 16-pixel cells, 16 to a row: id 65 is cell 33, so x=16 and y=32. The last,
        // id 126, is cell 94 at x=224, y=80, inside the page.
        int cell = id - 32;
        std::string letter = id == 32 ? "space" : id == '"' ? "\"" : std::string(1, char(id));
        text += "char id=" + std::to_string(id) + " x=" + std::to_string((cell % 16) * 16) +
                " y=" + std::to_string((cell / 16) * 16) +
                " width=10 height=14 xoffset=1 yoffset=2 xadvance=11 page=0 chnl=15 letter=\"" +
                letter + "\"\n";
    }
    // The pairs are "AV", "To" and "LT" by character code; the count must match the lines listed.
    text +=
        "kernings count=3\nkerning first=65 second=86 amount=-2\n"
        "kerning first=84 second=111 amount=-1\nkerning first=76 second=84 amount=-2\n";
    return std::shared_ptr<town::Quen::FontAtlas>(town::Quen::FontAtlas::Load(text).release());
}

struct TextScene {
    TextScene() {
        town::platform::Screen::SetResolution(1280, 720);
        engine = std::make_unique<town::platform::Engine>(
            std::make_shared<town::platform::FixedStepClock>(1.0 / 60.0));
        view = town::GUIMainView::GetInstance();
        auto library = view->sceneObject()->AddComponent<town::ZNTextureLibrary>();
        library->fontAtlases.push_back(MakeFont());
        engine->RunFrame();
    }
    // The engine is shut down while the object still exists; the member itself is destroyed after
    // this body. The screen is static state, so its reset keeps this resolution from reaching
    // later code.
    ~TextScene() {
        engine->Shutdown();
        town::platform::Screen::Reset();
    }
    std::shared_ptr<ZNTextSprite> Add(const std::string& text) {
        auto object = town::platform::SceneObject::Create("text");
        // Inactive until the sprite has its text, kerning flag and page size, so activation finds
        // them all set.
        object->SetActive(false);
        object->SetParent(view->sceneObject(), false);
        auto sprite = object->AddComponent<ZNTextSprite>();
        sprite->text = text;
        sprite->useKerning = true;
        sprite->textureSize = Vector2(256, 256);
        object->SetActive(true);
        return sprite;
    }

    std::unique_ptr<town::platform::Engine> engine;
    // Not owned: the pointer comes from GetInstance, and the destructor leaves it alone.
    town::GUIMainView* view = nullptr;
};

}  // namespace bench
