/*
 * Drives a countdown bar with two routines that Setup starts: one grows it in, the other calls a
 * progress closure every frame until the timer completes or the display time runs out. The closure
 * reads the clock and feeds SetProgress, which rewrites the meter, the time and the prorated
 * price. Awake has to fill the child dictionary before Setup, which finds its widgets there by
 * name. Since one bar serves many uses, Setup replaces the handlers and texts of the previous one.
 * Both the normal ending and Close finish in ReleaseToPool.
 */
#include "gui/screens/KXGUITimebar.h"

#include <algorithm>
#include <string>
#include <utility>

#include "content/Cost.h"
#include "content/Resource.h"
#include "foundation/Easing.h"
#include "foundation/MVUtils.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/WorldBarParts.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/widgets/KXGUIArrowList.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town {

namespace {

// Gives null for an unknown name and also for a child of another type, so callers test the result
// before using it.
template <class T>
std::shared_ptr<T> Child(const std::unordered_map<std::string, std::shared_ptr<KXGUIElement>>& dict,
                         const std::string& name) {
    auto found = dict.find(name);
    return found == dict.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
}

void ShowChild(const std::unordered_map<std::string, std::shared_ptr<KXGUIElement>>& dict,
               const std::string& name, bool show) {
    auto found = dict.find(name);
    if (found != dict.end() && found->second) found->second->SetActive(show);
}

}  // namespace

void KXGUITimebar::Awake() {
    dict = CacheChildren();
    meter = Child<KXGUIProgressMeter>(dict, "progress_meter");
    durationLabel = Child<KXGUILabel>(dict, "duration_label");
    if (auto parent = Child<KXGUIElement>(dict, "character_portrait_parent"))
        m_pTaskCharacterList = parent->sceneObject()->GetComponentInChildren<KXGUIArrowList>(true);
}

void KXGUITimebar::Setup(Session* session, uint32_t ownerDid, const std::string& description,
                         uint64_t completeTime, uint64_t totalTime, float duration,
                         const CostPtr& rushCost, Action onRush, HostPosition hPosition,
                         Action onFinish, const std::vector<int32_t>* pTaskCharacterDIDs,
                         CharacterClicked pTaskCharacterClicked, Action onWatchAd) {
    ++setupCount;
    // The price and the labels may differ from the last use's: the first frame shows them all.
    progressShown_ = false;
    if (auto task = Child<KXGUILabel>(dict, "task_label")) task->Text(description);
    // Kept in a member, not in the routine, so that RemoveCompleteAction can still drop it while
    // the bar runs.
    closeFinishedAction = std::move(onFinish);

    if (onRush) {
        auto button = Child<KXGUIButton>(dict, "rush_button");
        rushButton = button.get();
        ShowChild(dict, "rush_button", true);
        if (rushButton) {
            // A reused bar still carries the last use's handler, which would otherwise fire along
            // with the new one.
            rushButton->ClearClickEvents();
            AttachAnalyticsToButton("rush", rushButton);
            rushButton->AddClickEvent(std::move(onRush));
            // Read only on the first use, because the tag set below overwrites the button's own
            // id. An id of "x" gives the tag "SubHud_x" on every later use too.
            if (!originalRushButtonSessionActionId)
                originalRushButtonSessionActionId = rushButton->SessionActionId().value_or("");
            // The guidance tag of the selected object's rush button; the owner's did is not
            // part of it, so it is made once for the bar's life.
            if (rushSessionActionId_.empty())
                rushSessionActionId_ = "SubHud_" + *originalRushButtonSessionActionId;
            (void)ownerDid;
            rushButton->SetSessionActionId(rushSessionActionId_);
        }
        rushLabel = Child<KXGUILabel>(dict, "rush_cost_label");
        // The price stays 0 when there is no cost or when its key has no amount.
        int32_t amount = 0;
        if (rushCost && rushCost->ResourceAmounts()) {
            auto found = rushCost->ResourceAmounts()->find(rushCost->GetOnlyCostKey());
            if (found != rushCost->ResourceAmounts()->end()) amount = found->second;
        }
        if (rushLabel) rushLabel->Text(std::to_string(amount));
        // The full price, from which SetProgress works out the reduced one.
        maxJellyCost = amount;
    } else {
        ShowChild(dict, "rush_button", false);
        // With no button, RushButtonWhitelisted is false, so the display time alone can end the
        // bar.
        rushButton = nullptr;
    }

    if (onWatchAd) {
        ShowChild(dict, "watch_ad_button", true);
        ShowChild(dict, "watch_ad_label", true);
        watchAdButton = Child<KXGUIButton>(dict, "watch_ad_button").get();
        if (watchAdButton) {
            watchAdButton->ClearClickEvents();
            AttachAnalyticsToButton("watchad", watchAdButton);
            watchAdButton->AddClickEvent(std::move(onWatchAd));
        }
    } else {
        ShowChild(dict, "watch_ad_button", false);
        ShowChild(dict, "watch_ad_label", false);
        watchAdButton = nullptr;
    }

    WorldBarParts::ShowTaskCharacters(m_pTaskCharacterList.get(), session, pTaskCharacterDIDs,
                                      std::move(pTaskCharacterClicked));

    // The curve overshoots full size briefly before it settles at 1.
    StartRoutine(WorldBarParts::kGrow,
                 WorldBarParts::Scale(this, WorldBarParts::kSmallScale, 1.0f,
                                      WorldBarParts::kScaleTime, &Easing::EaseOutBack));
    UpdateProgress progress = [this, completeTime, totalTime] {
        // One reading of the clock serves the fraction, the seconds left and the result, so they
        // agree within a frame.
        uint64_t now = MVUtils::EpochTime();
        // Shown before the result is returned, so the last call still draws a full bar with 0
        // seconds left. The comparison keeps the unsigned subtraction from wrapping once the time
        // has passed.
        SetProgress(Progress(completeTime, totalTime, now),
                    now < completeTime ? completeTime - now : 0);
        return now < completeTime;
    };
    StartRoutine(WorldBarParts::kTimeout,
                 Timeout(this, duration, std::move(hPosition), std::move(progress)));
}

