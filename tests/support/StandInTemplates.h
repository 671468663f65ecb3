// Small screen templates written by tests: a root of one component type with children named by
// kind, for builders that only need the named children to be there.
#pragma once

#include <string>
#include <vector>

namespace town::test {

// A child of a stand-in template by kind: "b:" a button, "l:" a label, "t:" a toggle button,
// "s:" a 76 x 40 pixel picture, "e:" a plain element; the name follows the colon.
inline std::string StandInChild(const std::string& entry) {
    const std::string name = entry.substr(2);
    std::string components;
    switch (entry[0]) {
        case 'b':
            components = R"({"type": "ZN2DRectangle", "fields": {"size": [10, 10]}},
                {"type": "TapButton"}, {"type": "KXGUIButton"})";
            break;
        case 't':
            components = R"({"type": "ZN2DRectangle", "fields": {"size": [10, 10]}},
                {"type": "TapButton"}, {"type": "ToggleButton"}, {"type": "KXGUIButton"})";
            break;
        case 'l':
            components =
                R"({"type": "ZNTextSprite", "fields": {"text": "", "size": [20, 20]}},
                {"type": "KXGUILabel"})";
            break;
        case 's':
            components = R"({"type": "ZNAtlasSprite", "fields": {"size": [76, 40]}},
                {"type": "KXGUIAtlasImage"})";
            break;
        default:
            components = R"({"type": "KXGUIElement"})";
    }
    return R"({"name": ")" + name + R"(", "components": [)" + components + "]}";
}

// The template text: the root named `root` with the component `type` and the children in order.
inline std::string StandInTemplate(const std::string& root, const std::string& type,
                                   const std::vector<std::string>& children) {
    std::string text =
        R"({"name": ")" + root + R"(", "components": [{"type": ")" + type + R"("}], "children": [)";
    for (size_t i = 0; i < children.size(); ++i)
        text += (i ? ", " : "") + StandInChild(children[i]);
    return text + "]}";
}

}  // namespace town::test
