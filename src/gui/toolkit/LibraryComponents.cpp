/*
 * Registers component types under the names and field names that templates refer to them by.
 * Register runs the base toolkit registration first, then passes each type through Once, which
 * yields a builder only when the name is new, so fields are added only on that first registration.
 * RecordField handles frame records held by value, and TextFields the fields that the text sprites
 * share.
 */
#include "gui/toolkit/LibraryComponents.h"

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/ScrollRegion.h"
#include "gui/toolkit/ToolkitComponents.h"
#include "gui/toolkit/ToolkitFieldCodecs.h"
#include "gui/toolkit/ZN2DRectangle.h"
#include "gui/toolkit/ZN2DWorld.h"
#include "gui/toolkit/atlas/ZNTextAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/widgets/DownButton.h"
#include "gui/toolkit/widgets/DragButton.h"
#include "gui/toolkit/widgets/HelloQuen.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "gui/toolkit/widgets/ThreeStateButton.h"
#include "gui/toolkit/widgets/ToggleButton.h"
#include "gui/toolkit/widgets/TwoShadeButton.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

namespace {

using platform::ComponentRegistry;

// Registers T under its name unless a type of that name is known already.
template <class T>
std::optional<platform::ComponentTypeBuilder<T>> Once(const char* name) {
    // The empty result is what the callers' "if (auto b = ...)" tests, so a known type keeps its
    // fields untouched.
    if (ComponentRegistry::Find(name)) return std::nullopt;
    return ComponentRegistry::Register<T>(name);
}

// A frame record kept by value, given in templates as the sprites' records are.
template <class T>
void RecordField(platform::ComponentTypeBuilder<T>& builder, const char* name,
                 Quen::SpriteCoordinates T::*member) {
    // Templates see the record as a shared pointer while the component holds a plain value. The
    // getter therefore returns a fresh copy, and changing that copy does not affect the component
    // until it is set back.
    builder.template Property<std::shared_ptr<Quen::SpriteCoordinates>>(
        name, [member](const T& b) { return std::make_shared<Quen::SpriteCoordinates>(b.*member); },
        [member](T& b, std::shared_ptr<Quen::SpriteCoordinates> record) {
            // A null record resets the member to a default-constructed one instead of leaving the
            // old value.
            b.*member = record ? *record : Quen::SpriteCoordinates();
        });
}

// The member pointers name ZNTextSprite, so T must be that class or one derived from it.
template <class T>
void TextFields(const char* name) {
    if (auto b = Once<T>(name)) {
        b->template Inherit<ZNAtlasSprite>()
            .Field("fontIndex", &ZNTextSprite::fontIndex)
            .Field("useKerning", &ZNTextSprite::useKerning)
            .Field("text", &ZNTextSprite::text)
            .Field("localizationKey", &ZNTextSprite::localizationKey);
    }
}

}  // namespace

void LibraryComponents::Register() {
    // The sprite types the text sprites take their fields from.
    ToolkitComponents::Register();
    if (auto b = Once<GUIMainView>("GUIMainView"))
        b->Field("defaultResolution", &GUIMainView::defaultResolution);
    // No fields are exposed for this type, so the builder is dropped and only the name becomes
    // known.
    Once<ZN2DWorld>("ZN2DWorld");
    if (auto b = Once<ZN2DRectangle>("ZN2DRectangle")) b->Field("size", &ZN2DRectangle::size);
    if (auto b = Once<TapButton>("TapButton")) b->Field("cdtime", &TapButton::cdtime);
    // The field is declared in TapButton; this works because DownButton inherits it.
    if (auto b = Once<DownButton>("DownButton")) b->Field("cdtime", &TapButton::cdtime);
    Once<DragButton>("DragButton");
    if (auto b = Once<TwoShadeButton>("TwoShadeButton"))
        b->Field("idle", &TwoShadeButton::idle).Field("activate", &TwoShadeButton::activate);
    if (auto b = Once<ToggleButton>("ToggleButton")) {
        b->Field("buttonEnabled", &ToggleButton::buttonEnabled);
        // Goes through RecordField because the member is a record held by value, not the shared
        // pointer that templates supply.
        RecordField(*b, "enabledSprite", &ToggleButton::enabledSprite);
        RecordField(*b, "disabledSprite", &ToggleButton::disabledSprite);
    }
    if (auto b = Once<ThreeStateButton>("ThreeStateButton")) {
        b->Field("atlasIndex", &ThreeStateButton::atlasIndex);
        RecordField(*b, "idle", &ThreeStateButton::idle);
        RecordField(*b, "hover", &ThreeStateButton::hover);
        RecordField(*b, "activate", &ThreeStateButton::activate);
    }
    // Each text type is registered under its own name, so one being known already does not stop
    // the other from getting its fields.
    TextFields<ZNTextSprite>("ZNTextSprite");
    TextFields<ZNTextAtlasSprite>("ZNTextAtlasSprite");
    if (auto b = Once<ScrollRegion>("ScrollRegion")) b->Field("size", &ScrollRegion::size);
    Once<HelloQuen>("HelloQuen");
}

}  // namespace town
