// Registers a screen class of the builder's for object templates, with its bases' fields.
#pragma once

#include <type_traits>

#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/ObjectTemplate.h"

namespace town {

// Once per name: the element's fields, and a dialog's reward widget or a scrolling one's region.
template <class T>
void RegisterScreenType(const char* name) {
    if (platform::ComponentRegistry::Find(name)) return;
    auto type = platform::ComponentRegistry::Register<T>(name);
    type.template Inherit<KXGUIElement>();
    if constexpr (std::is_base_of_v<KXGUIModalDialog, T>)
        type.Field("rewardWidgetTemplate", &T::rewardWidgetTemplate);
    if constexpr (std::is_base_of_v<KXGUIScrollableDialog, T>) type.Field("region", &T::region);
}

}  // namespace town
