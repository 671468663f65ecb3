/*
 * Registers the widget types by name, so that object templates can refer to them and fill in their
 * fields. Each entry names the base type whose fields it takes over, then binds its own field
 * names to members. Those bases are not registered here and have to be known before Register runs.
 * The first entry also serves as the mark that the whole set is in place.
 */
#include "gui/toolkit/widgets/WidgetComponents.h"

#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/widgets/KXGUIActivityIndicator.h"
#include "gui/toolkit/widgets/KXGUIArrowList.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressClock.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "gui/toolkit/widgets/KXGUIPulseImage.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/KXGUIShadowedLabel.h"
#include "gui/toolkit/widgets/KXGUISlidingLabel.h"
#include "gui/toolkit/widgets/KXGUITabBar.h"
#include "gui/toolkit/widgets/KXGUITabButton.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void WidgetComponents::Register() {
    using platform::ComponentRegistry;
    // One name stands for the whole set: once the label is known, a repeated call returns without
    // registering anything twice. Were the label registered elsewhere beforehand, none of the
    // types below would be added.
    if (ComponentRegistry::Find("KXGUILabel")) return;
    ComponentRegistry::Register<KXGUILabel>("KXGUILabel").Inherit<KXGUIElement>();
    // The quoted name is what templates use and the member pointer is where the value goes, so
    // renaming the member alone leaves templates working, while changing the string does not.
    ComponentRegistry::Register<KXGUIShadowedLabel>("KXGUIShadowedLabel")
        .Inherit<KXGUIElement>()
        .Field("Shadow", &KXGUIShadowedLabel::Shadow);
    ComponentRegistry::Register<KXGUISlidingLabel>("KXGUISlidingLabel").Inherit<KXGUIElement>();
    // Inherits from the atlas button rather than the plain element, so a template can set the
    // button's registered fields beside these three.
    ComponentRegistry::Register<KXGUIPulseButton>("KXGUIPulseButton")
        .Inherit<KXGUIAtlasButton>()
        .Field("RestingSize", &KXGUIPulseButton::RestingSize)
        .Field("Amplitude", &KXGUIPulseButton::Amplitude)
        .Field("Period", &KXGUIPulseButton::Period);
    ComponentRegistry::Register<KXGUIPulseImage>("KXGUIPulseImage").Inherit<KXGUIElement>();
    ComponentRegistry::Register<KXGUIProgressMeter>("KXGUIProgressMeter")
        .Inherit<KXGUIElement>()
        .Field("meter", &KXGUIProgressMeter::meter)
        .Field("fill", &KXGUIProgressMeter::fill);
    ComponentRegistry::Register<KXGUIActivityIndicator>("KXGUIActivityIndicator")
        .Inherit<KXGUIElement>()
        .Field("piPerSecond", &KXGUIActivityIndicator::piPerSecond);
    ComponentRegistry::Register<KXGUIProgressClock>("KXGUIProgressClock").Inherit<KXGUIElement>();
    ComponentRegistry::Register<KXGUITabButton>("KXGUITabButton").Inherit<KXGUIAtlasButton>();
    // The scroll region this bar points to is a type that ScrollComponents registers, not this
    // function.
    ComponentRegistry::Register<KXGUITabBar>("KXGUITabBar")
        .Inherit<KXGUIElement>()
        .Field("scrollRegion", &KXGUITabBar::scrollRegion)
        .Field("onTexture", &KXGUITabBar::onTexture)
        .Field("offTexture", &KXGUITabBar::offTexture);
    ComponentRegistry::Register<KXGUIArrowList>("KXGUIArrowList")
        .Inherit<KXGUIElement>()
        .Field("m_pAtlasImages", &KXGUIArrowList::m_pAtlasImages)
        .Field("m_nSelectedAtlasImageIndex", &KXGUIArrowList::m_nSelectedAtlasImageIndex)
        .Field("m_pUpButton", &KXGUIArrowList::m_pUpButton)
        .Field("m_pDownButton", &KXGUIArrowList::m_pDownButton)
        .Field("m_pNonSelectedColor", &KXGUIArrowList::m_pNonSelectedColor)
        .Field("m_pSingleItemParent", &KXGUIArrowList::m_pSingleItemParent)
        .Field("m_pMultipleItemParent", &KXGUIArrowList::m_pMultipleItemParent)
        .Field("m_pSingleItemImage", &KXGUIArrowList::m_pSingleItemImage);
}

}  // namespace town
