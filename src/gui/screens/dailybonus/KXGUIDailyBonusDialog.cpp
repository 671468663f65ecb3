/*
 * Presents a strip of daily rewards, animates today's into place and grants it. Setup checks the
 * data, stores today's reward, fills the slots and starts one of two routines: TodayEffect when
 * the strip stands still, Roll when it moves on by a day. Both finish by showing the okay button,
 * which is also what Collectable reports. applyReward uses the values stored by Setup, never the
 * labels, and acts once per Setup. Slots are numbered from 1 and entries from 0; entry 1 is
 * today's.
 */
#include "gui/screens/dailybonus/KXGUIDailyBonusDialog.h"

#include <algorithm>
#include <string>

#include "content/AmountDictionary.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/ReceiveRewardAction.h"
#include "gui/screens/ContentFrames.h"
#include "gui/screens/DailyBonusDialogInputData.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/screens/dailybonus/KXGUIDailyBonusDialogPositioning.h"
#include "gui/screens/dailybonus/KXGUIDailyBonusDialogRewardCoinShowerRequestDelegate.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "presentation/KXCamera.h"
#include "presentation/SoundService.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "services/sync/KXJTCirrantKXJTDailyBonusDay.h"
#include "session/Session.h"

namespace town {

namespace {

// Without an engine the time is 0, so timed steps stand still.
float FrameTime() {
    const platform::Engine* engine = platform::Engine::Current();
    return engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
}

// One frame of a timed step: false on the first frame that begins with t above 1 (the step has
// ended); otherwise t moves on by the frame and `at` is the step's point, clamped to 1.
bool Tick(float& t, float duration, float& at) {
    if (t > 1.0f) return false;
    // With a duration of 0.5 and frames of 0.2, t goes 0.4, 0.8, 1.2 while the point goes 0.4,
    // 0.8, 1; the fourth call returns false. Since t itself is not clamped, the final point 1 is
    // drawn before the step ends. The duration must not be 0.
    t += FrameTime() / duration;
    at = std::min(t, 1.0f);
    return true;
}

void Scale(KXGUIElement* element, float s) {
    if (element && element->tform()) element->tform()->SetLocalScale(platform::Vector3(s, s, s));
}

void Show(KXGUIElement* element, bool shown) {
    if (element) element->SetActive(shown);
}

// Slot 2 with "_icon" gives "reward2_icon", a name Roll compares against.
std::string SlotChild(int32_t slot, const char* suffix) {
    return "reward" + std::to_string(slot) + suffix;
}

}  // namespace

void KXGUIDailyBonusDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIDailyBonusDialog>("KXGUIDailyBonusDialog");
}

void KXGUIDailyBonusDialog::FindChildren() {
    okayButton = FindChildAs<KXGUIPulseButton>("okay");
    window = FindChildAs<KXGUIAtlasImage>("window");
    titleBackground = FindChild("titleBackground").get();
    pRewardTodayLabel = FindChildAs<KXGUILabel>("rewardToday_label");
    for (int32_t slot = 1; slot <= kSlots; ++slot) {
        Slot& s = slots_[slot - 1];
        s.icon = FindChildAs<KXGUIAtlasImage>(SlotChild(slot, "_icon"));
        s.amount = FindChildAs<KXGUILabel>(SlotChild(slot, "_label"));
        s.day = FindChildAs<KXGUILabel>(SlotChild(slot, "Day_label"));
    }
    // Second names for children of slots 2 and 6, which must be renewed whenever the slots are
    // bound.
    pReward2DayLabel = slots_[1].day;
    pReward6DayLabel = slots_[5].day;
    pReward6Label = slots_[5].amount;
    pReward6Image = slots_[5].icon;
}

// Tests slots 5 and 6 only; children missing elsewhere are tolerated by null checks where they are
// used.
bool KXGUIDailyBonusDialog::HasEveryChild() const {
    for (const Slot* s : {&slots_[4], &slots_[5]})
        if (!s->icon || !s->amount || !s->day) return false;
    return true;
}

