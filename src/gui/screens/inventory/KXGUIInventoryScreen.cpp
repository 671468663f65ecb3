/*
 * Turns the catalog's inventory categories into tabs and each tab's contents into a queue of
 * slot-building actions. LoadCategories fills the category map with item counts, and
 * CalculateTabContentsSize reads those counts to size the scroll region. BuildTabRoutine clears
 * the old slots, waits a frame, then has LoadSlotInfo walk the stored buildings or unlocked
 * movies. QueueSlot wraps each item in an action that later sets up the slot it is handed.
 * Whichever way BuildTabRoutine ends, PostLoadRegionContentInfo gets a slot count, zero when there
 * is nothing to show.
 */
#include "gui/screens/inventory/KXGUIInventoryScreen.h"

#include <utility>
#include <vector>

#include "content/Catalog.h"
#include "content/KXInventoryCategory.h"
#include "content/KXInventoryItem.h"
#include "content/MovieManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/screens/inventory/KXGUIInventorySlot.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "session/Session.h"

namespace town {

namespace {

// Null for a missing session or game, so callers test one pointer; it is borrowed and does not
// keep the game alive.
Game* GameOf(Session* session) { return session ? session->TheGame().get() : nullptr; }

}  // namespace

void KXGUIInventoryScreen::RegisterComponentType() {
    // The slot is registered ahead of the early return, as its own function has the same guard
    // against a second registration.
    KXGUIInventorySlot::RegisterComponentType();
    if (platform::ComponentRegistry::Find("KXGUIInventoryScreen")) return;
    KXGUISlottedScrollableDialog::RegisterComponentType<KXGUIInventoryScreen>(
        "KXGUIInventoryScreen")
        .Field("slotTemplate", &KXGUIInventoryScreen::slotTemplate);
}

// The old map is emptied first, so a missing game, catalog or "inventory" list leaves no tabs, not
// stale ones. Entries that are not dictionaries are skipped.
void KXGUIInventoryScreen::LoadCategories(Session* value) {
    categories.clear();
    Game* game = GameOf(value);
    const DictPtr dict = game && game->catalog ? game->catalog->CatalogDict() : nullptr;
    if (!dict) return;
    ListPtr list = MVUtils::TryLoadList(dict, "inventory", ListKind::Dictionary);
    if (!list) return;
    for (const Value& entry : *list) {
        const DictPtr data = entry.AsDictionary();
        if (!data) continue;
        auto category = std::make_shared<KXInventoryCategory>(data);
        const std::optional<std::string>& type = category->Type();
        // Comparing an empty optional with a literal is false, so a category without a type
        // matches neither branch and no count is set here.
        if (type == "building" && game->inventory)
            category->SetNumItems(game->inventory->GetNumUniqueItems());
        else if (type == "movie" && game->movieManager)
            category->SetNumItems(
                static_cast<int32_t>(game->movieManager->UnlockedMovies().size()));
        // The name is the key BuildTabRoutine searches by: a repeated name replaces the earlier
        // category, and nameless ones share the empty key.
        categories[category->Name().value_or("")] = category;
    }
}

platform::Routine KXGUIInventoryScreen::BuildTabRoutine(std::string tabName) {
    const auto found = categories.find(tabName);
    if (found == categories.end()) {
        MVUtils::WarningLog(TextFormat::Format("Category {0} not found: ", tabName));
        // The dialog must still learn that its load is over, or it never reports it may close.
        ClearCachedSlotInfos();
        if (region) region->ClearSlotActions();
        PostLoadRegionContentInfo(0);
        co_return;
    }
    ClearCachedSlotInfos();
    if (region) region->ClearSlotActions();
    UseTabContent(tabName);
    co_await platform::WaitForFrame{};
    // The map is searched again because other code can run during the frame's wait: had
    // LoadCategories rebuilt it, the first iterator would be dangling. The tab name is taken by
    // value, so the coroutine keeps its own copy across the wait.
    const auto again = categories.find(tabName);
    auto category = again == categories.end()
                        ? nullptr
                        : std::dynamic_pointer_cast<KXInventoryCategory>(again->second);
    if (!category) {
        PostLoadRegionContentInfo(0);
        co_return;
    }
    LoadSlotInfo(*category, currentTab.get());
}

void KXGUIInventoryScreen::LoadSlotInfo(const KXInventoryCategory& tabCategory,
                                        KXGUIElement* anchor) {
    Game* game = GameOf(session);
    // Indexes restart at 0 below, so actions left from an earlier load would put their slots over
    // the new ones.
    if (region) region->createSlotActions.clear();
    int32_t count = 0;
    const std::optional<std::string>& type = tabCategory.Type();
    if (type == "building" && game && game->inventory) {
        PlayerInventory& inventory = *game->inventory;
        inventory.SortByDisplayName();
        // Each action gets its own copy of the stored item, so later changes to the inventory's
        // list cannot leave a slot with a dangling reference.
        for (const KXInventoryItem& stored : inventory.GetItems())
            QueueSlot(std::make_shared<KXInventoryItem>(stored), &BuildingSlotClickedEvent, anchor,
                      count++);
    } else if (type == "movie" && game && game->movieManager) {
        const MovieManager& movies = *game->movieManager;
        const auto unlocked = movies.UnlockedMovies();
        // Catalog order keeps the row the same from visit to visit; an unlocked did the catalog
        // does not hold has nothing to show.
        for (const auto& [did, info] : movies.Movies()) {
            if (!info || !unlocked.count(did)) continue;
            auto item = std::make_shared<KXInventoryItem>(
                nullptr, KXInventoryItem::AssociatedEntities{}, std::string("movie"), info->Name(),
                info->Description(), info->MovieInfoTexture(), false, info->MovieFile());
            QueueSlot(std::move(item), &MovieSlotClickedEvent, anchor, count++);
        }
    }
    PostLoadRegionContentInfo(count);
}

void KXGUIInventoryScreen::QueueSlot(std::shared_ptr<KXInventoryItem> item,
                                     EventDispatcher<KXInventoryItem*>* event, KXGUIElement* anchor,
                                     int32_t index) {
    if (!region) return;
    const std::string name = KXGUIInventorySlot::CalculateSlotName(*item);
    // The name is worked out as KXGUIInventorySlot::Setup does it, so a search can find the index
    // before the slot exists. If two items share a name, the later index wins.
    if (sessionActionIdSearchRequests.count(name)) sessionActionSlotMap[name] = index;
    // Slots stand in one row from the left: with a slot width of 200, index 3 lands at x = 600.
    const platform::Vector3 offset(static_cast<float>(index) * GetSlotSize().x, 0.0f, 0.0f);
    Session* const at = session;
    // The action owns a share of the item but holds session, anchor and event as bare pointers, so
    // it must not run after they are gone. The event is a member of this screen.
    region->createSlotActions.push_back(
        [at, anchor, item = std::move(item), event, offset](KXGUIScrollListElement* element) {
            if (auto* slot = dynamic_cast<KXGUIInventorySlot*>(element))
                slot->Setup(at, anchor, item, event, offset);
        });
}

platform::Rect KXGUIInventoryScreen::CalculateTabContentsSize(const std::string& tabName) {
    const auto found = categories.find(tabName);
    auto category = found == categories.end()
                        ? nullptr
                        : std::dynamic_pointer_cast<KXInventoryCategory>(found->second);
    // The count dates from LoadCategories, not from the actions queued later; an unknown tab is
    // sized for zero items.
    return CalculateScrollRegionSize(category ? category->NumItems() : 0);
}

KXGUIInventoryScreen::SlotPtr KXGUIInventoryScreen::MakeSlot() {
    return KXGUIInventorySlot::MakeInventorySlot(slotTemplate);
}

platform::Vector2 KXGUIInventoryScreen::GetSlotSize() {
    // The template's size never changes: read once.
    if (!slotSize_ && slotTemplate) slotSize_ = TemplateSlotSize(slotTemplate);
    // Without a template nothing is stored, so the next call tries again; meanwhile the zero width
    // puts all offsets at 0.
    return slotSize_.value_or(platform::Vector2());
}

float KXGUIInventoryScreen::GetMainWindowZ() {
    auto window = FindChild("window");
    return window && window->tform() ? window->tform()->localPosition().z : 0.0f;
}

void KXGUIInventoryScreen::Deactivate() {
    // The pool belongs to the widget class, not to this screen, so closing the screen empties it
    // for other users too.
    KXGUIRewardWidget::ClearWidgetPool();
    KXGUITabbedScrollableDialog::Deactivate();
}

}  // namespace town
