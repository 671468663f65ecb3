/*
 * Generates the template files of the auto quest dialogs: the status screen, the row it repeats
 * for a good, and the completion screen. Small helpers each return one node as text, and larger
 * parts nest those strings, so a screen is built from the inside out and wrapped by Root just
 * before writing. Both screens share the header, the panel and the background. Positions are in
 * units of 100 pixels, while sizes are in pixels. Nothing touches the disk directly; the caller's
 * write function receives each path and text.
 */
#include "app/contentgen/AutoQuestScreens.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

// Components without fields, shared by the helpers below. They are pasted into the output as they
// stand, so each has to remain a complete JSON object.
const char* const kLabel = R"({"type": "KXGUILabel"})";
const char* const kImage = R"({"type": "KXGUIAtlasImage"})";
const char* const kElement = R"({"type": "KXGUIElement"})";
const char* const kTap = R"({"type": "TapButton"})";

// Without a text the label is written empty.
std::string Ink(const Writer& w, const std::string& name, const std::string& at,
                const std::string& text = "") {
    return Writer::Node(name, at, {Colored(w.Text(text), kInk), kLabel});
}

// A label whose text starts at its position and runs right.
std::string InkFromLeft(const Writer& w, const std::string& name, const std::string& at,
                        const std::string& text = "") {
    return Writer::Node(name, at, {FromLeft(Colored(w.Text(text), kInk)), kLabel});
}

// Width and height set the drawn size, whatever frame is named.
std::string Picture(const Writer& w, const std::string& name, const std::string& at,
                    const std::string& frame, int width, int height) {
    return Writer::Node(name, at, {Colored(w.Sprite(frame, width, height), kOpaque), kImage});
}

// An image drawn fully transparent: the width a text wraps to.
std::string Boundary(const Writer& w, const std::string& name, const std::string& at, int width,
                     int height) {
    return Writer::Node(name, at,
                        {Colored(w.Sprite("panel.png", width, height), "1, 1, 1, 0"), kImage});
}

// The body has the sprite's size, so the area that takes taps matches the picture. The caption is
// a child node called after the button, "make_button_label" for "make_button", and its colour is
// picked from the frame behind it.
std::string Button(const Writer& w, const std::string& name, const std::string& at,
                   const std::string& frame, int width, int height, const std::string& text) {
    return Writer::Node(name, at,
                        {Colored(w.Sprite(frame, width, height), kOpaque),
                         Writer::Body(width, height), kTap, R"({"type": "KXGUIButton"})"},
                        {Writer::Node(name + "_label", "0, 0, -0.1",
                                      {Colored(w.Text(text), LabelOn(frame)), kLabel})});
}

// "okay" and "done" pulse while they wait for the tap.
std::string PulseButton(const Writer& w, const std::string& name, const std::string& at,
                        const std::string& frame, const std::string& text) {
    // RestingSize repeats the 160 x 64 of sprite and body; the three have to change together, or
    // the button would rest at another size than it is drawn and tapped.
    return Writer::Node(name, at,
                        {Colored(w.Sprite(frame, 160, 64), kOpaque), Writer::Body(160, 64), kTap,
                         R"({"type": "KXGUIPulseButton", "fields": {"RestingSize": [160, 64], )"
                         R"("Amplitude": 1.2, "Period": 0.5}})"},
                        {Writer::Node(name + "_label", "0, 0, -0.1",
                                      {Colored(w.Text(text), LabelOn(frame)), kLabel})});
}

// The node is always called "window", and the status dialog's region reference "window/list"
// depends on that name. The sprite is spelled out here because it carries a padding of 24 on each
// side; its size and the body's come from the same two arguments.
std::string Panel(const Writer& w, const std::string& at, int width, int height,
                  std::initializer_list<std::string> children) {
    return Writer::Node(
        "window", at,
        {R"({"type": "ZNFrameAtlasSprite", "fields": {"size": [)" + std::to_string(width) + ", " +
             std::to_string(height) +
             R"(], "padding": {"left": 24, "right": 24, "top": 24, "bottom": 24}, "color": [)" +
             std::string(kOpaque) + R"(], "sprite": )" + w.Frame("panel.png") + "}}",
         Writer::Body(width, height), kImage},
        children);
}

// Has a body and a button but no image, so it takes taps over 4000 x 4000 pixels without drawing
// anything.
std::string Background() {
    return Writer::Node("TouchableBackground", "0, 0, 0.95",
                        {Writer::Body(4000, 4000), kTap, R"({"type": "KXGUIButton"})"});
}

// The resident's portrait over its shadow, the heading, the body and its wrap width, and the
// summed reward: what both dialogs show above their buttons.
std::string Header(const Writer& w) {
    // The boundary sits where its left edge meets the start of the text: centred at 0.8 and 540
    // pixels wide, it begins at 0.8 - 2.7 = -1.9, the x of dialog_body. Moving or resizing one
    // means recomputing the other. The heading at 2.3 also has to stay below the top edge of the
    // lower panel, 520 / 2 = 260 pixels or 2.6 units.
    return Writer::Node(
        "header", "0, 0, 0", {kElement},
        {Picture(w, "portrait_shadow", "-3.15, 0.95, -0.05", "_blank_.png", 180, 180),
         Picture(w, "portrait", "-3.2, 1.0, -0.1", "_blank_.png", 180, 180),
         Ink(w, "dialog_heading", "0.6, 2.3, -0.1"),
         InkFromLeft(w, "dialog_body", "-1.9, 1.6, -0.1"),
         Boundary(w, "dialog_body_boundary", "0.8, 1.6, -0.05", 540, 90),
         InkFromLeft(w, "reward_label", "-1.9, 0.85, -0.1"),
         Picture(w, "reward_gold_icon", "0, 0.85, -0.1", "HudCoin.png", 32, 32),
         InkFromLeft(w, "reward_gold_label", "0.25, 0.85, -0.1", "0"),
         Picture(w, "reward_xp_icon", "1.4, 0.85, -0.1", "HudStar.png", 32, 32),
         InkFromLeft(w, "reward_xp_label", "1.65, 0.85, -0.1", "0")});
}

