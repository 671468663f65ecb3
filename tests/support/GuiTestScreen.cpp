/*
 * Fills the GUI main view with a sample screen of atlas sprites and one text sprite. Build makes
 * each object through Add, and objects_ holds them until the destructor destroys them. The view's
 * texture library must have its atlases loaded before Build, because the frames are looked up
 * there by file name.
 */
#include "support/GuiTestScreen.h"

#include <functional>
#include <string>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNFrameAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/SceneObject.h"

namespace town::test {

namespace {

using platform::Vector2;
using platform::Vector3;

// An object on the GUI layer under the parent at a position in GUI units, set up before it
// becomes active.
template <class T>
std::shared_ptr<T> Add(std::vector<std::shared_ptr<platform::SceneObject>>& objects,
                       const char* name, platform::Transform* parent, Vector3 at,
                       const std::function<void(T&)>& setUp) {
    auto object = platform::SceneObject::Create(name);
    object->SetActive(false);
    object->SetLayer(platform::LayerMask::kGui);
    object->SetParent(parent->sceneObject(), false);
    object->transform().SetLocalPosition(at);
    auto component = object->AddComponent<T>();
    setUp(*component);
    object->SetActive(true);
    // The screen keeps the object itself for its destructor; the caller gets only the component.
    objects.push_back(object);
    return component;
}

}  // namespace

GuiTestScreen::GuiTestScreen() : view_(GUIMainView::GetInstance()) {}

GuiTestScreen::~GuiTestScreen() {
    // objects_ still holds a reference during each call, so the raw pointer stays valid until
    // Destroy returns.
    for (const auto& object : objects_) platform::SceneObject::Destroy(object.get());
}

void GuiTestScreen::Build() {
    // Without a view or library the screen stays empty. Nothing is cleared here, so a second
    // successful call would add a second set of objects over the first.
    if (!view_ || !view_->Library()) return;
    ZNTextureLibrary* library = view_->Library();
    platform::Transform* root = view_->transform();
    // The panel lies at z 2 and the title, icons and buttons at z 1, which puts it behind them.
    Add<ZNFrameAtlasSprite>(
        objects_, "Panel", root, Vector3(0.0f, 0.0f, 2.0f), [library](ZNFrameAtlasSprite& s) {
            s.size = Vector2(360, 220);
            s.padding = {24, 24, 24, 24};
            s.sprite = s.LoadSpriteFromAtlas("panel.png", s.atlasIndex, library);
        });
    // The title in the font "main-24", whose page is a frame of the button atlas.
    int32_t main24 = 0;
    // An atlas without a file name compares as "" and so can't match. If none matches, index 0
    // stays.
    for (size_t i = 0; i < library->fontAtlases.size(); ++i)
        if (library->fontAtlases[i]->filename().value_or("") == "main-24.png")
            main24 = static_cast<int32_t>(i);
    std::shared_ptr<Quen::AtlasCoords> page = library->textureAtlases.at(0)->Item("main-24.png");
    // A missing page leaves out only the title; the icons and buttons are still built.
    if (page) {
        Add<ZNTextAtlasSprite>(
            objects_, "Title", root, Vector3(-1.2f, 0.75f, 1.0f), [&](ZNTextAtlasSprite& s) {
                s.fontIndex = main24;
                s.sprite = std::make_shared<Quen::SpriteCoordinates>("main-24.png");
                s.sprite->coords = page->frame;
                s.text = "Test screen";
            });
    }
    const char* icons[] = {"RecipeIcon.png", "MovieIcon.png", "lock.png"};
    for (int i = 0; i < 3; ++i) {
        // Steps of 0.8 centre the row: x is -0.8, 0 and 0.8. Capturing i by reference is fine
        // because Add runs the set-up before it returns.
        Add<ZNAtlasSprite>(objects_, icons[i], root, Vector3(-0.8f + 0.8f * i, 0.1f, 1.0f),
                           [&](ZNAtlasSprite& s) {
                               s.size = Vector2(56, 56);
                               s.sprite = s.LoadSpriteFromAtlas(icons[i], s.atlasIndex, library);
                           });
    }
    const char* buttons[] = {"btn_green.png", "btn_red.png"};
    for (int i = 0; i < 2; ++i) {
        auto button = Add<ZNAtlasSprite>(
            objects_, buttons[i], root, Vector3(-0.75f + 1.5f * i, -0.65f, 1.0f),
            [&](ZNAtlasSprite& s) {
                s.size = Vector2(128, 48);
                s.sprite = s.LoadSpriteFromAtlas(buttons[i], s.atlasIndex, library);
            });
        // Added after Add has returned, so the button joins an active object whose sprite already
        // has its size and frame.
        button->sceneObject()->AddComponent<TapButton>();
    }
}

}  // namespace town::test
