/*
 * Runs the store screen: it reads categories and offers from the catalog, builds the slots of the
 * chosen tab and records which offers the player sees. LoadCategories fills two maps that the tab
 * code reads later, so it has to come before any tab is built. BuildTabRoutine clears the old
 * slots, waits a frame and lets LoadSlotInfo queue one setup action per offer in the scroll
 * region. From then on each update adds time to the current impression, and Deactivate sends the
 * collected impressions to analytics.
 */
#include "gui/screens/store/KXGUIMarketplaceScreen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "content/Blueprint.h"
#include "content/Catalog.h"
#include "content/EntityManager.h"
#include "content/KXMarketCategory.h"
#include "content/ResourceManager.h"
#include "economy/features/BuildingUnlockManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/screens/store/KXGUIMarketplaceScreenStoreImpression.h"
#include "gui/screens/store/KXGUIMarketplaceSlot.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/KXGUITabBar.h"
#include "gui/toolkit/widgets/KXGUITabButton.h"
#include "gui/toolkit/widgets/KXTabbing.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXJTAnalytics.h"
#include "session/Session.h"
#include "world/simulation/entities/Entity.h"

namespace town {

namespace {

// Accepts a null session and may return null, so callers check the result before using a manager
// from it.
Game* GameOf(Session* session) { return session ? session->TheGame().get() : nullptr; }

// The blueprint's "level.minimum"; an offer without one is open from the start.
int32_t MinimumLevel(const Blueprint& blueprint) {
    Value value;
    // A missing value and one that is not a number both give 1. A stored -1 passes through, and
    // LoadSlotInfo treats it as a level that is never reached.
    if (!blueprint.Invariable().TryGetValue("level.minimum", value) || !value.IsNumber()) return 1;
    return value.AsInt32();
}

}  // namespace

KXGUIMarketplaceScreen::KXGUIMarketplaceScreen() = default;
KXGUIMarketplaceScreen::~KXGUIMarketplaceScreen() = default;

void KXGUIMarketplaceScreen::RegisterComponentType() {
    // The slot class is registered before the early return, so it is registered even when the
    // screen already is.
    KXGUIMarketplaceSlot::RegisterComponentType();
    if (platform::ComponentRegistry::Find("KXGUIMarketplaceScreen")) return;
    KXGUISlottedScrollableDialog::RegisterComponentType<KXGUIMarketplaceScreen>(
        "KXGUIMarketplaceScreen")
        .Field("slotTemplate", &KXGUIMarketplaceScreen::slotTemplate);
}

void KXGUIMarketplaceScreen::LocalizeInitialLabel() {
    if (auto* label = FindChildAs<KXGUILabel>("name_label"))
        label->SetText(Language::Get(label->Text()));
}

void KXGUIMarketplaceScreen::SetManagers(Session* value) {
    KXGUITabbedScrollableDialog::SetManagers(value);
    infoWindow = FindChildAs<KXGUIAtlasImage>("info_window");
    if (auto* message = FindChildAs<KXGUILabel>("info_message"))
        message->SetText(
            MVUtils::AssignStorePlatformText(std::string("!!MARKETLABEL_JJ_WARNING")).value_or(""));
}

void KXGUIMarketplaceScreen::LoadCategories(Session* value) {
    // Both maps are emptied before the source is checked, so without a catalog the screen has no
    // tabs or offers instead of old ones.
    categories.clear();
    offers.clear();
    Game* game = GameOf(value);
    // A catalog set on the screen itself takes precedence over the game's.
    Catalog* source = catalog ? catalog : game ? game->catalog.get() : nullptr;
    if (!source || !source->CatalogDict()) return;
    const DictPtr& dict = source->CatalogDict();
    if (ListPtr market = MVUtils::TryLoadList(dict, "market", ListKind::Dictionary)) {
        for (const Value& entry : *market) {
            const DictPtr data = entry.AsDictionary();
            const Value* name = data ? data->Find("name") : nullptr;
            // The real-money category gets no tab.
            if (name && name->IsString() && name->AsString() == "rmt") continue;
            // A category no offer names has no "dids": it would have no slots, so no tab.
            if (data && !data->ContainsKey("dids")) {
                MVUtils::WarningLog("Category " +
                                    (name && name->IsString() ? name->AsString() : "") +
                                    " has no offers");
                continue;
            }
            auto category = std::make_shared<KXMarketCategory>(data);
            // The name is the key that the tab code searches by. Of two categories with the same
            // name, the later one stays.
            categories[category->Name().value_or("")] = category;
        }
    }
    if (ListPtr list = MVUtils::TryLoadList(dict, "offers", ListKind::Dictionary)) {
        for (const Value& entry : *list) {
            const DictPtr offer = entry.AsDictionary();
            const Value* shown = offer ? offer->Find("show_in_store") : nullptr;
            // Only an explicit boolean false hides an offer; a missing or non-boolean value leaves
            // it in. If a category still lists a hidden offer, LoadSlotInfo logs it as not found
            // and makes no slot.
            if (shown && shown->IsBool() && !shown->AsBool()) continue;
            auto made = std::make_shared<KXMarketOffer>(offer);
            offers[made->identity] = made;
        }
    }
}

void KXGUIMarketplaceScreen::BuildTabForButton(KXGUITabButton* tab) {
    // A requested tab overrides the button passed in, so the store can open directly on the tab
    // another part of the game asked for. Without a string request the base handles the button as
    // usual.
    Value target = session ? session->CheckAsyncRequest("target_store_tab") : Value();
    if (!target.IsString()) {
        KXGUITabbedScrollableDialog::BuildTabForButton(tab);
        return;
    }
    const std::string name = target.AsString();
    KXGUITabBar* bar = KXTabbing::TabBar(*this);
    if (bar && bar->FindButton("tab_" + name, true)) {
        ViewTab(name);
        return;
    }
    // A tab the bar lacks ("rmt", or a quest's tab the catalog does not hold): the first tab.
    MVUtils::WarningLog(TextFormat::Format("Category {0} not found in catalog", name));
    // With no usable first button nothing is built, because there is no category name to pass on.
    if (!bar || bar->buttons.empty() || !bar->buttons.front()->category) return;
    ViewTab(bar->buttons.front()->category->Name().value_or(""));
}

// The name is taken by value on purpose: the coroutine goes on using it after the wait, when a
// string owned by the caller could be gone.
platform::Routine KXGUIMarketplaceScreen::BuildTabRoutine(std::string tabName) {
    if (categories.find(tabName) == categories.end()) {
        MVUtils::WarningLog(TextFormat::Format("Category {0} not found in catalog", tabName));
        co_return;
    }
    const bool rmt = tabName == "rmt";
    if (!rmt) {
        if (infoWindow) infoWindow->SetActive(false);
        // The old slots and their actions go before the wait, so the frame in between does not
        // work with the previous tab's actions.
        ClearCachedSlotInfos();
        if (region) region->ClearSlotActions();
        UseTabContent(tabName);
    }
    co_await platform::WaitForFrame{};
    if (rmt) co_return;
    // Searched again because the maps may have been reloaded during the wait; an iterator from
    // before it could be invalid.
    auto found = categories.find(tabName);
    auto category = found == categories.end()
                        ? nullptr
                        : std::dynamic_pointer_cast<KXMarketCategory>(found->second);
    if (!category) co_return;
    LoadSlotInfo(*category, currentTab.get());
    // Only a request at this point: the next update takes the impression, once the new slots can
    // be looked up as visible.
    m_bImpressionScheduled = true;
    if (Game* game = GameOf(session))
        AnalyticsWrapper::LogShopTabOpened(*game, Catalog::ConvertTypeToDeltaDNAType(tabName));
}

void KXGUIMarketplaceScreen::LoadSlotInfo(const KXMarketCategory& tabCategory,
                                          KXGUIElement* anchor) {
    if (!region) return;
    Game* game = GameOf(session);
    // Managers set on the screen win over the game's, and each may end up null.
    ResourceManager* resources = resourceMgr ? resourceMgr
                                 : game      ? game->resourceManager.get()
                                             : nullptr;
    EntityManager* entities = entityMgr ? entityMgr : game ? game->entities.get() : nullptr;
    CostumeManager* costumes = costumeMgr ? costumeMgr
                               : game     ? game->costumeManager.get()
                                          : nullptr;
    BuildingUnlockManager* unlocks = game ? game->buildingUnlockManager.get() : nullptr;
    RmtStore* store = game ? game->store.get() : nullptr;
    // Without a resource manager the level is 0, which locks even offers with the default minimum
    // of 1 unless the building has been unlocked separately.
    const int32_t level = resources ? resources->Query(ResourceManager::LEVEL) : 0;
    if (tabCategory.Type() == "rmt") return;

    const Value target = session ? session->CheckAsyncRequest("target_store_did") : Value();
    // -1 stands for no requested offer and switches off the scroll search further down.
    const int32_t targetDid = target.IsNumber() ? target.AsInt32() : -1;
    std::vector<SlotAction>& actions = region->createSlotActions;
    actions.clear();
    actions.reserve(tabCategory.Dids().size());
    // The did of each action, in the same order, to find a slot's final index afterwards.
    std::vector<int32_t> order;
    order.reserve(tabCategory.Dids().size());
    size_t ordinary = 0;
    for (int32_t did : tabCategory.Dids()) {
        auto found = offers.find(did);
        if (found == offers.end() || !found->second) {
            MVUtils::WarningLog("Offer [" + std::to_string(did) + "] not found");
            continue;
        }
        const KXMarketOfferPtr& offer = found->second;
        // An event offer appears only while its event is active. One marked microEventOnly also
        // disappears once the event is completed, while other event offers stay until the event
        // ends.
        if (offer->microEventDID >= 0) {
            auto status = KXTabbing::RunningMicroEvent(session, offer->microEventDID);
            if (!status || !status->active) continue;
            if (offer->microEventOnly && status->completed) continue;
        }
        // Must be settled before the blueprint lookup, which uses the type. It is written to the
        // shared offer, so an offer listed in two categories keeps the type of the one loaded
        // first.
        if (!offer->type) offer->type = tabCategory.Type();
        if (did == -255) offer->type = std::string("path");

        bool disabled = false;
        bool atLimit = false;
        std::optional<int32_t> levelLock;
        if (std::shared_ptr<Blueprint> blueprint =
                EntityManager::GetBlueprint(offer->type, offer->identity, true)) {
            const int32_t minimum = MinimumLevel(*blueprint);
            const std::optional<int32_t> limit = blueprint->GetInstanceLimitByLevel(level);
            const int32_t count =
                entities ? entities->GetEntityCount(blueprint->PrimaryType(), offer->identity) : 0;
            // No limit means never at the limit. With a limit of 3, a count of 2 is still open and
            // a count of 3 is not.
            atLimit = limit.has_value() && count >= *limit;
            // A building unlocked this way skips the level check, so only its instance limit can
            // disable it.
            if (unlocks && unlocks->CheckBuildingUnlock(offer->identity)) {
                offer->itemLocked = atLimit;
                disabled = atLimit;
            } else if (minimum <= level && minimum != -1) {
                if (atLimit) offer->itemLocked = disabled = true;
            } else {
                offer->itemLocked = disabled = true;
                // Set only in this branch, so the slot is told a level just when the level is the
                // obstacle. At level 4 with a minimum of 7, the slot is disabled and receives 7.
                levelLock = minimum;
            }
            if (did == 1001)
                MVUtils::DebugLog("Offer 1001: level " + std::to_string(level) + ", minimum " +
                                  std::to_string(minimum) + ", count " + std::to_string(count) +
                                  ", limit " + (limit ? std::to_string(*limit) : "none"));
        }
        // The rewarded video is no store product: its slot takes the advert's look, else it
        // would be disabled as a product missing from the store.
        SlotAction action = SetupSlotClosure(anchor, offer, &OfferClickedEvent, platform::Vector3(),
                                             disabled, levelLock, resources, entities, costumes,
                                             session, store, offer->IsRewardedVideo());
        // The default place is the end, which is where offers disabled by their instance limit go.
        // In a category without limited items, offers A (at its limit), B and C come out as B, C,
        // A. An offer locked only by level keeps its place among the ordinary ones.
        size_t at = actions.size();
        if (offer->isLimitedItem) {
            at = 0;
        } else if (!(disabled && atLimit)) {
            // Each step of this counter comes with one insertion, so it never exceeds the list's
            // size and the insert position stays valid.
            at = ordinary++;
        }
        actions.insert(actions.begin() + static_cast<std::ptrdiff_t>(at), std::move(action));
        // The same insertion as for the actions: both lists must stay parallel, or the indexes
        // found below would point at the wrong slots.
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), did);
    }
    float scrollOffset = 0.0f;
    // Runs after all insertions because a later offer can still push an earlier one to another
    // index.
    for (size_t i = 0; i < order.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        if (!sessionActionIdSearchRequests.empty()) {
            const std::string id = KXGUIMarketplaceSlot::GetSessionActionId(order[i]);
            if (sessionActionIdSearchRequests.count(id)) sessionActionSlotMap[id] = index;
        }
        if (targetDid != -1 && order[i] == targetDid) scrollOffset = GetSlotOffset(index).x;
    }
    region->ResetScroll();
    const int32_t count = static_cast<int32_t>(actions.size());
    // An offset of 0 covers both no target and a target whose slot starts at 0; neither needs a
    // shifted scroll.
    if (scrollOffset == 0.0f) {
        PostLoadRegionContentInfo(count);
    } else {
        const platform::Vector3& min = region->MinScroll();
        // The target slot's offset is subtracted from the minimum: with a minimum x of 2 and an
        // offset of 6, -4 is passed on.
        PostLoadRegionContentInfo(count, platform::Vector3(min.x - scrollOffset, min.y, min.z));
    }
}

