/*
 * Builds two templates as text, the community event screen and the gift slot it is filled with,
 * and hands each to the write callback. The screen refers to the slot only by asset path, so that
 * path and the file name the slot is written under must stay in step. Within a template,
 * components point at child nodes by slash-separated paths, so renaming or moving a node means
 * changing the refs that name it. One Writer, made from the frame lookup, serves both templates.
 */
#include "app/contentgen/EventScreens.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/contentgen/ScreenWriter.h"
#include "app/contentgen/TabbedWindow.h"

namespace town::contentgen {

namespace {

// Wraps a finished node in a scale of 0.6, which the smaller texts of both templates share.
std::string Small(std::string node) { return Scaled(std::move(node), "0.6"); }

// One gift: its picture with the lock over it, the name below, and under that either the value
// it needs with the event currency or the "next" marker.
std::string RewardSlot(const Writer& w) {
    // The refs are paths from this node: a direct child goes by its name, while the value label
    // and currency picture sit inside cost_group and need its prefix. The cost group and
    // next_image stand at the same height, -0.95, because a slot shows one or the other;
    // next_image is a text label despite its name. The lock has the lower z, which puts it in
    // front of the gift.
    return Writer::Node(
        "CommunityEventReward", "0, 0, 0",
        {R"({"type": "KXGUICommunityEventReward", "fields": {)"
         R"("m_pRewardImage": {"ref": "reward_image"}, "m_pLockedImage": {"ref": "locked_image"}, )"
         R"("m_pLockedColor": [0.45, 0.45, 0.45, 1], "m_pRewardLabel": {"ref": "reward_label"}, )"
         R"("costGroup": {"ref": "cost_group"}, "m_pValueLabel": {"ref": "cost_group/value_label"}, )"
         R"("m_pNextImage": {"ref": "next_image"}, )"
         R"("m_pCurrencyImage": {"ref": "cost_group/currency_image"}}})"},
        {PictureNode(w, "reward_image", "0, 0.3, 0", "IconXP_1.png", 96, 96),
         PictureNode(w, "locked_image", "0, 0.3, -0.1", "lock.png", 48, 48),
         Small(LabelNode(w, "reward_label", "0, -0.55, -0.1")),
         GroupNode("cost_group", "0, -0.95, -0.1",
                   {Small(LabelNode(w, "value_label", "-0.2, 0, 0")),
                    PictureNode(w, "currency_image", "0.45, 0, 0", "IconApple.png", 32, 32)}),
         Small(LabelNode(w, "next_image", "0, -0.95, -0.1", "!!EVENT_NEXT"))});
}

// The event screen: banners and title above the window, the two tabs, five gift anchors per tab,
// the buy and next-recipe panels of the first tab, the community texts, count and segmented
// bar of the second, the currencies and the offline note.
std::string EventScreen(const Writer& w) {
    // The anchors and the refs to them are built in one loop so that their names and order agree.
    std::string oneAnchors, twoAnchors, oneRefs, twoRefs;
    for (int i = 0; i < 5; ++i) {
        // Five places two units apart, centred on the window: -4, -2, 0, 2 and 4. Both tabs use
        // the same places.
        const std::string x = Decimal(-4.0 + 2.0 * i);
        const std::string n = std::to_string(i);
        // Every anchor starts with a comma because it is appended after children the window
        // already has. The ref lists below start their own arrays, so there the first entry goes
        // without one.
        oneAnchors += ",\n  " + GroupNode("tab_one_slot_" + n, x + ", 0.6, -0.2");
        twoAnchors += ",\n  " + GroupNode("tab_two_slot_" + n, x + ", 0.6, -0.2");
        oneRefs += std::string(i ? ", " : "") + R"({"ref": "window/tab_one_slot_)" + n + R"("})";
        twoRefs += std::string(i ? ", " : "") + R"({"ref": "window/tab_two_slot_)" + n + R"("})";
    }
    // The children of both tabs lie together in this one window, their names telling which tab
    // they belong to. The meter is given its full path from the screen's root, so that string has
    // to follow any change to the groups around it.
    std::string window = FramedWindow(
        w, "0, -0.3, 0.8", 1140, 480, true,
        {Small(LabelNode(w, "tab_one_description_label_one", "0, 1.9, -0.2")),
         GroupNode("buy_panel", "-3.0, -1.6, -0.2",
                   {Small(LabelNode(w, "get_next_item_label_title", "0, 0.35, 0")),
                    ButtonNode(w, "get_next_item_button", "0, -0.3, 0", "btn_blue.png", 200, 56,
                               {Small(LabelNode(w, "get_next_item_label", "0, 0, -0.1", "",
                                                kOnButton))})}),
         GroupNode(
             "next_recipe_panel", "3.0, -1.6, -0.2",
             {Small(LabelNode(w, "next_recipe_title_label", "0, 0.6, 0")),
              PictureNode(w, "next_recipe_icon", "-1.0, -0.1, 0", "IconBread.png", 64, 64),
              Small(LabelNode(w, "next_recipe_icon_label", "-1.0, -0.6, 0")),
              Small(LabelNode(w, "next_recipe_cost_label", "0.6, -0.1, 0")),
              PictureNode(w, "next_recipe_cost_icon", "1.5, -0.1, 0", "IconApple.png", 32, 32)}),
         Small(LabelNode(w, "tab_two_description_label_one", "0, 1.9, -0.2")),
         Small(LabelNode(w, "community_total_label", "-3.5, -1.1, -0.2")),
         Small(LabelNode(w, "community_count_label", "3.5, -1.1, -0.2")),
         GroupNode("community_progress", "0, -1.6, -0.2",
                   {GroupNode("community_bar", "0, 0, 0",
                              {ProgressMeterNode(w, "community_bar_meter", "0, 0, 0", 900,
                                                 "bar_track", "bar_fill",
                                                 "window/community_progress/community_bar/"
                                                 "community_bar_meter")})}),
         Small(LabelNode(w, "tab_two_description_label_two", "0, -2.1, -0.2"))});
    // The anchors go in before the last two characters of the window's text, which close its child
    // list and the node. If FramedWindow ever ended its text differently, with a trailing line
    // break for instance, this would produce broken JSON.
    window.insert(window.size() - 2, oneAnchors + twoAnchors);
    // The slot refs start with "window/" because they are resolved from the screen's root and not
    // from the window. The banner label has a lower z than its banner, 0.5 against 0.6, to lie in
    // front of it, and the offline note starts out inactive.
    return Writer::Node(
        "CommunityEventScreen", "0, 0, 0",
        {R"({"type": "KXGUICommunityEventScreen", "fields": {)"
         R"("rewardWidgetTemplate": {"asset": "Prefabs/GUI/Widgets/CommunityEventReward"}, )"
         R"("TabOneRewardTransforms": [)" +
         oneRefs + R"(], "TabTwoRewardTransforms": [)" + twoRefs + "]}}"},
        {TouchBackgroundNode(kScreenWide), window,
         PictureNode(w, "banner_image", "-4.2, 2.7, 0.6", "banner.png", 240, 64),
         PictureNode(w, "banner_image_two", "1.2, 2.7, 0.6", "banner.png", 520, 64),
         LabelNode(w, "banner_image_two_label", "1.2, 2.7, 0.5", "", kOnButton),
         CloseButton(w, "5.4, 2.7, 0.6"), TabBar("-5.2, 1.85, 0.6"),
         PictureNode(w, "special_currency_icon", "2.6, 1.85, 0.6", "IconApple.png", 32, 32),
         Small(LabelNode(w, "special_currency_label", "3.2, 1.85, 0.6")),
         Small(LabelNode(w, "hard_currency_label", "4.6, 1.85, 0.6")),
         Inactive(LabelNode(w, "offline_label", "0, -0.3, 0.5"))});
}

}  // namespace

// The second write stands before "&& ok", so the screen is still written when the slot fails, and
// the result is true only if both succeeded.
bool WriteEventScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                       const WriteFile& write) {
    const Writer w(frameOf);
    const auto prefabs = resources / "Prefabs/GUI";
    bool ok = write(prefabs / "Widgets/CommunityEventReward.template", Root(RewardSlot(w)));
    ok = write(prefabs / "Screens/CommunityEventScreen.template", Root(EventScreen(w))) && ok;
    return ok;
}

}  // namespace town::contentgen
