/*
 * Fills the idle resident window: a strip of costumes and, below it, the tasks for the chosen
 * costume or the conditions that unlock it. SetupDialogInfo finds the parts and fills the strip,
 * whose callbacks come back through OnCostumeSelected; that clears the old checklist, shows the
 * bubble for a locked costume and rebuilds the task rows. CreateScrollRegionUI keeps the task list
 * it is given so that a later selection can use it again. The chosen costume id is shared by these
 * steps and decides which tasks are blocked.
 */
#include "gui/screens/residents/KXGUICharacterIdleScreen.h"

#include <algorithm>
#include <string>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/screens/residents/KXGUICharacterWishWidget.h"
#include "gui/screens/residents/KXGUITaskWidget.h"
#include "gui/screens/residents/ResidentScreenParts.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIArrowList.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIScrollBar.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/LogSink.h"
#include "quests/QuestManager.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

using Parts = ResidentScreenParts;
using Blocked = TaskManager::TaskBlockedStatus;

const std::string kWidgets = "Prefabs/GUI/Widgets/";
const std::string kScreens = "Prefabs/GUI/Screens/";

// Reasons that keep a task off the list altogether: another costume of this resident, an
// inactive micro event or quest, a done task that does not repeat, a quest still to unlock it.
constexpr uint64_t kUnlisted = Blocked::eSourceCostume | Blocked::eMicroEvent |
                               Blocked::eActiveQuest | Blocked::eRepeatable | Blocked::eQuestUnlock;
// Stops the build if the enum's bits change, so the mask cannot silently start to hide other
// tasks.
static_assert(kUnlisted == 0xF40);

// Clearing the vector alone would only drop references, so the scene objects are destroyed
// explicitly first.
void DestroyAll(std::vector<std::shared_ptr<KXGUIAtlasImage>>& images) {
    for (auto& image : images)
        if (image && image->sceneObject())
            platform::SceneObject::DestroyImmediate(image->sceneObject());
    images.clear();
}