KXGUIMarketplaceScreen::SlotAction KXGUIMarketplaceScreen::SetupSlotClosure(
    KXGUIElement* anchor, const KXMarketOfferPtr& offer,
    EventDispatcher<KXMarketOffer*>* offerClickedEvent, platform::Vector3 offset, bool isDisabled,
    std::optional<int32_t> minLevelToShow, ResourceManager* resources, EntityManager* entities,
    CostumeManager* costumes, Session* value, RmtStore* store, bool isAd) {
    // Everything is captured by value, but only the offer is kept alive by that. The anchor,
    // event, managers and session are plain pointers and must outlive the action. An element of
    // another type is ignored.
    return [=](KXGUIScrollListElement* element) {
        if (auto* slot = dynamic_cast<KXGUIMarketplaceSlot*>(element))
            slot->Setup(anchor, offer, offerClickedEvent, offset, isDisabled, minLevelToShow,
                        resources, entities, costumes, value, store, isAd);
    };
}

platform::Rect KXGUIMarketplaceScreen::CalculateTabContentsSize(const std::string& tabName) {
    auto found = categories.find(tabName);
    auto category = found == categories.end()
                        ? nullptr
                        : std::dynamic_pointer_cast<KXMarketCategory>(found->second);
    // Counts every listed did, including those LoadSlotInfo leaves out; the number of slots
    // actually made is passed on after loading. An unknown tab counts as 0.
    return CalculateScrollRegionSize(category ? static_cast<int32_t>(category->Dids().size()) : 0);
}

