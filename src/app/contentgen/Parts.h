// The parts the demo dialogs are written from: the touchable background, the panel, labels,
// pictures, buttons and toggles, each sprite pointing at its frame. The nodes are the shared
// ones of ScreenWriter.h, bound here to one writer with the dialogs' sizes.
#pragma once

#include <string>
#include <string_view>

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

inline const std::string kTap = R"({"type": "TapButton"})";
inline const std::string kButton = R"({"type": "KXGUIButton"})";
inline const std::string kImage = R"({"type": "KXGUIAtlasImage"})";
inline const std::string kLabel = R"({"type": "KXGUILabel"})";

// Writes the dialogs' parts from one frame lookup.
class Parts {
  public:
    explicit Parts(const Writer& w) : w_(w) {}

    // A full-screen body behind the dialog that takes the taps beside it.
    std::string Background(std::string_view name = "TouchableBackground") const {
        return TouchBackgroundNode(kScreenWide, name);
    }
    // The dialog's panel, w x h pixels.
    std::string Window(int width, int height, std::string_view at = "0, 0, 0.8") const {
        return FramedWindow(w_, at, width, height, false);
    }
    std::string Label(std::string_view name, std::string_view at, std::string_view text = "",
                      std::string_view colour = kInk) const {
        return LabelNode(w_, name, at, text, colour);
    }
    std::string Picture(std::string_view name, std::string_view at, std::string_view frame,
                        int width, int height) const {
        return PictureNode(w_, name, at, frame, width, height);
    }
    // A 160 x 64 button with its label child.
    std::string Button(std::string_view name, std::string_view at, std::string_view frame,
                       std::string_view label, std::string_view text = "") const {
        return ButtonNode(w_, name, at, frame, 160, 64,
                          {Label(label, "0, 0, -0.1", text, LabelOn(frame))});
    }
    // A square toggle showing the green frame when on and the grey one when off.
    std::string Toggle(std::string_view name, std::string_view at, std::string_view text) const {
        return Writer::Node(
            name, at,
            {Colored(w_.Sprite("btn_green.png", 160, 64), kOpaque), Writer::Body(160, 64), kTap,
             R"({"type": "ToggleButton", "fields": {"enabledSprite": )" +
                 w_.Frame("btn_green.png") + R"(, "disabledSprite": )" +
                 w_.Frame("btn_green_disabled.png") + "}}",
             kButton},
            {Label(std::string(name) + "_label", "0, 0, -0.1", text, kInk)});
    }
    // The help desk's red badge with its count, hidden until there are unread messages.
    std::string Badge(std::string_view at) const {
        return Inactive(Writer::Node("red_counter", at,
                                     {Colored(w_.Sprite("HudBadge.png", 28, 28), kOpaque), kImage},
                                     {Label("red_counter_label", "0, 0, -0.1", "0")}));
    }
    std::string Element(std::string_view name, std::string_view at) const {
        return GroupNode(name, at);
    }
    std::string Clear(std::string_view name, std::string_view at, int width, int height) const {
        return ClearNode(w_, name, at, width, height);
    }
    std::string Sprite(std::string_view frame, int width, int height) const {
        return w_.Sprite(frame, width, height);
    }

  private:
    const Writer& w_;
};

}  // namespace town::contentgen