// Null when the prefab cannot be made or carries no T; callers check the result before use.
template <class T>
std::shared_ptr<T> Make(const std::string& path) {
    std::shared_ptr<KXGUIElement> made = KXUIBuilder::InstantiateElement(path);
    return made ? made->sceneObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void KXGUICharacterIdleScreen::RegisterComponentType() {
    KXGUICharacterWishWidget::RegisterComponentType();
    KXGUITaskWidget::RegisterComponentType();
    RegisterScreenType<KXGUICharacterIdleScreen>("KXGUICharacterIdleScreen");
}

// Looks the parts up afresh on every visit. It makes no call to build the task list itself; the
// caller supplies the tasks through CreateScrollRegionUI.
void KXGUICharacterIdleScreen::SetupDialogInfo(Simulated* pSimulated, Action pFeedWishAction,
                                               Action pRushWishAction, TaskAction pDoTaskAction,
                                               Action onWatchAd) {
    const Parts::Children children = CacheChildren();
    stepsMarker = Parts::Child<KXGUIElement>(children, "steps_marker");
    window = Parts::Child<KXGUIAtlasImage>(children, "window");
    m_pCharacterWishWidget = Parts::Child<KXGUICharacterWishWidget>(children, "wish_widget");
    if (m_pCharacterWishWidget)
        m_pCharacterWishWidget->SetData(session, pSimulated, std::move(pFeedWishAction),
                                        std::move(pRushWishAction), std::move(onWatchAd));
    m_pDoTaskAction = std::move(pDoTaskAction);
    // The strip is found by its type below the portrait's parent, not by a name of its own.
    if (auto parent = Parts::Child<KXGUIElement>(children, "character_portrait_parent"))
        m_pArrowList = parent->sceneObject()->GetComponentInChildren<KXGUIArrowList>(true);
    m_pCharacterNameLabel = Parts::Child<KXGUILabel>(children, "character_name_label");
    m_pCostumeUnlockLabel = Parts::Child<KXGUILabel>(children, "costume_unlock_label");
    m_pTasksTitleLabel = Parts::Child<KXGUILabel>(children, "tasks_title_label");
    m_pDialogueBubble = Parts::Child<KXGUIAtlasImage>(children, "Dialogue_bubble");
    resident_ = pSimulated;
    // A reused window comes back with every child active: the bubble of the last visit goes.
    ClearList();
    Parts::SetActive(m_pDialogueBubble.get(), false);
    Parts::SetActive(m_pCostumeUnlockLabel.get(), false);

    auto entity = pSimulated && pSimulated->HasEntity<ResidentEntity>()
                      ? pSimulated->GetEntity<ResidentEntity>()
                      : nullptr;
    Game* game = Parts::GameOf(session);
    std::vector<CostumeManager::CostumePtr> costumes;
    if (game && game->costumeManager && pSimulated)
        costumes = game->costumeManager->GetCostumesForUnit(pSimulated->Entity()->DefinitionId(),
                                                            true, false);
    // Zero has a meaning later: a resident without costumes skips the unlock checks, and its task
    // list is shown as for an unlocked costume.
    costumeCount = static_cast<int32_t>(costumes.size());

    auto items = std::make_shared<KXGUIArrowList::ListItems>();
    int32_t selected = 0;
    if (costumes.empty()) {
        const std::optional<std::string> portrait =
            entity ? entity->DialogPortrait() : std::nullopt;
        // A single entry with id 0 carries the resident's own portrait, and "selected" stays 0 to
        // match it.
        items->emplace_back(0, portrait ? Parts::Frame(*portrait) : std::nullopt, false);
    } else {
        // The last value of each item is true for a locked costume.
        for (const auto& costume : costumes)
            items->emplace_back(costume->m_nDID, Parts::Frame(costume->m_sPortrait),
                                !CostumeUnlocked(costume->m_nDID));
        // Wearing none and without a default the strip starts on the first costume.
        const std::optional<int32_t> worn = entity ? entity->CostumeDID() : std::nullopt;
        const std::optional<int32_t> fallback = entity ? entity->DefaultCostumeDID() : std::nullopt;
        // Worn, then default, then first. With none worn and default 12 the strip starts on 12.
        // front() is evaluated in any case, which is sound only because this branch has at least
        // one costume.
        selected = worn.value_or(fallback.value_or(costumes.front()->m_nDID));
    }
    if (m_pArrowList)
        m_pArrowList->SetData(
            session, items, selected, std::make_shared<std::vector<int32_t>>(),
            [this](int32_t id) { OnCostumeSelected(id); },
            [this](int32_t id) {
                m_nCostumeDID = id;
                SetArrowList(id);
            });
    // Set after the strip is filled, so the resident's real costume replaces any id a callback may
    // have stored meanwhile.
    m_nCostumeDID = entity ? entity->CostumeDID() : std::nullopt;
    Parts::Write(m_pCharacterNameLabel.get(), Parts::ResidentName(pSimulated));
}

void KXGUICharacterIdleScreen::OnCostumeSelected(int32_t id) {
    // Must come before the bubble is set up, since SetupDialogBubble appends to the same lists and
    // old rows would remain among the new.
    ClearList();
    if (costumeCount > 0 && !CostumeUnlocked(id)) SetupDialogBubble(id);
    // Stored before the rebuild, because CreateScrollRegionUI reads it through CostumeInForce.
    m_nCostumeDID = id;
    CreateScrollRegionUI(m_pTaskDatas);
}

// Without a game or a costume manager every costume counts as locked.
bool KXGUICharacterIdleScreen::CostumeUnlocked(int32_t id) const {
    Game* game = Parts::GameOf(session);
    return game && game->costumeManager && game->costumeManager->IsCostumeUnlocked(id);
}

// An empty id and a stored -1 both come out as -1, the value passed on for "no costume".
int32_t KXGUICharacterIdleScreen::CostumeInForce() const {
    return m_nCostumeDID && *m_nCostumeDID != -1 ? *m_nCostumeDID : -1;
}

void KXGUICharacterIdleScreen::CreateScrollRegionUI(const std::vector<TaskDataPtr>& pTaskDatas) {
    scrollSize = platform::Vector2(0, 0);
    KXGUIElement* marker = region ? region->Marker() : nullptr;
    if (marker && marker->sceneObject()) {
        platform::SceneObject* node = marker->sceneObject();
        // Removes from the end until none are left. The loop relies on DestroyImmediate taking the
        // child away at once; a deferred removal would keep the count above zero.
        while (node->childCount() > 0)
            platform::SceneObject::DestroyImmediate(node->GetChild(node->childCount() - 1).get());
    }
    const int32_t costume = CostumeInForce();
    // For a locked costume this is skipped, which leaves the bubble, the label and the title as
    // SetupDialogBubble set them.
    if (costumeCount < 1 || CostumeUnlocked(costume)) {
        Parts::SetActive(m_pDialogueBubble.get(), false);
        Parts::SetActive(m_pCostumeUnlockLabel.get(), false);
        Parts::Write(m_pTasksTitleLabel.get(), Language::Get("!!TASK_UI_STUFF_DO"));
    }
    // OnCostumeSelected passes this very member in; the self-assignment leaves it unchanged. It is
    // stored before the early returns below, so a later selection still has the tasks.
    m_pTaskDatas = pTaskDatas;
    if (session) {
        const Value bought = session->CheckAsyncRequest("purchasedCostume");
        // An integer result is the id of the costume just bought. The strip moves to it and this
        // pass builds no rows, though the old ones are already gone.
        if (bought.IsInteger()) {
            SetArrowList(static_cast<int32_t>(bought.AsInt32()));
            return;
        }
    }
    Game* game = Parts::GameOf(session);
    if (!game || !game->taskManager) return;

    const std::vector<int32_t> questTasks =
        game->questManager ? game->questManager->GetTasksCompleting() : std::vector<int32_t>();
    std::vector<TaskDataPtr> quest, available, blocked;
    for (const TaskDataPtr& task : pTaskDatas) {
        if (!task) continue;
        platform::LogSink::Info("TaskID is " + std::to_string(task->m_nDID()));
        Simulated* source =
            game->simulation ? game->simulation->FindSimulated(task->m_nSourceDID()) : nullptr;
        // A set of bits in which 0 means the task can be started now; several reasons can be set
        // together.
        const uint64_t reasons =
            game->taskManager->GetTaskBlockedStatus(*game, task.get(), costume, source)
                .m_eTaskBlockedType;
        if (reasons != 0) {
            // One unlisted reason is enough: 0x41 shares 0x40 with the mask 0xF40 and is dropped,
            // while 0x01 alone shares nothing and is listed as blocked, unless the task asks to
            // stay hidden.
            if (task->m_bHiddenUntilUnlocked() || (reasons & kUnlisted) != 0) continue;
            blocked.push_back(task);
        } else if (std::find(questTasks.begin(), questTasks.end(), task->m_nDID()) !=
                   questTasks.end()) {
            quest.push_back(task);
        } else {
            available.push_back(task);
        }
    }
    std::vector<TaskDataPtr> rows;
    // Groups come first, sort order second: a quest task of order 5 stands above available tasks
    // of orders 1 and 2. The stable sort keeps tasks of equal order as they came in.
    for (std::vector<TaskDataPtr>* group : {&quest, &available, &blocked}) {
        std::stable_sort(group->begin(), group->end(), [](const auto& a, const auto& b) {
            return a->m_nSortOrder() < b->m_nSortOrder();
        });
        rows.insert(rows.end(), group->begin(), group->end());
    }

    for (size_t i = 0; i < rows.size(); ++i) {
        const TaskDataPtr& task = rows[i];
        auto row = Make<KXGUITaskWidget>(kWidgets + "TaskWidget");
        // If the prefab cannot be made, the remaining rows are given up; those already built stay.
        if (!row) break;
        // The name by which FindDynamicSubElementSessionActionId can find this row later.
        row->SetSessionActionId("task_widget_" + task->m_sName());
        platform::Vector2 size;
        if (auto frame = std::dynamic_pointer_cast<KXGUIImage>(row->FindChild("window")))
            size = frame->Size();
        if (marker) row->SetTransformParent(marker);
        // Rows hang downwards from the marker at a hundredth of the widget's size units. With
        // height and gap adding up to 100, row 0 sits at 0 and row 2 at -2.0.
        if (platform::Transform* node = row->tform())
            node->SetLocalPosition(
                platform::Vector3(0, -static_cast<float>(i) * (size.y + STEP_GAP) * 0.01f, 0));
        // The height grows by the same step as the row offsets, so the scroll area reaches to the
        // last row.
        scrollSize = scrollSize +
                     platform::Vector2((size.x + STEP_GAP) * 0.01f, (size.y + STEP_GAP) * 0.01f);
        // Copied so that the action holds a plain number and not the loop's reference, which is
        // gone by the time of a tap.
        const int32_t did = task->m_nDID();
        row->SetData(
            session,
            [this, did] {
                // Read at the tap, so the row runs the action of the latest set-up.
                if (m_pDoTaskAction) m_pDoTaskAction(did);
            },
            task, costume, costumeCount, resident_);
    }
    if (region) {
        // Has to follow the loop, since the scroll area is only complete once each row has been
        // added.
        region->ResetScroll(platform::Rect(0, 0, scrollSize.x, scrollSize.y));
        region->ResetToMinScroll();
        if (region->scrollBar && region->scrollBar->IsActive()) region->scrollBar->Reset();
    }
}

void KXGUICharacterIdleScreen::SetupDialogBubble(int32_t costumeDID) {
    Game* game = Parts::GameOf(session);
    CostumeManager::CostumePtr costume =
        game && game->costumeManager ? game->costumeManager->GetCostume(costumeDID) : nullptr;
    // An unknown costume changes nothing: the bubble, the title and the checklist stay as they
    // were.
    if (!costume) return;
    Parts::SetActive(m_pDialogueBubble.get(), !CostumeUnlocked(costumeDID));
    Parts::SetActive(m_pCostumeUnlockLabel.get(), true);
    Parts::Write(m_pTasksTitleLabel.get(), Language::Get("!!PREFAB_LOCKED"));
    // The boxes follow the costume's stated number of criteria, while texts and ticks follow the
    // rows built from its fields. They line up because both compute the height of row k in the
    // same way.
    CreateCheckBox(costume->m_nCriteriaCount);
    const float height = GenerateTextandTick(*costume);
    // Only the height changes: the texts with their gaps plus 80, so 120 of text gives a bubble of
    // 200.
    if (m_pDialogueBubble)
        m_pDialogueBubble->SetSize(platform::Vector2(m_pDialogueBubble->Size().x, height + 80.0f));
}

void KXGUICharacterIdleScreen::CreateCheckBox(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        auto box = Make<KXGUIAtlasImage>(kScreens + "CheckBox");
        // Without the prefab no further boxes are tried; those made so far are kept for ClearList.
        if (!box) return;
        PositionObject(box.get(),
                       platform::Vector3(checkBoxLocPos.x, checkBoxLocPos.y - i * CHECKBOX_GAP, 0));
        checkBoxes.push_back(std::move(box));
    }
}

