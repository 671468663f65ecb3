/*
 * Fills the quest dialog and runs its find button. Every set-up goes through ShowNameIconCount,
 * which resets the texts, the picture and the buttons; the longest one then resolves the first
 * chunk's task or costume to a character in town, stores a pan position and binds a click action
 * that holds the character's identity. On a tap that action looks the character up again, selects
 * it, moves the camera by the ChoosePan rule and requests the idle or busy unit state. The stored
 * x doubles as a flag: 0 means unset and -1 means "centre on the character itself".
 */
#include "gui/screens/quests/KXGUIQuestDialog.h"

#include "economy/costumes/CostumeManager.h"
#include "economy/tasks/Task.h"
#include "economy/tasks/TaskData.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "presentation/KXCamera.h"
#include "quests/LoadableCondition.h"
#include "session/Session.h"
#include "session/modes/TransitionService.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

// Logged by TaskFind when a busy resident could only be answered with the default pan point.
constexpr const char* kBusyLine = "ChangeState BUSY - task != null, moving to or at target 224";

void Show(KXGUIElement* element, bool shown) {
    if (element) element->SetActive(shown);
}

// Null both for no target and for one that is not a resident, so callers test a single result.
std::shared_ptr<ResidentEntity> ResidentOf(const Simulated* target) {
    if (!target || !target->HasEntity<ResidentEntity>()) return nullptr;
    return target->GetEntity<ResidentEntity>();
}

// A resident whose task is walking to its target or is there.
bool Busy(const Simulated* target) {
    const std::shared_ptr<ResidentEntity> resident = ResidentOf(target);
    const Task* task = resident ? resident->m_pTask.get() : nullptr;
    // No resident, no task, or a task in neither phase all count as idle.
    return task && (task->m_bMovingToTarget || task->m_bAtTarget);
}

// The limit itself is still in town, matching the <= in ChoosePan. Negative values pass as well,
// which lets the -1 marker reach its own test there.
bool OffTown(double x) { return x == 0.0 || x > KXGUIQuestDialog::kPanLimit; }

// A key of the chunk condition's saved form; 0 when absent.
int32_t ConditionKey(const DictPtr& data, const char* key) {
    // A missing dictionary and a missing key both give 0, so the set-up can read 0 as "names
    // none".
    return data ? MVUtils::LoadInt(data, key, 0) : 0;
}

void SetTransition(Game* game, Simulated* target, bool busy) {
    if (!game || !target || !game->services.transitions) return;
    target->InteractionState().SetSelectedTransition(
        game->services.transitions->UnitTransition(*target, busy));
}

}  // namespace

void KXGUIQuestDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIQuestDialog>("KXGUIQuestDialog");
}

void KXGUIQuestDialog::Awake() {
    // A part the template lacks stays null; the code below checks each of these pointers before
    // using it.
    descriptionLabel = FindChildAs<KXGUILabel>("description_label");
    icon = FindChildAs<KXGUIAtlasImage>("icon");
    count = FindChildAs<KXGUILabel>("count");
    findButton = FindChildAs<KXGUIButton>("find_button");
    okay = FindChildAs<KXGUIButton>("okay");
    KXGUIModalDialog::Awake();
}

void KXGUIQuestDialog::SetParent(KXGUIElement* element) { SetTransformParent(element); }

void KXGUIQuestDialog::SetupQuestDialogInfo(const std::string& name, const std::string& iconName) {
    // Without steps the count is hidden. "okay" is left in whatever state it had, since hiding it
    // is not asked for.
    ShowNameIconCount(name, iconName, nullptr, false, false);
}

void KXGUIQuestDialog::SetupQuestDialogInfo(const std::string& name, const std::string& iconName,
                                            const std::vector<ConditionDescription>& steps,
                                            bool hasCount) {
    ShowNameIconCount(name, iconName, &steps, hasCount, false);
}

