/*
 * Shows a resident's running task with its countdown, rewards, rush price and portrait. Awake
 * caches the parts and the portrait's size; SetupDialogInfo then binds one task and its actions,
 * and Update polls the time left. ShowProgress compares the time and the walking flag with what it
 * drew last, and writes only on a change. The screen is reused, so set-up has to undo what the
 * previous visit left behind.
 */
#include "gui/screens/residents/KXGUICharacterBusyScreen.h"

#include <string>

#include "economy/costumes/CostumeManager.h"
#include "economy/tasks/TaskData.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/screens/residents/KXGUICharacterWishWidget.h"
#include "gui/screens/residents/ResidentScreenParts.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIArrowList.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

using Parts = ResidentScreenParts;

// Negative ids stand for "none": -1 gives an empty result, while 0 is kept as a real id.
std::optional<int32_t> Worn(const std::optional<int32_t>& did) {
    return did && *did >= 0 ? did : std::nullopt;
}

}  // namespace

void KXGUICharacterBusyScreen::RegisterComponentType() {
    KXGUICharacterWishWidget::RegisterComponentType();
    RegisterScreenType<KXGUICharacterBusyScreen>("KXGUICharacterBusyScreen");
}

void KXGUICharacterBusyScreen::Awake() {
    const Parts::Children children = CacheChildren();
    m_pWishWidget = Parts::Child<KXGUICharacterWishWidget>(children, "wish_widget");
    m_pCharacterPortrait = Parts::Child<KXGUIAtlasImage>(children, "character_portrait");
    m_pCurrencyImage = Parts::Child<KXGUIAtlasImage>(children, "soft_currency_icon");
    m_pTaskNameLabel = Parts::Child<KXGUILabel>(children, "task_name_label");
    m_pTaskSoftRewardLabel = Parts::Child<KXGUILabel>(children, "task_soft_reward_label");
    m_pTaskXPRewardLabel = Parts::Child<KXGUILabel>(children, "task_xp_reward_label");
    m_pTaskProgressLabel = Parts::Child<KXGUILabel>(children, "task_progress_label");
    m_pTaskRushCostLabel = Parts::Child<KXGUILabel>(children, "task_rush_cost_label");
    m_pCharacterNameLabel = Parts::Child<KXGUILabel>(children, "character_name_label");
    m_pTaskProgressMeter = Parts::Child<KXGUIProgressMeter>(children, "task_progress_meter");
    m_pRushTaskButton = Parts::Child<KXGUIButton>(children, "rush_task_button");
    m_pWatchTaskAdButton = Parts::Child<KXGUIButton>(children, "task_watch_ad_button");
    // Found by its place above the meter and not by name, so moving the meter within the template
    // changes which part Update hides.
    m_pTaskInProgressParent = Parts::Above(m_pTaskProgressMeter.get(), 2);
    if (m_pCharacterPortrait) {
        // Taken before any portrait is fitted. ShowPortrait fits to this size each time, so one
        // picture's shape does not carry over to the next.
        const platform::Vector2 size = m_pCharacterPortrait->Size();
        m_pCharacterPortraitSize = platform::Vector3(size.x, size.y, 0);
    }
    Parts::TitleRewards(children);
    KXGUIScreen::Awake();
}

void KXGUICharacterBusyScreen::SetupDialogInfo(Simulated* pSimulated, const TaskPtr& pTask,
                                               Action pFeedWishAction, Action pRushWishAction,
                                               Action pRushTaskAction, Action onWatchWishAd,
                                               Action onWatchTaskAd) {
    m_pSimulated = pSimulated;
    m_pTask = pTask;
    m_pRushTaskAction = std::move(pRushTaskAction);
    m_pWatchTaskAdAction = std::move(onWatchTaskAd);
    // Null when the simulated is missing or is not a resident; ShowPortrait then ends at the blank
    // texture.
    m_pEntity = pSimulated && pSimulated->HasEntity<ResidentEntity>()
                    ? pSimulated->GetEntity<ResidentEntity>()
                    : nullptr;
    // The wish actions are moved into the widget and not kept here; the screen itself holds only
    // the two task actions.
    if (m_pWishWidget)
        m_pWishWidget->SetData(session, pSimulated, std::move(pFeedWishAction),
                               std::move(pRushWishAction), std::move(onWatchWishAd));

    Game* game = Parts::GameOf(session);
    const TaskData* data = m_pTask ? m_pTask->m_pTaskData.get() : nullptr;
    if (data) {
        Parts::Write(m_pTaskNameLabel.get(), Language::Get(data->m_sName()));
        // Only the first payout is shown: its amount in the label, its resource as the icon. A
        // resource without an icon leaves the picture as it is.
        if (auto payout = Parts::FirstPayout(data->m_pReward().get())) {
            Parts::Write(m_pTaskSoftRewardLabel.get(), std::to_string(payout->second));
            if (auto icon = Parts::ResourceIcon(game, payout->first); icon && m_pCurrencyImage)
                m_pCurrencyImage->SetTextureFromAtlas(*icon);
        }
        // A reward without experience shows 0.
        Parts::Write(m_pTaskXPRewardLabel.get(),
                     std::to_string(Parts::Experience(data->m_pReward().get())));
    }
    m_ulTaskTimeLeft = m_pTask ? m_pTask->GetTimeLeft() : 0;
    // Forces ShowProgress to draw. If the last task stopped at 30 and the new one also has 30
    // left, the comparison would otherwise skip the new task's progress and price.
    shownTimeLeft_.reset();
    // Update hides this part when a task runs out, so each visit has to show it again.
    Parts::SetActive(m_pTaskInProgressParent, true);
    ShowProgress();

    if (m_pRushTaskButton) {
        // Without clearing, a reused button would also run the actions of earlier visits.
        m_pRushTaskButton->ClearClickEvents();
        if (m_pRushTaskAction) m_pRushTaskButton->AddClickEvent(m_pRushTaskAction);
    }
    if (m_pWatchTaskAdButton) {
        m_pWatchTaskAdButton->ClearClickEvents();
        // The ad button is hidden when no action is given; the rush button above keeps its
        // visibility and merely does nothing.
        m_pWatchTaskAdButton->SetActive(static_cast<bool>(m_pWatchTaskAdAction));
        if (m_pWatchTaskAdAction) m_pWatchTaskAdButton->AddClickEvent(m_pWatchTaskAdAction);
    }
    ShowPortrait();
    Parts::Write(m_pCharacterNameLabel.get(), Parts::ResidentName(pSimulated));
}