bool KXGUIDailyBonusDialog::Setup(const std::shared_ptr<DailyBonusDialogInputData>& pInputData,
                                  Session* pSession) {
    session_ = pSession;
    session = pSession;
    FindChildren();
    if (pInputData) {
        pDailyBonusData = pInputData->DailyBonusData();
        currentDay = pInputData->CurrentDay();
        alreadyCollected = pInputData->AlreadyCollected();
    }
    const int32_t entries = pDailyBonusData ? pDailyBonusData->count() : 0;
    // Five entries are laid out on their own, whatever the day; below that nothing fits, and a
    // rolling day needs the sixth entry that rolls in.
    const bool rolls = entries != 5 && currentDay != 1;
    // Six entries roll on day 3 and stand still on day 1; five stand still on any day; four are
    // refused.
    if (!HasEveryChild() || entries <= 4 || (rolls && entries < kSlots)) {
        MVUtils::ErrorLog(Value(kMissingItems));
        // Leaves before TakeReward, which reads entry 1 without checking the count.
        return false;
    }
    TakeReward();
    // Must precede the routines, which show again what this hides.
    ResetStrip();
    if (entries == 5) {
        // Entry 1 stands in today's slot, the one granted; slot 5 has no entry to show.
        for (int32_t slot = 1; slot <= 4; ++slot) Fill(slot, slot);
        ShowSlot(5, false);
        StartRoutine(TodayEffect(this, kTodaySeconds));
    } else if (!rolls) {
        for (int32_t slot = 1; slot <= 5; ++slot) Fill(slot, slot);
        StartRoutine(TodayEffect(this, kTodaySeconds));
    } else {
        // Everything starts one place to the right: slot 1 holds entry 0 and slot 2 today's entry
        // 1, which the slide then carries to the left.
        for (int32_t slot = 1; slot <= 5; ++slot) Fill(slot, slot - 1);
        Show(slots_[0].day, true);
        // Filled while still out of sight, because Fill also records whether there is an icon for
        // Roll to show later.
        Fill(6, 5);
        ShowSlot(6, false);
        StartRoutine(Roll(this));
    }
    // Day label 1 is shown only by the roll, which slides it away.
    if (!rolls) Show(slots_[0].day, false);
    return true;
}

// A missing entry is stored as -1, which applyReward refuses. Clearing the flag allows one grant
// for each Setup.
void KXGUIDailyBonusDialog::TakeReward() {
    const auto& today = pDailyBonusData->objectAtIndex(1);
    rewardResource_ = today ? today->CurrencyDID() : -1;
    rewardAmount_ = today ? today->CurrencyAmount() : -1;
    rewardTaken_ = false;
}

void KXGUIDailyBonusDialog::ResetStrip() {
    // Undoes the scaling a previous run of Roll left on the icons.
    for (int32_t slot = 2; slot <= kSlots; ++slot) Scale(slots_[slot - 1].icon, 1.0f);
    Scale(slots_[0].icon, kTodayIconScale);
    for (KXGUIElement* hidden :
         {static_cast<KXGUIElement*>(slots_[0].day), static_cast<KXGUIElement*>(pReward6DayLabel),
          static_cast<KXGUIElement*>(pReward6Image), static_cast<KXGUIElement*>(pReward6Label),
          static_cast<KXGUIElement*>(pRewardTodayLabel), static_cast<KXGUIElement*>(okayButton)})
        Show(hidden, false);
}

void KXGUIDailyBonusDialog::FillDay(int32_t slot, int32_t entry) {
    const auto& day = pDailyBonusData->objectAtIndex(entry);
    if (KXGUILabel* label = slots_[slot - 1].day)
        label->SetText(Language::Get(kDayText) + " " + std::to_string(day ? day->Day() : -1));
}

void KXGUIDailyBonusDialog::Fill(int32_t slot, int32_t entry) {
    Slot& s = slots_[slot - 1];
    const auto& day = pDailyBonusData->objectAtIndex(entry);
    // The last slot gets its day text from Roll, after the slide.
    if (slot != kSlots) FillDay(slot, entry);
    if (s.amount) s.amount->SetText(std::to_string(day ? day->CurrencyAmount() : -1));
    // Cleared first, so that a failure at any point of the lookup leaves the slot without an icon.
    s.hasIcon = false;
    Game* game = session_ ? session_->TheGame().get() : nullptr;
    if (s.icon && day && game && game->resourceManager) {
        const ResourceTable& table = game->resourceManager->Resources();
        auto found = table.find(day->CurrencyDID());
        if (found != table.end() && found->second && found->second->GetResourceTexture())
            s.hasIcon = ShowContentFrame(s.icon, *found->second->GetResourceTexture());
    }
    // An unknown resource has no picture: the slot shows its amount and day only.
    if (!s.hasIcon) Show(s.icon, false);
}

