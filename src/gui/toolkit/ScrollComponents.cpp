/*
 * Tells the component registry which scrolling classes templates may name and which of their
 * fields they may set, all in one guarded pass.
 */
#include "gui/toolkit/ScrollComponents.h"

#include "gui/toolkit/KXGUIScrollBar.h"
#include "gui/toolkit/KXGUIScrollListElement.h"
#include "gui/toolkit/KXGUIScrollRegion.h"
#include "gui/toolkit/KXGUIScrollableDialog.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void ScrollComponents::Register() {
    using platform::ComponentRegistry;
    // KXGUIScrollRegion stands for the whole set: it is the first type registered below, so
    // finding it is taken to mean the others are known too, and a second call leaves the registry
    // alone.
    if (ComponentRegistry::Find("KXGUIScrollRegion")) return;
    ComponentRegistry::Register<KXGUIScrollRegion>("KXGUIScrollRegion")
        .Inherit<KXGUIElement>()
        .Field("anchorPosition", &KXGUIScrollRegion::anchorPosition)
        .Field("scrollDirection", &KXGUIScrollRegion::scrollDirection)
        .Field("scrollBar", &KXGUIScrollRegion::scrollBar)
        .Field("boundingRect", &KXGUIScrollRegion::boundingRect);
    ComponentRegistry::Register<KXGUIScrollBar>("KXGUIScrollBar")
        .Inherit<KXGUIElement>()
        .Field("scrollDirection", &KXGUIScrollBar::scrollDirection)
        .Field("scrollBar", &KXGUIScrollBar::scrollBar)
        .Field("thumb", &KXGUIScrollBar::thumb);
    // This type adds no fields to those of KXGUIElement.
    ComponentRegistry::Register<KXGUIScrollListElement>("KXGUIScrollListElement")
        .Inherit<KXGUIElement>();
    ComponentRegistry::Register<KXGUIScrollableDialog>("KXGUIScrollableDialog")
        .Inherit<KXGUIElement>()
        .Field("region", &KXGUIScrollableDialog::region);
}

}  // namespace town
