/*
 * Runs the community event dialog: one tab of gifts for the player's own progress, one for the
 * community's total. LoadCategories stores the session and fills the fixed texts. BuildTabRoutine
 * then makes or reuses a tab's content and refreshes it, and the community tab first sends the
 * player's value and waits for the reply. Gift states are read from the backend's event record and
 * looks from the sheet event, joined by gift id. A purchase lives in two pending ids, set by the
 * buy click and cleared by cancelling or by the replies, with -1 meaning none.
 */
#include "gui/screens/events/KXGUICommunityEventScreen.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "backend/core/Cirrant.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "content/Cost.h"
#include "content/KXCommunityEventCategory.h"
#include "content/ResourceManager.h"
#include "economy/events/CommunityEventManager.h"
#include "economy/events/CommunityEventReward.h"
#include "foundation/Dictionary.h"
#include "gamestate/Game.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/screens/events/KXGUICommunityEventReward.h"
#include "gui/toolkit/localization/GroupedNumber.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIActivityIndicator.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "services/sync/KXJTCirrant.h"
#include "session/Session.h"

namespace town {

namespace {

using Gift = CirrantCommunityEvent::Reward;

// The event's id as the backend takes it: the integer its text holds (0 for none).
int32_t EventNumber(const std::string& id) {
    int32_t number = 0;
    // The result is ignored on purpose of the default: from_chars leaves number at 0 when the text
    // does not start with a number or the number does not fit. Text after the digits is dropped,
    // so "12a" gives 12.
    std::from_chars(id.data(), id.data() + id.size(), number);
    return number;
}

void Show(KXGUIElement* element, bool shown) {
    if (element) element->SetActive(shown);
}

void SetText(KXGUILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

KXGUIElement* ParentElement(KXGUIElement* child) {
    // Also accepts null, so calls can be nested to climb two levels, as Awake does for the
    // progress bar's group.
    if (!child || !child->tform() || !child->tform()->parent()) return nullptr;
    return child->tform()->parent()->sceneObject()->GetComponent<KXGUIElement>().get();
}

// The gift's sheet row type; a gift the sheet lacks counts as a building.
bool IsOfType(const CommunityEvent& event, const Gift& gift, const std::string& type) {
    // Only the recipe type is compared exactly. Any other type passed in matches each gift that is
    // not a recipe, so "building" also takes rows of further types and gifts without a row.
    const CommunityEvent::RewardPtr row = event.GetReward(gift.m_nID);
    const std::string rowType = row ? row->m_sType : std::string();
    if (type == CommunityEvent::Reward::kRecipeType) return rowType == type;
    return rowType != CommunityEvent::Reward::kRecipeType;
}

std::string ResourceTexture(Game* game, int32_t did) {
    if (!game || !game->resourceManager) return "";
    const ResourceTable& table = game->resourceManager->Resources();
    auto found = table.find(did);
    // Empty stands for no picture, and SetPicture then leaves the image as it is.
    if (found == table.end() || !found->second || !found->second->GetResourceTexture()) return "";
    return *found->second->GetResourceTexture();
}

// Reparents a template element into a tab's content. A null on either side is skipped, so an
// element the template lacks needs no check by the caller.
void Move(KXGUIElement* element, KXGUIElement* into) {
    if (element && into) element->SetParent(into);
}

}  // namespace

KXGUICommunityEventScreen::~KXGUICommunityEventScreen() {
    // Both handlers capture this, so they must be off the static events before the screen is gone;
    // a late reply would otherwise call into a destroyed object.
    Unsubscribe(setValueToken_, true);
    Unsubscribe(aquireGiftToken_, false);
}

void KXGUICommunityEventScreen::RegisterComponentType() {
    // Comes before the early return, and the slot's own guard makes repeats harmless. The reward
    // template needs the slot class to be registered as well.
    KXGUICommunityEventReward::RegisterComponentType();
    if (platform::ComponentRegistry::Find("KXGUICommunityEventScreen")) return;
    platform::ComponentRegistry::Register<KXGUICommunityEventScreen>("KXGUICommunityEventScreen")
        .Inherit<KXGUIElement>()
        .Field("rewardWidgetTemplate", &KXGUICommunityEventScreen::rewardWidgetTemplate)
        .Field("TabOneRewardTransforms", &KXGUICommunityEventScreen::TabOneRewardTransforms)
        .Field("TabTwoRewardTransforms", &KXGUICommunityEventScreen::TabTwoRewardTransforms);
}

// Finds the template's elements by name; the strings must match the names in the template. The
// panels have no lookup of their own but are reached as parents of a known child, so moving a
// label such as get_next_item_label to another parent changes which panel is shown and hidden.
void KXGUICommunityEventScreen::Awake() {
    m_pRewardCostLabel = FindChildAs<KXGUILabel>("get_next_item_label");
    buyPanel = ParentElement(m_pRewardCostLabel);
    m_pRewardCostTitleLabel = FindChildAs<KXGUILabel>("get_next_item_label_title");
    m_pTabOneDescriptionOne = FindChildAs<KXGUILabel>("tab_one_description_label_one");
    m_pNextRecipeIconImage = FindChildAs<KXGUIAtlasImage>("next_recipe_icon");
    nextRecipePanel = ParentElement(m_pNextRecipeIconImage);
    m_pNextRecipeLabel = FindChildAs<KXGUILabel>("next_recipe_title_label");
    m_pNextRecipeCostLabel = FindChildAs<KXGUILabel>("next_recipe_cost_label");
    m_pNextRecipeCostIconImage = FindChildAs<KXGUIAtlasImage>("next_recipe_cost_icon");
    m_pNextRecipeIconLabel = FindChildAs<KXGUILabel>("next_recipe_icon_label");
    m_pSpecialCurrencyIcon = FindChildAs<KXGUIAtlasImage>("special_currency_icon");
    m_pSpecialCurrencyLabel = FindChildAs<KXGUILabel>("special_currency_label");
    m_pHardCurrencyLabel = FindChildAs<KXGUILabel>("hard_currency_label");
    m_pLeftBannerImage = FindChildAs<KXGUIAtlasImage>("banner_image");
    m_pRightBannerImage = FindChildAs<KXGUIAtlasImage>("banner_image_two");
    m_pBannerTitle = FindChildAs<KXGUILabel>("banner_image_two_label");
    m_pTabTwoDescriptionLabelOne = FindChildAs<KXGUILabel>("tab_two_description_label_one");
    m_pTabTwoDescriptionLabelTwo = FindChildAs<KXGUILabel>("tab_two_description_label_two");
    m_pCommunityCountLabel = FindChildAs<KXGUILabel>("community_count_label");
    m_pCommunityTotalLabel = FindChildAs<KXGUILabel>("community_total_label");
    m_pCommunityProgressMeter = FindChildAs<KXGUIProgressMeter>("community_bar_meter");
    // The group is two levels above the meter, so that hiding it takes the bar's surroundings
    // along.
    progressBarGroup = ParentElement(ParentElement(m_pCommunityProgressMeter));
    m_pOfflineLabel = FindChildAs<KXGUILabel>("offline_label");
    m_pNextItemButton = FindChild("get_next_item_button").get();
    if (std::shared_ptr<KXGUIElement> footer = FindChild("tab_two_footer_image"))
        platform::SceneObject::DestroyImmediate(footer->sceneObject());
    // Runs last, so anything the base class calls from its Awake finds the pointers above already
    // filled.
    KXGUITabbedDialog::Awake();
}

void KXGUICommunityEventScreen::SetupButtons() {
    AttachActionToButton("get_next_item_button", [this] { BuyNextRewardButtonClick(); });
}

// Null when there is no session, game, manager or active event. A non-null result therefore proves
// that session is set, which UpdateCurrency and the refresh methods rely on when they use session
// unchecked.
std::shared_ptr<CommunityEvent> KXGUICommunityEventScreen::ActiveEvent() const {
    Game* game = session ? session->TheGame().get() : nullptr;
    return game && game->communityEventManager ? game->communityEventManager->GetActiveEvent()
                                               : nullptr;
}

// Joins the sheet event to the backend's record by the text id, not by the number that EventNumber
// makes of it. Null while the backend has no manager or no such event.
std::shared_ptr<CirrantCommunityEvent> KXGUICommunityEventScreen::BackendEvent(
    const CommunityEvent& event) const {
    const std::shared_ptr<CirrantCommunityEventManager> backend = Cirrant::CommunityEventManager();
    return backend ? backend->GetEvent(event.m_sID) : nullptr;
}

int32_t KXGUICommunityEventScreen::ValueHeld(const CommunityEvent& event) const {
    Game* game = session ? session->TheGame().get() : nullptr;
    if (!game || !game->resourceManager) return 0;
    const ResourceTable& table = game->resourceManager->Resources();
    // The table is checked before Query, so an event whose currency the player's resources do not
    // list counts as 0 held.
    return table.find(event.m_nValueID) != table.end()
               ? game->resourceManager->Query(event.m_nValueID)
               : 0;
}

void KXGUICommunityEventScreen::LoadCategories(Session* pSession) {
    // Cleared before the event is looked up, so without an active event the dialog is left with no
    // categories instead of those of an earlier one.
    categories.clear();
    // Must be set before ActiveEvent, which reaches the game through it.
    session = pSession;
    const std::shared_ptr<CommunityEvent> event = ActiveEvent();
    if (!event) return;
    for (const auto& [tab, texture] :
         {std::pair{_sTab1Name, event->m_sTabOneTexture}, {_sTab2Name, event->m_sTabTwoTexture}}) {
        // The tab's name serves as map key, name and label alike. BuildTabRoutine compares against
        // the same names to decide which tab it is building.
        DictPtr record = Dictionary::Create();
        record->Set("name", tab);
        record->Set("label", tab);
        record->Set("display.material", texture);
        record->Set("type", "buildings");
        categories[tab] = std::make_shared<KXCommunityEventCategory>(record);
    }
    if (m_pLeftBannerImage) {
        KXGUICommunityEventReward::SetPicture(m_pLeftBannerImage, event->m_sLeftBannerTexture);
        // The left banner takes the size of its new picture; the right one below is given a
        // picture only.
        m_pLeftBannerImage->ResetSize();
    }
    if (m_pRightBannerImage)
        KXGUICommunityEventReward::SetPicture(m_pRightBannerImage, event->m_sRightBannerTexture);
    SetText(m_pBannerTitle, Language::Get(event->m_sRightBannerTitle));
    SetText(m_pTabOneDescriptionOne, Language::Get(event->m_sIndividualFooterText));
    SetText(m_pTabTwoDescriptionLabelOne, Language::Get(event->m_sCommunityHeaderText));
    SetText(m_pTabTwoDescriptionLabelTwo, Language::Get(event->m_sCommunityFooterText));
    Game* game = session ? session->TheGame().get() : nullptr;
    const std::string valueTexture = ResourceTexture(game, event->m_nValueID);
    if (m_pNextRecipeCostIconImage)
        KXGUICommunityEventReward::SetPicture(m_pNextRecipeCostIconImage, valueTexture);
    SetText(m_pNextRecipeLabel, Language::Get("!!EVENT_NEXT_RECIPE"));
    SetText(m_pCommunityTotalLabel, Language::Get("!!EVENT_COMMUNITY_TOTAL"));
    SetText(m_pOfflineLabel, Language::Get("!!EVENT_OFFLINE"));
    SetText(m_pRewardCostTitleLabel, Language::Get("!!EVENT_BUY_ITEM_NOW"));
    if (m_pSpecialCurrencyIcon && !valueTexture.empty())
        KXGUICommunityEventReward::SetPicture(m_pSpecialCurrencyIcon, valueTexture);
    UpdateCurrency();
}

void KXGUICommunityEventScreen::UpdateCurrency() {
    const std::shared_ptr<CommunityEvent> event = ActiveEvent();
    if (!event) return;
    Game* game = session->TheGame().get();
    if (!game || !game->resourceManager) return;
    const ResourceTable& table = game->resourceManager->Resources();
    // Each label is written only when its resource is in the table; otherwise it keeps the text it
    // had.
    if (table.find(event->m_nValueID) != table.end())
        SetText(m_pSpecialCurrencyLabel, std::to_string(ValueHeld(*event)));
    if (table.find(ResourceManager::HARD_CURRENCY) != table.end())
        SetText(m_pHardCurrencyLabel,
                std::to_string(game->resourceManager->Query(ResourceManager::HARD_CURRENCY)));
}

// Hides tab two's elements one by one. Until that tab is first built they have not been moved into
// a content of their own, so hiding a content would not cover them while tab one is open.
void KXGUICommunityEventScreen::HideTabTwoHack() {
    Show(m_pTabTwoDescriptionLabelOne, false);
    Show(m_pTabTwoDescriptionLabelTwo, false);
    Show(m_pCommunityCountLabel, false);
    Show(m_pCommunityTotalLabel, false);
    Show(progressBarGroup, false);
}

void KXGUICommunityEventScreen::Unsubscribe(int& token, bool setValue) {
    // A token of 0 means not subscribed. Since the token is reset after use, this can be called at
    // any time and repeatedly, and callers do so before each new subscription to avoid a second
    // handler.
    if (!token) return;
    (setValue ? CirrantCommunityEventManager::SetValueFinished
              : CirrantCommunityEventManager::AquireGiftFinished)
        .Unsubscribe(token);
    token = 0;
}

// Takes the name by value because the routine may be suspended over many frames; a reference could
// outlive the caller's string.
platform::Routine KXGUICommunityEventScreen::BuildTabRoutine(std::string tabName) {
    auto found = tabContents.find(tabName);
    // A content is made on first opening and reused later. One that was destroyed in the meantime
    // is built anew.
    if (found == tabContents.end() || !found->second || found->second->IsDestroyed()) {
        std::shared_ptr<KXGUIElement> window = FindChild("window");
        std::shared_ptr<KXGUIElement> content = KXGUIElement::Create(window ? window.get() : this);
        content->sceneObject()->SetName(tabName);
        content->tform()->SetLocalPosition(platform::Vector3());
        tabContents[tabName] = content;
        // Set before the refresh below, since SlotWidget hangs the slots' anchors under
        // currentTab.
        currentTab = content;
        if (tabName == _sTab1Name) {
            // Elements are moved only when the content is made. From then on they are shown and
            // hidden together with their tab's content.
            Move(m_pTabOneDescriptionOne, content.get());
            Move(buyPanel, content.get());
            Move(nextRecipePanel, content.get());
            HideTabTwoHack();
        } else {
            Move(m_pTabTwoDescriptionLabelOne, content.get());
            Move(m_pTabTwoDescriptionLabelTwo, content.get());
            Move(m_pCommunityCountLabel, content.get());
            Move(m_pCommunityTotalLabel, content.get());
            Move(progressBarGroup, content.get());
        }
    } else {
        currentTab = found->second;
    }
    // An own reference keeps this tab's content alive across the wait, and the routine goes on
    // with it even if currentTab changes meanwhile.
    const std::shared_ptr<KXGUIElement> content = currentTab;
    // Called on each way out of the routine, so neither the loading flag nor the spinner is left
    // on after an early return.
    auto stopIndicator = [this] {
        mustWaitForInfoToLoad = false;
        auto indicator = std::dynamic_pointer_cast<KXGUIActivityIndicator>(
            FindChildSessionActionId("ActivityIndicator", false));
        if (indicator) indicator->StopActivityIndicator();
    };
    const std::shared_ptr<CommunityEvent> event = ActiveEvent();
    if (!event) {
        stopIndicator();
        co_return;
    }
    if (!Session::IsOnline()) {
        // Offline the whole content is hidden behind the offline label, and no request is sent.
        content->SetActive(false);
        Show(m_pOfflineLabel, true);
        stopIndicator();
        co_return;
    }
    Show(m_pOfflineLabel, false);
    if (tabName == _sTab1Name) {
        // The individual tab needs no round trip: it is drawn at once from the backend record
        // already held.
        content->SetActive(true);
        HideTabTwoHack();
        RefreshIndividualRewardTab();
        stopIndicator();
        co_return;
    }
    // The community's total is asked for afresh on each opening: the player's value goes first.
    m_bWaitingOnServer = true;
    Unsubscribe(setValueToken_, true);
    setValueToken_ = CirrantCommunityEventManager::SetValueFinished.Subscribe(
        [this](bool success, const CirrantCommunityEventManager::ErrorPtr& error,
               const CirrantCommunityEventManager::DictionaryPtr& data,
               const CirrantCommunityEventManager::ContextPtr& context) {
            HandleCirrantSetValueFinished(success, error, data, context);
        });
    KXJTCirrant::SetEventValue(std::make_shared<CirrantValue>(EventNumber(event->m_sID)),
                               std::make_shared<CirrantValue>(ValueHeld(*event)), nullptr);
    while (m_bWaitingOnServer) co_await platform::WaitForFrame{};
    // Dropped once the wait is over, so later finishes of SetEventValue no longer reach this
    // screen.
    Unsubscribe(setValueToken_, true);
    content->SetActive(true);
    RefreshCommunityRewardTab();
    stopIndicator();
}

void KXGUICommunityEventScreen::HandleCirrantSetValueFinished(
    bool, const std::shared_ptr<CirrantError>&, const std::shared_ptr<CirrantDictionary>&,
    const std::shared_ptr<CirrantContext>&) {
    // Success and failure both end the wait; the tab is then drawn from whatever the backend
    // record holds.
    m_bWaitingOnServer = false;
}

int32_t KXGUICommunityEventScreen::GetNextReward(const std::string& sType) const {
    return FirstNotAcquired(sType, false);
}

int32_t KXGUICommunityEventScreen::GetNextCommunityReward(const std::string& sType) const {
    return FirstNotAcquired(sType, true);
}

int32_t KXGUICommunityEventScreen::FirstNotAcquired(const std::string& sType,
                                                    bool community) const {
    const std::shared_ptr<CommunityEvent> event = ActiveEvent();
    const std::shared_ptr<CirrantCommunityEvent> backend = event ? BackendEvent(*event) : nullptr;
    if (!backend) return -1;
    // Takes the first match in the backend's list order, not the one with the lowest threshold. It
    // gives -1 when there is no record or each gift of the type is acquired.
    for (const auto& gift : community ? backend->CommunityRewards() : backend->IndividualRewards())
        if (gift && IsOfType(*event, *gift, sType) && !gift->m_bAcquired) return gift->m_nID;
    return -1;
}

// Finds the gift just before the next one. With A and B acquired and C not, the result is B. It is
// -1 when the first gift is still open, and also when all are acquired, as there is then no next
// gift to measure towards.
int32_t KXGUICommunityEventScreen::GetCurrentCommunityReward(const std::string& sType) const {
    const std::shared_ptr<CommunityEvent> event = ActiveEvent();
    const std::shared_ptr<CirrantCommunityEvent> backend = event ? BackendEvent(*event) : nullptr;
    if (!backend) return -1;
    int32_t last = -1;
    for (const auto& gift : backend->CommunityRewards()) {
        if (!gift || !IsOfType(*event, *gift, sType)) continue;
        if (!gift->m_bAcquired) return last;
        last = gift->m_nID;
    }
    return -1;
}

KXGUICommunityEventReward* KXGUICommunityEventScreen::SlotWidget(
    std::vector<std::shared_ptr<KXGUICommunityEventReward>>& made,
    const std::vector<platform::SceneObjectPtr>& anchors, size_t slot) {
    // Reuses the widget made on an earlier refresh; only its data changes. The caller must keep
    // slot below anchors.size(), as both refresh methods do with their break.
    if (slot < made.size() && made[slot] && !made[slot]->IsDestroyed()) return made[slot].get();
    const platform::SceneObjectPtr& anchor = anchors[slot];
    if (!anchor || !rewardWidgetTemplate) return nullptr;
    // The anchor comes from the template and joins the open tab here, so the slot is hidden along
    // with that tab.
    if (currentTab) anchor->SetParent(currentTab->sceneObject(), true);
    platform::SceneObjectPtr copy =
        platform::Instantiator::Instantiate(rewardWidgetTemplate, anchor.get());
    std::shared_ptr<KXGUICommunityEventReward> widget =
        copy ? copy->GetComponent<KXGUICommunityEventReward>() : nullptr;
    if (!widget) return nullptr;
    widget->tform()->SetLocalPosition(platform::Vector3());
    // Grows only as far as needed. Slots skipped because their anchor or widget was missing stay
    // null in between and are tried again on the next refresh.
    if (made.size() <= slot) made.resize(slot + 1);
    made[slot] = widget;
    return widget.get();
}

void KXGUICommunityEventScreen::RefreshIndividualRewardTab() {
    const std::shared_ptr<CommunityEvent> event = ActiveEvent();
    const std::shared_ptr<CirrantCommunityEvent> backend = event ? BackendEvent(*event) : nullptr;
    if (!backend || TabOneRewardTransforms.empty()) return;
    const int32_t nextBuilding = GetNextReward("building");
    const int32_t nextRecipe = GetNextReward(CommunityEvent::Reward::kRecipeType);
    size_t slot = 0;
    for (const auto& gift : backend->IndividualRewards()) {
        if (slot >= TabOneRewardTransforms.size()) break;
        // Recipes take no slot on this tab; the next one is shown in its own panel further down.
        if (!gift || IsOfType(*event, *gift, CommunityEvent::Reward::kRecipeType)) continue;
        KXGUICommunityEventReward* widget =
            SlotWidget(m_pGUIIndividualRewards, TabOneRewardTransforms, slot++);
        if (!widget) continue;
        widget->SetActive(true);
        // Only the next building is passed as purchasable, so a single slot shows its cost and the
        // others hide theirs.
        widget->SetData(session, *event, event->GetReward(gift->m_nID).get(), *gift,
                        gift->m_nID == nextBuilding, false);
    }
    const int32_t have = ValueHeld(*event);
    Game* game = session->TheGame().get();
    Show(buyPanel, nextBuilding != -1);
    if (nextBuilding != -1) {
        const std::shared_ptr<Gift> gift = backend->GetReward(nextBuilding);
        // The price covers only what the player lacks. With a threshold of 500 and 380 held, 120
        // units are converted to hard currency; with 500 or more held, the price stays 0.
        const int32_t missing = gift ? gift->m_nValue - have : 0;
        int32_t price = 0;
        if (missing >= 1 && game && game->resourceManager) {
            auto amounts = std::make_shared<AmountMap>();
            (*amounts)[event->m_nValueID] = missing;
            price = game->resourceManager->GetResourcesPackageCostInHardCurrencyValue(
                std::make_shared<Cost>(amounts));
        }
        SetText(m_pRewardCostLabel, GroupedNumber::Format(price));
    }
    Show(nextRecipePanel, nextRecipe != -1);
    if (nextRecipe != -1) {
        const std::shared_ptr<Gift> gift = backend->GetReward(nextRecipe);
        // Reads as held over needed, such as 380/500. A gift the record cannot find shows 0 as
        // needed.
        SetText(m_pNextRecipeCostLabel, GroupedNumber::Format(have) + "/" +
                                            GroupedNumber::Format(gift ? gift->m_nValue : 0));
        if (const CommunityEvent::RewardPtr row = event->GetReward(nextRecipe);
            row && m_pNextRecipeIconImage) {
            m_pNextRecipeIconImage->SetSize(platform::Vector2(static_cast<float>(row->m_nWidth),
                                                              static_cast<float>(row->m_nHeight)));
            KXGUICommunityEventReward::SetPicture(m_pNextRecipeIconImage, row->m_sTexture);
            // Repeated after the picture, so the icon ends at the size the sheet gives whatever
            // the frame did to it.
            m_pNextRecipeIconImage->SetSize(platform::Vector2(static_cast<float>(row->m_nWidth),
                                                              static_cast<float>(row->m_nHeight)));
        }
        std::string name;
        if (game && game->resourceManager) {
            const ResourceTable& table = game->resourceManager->Resources();
            // The recipe's gift id is looked up among the resources, unlike buildings, whose names
            // come from blueprints. Unknown ids leave the label empty.
            auto found = table.find(nextRecipe);
            if (found != table.end() && found->second) name = Language::Get(found->second->Name());
        }
        SetText(m_pNextRecipeIconLabel, name);
    }
    UpdateCurrency();
}

// Each of the n gifts gets an equal share of the bar whatever its threshold. k is how many gifts
// lie before the next one, and done of span is the way towards it. For k 2, n 4, done 50 and span
// 100 that is 0.5 + 0.125 = 0.625. No gifts give a full bar.
float KXGUICommunityEventScreen::SegmentedProgress(int32_t k, int32_t n, double done, double span) {
    if (n <= 0) return 1.0f;
    // A gift at the threshold of the one before it is reached already.
    const double share = span > 0.0 ? done / span : 1.0;
    const double progress = static_cast<double>(k) / n + share / n;
    // The clamp covers only the whole bar, not the segment: a total past the next threshold can
    // run into the following segment, and one below the base falls back.
    return static_cast<float>(std::clamp(progress, 0.0, 1.0));
}

void KXGUICommunityEventScreen::RefreshCommunityRewardTab() {
    const std::shared_ptr<CommunityEvent> event = ActiveEvent();
    const std::shared_ptr<CirrantCommunityEvent> backend = event ? BackendEvent(*event) : nullptr;
    if (!backend || TabTwoRewardTransforms.empty()) return;
    const int32_t next = GetNextCommunityReward("building");
    int32_t highest = 0;
    int32_t n = 0;
    int32_t k = 0;
    size_t slot = 0;
    for (const auto& gift : backend->CommunityRewards()) {
        if (!gift || IsOfType(*event, *gift, CommunityEvent::Reward::kRecipeType)) continue;
        highest = std::max(highest, gift->m_nValue);
        ++n;
        if (slot >= TabTwoRewardTransforms.size()) break;
        const size_t at = slot++;
        // The index among the shown buildings equals the number of gifts before the next one,
        // which is what SegmentedProgress expects.
        if (gift->m_nID == next) k = static_cast<int32_t>(at);
        KXGUICommunityEventReward* widget =
            SlotWidget(m_pGUICommunityRewards, TabTwoRewardTransforms, at);
        if (!widget) continue;
        widget->SetActive(true);
        widget->SetData(session, *event, event->GetReward(gift->m_nID).get(), *gift,
                        gift->m_nID == next, true);
    }
    const int32_t total = backend->m_nCommunityValue;
    // Stays full when no next gift exists, that is, when each community building is acquired.
    float progress = 1.0f;
    const std::shared_ptr<Gift> nextGift = next != -1 ? backend->GetReward(next) : nullptr;
    if (nextGift) {
        const int32_t previous = GetCurrentCommunityReward("building");
        const std::shared_ptr<Gift> previousGift =
            previous != -1 ? backend->GetReward(previous) : nullptr;
        // Measured from the previous gift's threshold, or from 0 for the first. With thresholds
        // 100, 300 and 600, two acquired and a total of 400, done is 100 of 300, so the bar stands
        // at 2/3 + 1/9, about 0.78.
        const double base = previousGift ? previousGift->m_nValue : 0.0;
        progress = SegmentedProgress(k, n, total - base, nextGift->m_nValue - base);
    }
    if (m_pCommunityProgressMeter) m_pCommunityProgressMeter->Progress(progress);
    SetText(m_pCommunityCountLabel,
            GroupedNumber::Format(total) + "/" +
                GroupedNumber::Format(nextGift ? nextGift->m_nValue : highest));
    // An exact comparison works here: progress is either the untouched 1.0f or a value clamped to
    // at most 1. A full bar switches to the text for all unlocks and hides the header.
    if (progress != 1.0f) {
        SetText(m_pTabTwoDescriptionLabelTwo, Language::Get(event->m_sCommunityFooterText));
        Show(m_pTabTwoDescriptionLabelOne, true);
    } else {
        SetText(m_pTabTwoDescriptionLabelTwo,
                Language::Get(event->m_sCommunityFooterAllUnlocksText));
        Show(m_pTabTwoDescriptionLabelOne, false);
    }
    UpdateCurrency();
}

void KXGUICommunityEventScreen::BuyNextRewardButtonClick() {
    // Ignores further clicks while a purchase is pending, so its ids are not overwritten before
    // the replies are matched against them.
    if (IsBuyingReward()) return;
    const std::shared_ptr<CommunityEvent> event = ActiveEvent();
    if (!event) return;
    const std::shared_ptr<CirrantCommunityEvent> backend = BackendEvent(*event);
    _nBuyRewardBuildingID = GetNextReward("building");
    // Also covers a missing backend record, since GetNextReward then gives -1. That is why backend
    // can be used unchecked below.
    if (_nBuyRewardBuildingID == -1) return;
    const std::shared_ptr<Gift> building =
        backend ? backend->GetReward(_nBuyRewardBuildingID) : nullptr;
    _nBuyRewardRecipeID = GetNextReward(CommunityEvent::Reward::kRecipeType);
    if (_nBuyRewardRecipeID != -1) {
        // The two go together only at the same threshold.
        const std::shared_ptr<Gift> recipe = backend->GetReward(_nBuyRewardRecipeID);
        // With both at 500 the recipe is bought along with the building; with the recipe at 750 it
        // is dropped and the building goes alone.
        if (!recipe || !building || recipe->m_nValue != building->m_nValue)
            _nBuyRewardRecipeID = -1;
    }
    // Only announces the wish to buy; nothing is sent yet. The ids stay set until BuyRewardCancel,
    // or until the replies to BuyRewardConfirm clear them.
    BuyButtonClickedEvent.FireEvent(event.get(), backend, building);
}

void KXGUICommunityEventScreen::BuyRewardConfirm(int32_t nCost) {
    const std::shared_ptr<CommunityEvent> event = ActiveEvent();
    // The event may have ended between the click and the confirmation. Cancelling frees the ids,
    // so the screen does not stay in a pending purchase.
    if (!event) {
        BuyRewardCancel();
        return;
    }
    Unsubscribe(aquireGiftToken_, false);
    // Subscribed before the requests go out, so a reply that comes at once is not missed.
    aquireGiftToken_ = CirrantCommunityEventManager::AquireGiftFinished.Subscribe(
        [this](bool success, const CirrantCommunityEventManager::ErrorPtr& error,
               const CirrantCommunityEventManager::DictionaryPtr& data,
               const CirrantCommunityEventManager::ContextPtr& context) {
            HandleCirrantAquireGiftFinished(success, error, data, context);
        });
    const int32_t eventNumber = EventNumber(event->m_sID);
    // Both are read before the first call: a reply that comes at once clears them.
    const int32_t building = _nBuyRewardBuildingID;
    const int32_t recipe = _nBuyRewardRecipeID;
    KXJTCirrant::AquireEventGift(std::make_shared<CirrantValue>(eventNumber),
                                 std::make_shared<CirrantValue>(building), nCost, true, nullptr);
    // Each gift is its own request and gets its own reply; the handler waits for both.
    if (recipe != -1)
        KXJTCirrant::AquireEventGift(std::make_shared<CirrantValue>(eventNumber),
                                     std::make_shared<CirrantValue>(recipe), nCost, true, nullptr);
}

void KXGUICommunityEventScreen::BuyRewardCancel() {
    // Only forgets the pending ids; no request is sent or withdrawn here.
    _nBuyRewardBuildingID = -1;
    _nBuyRewardRecipeID = -1;
}

platform::Vector2 KXGUICommunityEventScreen::GetHardSpendButtonPosition() const {
    // Without the button in the template this gives a default position instead of failing.
    return m_pNextItemButton ? m_pNextItemButton->GetScreenPosition() : platform::Vector2();
}

void KXGUICommunityEventScreen::HandleCirrantAquireGiftFinished(
    bool, const std::shared_ptr<CirrantError>&, const std::shared_ptr<CirrantDictionary>&,
    const std::shared_ptr<CirrantContext>& pContext) {
    // Whatever the outcome: a failed acquisition ends the pending purchase too.
    auto value = pContext
                     ? std::dynamic_pointer_cast<CirrantValue>(pContext->objectWithKey("giftDid"))
                     : nullptr;
    if (!value) return;
    const int32_t gift = value->IntVal();
    int32_t other = -1;
    // The context's giftDid tells which request was answered. The check against -1 keeps a reply
    // without a real id from matching a pending id that is already empty.
    if (gift == _nBuyRewardBuildingID && gift != -1) {
        _nBuyRewardBuildingID = -1;
        other = _nBuyRewardRecipeID;
    } else if (gift == _nBuyRewardRecipeID && gift != -1) {
        _nBuyRewardRecipeID = -1;
        other = _nBuyRewardBuildingID;
    } else {
        // A reply for a gift this screen is not waiting for changes nothing, and the subscription
        // stays.
        return;
    }
    // After the first of two replies the other id is still set, so the handler stays subscribed.
    // The last reply ends the subscription and redraws the tab once, with both results in.
    if (other != -1) return;
    Unsubscribe(aquireGiftToken_, false);
    RefreshIndividualRewardTab();
}

}  // namespace town