// Builds one row per condition in a fixed order: level, building, first quest, second quest. An id
// or level below 1 means the costume lacks that condition. Returns the summed text height, from
// which the caller sizes the bubble.
float KXGUICharacterIdleScreen::GenerateTextandTick(const CostumeManager::Costume& costume) {
    Game* game = Parts::GameOf(session);
    struct Row {
        std::string text;
        bool met;
    };
    std::vector<Row> rows;
    if (costume.m_nUnlockLevel >= 1) {
        const int32_t level =
            game && game->resourceManager ? game->resourceManager->PlayerLevelAmount() : 0;
        // Reaching the level exactly is enough: level 5 meets a condition of 5.
        rows.push_back({"Reach Level " + std::to_string(costume.m_nUnlockLevel),
                        level >= costume.m_nUnlockLevel});
    }
    if (costume.m_nUnlockAssetDid >= 1) {
        std::string name;
        Value key;
        // If the blueprint or its name is missing, the name stays empty and the row is still
        // listed.
        auto building =
            EntityManager::GetBlueprint(EntityType::BUILDING, costume.m_nUnlockAssetDid, true);
        if (building && building->InvariableProperties() &&
            building->InvariableProperties()->TryGetValue("name", key) && key.IsString())
            name = Language::Get(key.AsString());
        // Met by a building still in the inventory as well as by one standing in town.
        const bool owned =
            game &&
            ((game->inventory && game->inventory->HasItem(costume.m_nUnlockAssetDid)) ||
             (game->simulation && game->simulation->FindSimulated(costume.m_nUnlockAssetDid)));
        rows.push_back({"Buy and Place " + name, owned});
    }
    // Called only with ids above zero, so the cast to unsigned keeps the value. Without a game or
    // quest manager the quest counts as not completed.
    auto quest = [game](int32_t did) {
        return game && game->questManager &&
               game->questManager->IsQuestCompleted(static_cast<uint32_t>(did));
    };
    if (costume.m_nUnlockQuest1 > 0)
        rows.push_back(
            {Language::Get(costume.m_sUnlockQuest1Descript), quest(costume.m_nUnlockQuest1)});
    if (costume.m_nUnlockQuest2 >= 1)
        rows.push_back(
            {Language::Get(costume.m_sUnlockQuest2Descript), quest(costume.m_nUnlockQuest2)});

    float height = 0.0f;
    for (size_t k = 0; k < rows.size(); ++k) {
        // Derived from the row's index and not from the texts' heights, so a text that could not
        // be made leaves a gap without shifting the rows below.
        const float y = checkBoxLocPos.y - static_cast<float>(k) * CHECKBOX_GAP;
        if (auto text = Make<KXGUILabel>(kScreens + "PopUpText")) {
            PositionObject(text.get(), platform::Vector3(0.2f, y, 0));
            text->SetText(rows[k].text);
            // Only texts really made add to the height.
            height += static_cast<float>(text->Height()) + TEXT_GAP;
            popupTexts.push_back(std::move(text));
        }
        if (!rows[k].met) continue;
        if (auto tick = Make<KXGUIAtlasImage>(kScreens + "CheckBoxTick")) {
            // Same spot as the check box but at another depth, so the two do not lie in one plane.
            PositionObject(tick.get(), platform::Vector3(checkBoxLocPos.x, y, -0.01f));
            ticks.push_back(std::move(tick));
        }
    }
    return height;
}