// Relies on Fill having run for the slot: an icon without a picture stays hidden even when the
// slot is shown.
void KXGUIDailyBonusDialog::ShowSlot(int32_t slot, bool shown) {
    const Slot& s = slots_[slot - 1];
    Show(s.icon, shown && s.hasIcon);
    Show(s.amount, shown);
    Show(s.day, shown);
}

void KXGUIDailyBonusDialog::ShowOkay() {
    Show(okayButton, true);
    UpdateColliderTransforms();
}

// False during the animations, because ResetStrip hides the button and the routines show it only
// near their end.
bool KXGUIDailyBonusDialog::Collectable() const { return okayButton && okayButton->IsActive(); }

// Grows the today label from nothing, then allows collecting. The routine keeps a plain pointer
// across frames, so the dialog must outlive it.
platform::Routine KXGUIDailyBonusDialog::TodayEffect(KXGUIDailyBonusDialog* dialog,
                                                     float duration) {
    Show(dialog->pRewardTodayLabel, true);
    float t = 0.0f;
    float at = 0.0f;
    while (Tick(t, duration, at)) {
        Scale(dialog->pRewardTodayLabel, at);
        co_await platform::WaitForFrame{};
    }
    dialog->ShowOkay();
}

// Waits, shrinks slot 1 away, slides slots 2 to 5 left while day label 2 fades, then grows slot 6
// and the today label. As in TodayEffect, the dialog must live until the routine ends.
platform::Routine KXGUIDailyBonusDialog::Roll(KXGUIDailyBonusDialog* dialog) {
    dialog->elementsList.clear();
    dialog->elementsToPosition.clear();
    // Day labels 2 to 5, then the icons, then the amount labels.
    for (int32_t part = 0; part < 3; ++part) {
        for (int32_t slot = 2; slot <= 5; ++slot) {
            const Slot& s = dialog->slots_[slot - 1];
            KXGUIElement* element = part == 0   ? static_cast<KXGUIElement*>(s.day)
                                    : part == 1 ? static_cast<KXGUIElement*>(s.icon)
                                                : static_cast<KXGUIElement*>(s.amount);
            if (!element || !element->tform()) continue;
            dialog->elementsList.push_back(element);
            auto place = std::make_shared<Positioning>();
            place->element = element;
            place->origin = element->tform()->localPosition();
            place->target = place->origin - platform::Vector3(kSlideDistance, 0.0f, 0.0f);
            // Keyed by object name, so the moving elements need distinct names; two alike would
            // share one place.
            dialog->elementsToPosition[element->sceneObject()->name()] = place;
        }
    }
    const Slot& today = dialog->slots_[0];
    // Entries may be null here; Scale skips them.
    dialog->elementsToShrink = {today.icon, today.amount, today.day};

    co_await platform::WaitForSeconds{kRollWait};

    float t = 0.0f;
    float at = 0.0f;
    while (Tick(t, kShrinkSeconds, at)) {
        for (KXGUIElement* element : dialog->elementsToShrink) Scale(element, 1.0f - at);
        co_await platform::WaitForFrame{};
    }

    // The fade has its own timer but advances only inside the slide loop, so a fade longer than
    // the slide would be cut short.
    float fade = 0.0f;
    float faded = 0.0f;
    t = 0.0f;
    while (Tick(t, kSlideSeconds, at)) {
        for (KXGUIElement* element : dialog->elementsList) {
            const Positioning& place = *dialog->elementsToPosition[element->sceneObject()->name()];
            platform::Transform* node = element->tform();
            // Computed from the stored origin, not added up frame by frame, so the element lands
            // exactly on its target at any frame rate. At 0.5 it is half the slide distance along.
            node->SetLocalPosition(place.origin + (place.target - place.origin) * at);
            node->SetLocalRotation(platform::Quaternion::identity);
            // Today's icon takes on its larger size while moving into today's place.
            if (element->sceneObject()->name() == "reward2_icon")
                Scale(element, 1.0f + (kRolledInIconScale - 1.0f) * at);
        }
        if (Tick(fade, kFadeSeconds, faded) && dialog->pReward2DayLabel)
            dialog->pReward2DayLabel->SetAlpha(1.0f - faded);
        co_await platform::WaitForFrame{};
    }

    // Shown at full size, but the loop below scales it down before its first wait.
    dialog->ShowSlot(kSlots, true);
    dialog->FillDay(kSlots, 5);
    Show(dialog->pRewardTodayLabel, true);
    float grow = 0.0f;
    float grown = 0.0f;
    float marker = 0.0f;
    float marked = 0.0f;
    bool okayShown = false;
    for (;;) {
        // Both timers are advanced on each pass, before either result is tested, so that neither
        // holds the other up.
        const bool growing = Tick(grow, kGrowSeconds, grown);
        const bool marking = Tick(marker, kTodayAfterRollSeconds, marked);
        if (growing) {
            Scale(dialog->pReward6Image, grown);
            Scale(dialog->pReward6Label, grown);
            Scale(dialog->pReward6DayLabel, grown);
        }
        if (marking) Scale(dialog->pRewardTodayLabel, marked);
        // The button appears as soon as the today label is done, even if slot 6 is still growing;
        // the flag prevents a second call on the remaining passes.
        if (!marking && !okayShown) {
            dialog->ShowOkay();
            okayShown = true;
        }
        if (!growing && !marking) break;
        co_await platform::WaitForFrame{};
    }
}

