/*
 * Keeps the resident strip current frame by frame. GUIUpdate first drops items whose task is over,
 * then stops ignoring residents that have arrived; a change in either lays the strip out again,
 * otherwise only the wish icons are refreshed. The icons are assigned by walking outward from the
 * selected item, so they depend on the selection and slot indexes kept by the base class. Awake
 * must have filled the slot vectors before a slot can show a wish. The item and ignore lists are
 * edited in place.
 */
#include "gui/screens/KXGUICharacterArrowList.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "gamestate/Game.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

// Returns a borrowed pointer, null when there is no game or no task manager. The session itself
// must not be null; GUIUpdate checks that before its helpers call this.
const TaskManager* TasksOf(const Session* session) {
    const std::shared_ptr<Game>& game = session->TheGame();
    return game ? game->taskManager.get() : nullptr;
}

// The resident's first running task, ready-to-collect ones included; null for none.
TaskPtr FirstTask(const TaskManager& tasks, int32_t did) {
    const std::vector<TaskPtr> active = tasks.GetActiveTasksForSimulated(did, std::nullopt, true);
    return active.empty() ? nullptr : active.front();
}

// A child that is missing or has no scene object gives null, so a template may leave out any of
// the wish images.
template <class T>
std::shared_ptr<T> ChildComponent(const KXGUIElement& root, const std::string& name) {
    std::shared_ptr<KXGUIElement> found = root.FindChild(name);
    if (!found || !found->sceneObject()) return nullptr;
    return found->sceneObject()->GetComponent<T>();
}

}  // namespace

void KXGUICharacterArrowList::RegisterComponentType() {
    // A repeated call finds the name already taken and registers nothing.
    if (!platform::ComponentRegistry::Find("KXGUICharacterArrowList"))
        platform::ComponentRegistry::Register<KXGUICharacterArrowList>("KXGUICharacterArrowList")
            .Inherit<KXGUIArrowList>();
}

void KXGUICharacterArrowList::Awake() {
    KXGUIArrowList::Awake();
    // Clearing first keeps a second Awake from appending another set of slots.
    m_pWishImages.clear();
    m_pWishBubbleImages.clear();
    m_pWishImagesSizes.clear();
    // Child names count from 1 and the vectors from 0: with three slots, "wish_image_3" lands at
    // index 2. Missing children are pushed as null, which keeps the three vectors equally long and
    // their indexes in step.
    for (int32_t n = 1; n <= m_nNumAtlasImages; ++n) {
        auto wish = ChildComponent<KXGUIAtlasImage>(*this, "wish_image_" + std::to_string(n));
        // The size must be read before the pointer is moved away on the next line. It is the
        // template's size, restored whenever a new icon is set.
        m_pWishImagesSizes.push_back(wish ? wish->Size() : platform::Vector2());
        m_pWishImages.push_back(std::move(wish));
        m_pWishBubbleImages.push_back(
            ChildComponent<KXGUIAtlasImage>(*this, "wish_bubble_image_" + std::to_string(n)));
    }
    m_pSingleWishImage = ChildComponent<KXGUIAtlasImage>(*this, "single_wish_image");
    m_pSingleWishImageSize = m_pSingleWishImage ? m_pSingleWishImage->Size() : platform::Vector2();
    m_pSingleWishBubbleImage = ChildComponent<KXGUIAtlasImage>(*this, "single_wish_bubble_image");
}

void KXGUICharacterArrowList::UpdateVisuals() {
    if (!m_pSession) return;
    KXGUIArrowList::UpdateVisuals();
    UpdateWishIcons();
}

// The index must lie within the list, as it is not checked here. A missing game, simulation or
// resident gives no wish, the same answer as for a resident who wants nothing.
std::optional<int32_t> KXGUICharacterArrowList::WishOf(int32_t index) const {
    const std::shared_ptr<Game>& game = m_pSession ? m_pSession->TheGame() : nullptr;
    if (!game || !game->simulation || !m_pListItems) return std::nullopt;
    Simulated* resident =
        game->simulation->FindSimulated((*m_pListItems)[static_cast<size_t>(index)].m_nID);
    if (!resident || !resident->HasEntity<ResidentEntity>()) return std::nullopt;
    return resident->GetEntity<ResidentEntity>()->HungerResourceId();
}