KXGUIMarketplaceScreen::SlotPtr KXGUIMarketplaceScreen::MakeSlot() {
    if (!slotTemplate) return nullptr;
    platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(slotTemplate);
    std::shared_ptr<KXGUIMarketplaceSlot> slot =
        copy ? copy->GetComponent<KXGUIMarketplaceSlot>() : nullptr;
    if (!slot) return nullptr;
    // The counter gives each slot this screen makes a name of its own.
    copy->SetName("MarketplaceSlot_" + std::to_string(slotNameCounter++));
    if (GUIMainView* view = GUIMainView::GetInstance()) slot->SetTransformParent(view->transform());
    // New slots start hidden, so one that has not been set up yet does not show the template's
    // contents.
    slot->SetVisibilityMode(false);
    return slot;
}

platform::Vector2 KXGUIMarketplaceScreen::GetSlotSize() {
    // The template's size never changes: read once.
    if (!slotSize_ && slotTemplate) slotSize_ = TemplateSlotSize(slotTemplate);
    return slotSize_.value_or(platform::Vector2());
}

platform::Bounds KXGUIMarketplaceScreen::TotalBounds() {
    // The window child alone defines the screen's extent when it exists; the base's measure is the
    // fallback.
    if (auto window = FindChild("window")) return window->TotalBounds();
    return KXGUITabbedScrollableDialog::TotalBounds();
}