void KXGUIQuestDialog::SetupQuestDialogInfo(
    const std::string& name, const std::string& iconName,
    const std::vector<ConditionDescription>& steps, bool hasCount,
    const std::vector<QuestBookendInfo::ChunkConditions>& chunks,
    std::function<void()> findHandler) {
    // Hides both buttons first. With no chunks the method stops right after this, and neither is
    // shown.
    ShowNameIconCount(name, iconName, &steps, hasCount, true);
    if (chunks.empty()) return;
    // Only the first chunk counts. Its condition is read through its dictionary form, so the
    // concrete condition class does not matter here.
    const LoadableCondition* condition = chunks.front().Condition.get();
    const DictPtr data = condition ? condition->ToDict() : nullptr;
    const int32_t taskDid = ConditionKey(data, "task_id");
    const int32_t costumeDid = ConditionKey(data, "costume_id");
    // A condition about neither a task nor a costume has no character to find, so the dialog
    // offers "okay" instead.
    if (taskDid == 0 && costumeDid == 0) {
        ShowFindButton(false);
        return;
    }
    ShowFindButton(true);

    Game* game = session ? session->TheGame().get() : nullptr;
    const Simulation* world = game ? game->simulation.get() : nullptr;
    TaskDataPtr taskData;
    if (taskDid != 0 && game && game->taskManager)
        taskData = game->taskManager->GetTaskData(taskDid, false);
    // The costume leads to a character through the unit it belongs to; it stays null when the
    // costume is unknown or that unit is not in town.
    Simulated* costumeSource = nullptr;
    if (costumeDid != 0 && game && game->costumeManager && world) {
        if (const auto costume = game->costumeManager->GetCostume(costumeDid))
            costumeSource = world->FindSimulated(std::optional<int32_t>(costume->m_nUnitDID));
    }

    std::function<void()> findAction;
    // A task wins when both ids resolve. The costume is also the fallback when a task id is given
    // but its data is not found.
    if (taskData) {
        Simulated* target =
            world ? world->FindSimulated(std::optional<int32_t>(taskData->m_nSourceDID()))
                  : nullptr;
        if (const auto resident = ResidentOf(target)) {
            // For a busy resident the place of its task is stored now, at set-up. For an idle one
            // -1 defers the choice, and the centre is read at the tap.
            if (Busy(target)) {
                residentPosX = resident->m_pTaskTargetPosition.x;
                residentPosY = resident->m_pTaskTargetPosition.y;
            } else {
                residentPosX = -1.0;
            }
        }
        // With no target the identity stays empty; TaskFind then clears the selection, pans to the
        // default point and requests no state.
        std::optional<Identity> id;
        if (target) id = target->Id();
        findAction = [this, id] { TaskFind(id); };
    } else if (costumeSource) {
        if (const auto resident = ResidentOf(costumeSource)) {
            // Wearing a costume stores where the character stands at set-up; wearing none stores
            // the -1 marker.
            if (resident->CostumeDID().has_value()) {
                residentPosX = costumeSource->Position().x;
                residentPosY = costumeSource->Position().y;
            } else {
                residentPosX = -1.0;
            }
        }
        std::optional<Identity> id = costumeSource->Id();
        findAction = [this, id] { CostumeFind(id); };
    } else {
        // Nothing in town to find: a cached dialog would otherwise keep the previous quest's
        // find action on a button that no longer belongs to this quest.
        if (findButton) findButton->ClearClickEvents();
        ShowFindButton(false);
        return;
    }
    if (!findButton) return;
    // The dialog is reused, so the handlers of the previous quest must go before new ones are
    // added. findAction is set on both paths that reach this point, so it is not empty here.
    findButton->ClearClickEvents();
    if (findHandler) findButton->AddClickEvent(std::move(findHandler));
    findButton->AddClickEvent(std::move(findAction));
}

void KXGUIQuestDialog::ShowNameIconCount(const std::string& name, const std::string& iconName,
                                         const std::vector<ConditionDescription>* steps,
                                         bool hasCount, bool hideOkay) {
    Show(findButton, false);
    if (hideOkay) Show(okay, false);
    // Measured once, before the first picture is set, so later set-ups pass the template's width
    // and not that of the picture shown before.
    if (!iconWidth && icon) iconWidth = icon->Width();
    if (descriptionLabel) descriptionLabel->SetText(name);
    if (count) {
        // Needs a list, at least one step and hasCount. Two done of five gives "2/5"; otherwise
        // the label is hidden with its old text.
        const bool counted = steps && !steps->empty() && hasCount;
        if (counted) {
            // Not capped: a step past its goal shows as it stands ("7/5").
            const ConditionDescription& first = steps->front();
            count->SetText(std::to_string(first.OccuranceCount) + "/" +
                           std::to_string(first.OccurancesRequired));
        }
        Show(count, counted);
    }
    // A record without an icon leaves the picture undrawn: there is no frame to look up.
    if (icon) icon->SetVisible(!iconName.empty());
    if (icon && !iconName.empty())
        icon->SetTextureFromAtlas(iconName, true, false, true, false, false,
                                  static_cast<float>(iconWidth.value_or(0)));
}

