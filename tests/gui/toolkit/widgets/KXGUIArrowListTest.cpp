// The arrow list's layouts as one table (which slot shows which item, the arrows, the
// single-item layout), its selection moves and taps, and the shipped demo list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/widgets/KXGUIArrowList.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "platform/engine/SceneObject.h"
#include "support/MainViewFixture.h"
#include "support/ToolkitCaches.h"

namespace town::test {
namespace {

using Item = KXGUIArrowList::ListItemData;
using platform::Color;

// Item ids 1, 2, 3, ... ("A", "B", ...) show these frames, one per item.
const char* const kTextures[] = {"RecipeIcon.png", "MovieIcon.png", "toggle_on.png",
                                 "toggle_off.png", "banner.png"};

// These tests build an arrow list, feed it items through SetData and read back what the strip
// shows and which ids its callbacks report. MakeList wires a list in code, Items makes matching
// data whose ids run from 1, and Shown turns the slots' frames back into those ids, so
// expectations can be written as plain numbers. The last test runs the same checks on a prefab
// instead. The change and click callbacks append to changed_ and clicked_, which start empty
// because GoogleTest creates a new fixture object for each test.
class KXGUIArrowListTest : public ContentViewFixture {
  protected:
    // The base SetUp has to come first: MakeList hangs its objects under view_, which the base
    // fixture provides.
    void SetUp() override {
        ContentViewFixture::SetUp();
        RunFrames(1);  // the library loads its atlases
    }
    // Tests here write to static state such as ZNTextureLibrary::textures, which outlives a
    // fixture object. The cache reset therefore follows the base teardown and closes each test.
    void TearDown() override {
        ContentViewFixture::TearDown();
        ResetToolkitCaches();
    }

    // A strip of `slots` tappable pictures with lock icons, both arrows and a single layout.
    std::shared_ptr<KXGUIArrowList> MakeList(int slots, int selectedSlot) {
        auto object = platform::SceneObject::Create("list");
        // The object stays inactive while its fields and children are put in place.
        // SetActive(true) at the end comes only once the slots, arrows and lock icons exist under
        // their final names.
        object->SetActive(false);
        object->SetParent(view_->sceneObject(), false);
        objects_.push_back(object);
        auto list = object->AddComponent<KXGUIArrowList>();
        list->m_nSelectedAtlasImageIndex = selectedSlot;
        list->m_pNonSelectedColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
        auto parent = [&](const std::string& name) {
            auto made = KXGUIElement::Create(list.get());
            made->sceneObject()->SetName(name);
            return made;
        };
        auto multiple = parent("multiple");
        auto single = parent("single");
        // sceneObject() gives a plain pointer here, and shared_from_this turns it into one that
        // shares the existing ownership.
        list->m_pMultipleItemParent = multiple->sceneObject()->shared_from_this();
        list->m_pSingleItemParent = single->sceneObject()->shared_from_this();
        auto button = [](KXGUIElement* under, const std::string& name, float y) {
            auto made = KXGUIAtlasButton::Create(under, 0, y, 72, 72, "_blank_.png");
            made->sceneObject()->SetName(name);
            return made;
        };
        // `at` serves as both x and y. In a 72 wide button a 64 picture at 4 leaves a margin of 4
        // on each side, and a 24 lock icon at 44 ends at 68, flush with the picture's far edges.
        auto picture = [](KXGUIElement* under, const std::string& name, float at, float size,
                          const std::string& frame) {
            auto made = KXGUIAtlasImage::Create(under, platform::Rect(at, at, size, size), frame);
            made->sceneObject()->SetName(name);
            return made;
        };
        // Names count from 1 but the vectors count from 0, so button_1 and slot_1 belong to
        // m_pAtlasImages[0]. With three slots the up arrow sits at y 0, the slots at 80, 160 and
        // 240, and the down arrow at 320.
        for (int n = 1; n <= slots; ++n) {
            const std::string id = std::to_string(n);
            auto slot = button(multiple.get(), "button_" + id, 80.0f * static_cast<float>(n));
            list->m_pAtlasImages.push_back(picture(slot.get(), "slot_" + id, 4, 64, "lock.png"));
            picture(slot.get(), "locked_icon_" + id, 44, 24, "lock.png");
        }
        list->m_pUpButton = button(multiple.get(), "up_arrow", 0);
        list->m_pDownButton = button(multiple.get(), "down_arrow", 80.0f * (slots + 1));
        auto singleButton = button(single.get(), "single_button", 0);
        list->m_pSingleItemImage = picture(singleButton.get(), "single_image", 4, 64, "lock.png");
        picture(singleButton.get(), "single_locked_icon", 44, 24, "lock.png");
        object->SetActive(true);
        return list;
    }
    // Builds items with ids 1 to count, where id n shows kTextures[n - 1]. The count must not
    // exceed 5, the length of that table. Ids listed in `locked` are marked locked, and listed ids
    // beyond the count have no effect.
    static std::shared_ptr<KXGUIArrowList::ListItems> Items(int count,
                                                            std::vector<int> locked = {}) {
        auto items = std::make_shared<KXGUIArrowList::ListItems>();
        for (int id = 1; id <= count; ++id) {
            const bool isLocked = std::find(locked.begin(), locked.end(), id) != locked.end();
            items->emplace_back(id, kTextures[id - 1], isLocked);
        }
        return items;
    }
    // The item id each slot shows (by its frame), 0 for a hidden slot.
    static std::vector<int> Shown(KXGUIArrowList& list) {
        std::vector<int> ids;
        for (const auto& image : list.m_pAtlasImages) {
            int id = 0;
            // The bound 5 is the length of kTextures and has to grow with it. An active slot
            // showing a frame outside the table, such as the initial lock.png, also yields 0.
            for (int i = 0; i < 5 && image->IsActive(); ++i) {
                if (image->atlasSprite()->sprite->name == kTextures[i]) id = i + 1;
            }
            ids.push_back(id);
        }
        return ids;
    }
    // MakeList never fills m_pItemButtons; the list does that itself. The slot counts from 0 and
    // is not range checked.
    static KXGUIButton& SlotButton(KXGUIArrowList& list, int slot) {
        return *list.m_pItemButtons[static_cast<size_t>(slot)];
    }

