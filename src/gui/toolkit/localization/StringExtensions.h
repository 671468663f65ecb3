// Small text helpers of the localisation.
#pragma once

#include <string>
#include <string_view>

namespace town {

class StringExtensions {
  public:
    // Replaces "&apos;", "&quot;", "&gt;", "&lt;" and then "&amp;", so an escaped ampersand
    // before "lt;" stays the text "&lt;".
    static std::string UnescapeXML(std::string_view s);
};

}  // namespace town
