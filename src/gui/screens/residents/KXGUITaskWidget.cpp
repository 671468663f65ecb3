/*
 * Fills one task row with the name, duration, rewards and bonus icon, then shows either the button
 * that starts the task or the reason it is locked. Awake must come before SetData, because it
 * finds the child widgets and measures the icon space that SetData and ShowLocked rely on. SetData
 * asks the task manager for the blocking reasons and the costume manager about the costume, and
 * hands over to ShowLocked if either stands in the way. Nothing here refreshes by itself: a row
 * changes only when SetData is called again.
 */
#include "gui/screens/residents/KXGUITaskWidget.h"

#include <algorithm>
#include <string>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/screens/residents/ResidentScreenParts.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"

namespace town {

namespace {

using Parts = ResidentScreenParts;
using Blocked = TaskManager::TaskBlockedStatus;

}  // namespace

void KXGUITaskWidget::RegisterComponentType() {
    RegisterScreenType<KXGUITaskWidget>("KXGUITaskWidget");
}

void KXGUITaskWidget::Awake() {
    const Parts::Children children = CacheChildren();
    m_pCurrencyImage = Parts::Child<KXGUIAtlasImage>(children, "soft_currency_icon");
    m_pLockedImage = Parts::Child<KXGUIAtlasImage>(children, "locked_icon");
    m_pLockedBackingImage = Parts::Child<KXGUIAtlasImage>(children, "locked_icon_backing");
    m_pLockedLevelImage = Parts::Child<KXGUIAtlasImage>(children, "locked_level_icon");
    m_pLockedLevelImageSmall = Parts::Child<KXGUIAtlasImage>(children, "locked_level_icon_small");
    m_pTaskNameLabel = Parts::Child<KXGUILabel>(children, "task_name_label");
    m_pTaskDurationLabel = Parts::Child<KXGUILabel>(children, "task_duration_label");
    m_pTaskXPRewardLabel = Parts::Child<KXGUILabel>(children, "task_xp_reward_label");
    m_pTaskSoftRewardLabel = Parts::Child<KXGUILabel>(children, "task_soft_reward_label");
    m_pLockedLevelLabel = Parts::Child<KXGUILabel>(children, "locked_level_label");
    m_pLockedLevelLabelSmall = Parts::Child<KXGUILabel>(children, "locked_level_label_small");
    m_pDoTaskButton = Parts::Child<KXGUIButton>(children, "do_task_button");
    m_pTaskBonusRewardIcon = Parts::Child<KXGUIAtlasImage>(children, "task_bonus_icon");
    // Taken before a portrait is put in, so that ShowLocked fits each one to the same size.
    if (m_pLockedImage) m_pLockedIconSize = m_pLockedImage->Size();
    // The two sides of the row are the direct parents of the locked icon and the do button;
    // SetData shows one and hides the other, so those children must stay directly under them.
    m_pLockedParent = Parts::Above(m_pLockedImage.get(), 1);
    m_pUnlockedParent = Parts::Above(m_pDoTaskButton.get(), 1);
    Parts::TitleRewards(children);
}

// A null task returns before anything is touched, nTaskDID included.
void KXGUITaskWidget::SetData(Session* pSession, Action pDoTaskAction, const TaskDataPtr& pTaskData,
                              int32_t nCostumeDID, int32_t costumeCount,
                              Simulated* pCostumeSimulated) {
    if (!pTaskData) return;
    const TaskData& task = *pTaskData;
    if (m_pDoTaskButton) {
        // Dropping earlier handlers keeps a row that is set up twice from starting two tasks on
        // one click.
        m_pDoTaskButton->ClearClickEvents();
        if (pDoTaskAction) m_pDoTaskButton->AddClickEvent(std::move(pDoTaskAction));
        m_pDoTaskButton->UpdateCollider();
        // Built from the raw name, not the translated one, so the id is the same in every
        // language.
        m_pDoTaskButton->SetSessionActionId("task_do_button_" + task.m_sName());
    }
    Parts::Write(m_pTaskNameLabel.get(), Language::Get(task.m_sName()));
    // The clamp comes before the cast: a duration of -5 would otherwise turn into an enormous
    // unsigned number, and now shows as 0.
    Parts::Write(m_pTaskDurationLabel.get(),
                 MVUtils::DurationToString(static_cast<uint64_t>(std::max(0, task.m_nDuration()))));
    // A reward without experience shows 0 rather than failing half-way through the row.
    Parts::Write(m_pTaskXPRewardLabel.get(),
                 std::to_string(Parts::Experience(task.m_pReward().get())));
    Game* game = Parts::GameOf(pSession);
    // The amount and the icon come from the same pair, resource id first and amount second, so
    // they always belong together.
    if (auto payout = Parts::FirstPayout(task.m_pReward().get())) {
        Parts::Write(m_pTaskSoftRewardLabel.get(), std::to_string(payout->second));
        if (auto icon = Parts::ResourceIcon(game, payout->first); icon && m_pCurrencyImage)
            m_pCurrencyImage->SetTextureFromAtlas(*icon);
    }
    // The icon shows if the task's own did is in its bonus list: did 12 with a list of 7 and 12
    // shows it, with 7 alone it does not.
    const bool bonus = std::find(task.tasksHasBonus.begin(), task.tasksHasBonus.end(),
                                 task.m_nDID()) != task.tasksHasBonus.end();
    if (m_pTaskBonusRewardIcon) {
        if (bonus) m_pTaskBonusRewardIcon->SetTextureFromAtlas(task.m_sPaytableRewardIcon());
        m_pTaskBonusRewardIcon->SetActive(bonus);
    }

    // A set of bits, one per reason, where 0 means nothing blocks the task. Without a task manager
    // it stays 0 and the costume alone decides.
    uint64_t reasons = 0;
    if (game && game->taskManager)
        reasons =
            game->taskManager->GetTaskBlockedStatus(*game, &task, nCostumeDID, pCostumeSimulated)
                .m_eTaskBlockedType;
    // A resident with no costumes has nothing to unlock and passes. With one or more, the costume
    // must be known to be unlocked, so a missing game or costume manager counts as locked.
    const bool costumeUnlocked =
        costumeCount < 1 ||
        (game && game->costumeManager && game->costumeManager->IsCostumeUnlocked(nCostumeDID));
    if (reasons == 0 && costumeUnlocked) {
        Parts::SetActive(m_pLockedParent, false);
        Parts::SetActive(m_pUnlockedParent, true);
    } else {
        ShowLocked(task, reasons);
    }
    nTaskDID = task.m_nDID();
}

// A missing target outranks a missing level. Target alone shows the building's portrait, both
// together add the small level badge to it, and level alone shows the large badge. A row locked
// only by its costume arrives with reasons at 0 and takes neither branch.
void KXGUITaskWidget::ShowLocked(const TaskData& task, uint64_t reasons) {
    Parts::SetActive(m_pLockedParent, true);
    Parts::SetActive(m_pUnlockedParent, false);
    const std::initializer_list<KXGUIElement*> levelParts = {
        m_pLockedLevelLabel.get(), m_pLockedLevelLabelSmall.get(), m_pLockedLevelImage.get(),
        m_pLockedLevelImageSmall.get()};
    // All level parts are hidden first and the branches turn on just what they need, so a badge
    // from an earlier setup cannot linger.
    for (KXGUIElement* part : levelParts) Parts::SetActive(part, false);
    const std::string level = std::to_string(task.m_nMinLevel());
    if (reasons & Blocked::eTarget) {
        Parts::SetActive(m_pLockedImage.get(), true);
        Parts::SetActive(m_pLockedBackingImage.get(), true);
        if (reasons & Blocked::eLevel) {
            Parts::SetActive(m_pLockedLevelLabelSmall.get(), true);
            Parts::Write(m_pLockedLevelLabelSmall.get(), level);
            Parts::SetActive(m_pLockedLevelImageSmall.get(), true);
        }
        std::shared_ptr<Blueprint> target =
            EntityManager::GetBlueprint(EntityType::BUILDING, task.m_nTargetDID(), true);
        Value portrait;
        std::optional<std::string> frame;
        // The tests run left to right, so the portrait is read as a string only once it is known
        // to exist and to be one; otherwise frame stays empty.
        if (target && target->InvariableProperties() &&
            target->InvariableProperties()->TryGetValue("portrait", portrait) &&
            portrait.IsString())
            frame = Parts::Frame(portrait.AsString());
        if (frame) {
            Parts::ShowFitted(m_pLockedImage.get(), m_pLockedIconSize, *frame);
        } else {
            // With no portrait to show, the icon is hidden while its backing stays visible.
            Parts::SetActive(m_pLockedImage.get(), false);
        }
    } else if (reasons & Blocked::eLevel) {
        // The portrait and its backing give way to the large badge, as no building is to blame
        // here.
        Parts::SetActive(m_pLockedImage.get(), false);
        Parts::SetActive(m_pLockedBackingImage.get(), false);
        Parts::SetActive(m_pLockedLevelLabel.get(), true);
        Parts::Write(m_pLockedLevelLabel.get(), level);
        Parts::SetActive(m_pLockedLevelImage.get(), true);
    }
}

}  // namespace town
