/*
 * Drives the wish panel, which switches between a countdown to the resident's next wish and a view
 * of the food it wishes for. Awake finds the child widgets, SetData binds one resident with its
 * click actions and picks the view, and UpdateData then keeps that view current. m_eWishState
 * decides which branch UpdateData takes, and m_nHungerResourceID has to be stored before the
 * hungry visuals are filled, since they read it from the member. The move from full to hungry
 * happens by itself once the entity reports a wish; only SetData leads back to the full view.
 */
#include "gui/screens/residents/KXGUICharacterWishWidget.h"

#include <string>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/screens/residents/ResidentScreenParts.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

using Parts = ResidentScreenParts;

// The grant button while the player owns none of the wished food, and while it owns some.
const platform::Color kGreyed(115 / 255.0f, 115 / 255.0f, 115 / 255.0f, 115 / 255.0f);
const platform::Color kGrantLabel(11 / 255.0f, 64 / 255.0f, 0.0f, 1.0f);
const platform::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// Answers null without a game, a resource manager or an id, and for an id the table lacks, so
// callers test one pointer. The result is borrowed from the table, not owned.
const Resource* FindResource(Game* game, std::optional<int32_t> id) {
    if (!game || !game->resourceManager || !id) return nullptr;
    const ResourceTable& table = game->resourceManager->Resources();
    auto found = table.find(*id);
    return found == table.end() ? nullptr : found->second.get();
}

// Until the resident wishes again; a time already past shows 0s, not a wrapped duration.
uint64_t UntilHungry(const ResidentEntity& entity) {
    // The clock is read once so that the test and the subtraction agree. With HungryAt 1000, a now
    // of 940 gives 60 and a now of 1005 gives 0.
    const uint64_t now = MVUtils::EpochTime();
    return entity.HungryAt() > now ? entity.HungryAt() - now : 0;
}

}  // namespace

void KXGUICharacterWishWidget::RegisterComponentType() {
    RegisterScreenType<KXGUICharacterWishWidget>("KXGUICharacterWishWidget");
}

void KXGUICharacterWishWidget::Awake() {
    const Parts::Children children = CacheChildren();
    m_pWishIcon = Parts::Child<KXGUIAtlasImage>(children, "wish_icon");
    m_pCurrencyImage = Parts::Child<KXGUIAtlasImage>(children, "soft_currency_icon");
    m_pWishNameLabel = Parts::Child<KXGUILabel>(children, "wish_name_label");
    m_pWishProgressLabel = Parts::Child<KXGUILabel>(children, "wish_progress_label");
    m_pWishFullTimeLabel = Parts::Child<KXGUILabel>(children, "wish_full_time_label");
    m_pWishSoftRewardLabel = Parts::Child<KXGUILabel>(children, "wish_soft_reward_label");
    m_pWishXPRewardLabel = Parts::Child<KXGUILabel>(children, "wish_xp_reward_label");
    m_pWishRushCostLabel = Parts::Child<KXGUILabel>(children, "wish_rush_cost_label");
    m_pGrantWishButtonLabel = Parts::Child<KXGUILabel>(children, "grant_wish_label");
    m_pWishCountLabel = Parts::Child<KXGUILabel>(children, "wish_count_label");
    m_pWishProgressMeter = Parts::Child<KXGUIProgressMeter>(children, "wish_progress_meter");
    m_pGrantWishButton = Parts::Child<KXGUIPulseButton>(children, "grant_wish_button");
    m_pRushWishButton = Parts::Child<KXGUIButton>(children, "rush_wish_button");
    m_pWatchAdButton = Parts::Child<KXGUIButton>(children, "watch_ad_button");
    // Both containers are found by their distance from a known child, so moving the rush button or
    // the full-time label to another depth in the template changes what gets shown and hidden.
    m_pFullParent = Parts::Above(m_pRushWishButton.get(), 2);
    m_pHungryParent = Parts::Above(m_pWishFullTimeLabel.get(), 1);
    m_eWishState = eWishState::eNone;
    // Measured here, before a food texture is put in, so that every later icon is fitted to the
    // same size rather than to that of the icon before it.
    if (m_pWishIcon) m_pWishIconSize = m_pWishIcon->Size();
    Parts::TitleRewards(children);
}

