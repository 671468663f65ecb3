// The text of GUI object templates: nodes with their place, components and children, the
// sprite, text and touch-body components the demo screens share, and the plain nodes they are
// built of (pictures, labels, groups, buttons, backgrounds, windows and meters).
#pragma once

#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "app/contentgen/DemoScreens.h"

namespace town::contentgen {

// The font "main-24" is the fourth font map of the main view.
inline constexpr int kMain24 = 3;

class Writer {
  public:
    explicit Writer(const FrameOf& frameOf) : frameOf_(frameOf) {}

    std::string Frame(std::string_view name) const {
        const std::array<int, 4> f = frameOf_(name);
        return R"({"name": ")" + std::string(name) + R"(", "coords": [)" + std::to_string(f[0]) +
               ", " + std::to_string(f[1]) + ", " + std::to_string(f[2]) + ", " +
               std::to_string(f[3]) + "]}";
    }
    // An atlas sprite of the frame at the size.
    std::string Sprite(std::string_view frame, int w, int h) const {
        return R"({"type": "ZNAtlasSprite", "fields": {"size": [)" + std::to_string(w) + ", " +
               std::to_string(h) + R"(], "sprite": )" + Frame(frame) + "}}";
    }
    // A text sprite in "main-24" showing the text or language key.
    std::string Text(std::string_view text) const {
        const std::string field = text.rfind("!!", 0) == 0 ? "localizationKey" : "text";
        return R"({"type": "ZNTextAtlasSprite", "fields": {"fontIndex": )" +
               std::to_string(kMain24) + R"(, ")" + field + R"(": ")" + std::string(text) +
               R"(", "sprite": )" + Frame("main-24.png") + "}}";
    }
    // The panel frame stretched to the size, its 24-pixel borders kept whole.
    std::string PanelSprite(int w, int h) const {
        return R"({"type": "ZNFrameAtlasSprite", "fields": {"size": [)" + std::to_string(w) + ", " +
               std::to_string(h) +
               R"(], "padding": {"left": 24, "right": 24, "top": 24, "bottom": 24}, "sprite": )" +
               Frame("panel.png") + "}}";
    }
    static std::string Body(int w, int h) {
        return R"({"type": "ZN2DRectangle", "fields": {"size": [)" + std::to_string(w) + ", " +
               std::to_string(h) + "]}}";
    }
    // An object with its position and components, and children when given.
    static std::string Node(std::string_view name, std::string_view at,
                            std::initializer_list<std::string> components,
                            std::initializer_list<std::string> children = {}) {
        std::string text = R"({"name": ")" + std::string(name) +
                           R"(", "layer": "__GUI__", "transform": {"position": [)" +
                           std::string(at) + R"(]}, "components": [)";
        bool first = true;
        for (const std::string& c : components) {
            text += (first ? "\n    " : ",\n    ") + c;
            first = false;
        }
        text += "]";
        if (children.size() > 0) {
            text += R"(, "children": [)";
            first = true;
            for (const std::string& c : children) {
                text += (first ? "\n  " : ",\n  ") + c;
                first = false;
            }
            text += "]";
        }
        return text + "}";
    }

  private:
    const FrameOf& frameOf_;
};

inline std::string Root(const std::string& node) { return node + "\n"; }

// A position coordinate as the templates write it: up to two decimals, no trailing zeros.
inline std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out == "-0" ? "0" : out;
}

// A progress meter of that width: its track and its fill, children named as given. The fill
// stands on the track's left end (its sprite pivoted middle left), so it grows to the right.
// References are read from the template's root: a meter deeper down gives its path from there.
inline std::string ProgressMeterNode(const Writer& w, std::string_view name, std::string_view at,
                                     int width, std::string_view track, std::string_view fill,
                                     std::string_view path = {}) {
    const std::string self(path.empty() ? name : path);
    // The track's left end in world units (0.01 a pixel).
    char leftEnd[24];
    std::snprintf(leftEnd, sizeof leftEnd, "%g, 0, 0.01", -width / 200.0);
    return Writer::Node(
        name, at,
        {R"({"type": "KXGUIProgressMeter", "fields": {"meter": {"ref": ")" + self + "/" +
         std::string(track) + R"("}, "fill": {"ref": ")" + self + "/" + std::string(fill) +
         R"("}}})"},
        {Writer::Node(track, "0, 0, 0.02",
                      {w.Sprite("meter_track.png", width, 32), R"({"type": "KXGUIAtlasImage"})"}),
         Writer::Node(fill, leftEnd,
                      {R"({"type": "ZNAtlasSprite", "fields": {"pivot": 4, "size": [0, 32], )"
                       R"("sprite": )" +
                           w.Frame("meter_fill.png") + "}}",
                       R"({"type": "KXGUIAtlasImage"})"})});
}

// Sprites drawn opaque, dark text on the light panels, and white text on the buttons.
inline constexpr std::string_view kOpaque = "1, 1, 1, 1";
inline constexpr std::string_view kInk = "0.24, 0.15, 0.07, 1";
inline constexpr std::string_view kOnButton = "1, 1, 1, 1";

// The text colour that reads on a button frame: the light green ones take the dark ink.
inline std::string_view LabelOn(std::string_view frame) {
    return frame.rfind("btn_green", 0) == 0 ? kInk : kOnButton;
}

