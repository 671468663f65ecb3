/*
 * Builds template text for pictures, labels and groups by giving Writer::Node a sprite component,
 * tinted through Colored, and the GUI component that goes with it.
 */
#include "app/contentgen/ScreenNodes.h"

namespace town::contentgen {

std::string Picture(const Writer& w, std::string_view name, std::string_view at,
                    std::string_view frame, int width, int height, std::string_view rgba) {
    return Writer::Node(
        name, at,
        {Colored(w.Sprite(frame, width, height), rgba), R"({"type": "KXGUIAtlasImage"})"});
}

std::string Label(const Writer& w, std::string_view name, std::string_view at,
                  std::string_view text, std::string_view rgba) {
    // Text beginning with "!!" goes out as a localizationKey field, any other as plain text.
    return Writer::Node(name, at, {Colored(w.Text(text), rgba), R"({"type": "KXGUILabel"})"});
}

std::string Group(std::string_view name, std::string_view at,
                  std::initializer_list<std::string> children) {
    return Writer::Node(name, at, {R"({"type": "KXGUIElement"})"}, children);
}

}  // namespace town::contentgen