float KXGUIMarketplaceScreen::GetMainWindowZ() {
    auto window = FindChild("window");
    return window && window->tform() ? window->tform()->localPosition().z : 0.0f;
}

void KXGUIMarketplaceScreen::Start() {
    // The flag keeps a repeated Start from adding the listeners again or discarding impressions
    // already collected. The scroll listener needs the region to exist at the first Start, as it
    // is not tried again.
    if (!impressionsHooked_) {
        impressionsHooked_ = true;
        m_pStoreImpressions.clear();
        m_pPreviousImpression = nullptr;
        m_nStoreImpressionIndex = -1;
        if (region)
            region->ScrollStopEvent.AddListener(
                EventDispatcher<>::ListenerType::Keyed(this, [this] { AddStoreImpression(); }));
        UpdateCallback.AddListener(EventDispatcher<KXGUIScreen*, Session*>::ListenerType::Keyed(
            this, [this](KXGUIScreen* screen, Session* value) {
                UpdateStoreImpressions(screen, value);
            }));
    }
    KXGUITabbedScrollableDialog::Start();
}

void KXGUIMarketplaceScreen::UpdateStoreImpressions(KXGUIScreen* /*screen*/, Session* /*value*/) {
    // The request stays pending until an attempt returns true, so a region that is not ready yet,
    // or a view equal to the last one, is tried again at the next update.
    if (m_bImpressionScheduled && AddStoreImpression()) m_bImpressionScheduled = false;
    if (m_nStoreImpressionIndex < 0 ||
        m_nStoreImpressionIndex >= static_cast<int32_t>(m_pStoreImpressions.size()))
        return;
    platform::Engine* engine = platform::Engine::Current();
    const float dt = engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
    // Only the newest impression gathers time, because the index always points at the last entry.
    // Two updates of 0.5 seconds add 1.0 to it; without an engine nothing is added.
    m_pStoreImpressions[static_cast<size_t>(m_nStoreImpressionIndex)]->m_fTimeDelta += dt;
}

