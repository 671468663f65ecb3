/*
 * Registers the scroll widgets with the component registry, each under its type name with
 * KXGUIElement as its base and its own fields bound to members.
 */
#include "gui/toolkit/widgets/ScrollComponents.h"

#include "gui/toolkit/widgets/KXGUIScrollBar.h"
#include "gui/toolkit/widgets/KXGUIScrollListElement.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void ScrollComponents::Register() {
    using platform::ComponentRegistry;
    // One name stands for all four: they are registered together, so finding the first makes a
    // repeated call do nothing.
    if (ComponentRegistry::Find("KXGUIScrollRegion")) return;
    // The strings are the names the registry knows the fields by; renaming a C++ member does not
    // change them.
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
    // Adds no fields of its own and takes just those inherited from KXGUIElement.
    ComponentRegistry::Register<KXGUIScrollListElement>("KXGUIScrollListElement")
        .Inherit<KXGUIElement>();
    ComponentRegistry::Register<KXGUIScrollableDialog>("KXGUIScrollableDialog")
        .Inherit<KXGUIElement>()
        .Field("region", &KXGUIScrollableDialog::region);
}

}  // namespace town