// The two buttons exclude each other: showing one hides the other.
void KXGUIQuestDialog::ShowFindButton(bool shown) {
    Show(findButton, shown);
    Show(okay, !shown);
}

KXGUIQuestDialog::PanKind KXGUIQuestDialog::ChoosePan(double positionX, const Simulated* target) {
    // Tested first, so a target whose own centre is off the town forces the default point even
    // when the stored position is good.
    if (!target || OffTown(positionX) || OffTown(target->PositionCenter().x))
        return PanKind::DefaultPoint;
    // Examples for a target in town: x 250.0 gives StoredPosition, -1.0 gives TargetCentre, and
    // any other negative such as -5.0 gives Nowhere.
    if (positionX > 0.0 && positionX <= kPanLimit) return PanKind::StoredPosition;
    if (positionX == -1.0) return PanKind::TargetCentre;
    return PanKind::Nowhere;
}

bool KXGUIQuestDialog::Pan(PanKind kind, const Simulated* target) {
    platform::Vector2 point;
    switch (kind) {
        case PanKind::DefaultPoint:
            point = platform::Vector2(kDefaultPanX, kDefaultPanY);
            break;
        case PanKind::StoredPosition:
            point = platform::Vector2(static_cast<float>(residentPosX),
                                      static_cast<float>(residentPosY));
            break;
        case PanKind::TargetCentre:
            // Relies on ChoosePan, which returns this kind only for a non-null target; the kind
            // and the target must come from the same call.
            point = target->PositionCenter();
            break;
        case PanKind::Nowhere:
            return false;
    }
    // A missing camera skips the movement but still returns true, so the state request that
    // follows goes ahead.
    if (session && session->TheCamera) session->TheCamera->AutoPanToPosition(point, kPanSafeZone);
    return true;
}

Simulated* KXGUIQuestDialog::Find(Game* game, const std::optional<Identity>& id) const {
    if (!id || !game || !game->simulation) return nullptr;
    return game->simulation->FindSimulated(*id);
}

void KXGUIQuestDialog::Request(const char* state) const {
    if (session) session->ChangeState(state, true);
}

void KXGUIQuestDialog::TaskFind(const std::optional<Identity>& targetId) {
    Game* game = session ? session->TheGame().get() : nullptr;
    Simulated* target = Find(game, targetId);
    // Assigned even when null, so a character that has left the town also clears the old
    // selection.
    if (game) game->selected = target;
    const PanKind kind = ChoosePan(residentPosX, target);
    if (!Pan(kind, target) || !target) return;
    // Read at the tap, while the pan kind rests on the position stored at set-up; the two can
    // differ if the task started or ended in between.
    const bool busy = Busy(target);
    // Centring on the character needs the state request alone; the transition is set only for the
    // other pan kinds.
    if (kind == PanKind::TargetCentre) {
        Request(busy ? "UnitBusy" : "UnitIdle");
        return;
    }
    if (busy) {
        Request("UnitBusy");
        if (kind == PanKind::DefaultPoint) MVUtils::ErrorLog(Value(kBusyLine));
        SetTransition(game, target, true);
        return;
    }
    Request("UnitIdle");
    SetTransition(game, target, false);
}

// Works like TaskFind, but sets no transition and logs nothing, whatever the pan kind.
void KXGUIQuestDialog::CostumeFind(const std::optional<Identity>& targetId) {
    Game* game = session ? session->TheGame().get() : nullptr;
    Simulated* target = Find(game, targetId);
    if (game) game->selected = target;
    if (!Pan(ChoosePan(residentPosX, target), target) || !target) return;
    Request(Busy(target) ? "UnitBusy" : "UnitIdle");
}

}  // namespace town