bool KXGUIMarketplaceScreen::AddStoreImpression() {
    if (!region || !region->Marker()) return false;
    GetVisibleSrollListElements(visibleScratch_);
    offersScratch_.clear();
    for (const SlotPtr& slot : visibleScratch_) {
        auto* tile = dynamic_cast<KXGUIMarketplaceSlot*>(slot.get());
        if (tile && tile->offer) offersScratch_.push_back(tile->offer);
    }
    // Emptied at once so that the scratch list does not keep slots alive between calls.
    visibleScratch_.clear();
    // The same offers in view are no new impression: a small scroll that changes nothing visible
    // lets the current one go on counting.
    if (m_pPreviousImpression && m_pPreviousImpression->Equals(offersScratch_)) return false;
    if (!offersScratch_.empty()) {
        auto impression = std::make_shared<StoreImpression>();
        impression->m_pOffers = offersScratch_;
        m_pStoreImpressions.push_back(impression);
        m_pPreviousImpression = impression;
        ++m_nStoreImpressionIndex;
    }
    // Also reached with no offers in view: nothing is recorded then, and the earlier impression
    // stays current and keeps gathering time.
    return true;
}

void KXGUIMarketplaceScreen::FlushStoreImpressions() {
    if (m_bImpressionScheduled) {
        // A tab opened just before closing may not have had its update yet; this still records it,
        // with no time on it.
        AddStoreImpression();
        m_bImpressionScheduled = false;
    }
    if (Game* game = GameOf(session); game && !m_pStoreImpressions.empty()) {
        std::vector<KXJTAnalytics::StoreImpression> sent;
        sent.reserve(m_pStoreImpressions.size());
        for (const auto& impression : m_pStoreImpressions)
            sent.push_back({impression->m_pOffers, impression->m_fTimeDelta});
        AnalyticsWrapper::LogStoreImpressions(*game, sent);
    }
    // Cleared even when there was no game to send to. List, index and previous impression are
    // reset together, since an old index would not fit the emptied list.
    m_pStoreImpressions.clear();
    m_nStoreImpressionIndex = -1;
    m_pPreviousImpression = nullptr;
}

void KXGUIMarketplaceScreen::Deactivate() {
    KXGUIRewardWidget::ClearWidgetPool();
    OfferClickedEvent.ClearListeners();
    // Comes before the base's step because it still reads the session and the slots in view.
    FlushStoreImpressions();
    m_bImpressionScheduled = false;
    if (session) session->marketpalceActive = false;
    KXGUITabbedScrollableDialog::Deactivate();
}

}  // namespace town
