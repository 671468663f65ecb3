// A main-view test whose library holds small bitmap fonts with known glyph widths, and labels
// made on text sprites under the view.
#pragma once

#include <memory>
#include <string>

#include "gui/toolkit/atlas/FontAtlas.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/SceneObject.h"
#include "support/MainViewFixture.h"
#include "support/ToolkitCaches.h"

namespace town::test {

// Every glyph of " a-z" and "|" advances 10 pixels; lines are 20 high; one page named `page`.
inline std::shared_ptr<Quen::FontAtlas> TenPixelFont(const std::string& page, int size) {
    std::string text = "info face=\"Test\" size=" + std::to_string(size) +
                       " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                       "padding=0,0,0,0 spacing=1,1\n"
                       "common lineHeight=20 base=16 scaleW=256 scaleH=256 pages=1 packed=0\n"
                       "page id=0 file=\"" +
                       page + "\"\nchars count=27\n";
    auto glyph = [](int id, int x, const std::string& letter) {
        return "char id=" + std::to_string(id) + " x=" + std::to_string(x) +
               " y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15 letter=\"" +
               letter + "\"\n";
    };
    text += glyph(32, 0, "space");
    for (int c = 'a'; c <= 'z'; ++c) text += glyph(c, (c - 'a') * 9, std::string(1, char(c)));
    text += "kernings count=0\n";
    return std::shared_ptr<Quen::FontAtlas>(Quen::FontAtlas::Load(text).release());
}

class LabelFixture : public MainViewFixture {
  protected:
    void SetUp() override {
        MainViewFixture::SetUp();
        library_ = view_->sceneObject()->AddComponent<ZNTextureLibrary>();
        library_->fontAtlases.push_back(TenPixelFont("main-24.png", 24));
        RunFrames(1);
    }
    void TearDown() override {
        ResetToolkitCaches();
        MainViewFixture::TearDown();
    }
    // A label of type T on a new text sprite showing `text` in font `fontIndex`.
    template <class T>
    std::shared_ptr<T> MakeLabel(const std::string& name, const std::string& text,
                                 float textScale = 0.0f, int fontIndex = 0) {
        auto object = platform::SceneObject::Create(name);
        object->SetActive(false);
        object->SetParent(view_->sceneObject(), false);
        auto sprite = object->AddComponent<ZNTextSprite>();
        sprite->text = text;
        sprite->textScale = textScale;
        sprite->fontIndex = fontIndex;
        sprite->textureSize = platform::Vector2(256, 256);
        auto label = object->AddComponent<T>();
        object->SetActive(true);
        return label;
    }

    std::shared_ptr<ZNTextureLibrary> library_;
};

}  // namespace town::test