// Reads the item list without a null check, so call it only with an index already known to be
// inside the list.
bool KXGUICharacterArrowList::Skipped(int32_t index) const {
    if (!m_pIgnoreListItemIDs) return false;
    const int32_t did = (*m_pListItems)[static_cast<size_t>(index)].m_nID;
    return std::find(m_pIgnoreListItemIDs->begin(), m_pIgnoreListItemIDs->end(), did) !=
           m_pIgnoreListItemIDs->end();
}

void KXGUICharacterArrowList::ShowSlotWish(int32_t slot, std::optional<int32_t> index) {
    // A selected slot of -1, or any slot before Awake has run, is ignored here, so callers need
    // not test for it. Checking one vector covers all three.
    if (slot < 0 || slot >= static_cast<int32_t>(m_pWishImages.size())) return;
    const size_t at = static_cast<size_t>(slot);
    SetWishImagesForHungerDID(m_pWishImages[at].get(), m_pWishImagesSizes[at],
                              m_pWishBubbleImages[at].get(), index ? WishOf(*index) : std::nullopt);
}

void KXGUICharacterArrowList::UpdateWishIcons() {
    const int32_t count = m_pListItems ? static_cast<int32_t>(m_pListItems->size()) : 0;
    const bool selectable =
        count > 0 && m_nSelectedListItemIndex >= 0 && m_nSelectedListItemIndex < count;
    // The single-item view has its own image and bubble, so the slots of the strip are left
    // untouched while it is active.
    if (m_pSingleItemParent && m_pSingleItemParent->activeSelf()) {
        SetWishImagesForHungerDID(m_pSingleWishImage.get(), m_pSingleWishImageSize,
                                  m_pSingleWishBubbleImage.get(),
                                  selectable ? WishOf(m_nSelectedListItemIndex) : std::nullopt);
        return;
    }
    const int32_t selected = m_nSelectedAtlasImageIndex;
    // An ignored resident leaves the selected slot without a wish, even when it is the selected
    // item.
    ShowSlotWish(selected, selectable && !Skipped(m_nSelectedListItemIndex)
                               ? std::optional<int32_t>(m_nSelectedListItemIndex)
                               : std::nullopt);
    // Each slot takes the nearest item on its side not ignored and not yet shown.
    int32_t earlier = selectable ? m_nSelectedListItemIndex - 1 : -1;
    // Example: five items, five slots, item 2 selected in slot 2 and item 1 ignored. Slot 1 skips
    // to item 0 and slot 0 finds nothing left, so its wish is cleared; slots 3 and 4 take items 3
    // and 4.
    for (int32_t slot = selected - 1; slot >= 0; --slot) {
        while (earlier >= 0 && Skipped(earlier)) --earlier;
        // The decrement after use keeps the next slot from taking the same item.
        ShowSlotWish(slot, earlier >= 0 ? std::optional<int32_t>(earlier--) : std::nullopt);
    }
    // With nothing selectable, this side starts at the count and the other at -1, so both loops
    // clear their slots.
    int32_t later = selectable ? m_nSelectedListItemIndex + 1 : count;
    for (int32_t slot = selected + 1; slot < m_nNumAtlasImages; ++slot) {
        while (later < count && Skipped(later)) ++later;
        ShowSlotWish(slot, later < count ? std::optional<int32_t>(later++) : std::nullopt);
    }
}

