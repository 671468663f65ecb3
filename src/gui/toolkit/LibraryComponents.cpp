#include "gui/toolkit/LibraryComponents.h"

#include "gui/toolkit/DownButton.h"
#include "gui/toolkit/DragButton.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/HelloQuen.h"
#include "gui/toolkit/ScrollRegion.h"
#include "gui/toolkit/TapButton.h"
#include "gui/toolkit/TwoShadeButton.h"
#include "gui/toolkit/ZN2DRectangle.h"
#include "gui/toolkit/ZN2DWorld.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

namespace {

using platform::ComponentRegistry;

// Registers T under its name unless a type of that name is known already.
template <class T>
std::optional<platform::ComponentTypeBuilder<T>> Once(const char* name) {
    if (ComponentRegistry::Find(name)) return std::nullopt;
    return ComponentRegistry::Register<T>(name);
}

}  // namespace

void LibraryComponents::Register() {
    if (auto b = Once<GUIMainView>("GUIMainView"))
        b->Field("defaultResolution", &GUIMainView::defaultResolution);
    Once<ZN2DWorld>("ZN2DWorld");
    if (auto b = Once<ZN2DRectangle>("ZN2DRectangle")) b->Field("size", &ZN2DRectangle::size);
    if (auto b = Once<TapButton>("TapButton")) b->Field("cdtime", &TapButton::cdtime);
    if (auto b = Once<DownButton>("DownButton")) b->Field("cdtime", &TapButton::cdtime);
    Once<DragButton>("DragButton");
    if (auto b = Once<TwoShadeButton>("TwoShadeButton"))
        b->Field("idle", &TwoShadeButton::idle).Field("activate", &TwoShadeButton::activate);
    if (auto b = Once<ScrollRegion>("ScrollRegion")) b->Field("size", &ScrollRegion::size);
    Once<HelloQuen>("HelloQuen");
}

}  // namespace town