float KXGUITimebar::Progress(uint64_t completeTime, uint64_t totalTime, uint64_t now) {
    // A timer of no length is done; one whose start lies ahead has not begun (the unsigned sum
    // would wrap to a full bar and a free rush).
    if (totalTime == 0) return 1.0f;
    if (now + totalTime < completeTime) return 0.0f;
    // Adding before subtracting keeps the unsigned value from dipping below zero. With
    // completeTime 1000, totalTime 100 and now 950 this is 50, a ratio of 0.5; at 1010 it is 110,
    // which the cap below turns into 1.
    uint64_t done = totalTime + now - completeTime;
    float ratio = static_cast<float>(static_cast<double>(done)) /
                  static_cast<float>(static_cast<double>(totalTime));
    return std::min(1.0f, ratio);
}

void KXGUITimebar::SetProgress(float percent, uint64_t duration) {
    // Called every frame while the bar shows; the texts change only once a second.
    if (progressShown_ && shownPercent_ == percent && shownDuration_ == duration) return;
    progressShown_ = true;
    shownPercent_ = percent;
    shownDuration_ = duration;
    if (meter) meter->Progress(percent);
    if (durationLabel) durationLabel->Text(MVUtils::DurationToString(duration));
    // A full price of 10 at 0.25 done is prorated with 0.75. A price below 1 leaves the label as
    // Setup wrote it.
    if (maxJellyCost >= 1 && rushLabel)
        rushLabel->Text(std::to_string(Resource::Prorate(maxJellyCost, 1.0f - percent)));
}

platform::Routine KXGUITimebar::Timeout(KXGUITimebar* self, float duration, HostPosition hPosition,
                                        UpdateProgress progress) {
    // Extend sets this back to 0 as well, which gives a running bar its whole display time again.
    self->elapsed = 0.0f;
    for (;;) {
        // A whitelisted rush button holds the bar open past its display time; then only the end of
        // the timer stops the loop.
        if (!(self->elapsed < duration) && !self->RushButtonWhitelisted()) break;
        self->elapsed += WorldBarParts::FrameTime();
        if (!progress()) break;
        WorldBarParts::Follow(self, hPosition);
        co_await platform::WaitForFrame{};
    }
    // The finish action is taken only here, so one removed during the countdown does not run.
    co_await WorldBarParts::Ending(self, self->closeFinishedAction,
                                   [self] { self->ReleaseToPool(); });
}

void KXGUITimebar::Close() {
    if (!sceneObject() || !IsActive()) return;
    // A click while the bar shrinks must not start the rush any more.
    if (rushButton) rushButton->ClearClickEvents();
    StartRoutine(WorldBarParts::Closing(this, [this] { ReleaseToPool(); }));
}

bool KXGUITimebar::RushButtonWhitelisted() const {
    return rushButton && KXGUI::GetInstance() && KXGUI::GetInstance()->CheckWhitelisted(rushButton);
}

platform::Vector2 KXGUITimebar::GetRushButtonScreenPosition() {
    // Looked up by name rather than through rushButton, which is null when Setup got no rush
    // action. Without such a child the bar's own position is used.
    auto button = Child<KXGUIElement>(dict, "rush_button");
    return button ? button->GetScreenPosition() : GetScreenPosition();
}

void KXGUITimebar::ReleaseToPool() {
    // The builder detaches it and deactivates it, also when its pool never handed it out.
    KXUIBuilder::ReleaseTimebar(std::static_pointer_cast<KXGUITimebar>(shared_from_this()));
}

}  // namespace town