void KXGUICharacterArrowList::SetWishImagesForHungerDID(KXGUIAtlasImage* pWishImage,
                                                        platform::Vector2 pWishImageSize,
                                                        KXGUIAtlasImage* pWishBubbleImage,
                                                        std::optional<int32_t> nHungerResourceDID) {
    if (pWishImage) {
        auto shown = shownWish_.find(pWishImage);
        // Being visible is part of the test, so an image hidden elsewhere is set up again even if
        // its food has not changed.
        const bool same = nHungerResourceDID && shown != shownWish_.end() &&
                          shown->second == *nHungerResourceDID && pWishImage->Visible();
        if (nHungerResourceDID && !same) {
            shownWish_[pWishImage] = *nHungerResourceDID;
            if (!pWishImage->IsActive()) pWishImage->SetActive(true);
            if (!pWishImage->Visible()) pWishImage->SetVisible(true);
            const std::shared_ptr<Game>& game = m_pSession ? m_pSession->TheGame() : nullptr;
            std::optional<std::string> icon;
            if (game && game->resourceManager) {
                const ResourceTable& table = game->resourceManager->Resources();
                auto found = table.find(*nHungerResourceDID);
                if (found != table.end() && found->second)
                    icon = found->second->GetResourceTexture();
            }
            pWishImage->SetSize(pWishImageSize);
            if (icon) pWishImage->SetTextureFromAtlas(*icon, true, false, true, false, false, 0.0f);
        } else if (!nHungerResourceDID && pWishImage->Visible()) {
            pWishImage->SetVisible(false);
            // Forgetting the food keeps the map to images that show a wish now.
            shownWish_.erase(pWishImage);
        }
    }
    // The bubble is handled apart from the image, so it still follows the wish when the image is
    // null.
    const bool wishes = nHungerResourceDID.has_value();
    if (pWishBubbleImage && pWishBubbleImage->Visible() != wishes)
        pWishBubbleImage->SetVisible(wishes);
}

void KXGUICharacterArrowList::GUIUpdate() {
    if (!m_pSession) return;
    // Two separate statements, so arrivals are checked even when something was pruned; joining the
    // calls with || would skip the second. Pruning goes first, so arrivals are matched against the
    // shortened list.
    const bool pruned = PruneEndedTasks();
    const bool admitted = AdmitArrivals();
    if (!pruned && !admitted) {
        // A wish can change while the list stays the same, so the icons are refreshed on quiet
        // frames too.
        UpdateWishIcons();
        return;
    }
    UpdateVisuals();
    UpdateItemClicks();
}

bool KXGUICharacterArrowList::PruneEndedTasks() {
    const TaskManager* tasks = TasksOf(m_pSession);
    if (!m_pListItems || !tasks) return false;
    bool removed = false;
    int32_t index = 0;
    while (index < static_cast<int32_t>(m_pListItems->size())) {
        const TaskPtr task = FirstTask(*tasks, (*m_pListItems)[static_cast<size_t>(index)].m_nID);
        // An item stays only while its first task has time left. A task waiting to be collected is
        // still returned by FirstTask, but with no time left its resident leaves the strip, as
        // does one with no task.
        if (task && task->GetTimeLeft() != 0) {
            ++index;
            continue;
        }
        // The index is not advanced after an erase, because the next item has moved into this
        // place. With items A, B, C and B selected at 1, removing B selects A at 0 and the loop
        // goes on with C at 1.
        m_pListItems->erase(m_pListItems->begin() + index);
        // The layout clamps an index left past the end; only the selected one moves here.
        if (index == m_nSelectedListItemIndex)
            m_nSelectedListItemIndex = std::max(0, m_nSelectedListItemIndex - 1);
        // The separate item count has to follow each erase to agree with the list.
        m_nNumListItems = static_cast<int32_t>(m_pListItems->size());
        removed = true;
    }
    return removed;
}

bool KXGUICharacterArrowList::AdmitArrivals() {
    const TaskManager* tasks = TasksOf(m_pSession);
    if (!m_pIgnoreListItemIDs || !m_pListItems || !tasks) return false;
    const size_t before = m_pIgnoreListItemIDs->size();
    // An id stays ignored while it has no item in the list, has no task, or its first task is
    // still moving to the target.
    std::erase_if(*m_pIgnoreListItemIDs, [&](int32_t did) {
        const bool listed =
            std::any_of(m_pListItems->begin(), m_pListItems->end(),
                        [did](const ListItemData& item) { return item.m_nID == did; });
        if (!listed) return false;
        const TaskPtr task = FirstTask(*tasks, did);
        return task && !task->m_bMovingToTarget;
    });
    // Ids are only ever removed above, so a different size means at least one resident was
    // admitted.
    return m_pIgnoreListItemIDs->size() != before;
}

}  // namespace town