// A good's row, 640 x 96 pixels from its top left corner: the good's icon and name, what the
// player has and needs, and the make, hand-in and done parts on the right.
std::string Step(const Writer& w) {
    // The window is centred at half its size, 3.2 and -0.48 for 640 x 96, which puts the row's
    // origin at its top left corner. The name's boundary follows the header's rule: 1.9 - 0.9 =
    // 1.0, where item_name starts. The make button, the collect button and the done marker share
    // one spot at different depths; just the marker starts inactive, so which button shows is left
    // to the code that uses the row.
    return Writer::Node(
        "AutoQuest_Step", "0, 0, 0", {kElement},
        {Writer::Node("window", "3.2, -0.48, 0",
                      {Colored(w.Sprite("panel.png", 640, 96), "0.9, 0.85, 0.75, 1"),
                       Writer::Body(640, 96), kImage}),
         Picture(w, "item_icon", "0.5, -0.48, -0.1", "RecipeIcon.png", 64, 64),
         InkFromLeft(w, "item_name", "1.0, -0.48, -0.1"),
         Boundary(w, "item_name_boundary", "1.9, -0.48, -0.05", 180, 60),
         InkFromLeft(w, "you_have_title", "3.0, -0.28, -0.1", "!!PREFAB_HAVE"),
         InkFromLeft(w, "you_have_amount", "3.9, -0.28, -0.1", "0"),
         InkFromLeft(w, "you_need_title", "3.0, -0.68, -0.1", "!!PREFAB_NEED"),
         InkFromLeft(w, "you_need_amount", "3.9, -0.68, -0.1", "0"),
         Button(w, "make_button", "5.6, -0.48, -0.1", "btn_blue.png", 120, 56, "!!PREFAB_MAKE"),
         Button(w, "collect_button", "5.6, -0.48, -0.15", "btn_green.png", 120, 56,
                "!!PREFAB_HAND_IN"),
         Inactive(Writer::Node("done_marker", "5.6, -0.48, -0.2", {kElement},
                               {Picture(w, "done_icon", "0, 0, 0", "toggle_on.png", 48, 48)}))});
}

}  // namespace

// Answers true when all three files were written. A failure does not undo the files written before
// it.
bool WriteAutoQuestScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                           const WriteFile& write) {
    const Writer w(frameOf);
    const auto prefabs = resources / "Prefabs/GUI";
    bool ok = true;

    // The rows scroll in the lower half of the panel; "done" takes the place of "okay" once
    // every good is handed in.
    const std::string status = Writer::Node(
        "AutoQuestStatus", "0, 0, 0",
        {R"({"type": "KXGUIAutoQuestStatusDialog", "fields": {"region": {"ref": "window/list"}}})"},
        {Panel(w, "0, 0, 2", 1000, 680,
               {Header(w), Writer::Node("steps_marker", "-3.2, 0.45, -0.1", {kElement}),
                Writer::Node("list", "-3.2, -2.4, -0.5",
                             {R"({"type": "ScrollRegion", "fields": {"size": [660, 260]}})",
                              R"({"type": "KXGUIScrollRegion", "fields": {"anchorPosition": 0, )"
                              R"("scrollDirection": 0}})"}),
                PulseButton(w, "okay", "0, -2.95, -0.2", "btn_green.png", "!!PREFAB_OK"),
                Inactive(
                    PulseButton(w, "done", "0, -2.95, -0.25", "btn_blue.png", "!!PREFAB_DONE"))}),
         Background()});
    // The write stands left of && so that it runs even after an earlier failure; with the operands
    // swapped, the first failure would skip the remaining files.
    ok = write(prefabs / "Screens/AutoQuestStatus.template", Root(status)) && ok;
    ok = write(prefabs / "Widgets/AutoQuest_Step.template", Root(Step(w))) && ok;

    // The same frame without a list, hence the lower panel and the button moved up: at -1.6 and 64
    // pixels high it ends at -1.92, inside the panel's lower edge at -2.6.
    const std::string complete = Writer::Node(
        "AutoQuestCompleteScreen", "0, 0, 0", {R"({"type": "KXGUIAutoQuestCompleteDialog"})"},
        {Panel(
             w, "0, 0, 2", 1000, 520,
             {Header(w), PulseButton(w, "okay", "0, -1.6, -0.2", "btn_green.png", "!!PREFAB_OK")}),
         Background()});
    ok = write(prefabs / "Screens/AutoQuestCompleteScreen.template", Root(complete)) && ok;
    return ok;
}

}  // namespace town::contentgen
