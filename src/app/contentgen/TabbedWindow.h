// The skeleton the demo's tabbed windows share: the red close button, the tab bar, the list it
// pages through and the slots that fill the list.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

std::string CloseButton(const Writer& w, std::string_view at);
// The tab bar; given a scroll region's reference, each tab scrolls that list back to its start.
std::string TabBar(std::string_view at, std::string_view scrollRegion = {});

// A window whose list scrolls its slots sideways: the background, the window, the title, the
// close button, the tab bar and the list "list", then the extra children given.
// screenComponent is the root's one component, the screen class with its fields.
std::string TabbedListWindow(const Writer& w, std::string_view name,
                             std::string_view screenComponent, std::string_view title,
                             std::initializer_list<std::string> extras = {});
// A slot of such a list, 200 x 300 pixels: the picture at the top, the name under it, the
// description or what it makes in the middle and the count owned in the corner, then the extra
// children given. slotComponent is the slot class with its fields.
std::string ListSlot(const Writer& w, std::string_view name, std::string_view slotComponent,
                     std::initializer_list<std::string> extras);

}  // namespace town::contentgen
