#include "app/contentgen/ChunkQuestScreens.h"

#include <initializer_list>
#include <string>

#include "app/contentgen/ScreenWriter.h"

namespace town::contentgen {

namespace {

const char* const kImage = R"({"type": "KXGUIAtlasImage"})";
const char* const kElement = R"({"type": "KXGUIElement"})";

std::string Picture(const Writer& w, const std::string& name, const std::string& at,
                    const std::string& frame, int width, int height) {
    return Writer::Node(name, at, {Colored(w.Sprite(frame, width, height), kOpaque), kImage});
}

// An image drawn fully transparent: the width a text wraps to.
std::string Clear(const Writer& w, const std::string& name, const std::string& at, int width,
                  int height) {
    return Writer::Node(name, at,
                        {Colored(w.Sprite("panel.png", width, height), "1, 1, 1, 0"), kImage});
}

// A label whose lines run down from its top left corner: a body of several lines stays below
// what stands above it.
std::string InkFromTopLeft(const Writer& w, const std::string& name, const std::string& at) {
    std::string sprite = Colored(w.Text(""), kInk);
    sprite.insert(sprite.find(R"("fields": {)") + 11, R"("pivot": 7, )");
    return Writer::Node(name, at, {sprite, R"({"type": "KXGUILabel"})"});
}

// The parts both screens share, placed to stay inside the window when it loses the bar's
// height at top and bottom: heading, portrait and its shadow, the quest's name, the body
// and the width it wraps to, the quest line's bar with its reward, the reward row, "okay".
std::string Heading(const Writer& w) { return InkNode(w, "dialog_heading", "0, 2.55, -0.1"); }
std::string Portrait(const Writer& w) {
    return Picture(w, "portrait", "-3.9, 1.7, -0.1", "_blank_.png", 150, 150);
}
std::string PortraitShadow(const Writer& w) {
    return Picture(w, "portrait_shadow", "-3.84, 1.64, -0.05", "_blank_.png", 150, 150);
}
std::string QuestLineBar(const Writer& w) {
    return Writer::Node(
        "progressbar_group", "1.4, 1.0, -0.1", {kElement},
        {ProgressMeterNode(w, "progress_meter", "0, 0, 0", 360, "track", "fill",
                           "window/progressbar_group/progress_meter"),
         Picture(w, "questline_reward_item", "2.4, 0, -0.1", "GiftBox.png", 64, 64)});
}
// The quest's name, and under it the body wrapped to the width right of the portrait; the body
// takes the boundary's place when there is no heading, so the boundary stands where it starts.
std::string Name(const Writer& w) { return InkFromLeftNode(w, "description", "-2.9, 2.3, -0.1"); }
std::string Body(const Writer& w) { return InkFromTopLeft(w, "dialog_body", "-2.9, 2.05, -0.1"); }
std::string BodyBoundary(const Writer& w) {
    return Clear(w, "dialog_body_boundary", "-2.9, 2.05, -0.05", 700, 60);
}
std::string Okay(const Writer& w, const std::string& at) {
    return ButtonNode(w, "okay", at, "btn_green.png", 160, 64,
                      {InkNode(w, "okay_label", "0, 0, -0.1", "!!PREFAB_OK")},
                      R"({"type": "KXGUIPulseButton", "fields": {"RestingSize": [160, 64], )"
                      R"("Amplitude": 1.1, "Period": 0.6}})");
}

// The start and status screen: the step rows scroll in the list below the bar, from the
// window's left margin, so that "okay", raised when there is no bar, stands right of them.
std::string QuestStatusChunk(const Writer& w) {
    return Writer::Node(
        "QuestStatusChunk", "0, 0, 0",
        {R"({"type": "KXGUIChunkQuestDialog", "fields": {"region": {"ref": "window/list"}}})"},
        {PanelNode(
             w, "window", "0, 0, 2", 1000, 640,
             {Heading(w), Portrait(w), PortraitShadow(w), Name(w), Body(w), BodyBoundary(w),
              QuestLineBar(w), Writer::Node("steps_marker", "-4.6, 0.55, -0.1", {kElement}),
              Writer::Node("list", "-4.6, -1.9, -0.5",
                           {R"({"type": "ScrollRegion", "fields": {"size": [760, 245]}})",
                            R"({"type": "KXGUIScrollRegion", "fields": {"anchorPosition": 0, )"
                            R"("scrollDirection": 0}})"}),
              InkFromLeftNode(w, "reward_label", "-4.6, -2.25, -0.1"),
              Inactive(Picture(w, "reward_item_bg", "-1.6, -2.3, -0.05", "panel.png", 320, 90)),
              Writer::Node("reward_marker", "-1.8, -2.3, -0.1", {kElement}),
              Okay(w, "3.95, -2.6, -0.2")}),
         TouchBackgroundNode()});
}

// The complete screen: no rows; a sparkle follows the end of the bar while it fills.
std::string QuestCompleteChunk(const Writer& w) {
    return Writer::Node(
        "QuestCompleteChunk", "0, 0, 0",
        {R"({"type": "KXGUIChunkQuestDialog", "fields": {"progressBarParticle": )"
         R"({"asset": "Prefabs/FX/Fx_Sparkles_Rising2"}}})"},
        {PanelNode(
             w, "window", "0, 0, 2", 1000, 640,
             {Heading(w), Portrait(w), PortraitShadow(w), Name(w), Body(w), BodyBoundary(w),
              QuestLineBar(w), InkFromLeftNode(w, "reward_label", "-4.6, -1.1, -0.1"),
              Inactive(Picture(w, "reward_item_bg", "-1.6, -1.6, -0.05", "panel.png", 320, 90)),
              Writer::Node("reward_marker", "-1.8, -1.6, -0.1", {kElement}),
              Okay(w, "3.95, -2.6, -0.2")}),
         TouchBackgroundNode()});
}

// A row to do: the chunk's icon, name and count, then store, skip and find; find shows only
// for a chunk with a character to find.
std::string StartStep(const Writer& w) {
    return Writer::Node(
        "QuestStartChunk_Step", "0, 0, 0", {kElement},
        {PanelNode(w, "window", "3.7, -0.5, 0", 740, 100, {}),
         Picture(w, "icon", "0.5, -0.5, -0.1", "RecipeIcon.png", 72, 72),
         InkFromLeftNode(w, "description", "1.45, -0.32, -0.1"),
         Clear(w, "description_boundary", "3.2, -0.32, -0.05", 350, 40),
         InkFromLeftNode(w, "count", "1.45, -0.72, -0.1"),
         ButtonNode(w, "store_button", "5.3, -0.5, -0.1", "btn_blue.png", 120, 52,
                    {InkNode(w, "store_label", "0, 0, -0.1")}),
         ButtonNode(w, "skip_button", "6.15, -0.5, -0.1", "btn_red.png", 40, 40, {}),
         Inactive(ButtonNode(w, "find_button", "6.85, -0.5, -0.1", "btn_green.png", 80, 52,
                             {Picture(w, "find_icon", "0, 0, -0.1", "HudQuest.png", 36, 36)}))});
}

// A row done: icon, name, count and a tick; its find button stays hidden.
std::string CompleteStep(const Writer& w) {
    return Writer::Node(
        "QuestCompleteChunk_Step", "0, 0, 0", {kElement},
        {PanelNode(w, "window", "3.7, -0.5, 0", 740, 100, {}),
         Picture(w, "icon", "0.5, -0.5, -0.1", "RecipeIcon.png", 72, 72),
         InkFromLeftNode(w, "description", "1.45, -0.32, -0.1"),
         Clear(w, "description_boundary", "3.2, -0.32, -0.05", 350, 40),
         InkFromLeftNode(w, "count", "1.45, -0.72, -0.1"),
         Picture(w, "tick", "6.85, -0.5, -0.1", "toggle_on.png", 40, 40),
         Inactive(ButtonNode(w, "find_button", "5.9, -0.5, -0.1", "btn_green.png", 80, 52,
                             {Picture(w, "find_icon", "0, 0, -0.1", "HudQuest.png", 36, 36)}))});
}

}  // namespace

bool WriteChunkQuestScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                            const WriteFile& write) {
    const Writer w(frameOf);
    const auto prefabs = resources / "Prefabs/GUI";
    bool ok = write(prefabs / "Screens/QuestStatusChunk.template", Root(QuestStatusChunk(w)));
    ok = write(prefabs / "Screens/QuestCompleteChunk.template", Root(QuestCompleteChunk(w))) && ok;
    ok = write(prefabs / "Widgets/QuestStartChunk_Step.template", Root(StartStep(w))) && ok;
    ok = write(prefabs / "Widgets/QuestCompleteChunk_Step.template", Root(CompleteStep(w))) && ok;
    return ok;
}

}  // namespace town::contentgen