// Per-visit state is reset first because the widget is reused for different residents. Without a
// resident entity the state stays eNone and UpdateData returns at once.
void KXGUICharacterWishWidget::SetData(Session* pSession, Simulated* pSimulated,
                                       Action pFeedWishAction, Action pRushWishAction,
                                       Action onWatchAd) {
    m_pSession = pSession;
    m_pSimulated = pSimulated;
    m_pFeedWishAction = std::move(pFeedWishAction);
    m_pRushWishAction = std::move(pRushWishAction);
    m_pOnWatchAdAction = std::move(onWatchAd);
    m_eWishState = eWishState::eNone;
    m_nHungerResourceID.reset();
    // If two residents had the same 90 seconds left, a kept value would make RefreshFull return
    // early and leave the first one's meter and rush cost on show.
    shownUntilHungry_.reset();
    m_pEntity = pSimulated && pSimulated->HasEntity<ResidentEntity>()
                    ? pSimulated->GetEntity<ResidentEntity>()
                    : nullptr;
    if (!m_pEntity) return;
    if (m_pEntity->HungerResourceId()) {
        m_nHungerResourceID = m_pEntity->HungerResourceId();
        ShowHungry();
        return;
    }
    RefreshFull();
    Parts::SetActive(m_pFullParent, true);
    Parts::SetActive(m_pHungryParent, false);
    Parts::SetActive(m_pWatchAdButton.get(), static_cast<bool>(m_pOnWatchAdAction));
    if (m_pRushWishButton) {
        // Handlers are cleared before one is added; otherwise each visit would add another and a
        // single click would run several actions.
        m_pRushWishButton->ClearClickEvents();
        if (m_pRushWishAction) m_pRushWishButton->AddClickEvent(m_pRushWishAction);
    }
    if (m_pWatchAdButton) {
        m_pWatchAdButton->ClearClickEvents();
        if (m_pOnWatchAdAction) m_pWatchAdButton->AddClickEvent(m_pOnWatchAdAction);
    }
    m_eWishState = eWishState::eFull;
}

// Expects m_nHungerResourceID to be set already. Both SetData and UpdateData come through here, so
// the grant button gets its handler whichever way the view is reached.
void KXGUICharacterWishWidget::ShowHungry() {
    Parts::SetActive(m_pHungryParent, true);
    Parts::SetActive(m_pFullParent, false);
    Parts::SetActive(m_pWatchAdButton.get(), false);
    SetVisualsForHungerResourceID(m_nHungerResourceID);
    if (m_pGrantWishButton) {
        m_pGrantWishButton->ClearClickEvents();
        if (m_pFeedWishAction) m_pGrantWishButton->AddClickEvent(m_pFeedWishAction);
    }
    m_eWishState = eWishState::eHungry;
}

// Dereferences m_pEntity unchecked; both callers have tested it.
void KXGUICharacterWishWidget::RefreshFull() {
    // Called every frame: the texts are made again only once a second.
    const uint64_t left = UntilHungry(*m_pEntity);
    // An empty optional never equals a number, so the first call after SetData's reset always
    // writes, even when 0 seconds are left.
    if (shownUntilHungry_ == left) return;
    shownUntilHungry_ = left;
    Parts::Write(m_pWishProgressLabel.get(), MVUtils::DurationToString(left));
    if (m_pWishProgressMeter) m_pWishProgressMeter->Progress(m_pEntity->FullnessPercentage());
    Parts::Write(m_pWishRushCostLabel.get(),
                 std::to_string(Parts::OnlyCostAmount(m_pEntity->FullnessRushCostNow())));
}

