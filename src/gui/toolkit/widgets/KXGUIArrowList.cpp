/*
 * Lays a window of the item list over a fixed row of picture slots, with the selected item in slot
 * m_nSelectedAtlasImageIndex and its neighbours filling outwards. Awake must run before SetData,
 * because the slot count and the per-slot tables come from it. A change of selection then runs in
 * a fixed order: UpdateVisuals settles the index and records in shownItems_ what the slots show,
 * UpdateItemClicks binds the taps from that table, and ReportSelection tells the owner. SetData
 * does the first two steps but does not report.
 */
#include "gui/toolkit/widgets/KXGUIArrowList.h"

#include <algorithm>
#include <utility>

#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"

namespace town {

namespace {

const platform::Color kWhite(1, 1, 1, 1);

// The component T on the object of the first element named so in the subtree; null when none.
template <class T>
std::shared_ptr<T> ChildComponent(const KXGUIElement& root, const std::string& name) {
    std::shared_ptr<KXGUIElement> found = root.FindChild(name);
    if (!found || !found->sceneObject()) return nullptr;
    return found->sceneObject()->GetComponent<T>();
}

// Accepts null, so optional template parts need no check at the call, and skips SetActive when the
// state already matches.
void SetActiveIfChanged(KXGUIElement* element, bool active) {
    if (element && element->IsActive() != active) element->SetActive(active);
}

void SetActiveIfChanged(const platform::SceneObjectPtr& object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

KXGUIArrowList::ListItemData::ListItemData(int32_t nID, std::optional<std::string> sTexture,
                                           bool bLocked)
    : m_nID(nID),
      m_sTexture(sTexture && !sTexture->empty() ? std::move(*sTexture) : BLANK_TEXTURE),
      m_bLocked(bLocked) {}

void KXGUIArrowList::Awake() {
    KXGUIElement::Awake();
    m_nNumAtlasImages = static_cast<int32_t>(m_pAtlasImages.size());
    m_pAtlasImageSizes.clear();
    m_pLockedImages.clear();
    m_pItemButtons.clear();
    // Child names count from 1 while slots count from 0, so "button_1" belongs to slot 0. Missing
    // children are stored as null to keep the tables aligned with the slots.
    for (int32_t n = 1; n <= m_nNumAtlasImages; ++n) {
        const auto& image = m_pAtlasImages[static_cast<size_t>(n - 1)];
        m_pAtlasImageSizes.push_back(image ? image->Size() : platform::Vector2());
        m_pItemButtons.push_back(ChildComponent<KXGUIButton>(*this, "button_" + std::to_string(n)));
        m_pLockedImages.push_back(
            ChildComponent<KXGUIAtlasImage>(*this, "locked_icon_" + std::to_string(n)));
    }
    m_pSingleItemImageSize = m_pSingleItemImage ? m_pSingleItemImage->Size() : platform::Vector2();
    m_pSingleItemLockedImage = ChildComponent<KXGUIAtlasImage>(*this, "single_locked_icon");
    m_pSingleItemButton = ChildComponent<KXGUIButton>(*this, "single_button");
    shownItems_.assign(static_cast<size_t>(m_nNumAtlasImages), -1);
}

void KXGUIArrowList::SetData(Session* pSession, std::shared_ptr<ListItems> pListItems,
                             int32_t nSelectedID,
                             std::shared_ptr<std::vector<int32_t>> pIgnoreListItemIDs,
                             IdCallback pSelectedItemChanged, IdCallback pItemClick) {
    m_pSession = pSession;
    // With 5 slots an index of 7 becomes 4. With no slots the upper bound is -1 and the outer max
    // lifts the result to 0; std::clamp would be undefined for such bounds.
    m_nSelectedAtlasImageIndex =
        std::max(0, std::min(m_nSelectedAtlasImageIndex, m_nNumAtlasImages - 1));
    m_pSelectedItemChanged = std::move(pSelectedItemChanged);
    m_pIgnoreListItemIDs = pIgnoreListItemIDs ? std::move(pIgnoreListItemIDs)
                                              : std::make_shared<std::vector<int32_t>>();
    m_pListItems = pListItems ? std::move(pListItems) : std::make_shared<ListItems>();
    m_nNumListItems = static_cast<int32_t>(m_pListItems->size());
    m_nSelectedListItemIndex = 0;
    for (int32_t i = 0; i < m_nNumListItems; ++i) {
        if (Item(i).m_nID == nSelectedID) {
            m_nSelectedListItemIndex = i;
            break;
        }
    }
    // Cleared before attaching, so that repeated SetData calls do not stack actions and move
    // several items per press.
    ClearButtonActions(m_pUpButton.get());
    ClearButtonActions(m_pDownButton.get());
    AttachActionToButton(m_pUpButton.get(), [this] { UpButtonPressed(); });
    AttachActionToButton(m_pDownButton.get(), [this] { DownButtonPressed(); });
    m_pItemClicked = std::move(pItemClick);
    // The order matters: UpdateItemClicks reads the shownItems_ that UpdateVisuals has just
    // filled.
    UpdateVisuals();
    UpdateItemClicks();
}

// An index outside the list counts as not ignored, so callers have to check the range themselves.
bool KXGUIArrowList::Ignored(int32_t index) const {
    if (index < 0 || index >= m_nNumListItems || !m_pIgnoreListItemIDs) return false;
    const int32_t id = Item(index).m_nID;
    return std::find(m_pIgnoreListItemIDs->begin(), m_pIgnoreListItemIDs->end(), id) !=
           m_pIgnoreListItemIDs->end();
}

// Returns null for a slot outside the strip as well as for an empty template entry. UpdateVisuals
// relies on this when it steps one past either end.
KXGUIAtlasImage* KXGUIArrowList::Slot(int32_t slot) const {
    if (slot < 0 || slot >= m_nNumAtlasImages) return nullptr;
    return m_pAtlasImages[static_cast<size_t>(slot)].get();
}

void KXGUIArrowList::ShowPicture(const ListItemData& item, KXGUIAtlasImage& image,
                                 platform::Vector2 size, KXGUIAtlasImage* lockIcon) {
    if (!image.IsActive()) image.SetActive(true);
    // Guidance finds an item by its texture: the tag moves to the picture now showing it.
    if (auto tagged = FindChildSessionActionId(item.m_sTexture, true))
        tagged->SetSessionActionId("");
    image.SetSizeNoRebuild(size);
    image.SetTextureFromAtlas(item.m_sTexture, true, false, true, false, false, 0.0f);
    image.SetSessionActionId(item.m_sTexture);
    // The tint depends on the lock alone; the selected item gets no colour of its own.
    image.SetColor(item.m_bLocked ? m_pNonSelectedColor : kWhite);
    SetActiveIfChanged(lockIcon, item.m_bLocked);
}

void KXGUIArrowList::ShowItem(int32_t index, int32_t slot) {
    KXGUIAtlasImage* image = Slot(slot);
    if (!image) return;
    const auto at = static_cast<size_t>(slot);
    ShowPicture(Item(index), *image, m_pAtlasImageSizes[at], m_pLockedImages[at].get());
    shownItems_[at] = index;
}

void KXGUIArrowList::HideSlot(int32_t slot) {
    KXGUIAtlasImage* image = Slot(slot);
    if (!image) return;
    // Cleared even when the picture is already inactive, so that no tap is bound to an old item.
    shownItems_[static_cast<size_t>(slot)] = -1;
    // Leaving here limits the count taken below to a real change from active to inactive;
    // otherwise each refresh of an empty slot would raise it again.
    if (!image->IsActive()) return;
    // Going inactive releases one use of a texture from outside the atlases; the count taken
    // here keeps that texture loaded for the sprite's next showing.
    ZNAtlasSprite* sprite = image->atlasSprite();
    GUIView* view = View();
    ZNTextureLibrary* library = view ? view->Library() : nullptr;
    if (sprite && library && !sprite->nonAtlasName.empty())
        library->incrementTextureDuplicates(sprite->nonAtlasName);
    image->SetActive(false);
}

void KXGUIArrowList::UpdateVisuals() {
    if (!m_pListItems) m_pListItems = std::make_shared<ListItems>();
    // The screen may have changed the list since SetData.
    m_nNumListItems = static_cast<int32_t>(m_pListItems->size());
    const int32_t count = m_nNumListItems;
    int32_t selection = m_nSelectedListItemIndex;
    // An index past the end is pinned to the last item. Otherwise the search goes towards 0 for an
    // item that is not ignored, then forward from 0. With items 0 and 1 ignored and a selection of
    // 1, it runs down to -1 and then settles on 2.
    if (selection > count - 1) {
        selection = count - 1;
    } else {
        while (selection >= 0 && Ignored(selection)) --selection;
        if (selection < 0) {
            selection = 0;
            while (selection < count && Ignored(selection)) ++selection;
        }
    }
    // If every item is ignored the forward search ends at count, which the clamp brings back to a
    // valid index; noneShown then keeps that item hidden.
    m_nSelectedListItemIndex = count == 0 ? 0 : std::clamp(selection, 0, count - 1);
    const int32_t selected = m_nSelectedListItemIndex;
    const bool noneShown = count == 0 || Ignored(selected);

    const int32_t s0 = m_nSelectedAtlasImageIndex;
    if (!noneShown)
        ShowItem(selected, s0);
    else
        HideSlot(s0);

    // Fills the slots above the selection, moving k through the items and s through the slots; an
    // ignored item uses up no slot. upFilled ends as the state of the last slot handled. With 5
    // slots, s0 at 2, item 1 selected and none ignored, item 0 goes to slot 1, slot 0 is hidden
    // and the up arrow disappears.
    bool upFilled = false;
    int32_t s = s0;
    int32_t k = selected - 1;
    // The body runs once even when s0 is 0. Slot -1 then draws nothing, but upFilled still records
    // that an item lies beyond the strip.
    do {
        if (k >= 0 && Ignored(k)) {
            --k;
            continue;
        }
        --s;
        if (k < 0) {
            HideSlot(s);
            upFilled = false;
        } else {
            ShowItem(k, s);
            upFilled = true;
        }
        --k;
    } while (s > 0);

    // The same walk towards the end of the list. In the example above with 10 items, items 2 and 3
    // fill slots 3 and 4, so the down arrow shows.
    bool downFilled = false;
    s = s0;
    k = selected + 1;
    do {
        if (k < count && Ignored(k)) {
            ++k;
            continue;
        }
        ++s;
        if (k >= count) {
            HideSlot(s);
            downFilled = false;
        } else {
            ShowItem(k, s);
            downFilled = true;
        }
        ++k;
    } while (s < m_nNumAtlasImages - 1);

    SetActiveIfChanged(m_pUpButton.get(), upFilled);
    SetActiveIfChanged(m_pDownButton.get(), downFilled);

    if (upFilled || downFilled) {
        SetActiveIfChanged(m_pSingleItemParent, false);
        SetActiveIfChanged(m_pMultipleItemParent, true);
        return;
    }
    SetActiveIfChanged(m_pSingleItemParent, !noneShown);
    SetActiveIfChanged(m_pMultipleItemParent, false);
    // Runs after the strip was filled, so the guidance tag ends up on the single picture and not
    // on the slot that holds the same item.
    if (!noneShown && m_pSingleItemImage)
        ShowPicture(Item(selected), *m_pSingleItemImage, m_pSingleItemImageSize,
                    m_pSingleItemLockedImage.get());
}

void KXGUIArrowList::UpdateItemClicks() {
    if (!m_pItemClicked || !m_pListItems) return;
    m_nNumListItems = static_cast<int32_t>(m_pListItems->size());
    for (size_t slot = 0; slot < m_pItemButtons.size(); ++slot) {
        KXGUIButton* button = m_pItemButtons[slot].get();
        if (!button) continue;
        ClearButtonActions(button);
        const int32_t shown = slot < shownItems_.size() ? shownItems_[slot] : -1;
        // The list may have shrunk since the last layout, so a recorded index is checked against
        // the fresh count before use.
        if (shown < 0 || shown >= m_nNumListItems) continue;
        const int32_t id = Item(shown).m_nID;
        // The id is captured by value when the tap is bound, so the taps have to be bound again
        // after a layout change.
        AttachActionToButton(button, [this, id] { m_pItemClicked(id); });
    }
    if (!m_pSingleItemButton) return;
    // The single picture shows the selected item, so its tap reports that one.
    int32_t reported = Ignored(m_nSelectedListItemIndex) ? -1 : m_nSelectedListItemIndex;
    // If the selected item is ignored, the first item that is not ignored is reported instead. The
    // range check below also covers an empty list, where reported is 0 and the count is 0.
    for (int32_t i = 0; reported < 0 && i < m_nNumListItems; ++i) {
        if (!Ignored(i)) reported = i;
    }
    if (reported < 0 || reported >= m_nNumListItems) return;
    ClearButtonActions(m_pSingleItemButton.get());
    const int32_t id = Item(reported).m_nID;
    AttachActionToButton(m_pSingleItemButton.get(), [this, id] { m_pItemClicked(id); });
}

void KXGUIArrowList::ReportSelection() {
    // Item does not check its index, so an empty list must be stopped here.
    if (m_pSelectedItemChanged && m_nNumListItems > 0)
        m_pSelectedItemChanged(Item(m_nSelectedListItemIndex).m_nID);
}

void KXGUIArrowList::UpButtonPressed() {
    if (m_nSelectedListItemIndex < 1) return;
    --m_nSelectedListItemIndex;
    // UpdateVisuals may move the index further: from item 3 with item 2 ignored, the press lands
    // on item 1. Reporting comes last so that the owner hears the settled item.
    UpdateVisuals();
    UpdateItemClicks();
    ReportSelection();
}

void KXGUIArrowList::DownButtonPressed() {
    // Also stops on an empty list, where index 0 is compared with -1.
    if (m_nSelectedListItemIndex >= m_nNumListItems - 1) return;
    ++m_nSelectedListItemIndex;
    UpdateVisuals();
    UpdateItemClicks();
    ReportSelection();
}

void KXGUIArrowList::SetSelectedID(int32_t nSelectedID) {
    if (!m_pListItems) return;
    int32_t index = 0;
    // Counts the list itself, because m_nNumListItems dates from the last update and the owner may
    // have changed the list since.
    for (int32_t i = 0; i < static_cast<int32_t>(m_pListItems->size()); ++i) {
        if ((*m_pListItems)[static_cast<size_t>(i)].m_nID == nSelectedID) {
            index = i;
            break;
        }
    }
    // An unchanged index causes neither a new layout nor a report.
    if (index == m_nSelectedListItemIndex) return;
    m_nSelectedListItemIndex = index;
    UpdateVisuals();
    UpdateItemClicks();
    ReportSelection();
}

}  // namespace town
