// The plain nodes the demo's windows and slots are made of: an atlas picture, a label and an
// empty group holding children.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

// The frame at that size, drawn in the colour.
std::string Picture(const Writer& w, std::string_view name, std::string_view at,
                    std::string_view frame, int width, int height, std::string_view rgba = kOpaque);
// A "main-24" label showing the text or language key, dark ink unless told otherwise.
std::string Label(const Writer& w, std::string_view name, std::string_view at,
                  std::string_view text = "", std::string_view rgba = kInk);
// An element that only places its children.
std::string Group(std::string_view name, std::string_view at,
                  std::initializer_list<std::string> children = {});

}  // namespace town::contentgen
