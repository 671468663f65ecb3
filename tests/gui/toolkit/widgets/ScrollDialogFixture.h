// A scrollable dialog made in code under the main view: a 640 x 440 "window" at (-3.2, 2.2)
// holding a horizontal 600 x 120 pixel scroll region and an "okay" button.
#pragma once

#include <memory>
#include <string>

#include "gui/toolkit/ScrollRegion.h"
#include "gui/toolkit/ZN2DRectangle.h"
#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "support/MainViewFixture.h"

namespace town::test {

// Tests derive from this and call MakeDialog with the dialog class they need; the main view of the
// base fixture must exist by then.
class ScrollDialogFixture : public MainViewFixture {
  protected:
    static constexpr float kRegionWidth = 600.0f;
    static constexpr float kRegionHeight = 120.0f;

    // The position is set after the parent, so `local` is an offset from the parent and not a
    // place in the world.
    static platform::SceneObjectPtr Child(platform::SceneObject* parent, const std::string& name,
                                          platform::Vector3 local) {
        auto object = platform::SceneObject::Create(name);
        object->SetParent(parent, false);
        object->transform().SetLocalPosition(local);
        return object;
    }
    // The cut from the texture is as large as the sprite, so the picture is not scaled.
    static void Picture(platform::SceneObject& object, platform::Vector2 size) {
        auto sprite = object.AddComponent<ZNAtlasSprite>();
        sprite->sprite = std::make_shared<Quen::SpriteCoordinates>("panel.png");
        sprite->sprite->coords = platform::Rect(0.0f, 0.0f, size.x, size.y);
        sprite->size = size;
    }

    // The dialog of type T, started (its slide begins) by the frame this runs.
    template <class T>
    std::shared_ptr<T> MakeDialog() {
        // The root stays inactive until its children and the dialog's region are in place, so
        // activation at the end meets a complete tree.
        auto root = platform::SceneObject::Create("dialog");
        root->SetActive(false);
        root->SetParent(view_->sceneObject(), false);
        auto dialog = root->AddComponent<T>();
        // At 100 pixels to the unit the window is 6.4 x 4.4, so a top left corner at (-3.2, 2.2)
        // centres it on the root.
        auto window = Child(root.get(), "window", platform::Vector3(-3.2f, 2.2f, 2.0f));
        Picture(*window, platform::Vector2(640.0f, 440.0f));
        window->AddComponent<KXGUIAtlasImage>();
        auto list = Child(window.get(), "list", platform::Vector3(0.2f, -2.0f, -0.5f));
        list->AddComponent<ScrollRegion>()->size = platform::Vector2(kRegionWidth, kRegionHeight);
        dialog->region = list->AddComponent<KXGUIScrollRegion>();
        // A child of the root, not of the window, so its position is not relative to the window's
        // corner. Half of its 1.6 units is 0.8, which centres it sideways.
        auto okay = Child(root.get(), "okay", platform::Vector3(-0.8f, -1.5f, 1.0f));
        Picture(*okay, platform::Vector2(160.0f, 64.0f));
        okay->AddComponent<ZN2DRectangle>()->size = platform::Vector2(160.0f, 64.0f);
        okay->AddComponent<TapButton>();
        button_ = okay->AddComponent<KXGUIButton>();
        root->SetActive(true);
        return dialog;
    }

    // The "okay" button of the dialog made last; null before the first MakeDialog.
    std::shared_ptr<KXGUIButton> button_;
};

}  // namespace town::test