void KXGUICharacterIdleScreen::PositionObject(KXGUIElement* obj, platform::Vector3 loc) {
    if (!obj) return;
    // The parent is set first because the position is local to it. Hanging everything under the
    // unlock label also makes the checklist vanish when that label is hidden.
    if (m_pCostumeUnlockLabel) obj->SetTransformParent(m_pCostumeUnlockLabel.get());
    if (platform::Transform* node = obj->tform()) node->SetLocalPosition(loc);
}

// Can be called with nothing built. It runs at each set-up and each selection, so at most one
// costume's checklist exists at a time.
void KXGUICharacterIdleScreen::ClearList() {
    for (auto& text : popupTexts)
        if (text && text->sceneObject())
            platform::SceneObject::DestroyImmediate(text->sceneObject());
    popupTexts.clear();
    DestroyAll(ticks);
    DestroyAll(checkBoxes);
}

void KXGUICharacterIdleScreen::SetArrowList(int32_t id) {
    if (m_pArrowList) m_pArrowList->SetSelectedID(id);
}

std::shared_ptr<KXGUIElement> KXGUICharacterIdleScreen::FindDynamicSubElementSessionActionId(
    std::string_view sessionActionId, bool includeInactive) {
    // Task rows are made at run time below the scroll region's marker, so the search starts there;
    // without a region the result is null.
    KXGUIElement* marker = region ? region->Marker() : nullptr;
    return marker ? marker->FindChildSessionActionId(sessionActionId, includeInactive) : nullptr;
}

platform::Vector2 KXGUICharacterIdleScreen::GetWishWidgetRushButtonPosition() {
    return m_pCharacterWishWidget ? m_pCharacterWishWidget->GetRushWishButtonPosition()
                                  : GetScreenPosition();
}

}  // namespace town