void KXGUIDailyBonusDialog::applyReward(Session& pSession) {
    if (rewardTaken_) return;
    // Set before the checks, so a refused reward is not tried again until the next Setup.
    rewardTaken_ = true;
    Game* game = pSession.TheGame().get();
    if (!game || !game->resourceManager) return;
    // Catches the -1 of a missing entry as well as an amount of 0.
    if (rewardResource_ < 0 || rewardAmount_ <= 0) {
        MVUtils::ErrorLog(Value("Daily bonus: bad entry 1"));
        return;
    }
    const ResourceTable& table = game->resourceManager->Resources();
    if (table.find(rewardResource_) == table.end()) {
        MVUtils::ErrorLog(
            Value("Daily bonus: unknown resource " + std::to_string(rewardResource_)));
        return;
    }
    auto amounts = std::make_shared<AmountMap>();
    (*amounts)[rewardResource_] = rewardAmount_;
    auto reward = std::make_shared<Reward>(amounts, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, false, std::nullopt);
    // The same reward object is applied to the game, carried by the action and logged. The logging
    // comes last, so refused rewards are not reported.
    game->ApplyReward(reward, MVUtils::EpochTime(), false);
    game->ModifyGameState(std::make_shared<ReceiveRewardAction>(reward, ""));
    if (game->analytics) game->analytics->LogDailyReward(currentDay);
    AnalyticsWrapper::LogDailyReward(*game, currentDay, reward);

    // The effects start where the pointer is; without a camera the point keeps its default value.
    platform::Vector3 point;
    if (pSession.TheCamera) {
        platform::Vector2 pointer;
        if (platform::EngineHost* host = platform::EngineHost::Current())
            pointer = host->input().State().mousePosition();
        point = pSession.TheCamera->ScreenPointToRay(pointer).origin;
    }
    const bool gold = rewardResource_ == kGoldResource;
    if (game->services.sounds)
        game->services.sounds->Play(pSession.TheSoundEffectManager,
                                    gold ? "coin_big" : "ItemCollected");
    // The reward has been granted by now, so a missing callback costs only the visual effect.
    if (!requestShower) return;
    // Gold asks for several showers, anything else for one; each request gets its own delegate,
    // all with the same point.
    for (int32_t i = 0; i < (gold ? kCoinShowers : 1); ++i)
        requestShower(gold ? kCoinShower : kJellyShower,
                      std::make_shared<RewardCoinShowerRequestDelegate>(point));
}

}  // namespace town