void KXGUICharacterBusyScreen::ShowProgress() {
    if (!m_pTask) return;
    // The walking flag is compared too, because the end of the walk must redraw even when the time
    // left is unchanged. After a reset the empty optional equals no number, so the first call
    // draws.
    if (shownTimeLeft_ == m_ulTaskTimeLeft && shownWalking_ == m_pTask->m_bMovingToTarget) return;
    shownTimeLeft_ = m_ulTaskTimeLeft;
    shownWalking_ = m_pTask->m_bMovingToTarget;
    if (m_pTask->m_bMovingToTarget) {
        Parts::Write(m_pTaskProgressLabel.get(), "Waiting...");
        // While the resident walks, the meter is held at zero and a waiting text replaces the
        // time.
        if (m_pTaskProgressMeter) m_pTaskProgressMeter->Progress(0.0f);
    } else {
        Parts::Write(m_pTaskProgressLabel.get(), MVUtils::DurationToString(m_ulTaskTimeLeft));
        if (m_pTaskProgressMeter) m_pTaskProgressMeter->Progress(m_pTask->GetTimeLeftPercentage());
    }
    // Recomputed with each redraw and stored along with the label, so the kept price is the one
    // the player sees.
    taskRushCost = Parts::OnlyCostAmount(m_pTask->RushCostNow());
    Parts::Write(m_pTaskRushCostLabel.get(), std::to_string(taskRushCost));
}

void KXGUICharacterBusyScreen::ShowPortrait() {
    if (!m_pCharacterPortrait) return;
    const platform::Vector2 size(m_pCharacterPortraitSize.x, m_pCharacterPortraitSize.y);
    std::optional<int32_t> costume;
    // The costume worn comes first, then the default one; a negative id in either place is passed
    // over.
    if (m_pEntity)
        costume = Worn(m_pEntity->CostumeDID()).has_value() ? Worn(m_pEntity->CostumeDID())
                                                            : Worn(m_pEntity->DefaultCostumeDID());
    Game* game = Parts::GameOf(session);
    CostumeManager::CostumePtr worn = costume && game && game->costumeManager
                                          ? game->costumeManager->GetCostume(*costume)
                                          : nullptr;
    // Three steps: the costume's portrait, the resident's dialog portrait, a blank texture. A
    // costume that is unknown or whose portrait yields no frame falls through to the next step.
    if (auto frame = worn ? Parts::Frame(worn->m_sPortrait) : std::nullopt) {
        Parts::ShowFitted(m_pCharacterPortrait.get(), size, *frame);
    } else if (auto portrait = m_pEntity && m_pEntity->DialogPortrait()
                                   ? Parts::Frame(*m_pEntity->DialogPortrait())
                                   : std::nullopt) {
        Parts::ShowFitted(m_pCharacterPortrait.get(), size, *portrait);
    } else {
        m_pCharacterPortrait->SetTextureFromAtlas(KXGUIArrowList::BLANK_TEXTURE);
    }
}

void KXGUICharacterBusyScreen::Update() {
    // Zero left is the stop mark: the hiding below runs once, on the frame where the time first
    // reads zero, and then this returns early until the next set-up.
    if (m_ulTaskTimeLeft == 0 || !m_pTask) return;
    m_ulTaskTimeLeft = m_pTask->GetTimeLeft();
    if (m_ulTaskTimeLeft == 0) {
        Parts::SetActive(m_pTaskInProgressParent, false);
        return;
    }
    ShowProgress();
}

platform::Vector2 KXGUICharacterBusyScreen::GetWishWidgetRushButtonPosition() {
    // Falls back to the screen's own position when the template has no wish widget, so callers get
    // a point either way.
    return m_pWishWidget ? m_pWishWidget->GetRushWishButtonPosition() : GetScreenPosition();
}

platform::Vector2 KXGUICharacterBusyScreen::GetTaskRushButtonPosition() {
    return m_pRushTaskButton ? m_pRushTaskButton->GetScreenPosition() : GetScreenPosition();
}

}  // namespace town