// The sprite component drawn in the colour (r, g, b, a). A sprite's own default is half
// transparent, which leaves dialogs and their texts faint over the town; kOwnColour keeps it.
inline constexpr std::string_view kOwnColour = "";
inline std::string Colored(std::string sprite, std::string_view rgba) {
    if (rgba.empty()) return sprite;
    return sprite.insert(sprite.find(R"("fields": {)") + 11,
                         R"("color": [)" + std::string(rgba) + "], ");
}

// The sprite turned about the pivot given (4 middle left, 7 top left).
inline std::string Pivoted(std::string sprite, int pivot) {
    return sprite.insert(sprite.find(R"("fields": {)") + 11,
                         R"("pivot": )" + std::to_string(pivot) + ", ");
}

// The text sprite pivoted middle left: its text starts at the node and runs right, so a long
// text never reaches back over what stands left of it.
inline std::string FromLeft(std::string sprite) { return Pivoted(std::move(sprite), 4); }

// The node drawn at the scale: a label's text sprite keeps its own scale for callers to set.
inline std::string Scaled(std::string node, std::string_view scale) {
    const std::string s(scale);
    return node.insert(node.find("]}", node.find(R"("transform")")) + 1,
                       R"(, "scale": [)" + s + ", " + s + ", 1]");
}

// The node made inactive: the screen shows it when it is opened.
inline std::string Inactive(std::string node) {
    return node.insert(node.find(R"("layer")"), R"("active": false, )");
}

// The frame at that size as a picture, drawn in the colour.
inline std::string PictureNode(const Writer& w, std::string_view name, std::string_view at,
                               std::string_view frame, int width, int height,
                               std::string_view rgba = kOpaque) {
    return Writer::Node(
        name, at,
        {Colored(w.Sprite(frame, width, height), rgba), R"({"type": "KXGUIAtlasImage"})"});
}

// A picture drawn fully transparent: the width a text wraps to.
inline std::string ClearNode(const Writer& w, std::string_view name, std::string_view at, int width,
                             int height) {
    return PictureNode(w, name, at, "panel.png", width, height, "1, 1, 1, 0");
}

// A label showing the text or language key, dark ink unless told otherwise.
inline std::string LabelNode(const Writer& w, std::string_view name, std::string_view at,
                             std::string_view text = "", std::string_view rgba = kInk) {
    return Writer::Node(name, at, {Colored(w.Text(text), rgba), R"({"type": "KXGUILabel"})"});
}
// The label in the dark ink.
inline std::string InkNode(const Writer& w, std::string_view name, std::string_view at,
                           std::string_view text = "") {
    return LabelNode(w, name, at, text);
}

// A label whose text starts at its position and runs right, so a long text stays inside a row.
inline std::string InkFromLeftNode(const Writer& w, std::string_view name, std::string_view at) {
    return Writer::Node(name, at,
                        {FromLeft(Colored(w.Text(""), kInk)), R"({"type": "KXGUILabel"})"});
}

// An element that only places its children.
inline std::string GroupNode(std::string_view name, std::string_view at,
                             std::initializer_list<std::string> children = {}) {
    return Writer::Node(name, at, {R"({"type": "KXGUIElement"})"}, children);
}

// A body wider than any screen.
inline constexpr int kScreenWide = 100000;

// A large body behind a window that takes the taps beside it.
inline std::string TouchBackgroundNode(int size = 4000,
                                       std::string_view name = "TouchableBackground") {
    return Writer::Node(
        name, "0, 0, 0.95",
        {Writer::Body(size, size), R"({"type": "TapButton"})", R"({"type": "KXGUIButton"})"});
}

// The panel frame stretched to that size, named "window"; a touchable one takes the taps on it
// itself instead of letting them through to what lies behind.
inline std::string FramedWindow(const Writer& w, std::string_view at, int width, int height,
                                bool touchable, std::initializer_list<std::string> children = {}) {
    const std::string frame = Colored(w.PanelSprite(width, height), kOpaque);
    const std::string image = R"({"type": "KXGUIAtlasImage"})";
    if (touchable)
        return Writer::Node("window", at,
                            {frame, Writer::Body(width, height), R"({"type": "TapButton"})", image},
                            children);
    return Writer::Node("window", at, {frame, Writer::Body(width, height), image}, children);
}

// A tappable sprite of the frame, w x h pixels, with its touch body and the button kind given,
// drawn in the colour.
inline constexpr std::string_view kAtlasButton = R"({"type": "KXGUIAtlasButton"})";
inline std::string ButtonNode(const Writer& w, std::string_view name, std::string_view at,
                              std::string_view frame, int width, int height,
                              std::initializer_list<std::string> children,
                              std::string_view kind = R"({"type": "KXGUIButton"})",
                              std::string_view rgba = kOpaque) {
    return Writer::Node(name, at,
                        {Colored(w.Sprite(frame, width, height), rgba), Writer::Body(width, height),
                         R"({"type": "TapButton"})", std::string(kind)},
                        children);
}

// An opaque framed panel, w x h pixels, that takes the taps on it.
inline std::string PanelNode(const Writer& w, const std::string& name, const std::string& at,
                             int width, int height, std::initializer_list<std::string> children) {
    return Writer::Node(
        name, at,
        {R"({"type": "ZNFrameAtlasSprite", "fields": {"size": [)" + std::to_string(width) + ", " +
             std::to_string(height) +
             R"(], "padding": {"left": 24, "right": 24, "top": 24, "bottom": 24}, "color": [)" +
             std::string(kOpaque) + R"(], "sprite": )" + w.Frame("panel.png") + "}}",
         Writer::Body(width, height), R"({"type": "KXGUIAtlasImage"})"},
        children);
}

}  // namespace town::contentgen