// In the full view a wish switches the panel over. In the hungry view only a different wish
// refills it; an entity that no longer reports one leaves the last wish on show.
void KXGUICharacterWishWidget::UpdateData() {
    if (!m_pEntity) return;
    const std::optional<int32_t> wish = m_pEntity->HungerResourceId();
    if (m_eWishState == eWishState::eFull) {
        if (wish) {
            m_nHungerResourceID = wish;
            ShowHungry();
            return;
        }
        RefreshFull();
    } else if (wish && wish != m_nHungerResourceID) {
        m_nHungerResourceID = wish;
        SetVisualsForHungerResourceID(m_nHungerResourceID);
        m_eWishState = eWishState::eHungry;
    }
    UpdateGrantButton();
}

void KXGUICharacterWishWidget::UpdateGrantButton() {
    if (!m_pGrantWishButton) return;
    const Resource* food = FindResource(Parts::GameOf(m_pSession), m_nHungerResourceID);
    // With no wish stored the button counts as usable. With one, at least 1 of the food must be
    // owned, and an id that finds no resource counts as not owned.
    const bool owned = !m_nHungerResourceID || (food && food->Amount() >= 1);
    // The button's own enabled flag is the memory here: this runs every frame, but the colours are
    // set only when ownership flips, as when the amount goes from 0 to 1.
    if (m_pGrantWishButton->ButtonEnabled() == owned) return;
    m_pGrantWishButton->SetButtonEnabled(owned);
    m_pGrantWishButton->SetColor(owned ? kWhite : kGreyed);
    if (m_pGrantWishButtonLabel) m_pGrantWishButtonLabel->SetColor(owned ? kGrantLabel : kGreyed);
}

void KXGUICharacterWishWidget::SetVisualsForHungerResourceID(std::optional<int32_t>) {
    Game* game = Parts::GameOf(m_pSession);
    const Resource* food = FindResource(game, m_nHungerResourceID);
    // An unknown food returns before any label or icon is written.
    if (!food) return;
    if (m_pWishIcon && food->GetResourceTexture())
        Parts::ShowFitted(m_pWishIcon.get(), m_pWishIconSize, *food->GetResourceTexture());
    Parts::Write(m_pWishNameLabel.get(), Language::Get(food->Name()));
    // Despite the label's name this belongs to the hungry view: it tells how long the wished food
    // keeps a resident full, not the time left now.
    Parts::Write(m_pWishFullTimeLabel.get(),
                 MVUtils::DurationToString(static_cast<uint64_t>(food->FullnessTime())));
    // A food without a reward definition pays nothing: 0 with the gold icon.
    const RewardDefinition* reward = food->Reward().get();
    Parts::Write(m_pWishXPRewardLabel.get(),
                 std::to_string(reward ? reward->LowestResourceValue(ResourceManager::XP) : 0));
    Parts::Write(m_pWishCountLabel.get(), std::to_string(food->Amount()));
    // Hard currency is tried first, and soft currency takes over when it pays less than 1. A
    // reward of 2 hard and 50 soft shows 2, and one of 0 hard and 50 soft shows 50, each with the
    // matching icon.
    int32_t currency = ResourceManager::HARD_CURRENCY;
    int32_t value = reward ? reward->LowestResourceValue(currency) : 0;
    if (value < 1) {
        currency = ResourceManager::SOFT_CURRENCY;
        value = reward ? reward->LowestResourceValue(currency) : 0;
    }
    Parts::Write(m_pWishSoftRewardLabel.get(), std::to_string(value));
    if (m_pCurrencyImage)
        if (auto icon = Parts::ResourceIcon(game, currency))
            m_pCurrencyImage->SetTextureFromAtlas(*icon);
}

// Falls back to the panel's own position when the template has no rush button.
platform::Vector2 KXGUICharacterWishWidget::GetRushWishButtonPosition() {
    return m_pRushWishButton ? m_pRushWishButton->GetScreenPosition() : GetScreenPosition();
}

}  // namespace town