    // Keeps a reference to each list object for the fixture's lifetime, since one test may build
    // several lists.
    std::vector<platform::SceneObjectPtr> objects_;
    std::vector<int> changed_;
    std::vector<int> clicked_;
};

// Each row builds a fresh list and checks slots, arrows and layout together. In the third row B
// takes slot 2 of five, A and C fall beside it in slots 1 and 3, and the outer slots stay hidden.
// Neither arrow shows, so the single layout replaces the strip.
TEST_F(KXGUIArrowListTest, LayoutsOfTheStrip) {
    struct Case {
        const char* what;
        int slots;
        int selectedSlot;
        int items;
        std::vector<int> ignored;
        int selectedId;
        // One entry per slot, in slot order, holding an item id or 0 for a hidden slot.
        std::vector<int> shown;
        bool up;
        bool down;
        bool single;
    };
    const Case cases[] = {
        {"one slot, B of A B C", 1, 0, 3, {}, 2, {2}, true, true, false},
        {"three slots, A of A B C D", 3, 1, 4, {}, 1, {0, 1, 2}, false, true, false},
        {"five slots, B of A B C", 5, 2, 3, {}, 2, {0, 1, 2, 3, 0}, false, false, true},
        {"two slots, A of A (B ignored) C", 2, 0, 3, {2}, 1, {1, 3}, false, true, false},
        {"an unknown id selects the first", 3, 1, 3, {}, 9, {0, 1, 2}, false, true, false},
        {"an ignored selection falls back", 3, 1, 3, {2}, 2, {0, 1, 3}, false, true, false},
        {"a selected slot past the strip is clamped", 2, 5, 3, {}, 2, {1, 2}, true, true, false},
        {"empty", 3, 1, 0, {}, 1, {0, 0, 0}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = MakeList(c.slots, c.selectedSlot);
        list->SetData(nullptr, Items(c.items), c.selectedId,
                      std::make_shared<std::vector<int32_t>>(c.ignored.begin(), c.ignored.end()),
                      nullptr, nullptr);
        EXPECT_EQ(Shown(*list), c.shown);
        EXPECT_EQ(list->m_pUpButton->IsActive(), c.up);
        EXPECT_EQ(list->m_pDownButton->IsActive(), c.down);
        EXPECT_EQ(list->m_pSingleItemParent->activeSelf(), c.single);
        // The strip is shown exactly when an arrow is. The empty row shows neither layout, so
        // single is not simply the opposite of this.
        EXPECT_EQ(list->m_pMultipleItemParent->activeSelf(), c.up || c.down);
        if (c.single) {
            // The index counts from 0 while ids count from 1, so B with id 2 has index 1 and its
            // tag is kTextures[1].
            EXPECT_EQ(list->m_pSingleItemImage->SessionActionId(),
                      kTextures[list->m_nSelectedListItemIndex]);
        }
    }
}

TEST_F(KXGUIArrowListTest, MovesAndTapsReportTheItemIds) {
    auto list = MakeList(2, 0);
    auto items = Items(3);
    list->SetData(
        nullptr, items, 1, std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{2}),
        [this](int32_t id) { changed_.push_back(id); },
        [this](int32_t id) { clicked_.push_back(id); });
    // Down selects the ignored B, which the fix moves back to A.
    list->m_pDownButton->MockClick();
    // SetData and the click together make a single report, and it names A although the selection
    // ends where it began.
    EXPECT_EQ(changed_, std::vector<int>{1});
    EXPECT_EQ(Shown(*list), (std::vector<int>{1, 3}));
    // Slot 1 shows C because B is skipped, so this tap reports 3. The next tap still finds A in
    // slot 0: tapping a slot does not move the strip, and changed_ gains nothing.
    SlotButton(*list, 1).MockClick();
    SlotButton(*list, 0).MockClick();
    EXPECT_EQ(clicked_, (std::vector<int>{3, 1}));
    // Up at the first item does nothing; SetSelectedID of the selection changes nothing.
    list->m_pUpButton->MockClick();
    list->SetSelectedID(1);
    EXPECT_EQ(changed_, std::vector<int>{1});
    list->SetSelectedID(3);
    EXPECT_EQ(changed_, (std::vector<int>{1, 3}));
    // With C in slot 0 the ignored B just before it ends the up look: no arrow, so the single
    // layout shows C.
    EXPECT_FALSE(list->m_pUpButton->IsActive());
    EXPECT_FALSE(list->m_pDownButton->IsActive());
    EXPECT_TRUE(list->m_pSingleItemParent->activeSelf());
    EXPECT_EQ(list->m_pSingleItemImage->SessionActionId(), "toggle_on.png");
    // An unknown id selects the first item.
    list->SetSelectedID(42);
    // Moving from C back to A is a real change, so it is reported with the id selected, 1, and not
    // the 42 asked for.
    EXPECT_EQ(changed_.back(), 1);
}

// Uses the five-slot layout where B stands alone, so the tap must report 2, the selected item's
// id. The null change callback is not needed for a click to be reported.
TEST_F(KXGUIArrowListTest, TheSinglePictureTapReportsTheItemItShows) {
    auto list = MakeList(5, 2);
    list->SetData(nullptr, Items(3), 2, nullptr, nullptr,
                  [this](int32_t id) { clicked_.push_back(id); });
    ASSERT_TRUE(list->m_pSingleItemParent->activeSelf());
    list->m_pSingleItemButton->MockClick();
    EXPECT_EQ(clicked_, std::vector<int>{2});
}

// A is locked and starts in slot 0 beside the selected B in slot 1. Selecting A shifts it to slot
// 1, and the tint and lock icon must follow it there.
TEST_F(KXGUIArrowListTest, LockedItemsAreTintedAndShowTheirSlotsLockIcon) {
    auto list = MakeList(3, 1);
    list->SetData(nullptr, Items(3, {1}), 2, nullptr, nullptr, nullptr);
    const Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(list->m_pAtlasImages[0]->sprite()->color, grey);
    EXPECT_EQ(list->m_pAtlasImages[1]->sprite()->color, Color(1, 1, 1, 1));
    EXPECT_TRUE(list->m_pLockedImages[0]->IsActive());
    EXPECT_FALSE(list->m_pLockedImages[1]->IsActive());
    // The guidance tag moves with the texture: only the picture showing it carries it.
    list->SetSelectedID(1);
    EXPECT_EQ(list->FindChildSessionActionId("RecipeIcon.png", true), list->m_pAtlasImages[1]);
    // A is selected now and still grey, so the tint here comes from the lock and not from being
    // unselected.
    EXPECT_EQ(list->m_pAtlasImages[1]->sprite()->color, grey);
    EXPECT_TRUE(list->m_pLockedImages[1]->IsActive());
}

// The replacement happens when the item is constructed, so no list is needed to check it.
TEST_F(KXGUIArrowListTest, AnEmptyOrMissingTextureShowsTheBlankFrame) {
    EXPECT_EQ(Item(1, "", false).m_sTexture, "_blank_.png");
    EXPECT_EQ(Item(1, std::nullopt, false).m_sTexture, "_blank_.png");
    EXPECT_EQ(Item(1, "x.png", true).m_sTexture, "x.png");
}

TEST_F(KXGUIArrowListTest, HidingAPictureFromOutsideTheAtlasesKeepsItsTextureCounted) {
    auto list = MakeList(3, 1);
    list->SetData(nullptr, Items(3), 2, nullptr, nullptr, nullptr);
    // A reference is needed, as a copy would stay at 3 whatever the list did. Starting from 3 also
    // keeps one returned use from bringing the count to zero.
    auto& tracker = ZNTextureLibrary::textures[ZNTextureLibrary::ActualName("GiftBox.png")];
    tracker.count = 3;
    // This has to follow SetData, which puts A's frame into slot 0.
    list->m_pAtlasImages[0]->atlasSprite()->SetNonAtlasName("GiftBox.png");
    // A at the middle slot leaves slot 0 empty: its sprite goes inactive and gives a use back.
    list->SetSelectedID(1);
    EXPECT_FALSE(list->m_pAtlasImages[0]->IsActive());
    EXPECT_EQ(tracker.count, 3);
}

TEST_F(KXGUIArrowListTest, TheDemoListFindsItsButtonsAndLockIcons) {
    auto list = std::dynamic_pointer_cast<KXGUIArrowList>(
        KXGUI::InstantiateTemplate("Prefabs/GUI/Screens/DemoArrowList"));
    ASSERT_NE(list, nullptr);
    list->SetTransformParent(static_cast<KXGUIElement*>(nullptr));  // under the main view
    // Asserted rather than expected, because the loop below indexes three slots.
    ASSERT_EQ(list->m_nNumAtlasImages, 3);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_NE(list->m_pItemButtons[static_cast<size_t>(slot)], nullptr);
        EXPECT_NE(list->m_pLockedImages[static_cast<size_t>(slot)], nullptr);
    }
    EXPECT_NE(list->m_pSingleItemButton, nullptr);
    EXPECT_NE(list->m_pSingleItemLockedImage, nullptr);
    EXPECT_EQ(list->m_pAtlasImageSizes[0], platform::Vector2(64, 64));
    list->SetData(nullptr, Items(4), 2, nullptr, nullptr,
                  [this](int32_t id) { clicked_.push_back(id); });
    // B is selected in the middle slot, with A before it and C after it, while D does not fit.
    // Tapping slot 2 therefore reports 3.
    EXPECT_EQ(Shown(*list), (std::vector<int>{1, 2, 3}));
    SlotButton(*list, 2).MockClick();
    EXPECT_EQ(clicked_, std::vector<int>{3});
}

}  // namespace
}  // namespace town::test
