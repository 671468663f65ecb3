// The chunked quest dialog's step rows: one per end chunk, with its count, its find button that
// leads to the chunk's character and its store button.
#include <algorithm>
#include <charconv>
#include <string>

#include "economy/crafting/CraftingManager.h"
#include "economy/tasks/Task.h"
#include "economy/tasks/TaskData.h"
#include "economy/tasks/TaskManager.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/quests/KXGUIChunkQuestDialog.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIScrollBar.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "session/modes/BaseTransitionBinding.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using platform::Vector2;
using platform::Vector3;

namespace {

const std::string kStartStep = std::string(KXUIBuilder::kWidgetsFolder) + "QuestStartChunk_Step";
const std::string kCompleteStep =
    std::string(KXUIBuilder::kWidgetsFolder) + "QuestCompleteChunk_Step";
// A pan target or an object's centre beyond this x lies in no town.
constexpr double kPanLimit = 1000010.0;
// Where the camera goes when a row has nowhere better.
constexpr Vector2 kDefaultPan(1000.9f, 667.5f);
constexpr float kPanSafeZone = 0.75f;
// World units a row's description moves left when its chunk counts nothing, and the pixels its
// boundary gains.
constexpr float kUncountedShift = 0.45f;
// At 0.01 world units a pixel these 45 pixels equal the shift of 0.45, so the two constants have
// to change together.
constexpr float kUncountedWidening = 45.0f;

Game* GameOf(Session* session) { return session ? session->TheGame().get() : nullptr; }

// False for a missing dictionary, a missing key and a key whose value is null alike.
bool Has(const DictPtr& data, std::string_view key) {
    Value value;
    return data && data->TryGetValue(key, value) && !value.IsNull();
}

// A condition writes its match targets as texts; a number is read too.
std::optional<int32_t> IntOf(const DictPtr& data, std::string_view key) {
    Value value;
    if (!data || !data->TryGetValue(key, value)) return std::nullopt;
    if (value.IsInteger()) return value.AsInt32();
    if (!value.IsString()) return std::nullopt;
    const std::string& text = value.AsString();
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be a number: "12" gives 12, while "12a" stops early and gives nothing,
    // as do an empty text, a leading space and a value too large for 32 bits.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::shared_ptr<ResidentEntity> ResidentOf(Simulated* object) {
    return object && object->HasEntity<ResidentEntity>() ? object->GetEntity<ResidentEntity>()
                                                         : nullptr;
}

// Busy: its task walks to its target or is there.
bool Busy(const ResidentEntity& resident) {
    return resident.m_pTask &&
           (resident.m_pTask->m_bMovingToTarget || resident.m_pTask->m_bAtTarget);
}

// Button handlers keep an Identity and look the object up here when pressed, so one that has left
// the simulation since the row was built comes back as null instead of a stale pointer.
Simulated* Find(Session* session, const std::optional<Identity>& id) {
    Game* game = GameOf(session);
    return id && game && game->simulation ? game->simulation->FindSimulated(*id) : nullptr;
}

void MoveLeft(KXGUIElement* element, float by) {
    if (platform::Transform* node = element ? element->tform() : nullptr)
        node->SetLocalPosition(node->localPosition() - Vector3(by, 0.0f, 0.0f));
}

void UpdateColliderOf(const KXGUIElement& row, std::string_view name) {
    if (auto child = row.FindChild(name)) child->UpdateCollider();
}

}  // namespace

// Rebuilds the list from nothing: old rows are destroyed, the extent is reset, and each BuildRow
// call adds its share to scrollSize before the region takes the total. Calling it again therefore
// replaces the rows under the region's marker.
void KXGUIChunkQuestDialog::CreateScrollRegionUI(
    KXGUIScreen* hud, const std::vector<QuestBookendInfo::ChunkConditions>& chunks,
    const std::vector<ConditionDescription>& steps, StepAction findButton,
    const std::string& stepTemplate) {
    scrollSize = Vector2();
    KXGUIElement* marker = region ? region->Marker() : nullptr;
    if (platform::SceneObject* node = marker ? marker->sceneObject() : nullptr;
        node && node->childCount() > 0) {
        // The rows' stand-alone textures stay loaded while the new rows take them up again.
        KeepNonAtlasTextures(node);
        // Relies on DestroyImmediate lowering the child count at once; with a deferred removal
        // this loop would not end.
        while (node->childCount() > 0)
            platform::SceneObject::DestroyImmediate(node->GetChild(node->childCount() - 1).get());
    }
    // FindChildren normally sets this; the lookup covers a call made before the first set-up.
    if (!stepsMarker) stepsMarker = FindChild("steps_marker");
    // `steps` may be shorter than `chunks`; a chunk without a step gets a default description, so
    // its row is still built.
    for (size_t i = 0; i < chunks.size(); ++i)
        BuildRow(i, chunks[i], i < steps.size() ? steps[i] : ConditionDescription{}, hud,
                 findButton, stepTemplate);
    if (!region) return;
    // The extent is known only after all rows are built, so the scroll area is set here, and the
    // position and the bar are reset after it.
    region->ResetScroll(platform::Rect(0, 0, scrollSize.x, scrollSize.y));
    region->ResetToMinScroll();
    if (region->scrollBar && region->scrollBar->IsActive()) region->scrollBar->Reset();
}

void KXGUIChunkQuestDialog::BuildRow(size_t index, const QuestBookendInfo::ChunkConditions& chunk,
                                     const ConditionDescription& step, KXGUIScreen* hud,
                                     const StepAction& findButton,
                                     const std::string& stepTemplate) {
    Game* game = GameOf(session);
    const DictPtr data = chunk.Condition ? chunk.Condition->ToDict() : nullptr;
    Simulated* building = nullptr;
    // Goes from the product to its recipe and on to the building that makes it. `building` stays
    // null if any link is missing, and the store button then falls to the next case below.
    if (const std::optional<int32_t> product = IntOf(data, "resource_id");
        product && game && game->craftManager && game->simulation) {
        if (CraftingRecipePtr recipe = game->craftManager->GetRecipeByProductId(*product))
            building = game->simulation->FindSimulated(std::optional<int32_t>(recipe->buildingId));
    }
    // Only the key's presence counts here; its value isn't read.
    const bool buysObject = Has(data, "simulated_id");
    // 0 stands for no task, which is also the result when the value is absent or isn't a number.
    const int32_t taskDid = IntOf(data, "task_id").value_or(0);

    // Each choice is a string that outlives this call, so the reference is valid and nothing is
    // copied. A given template wins over the step's state.
    const std::string& path =
        !stepTemplate.empty() ? stepTemplate : (step.IsPassed ? kCompleteStep : kStartStep);
    std::shared_ptr<KXGUIElement> row = KXUIBuilder::InstantiateElement(path);
    // A row that can't be made adds nothing to the scroll extent, but the rows after it still take
    // their place from their own index.
    if (!row || !row->tform()) return;
    row->SetTransformParent(stepsMarker ? stepsMarker.get() : this);
    auto frame = std::dynamic_pointer_cast<KXGUIImage>(row->FindChild("window"));
    const Vector2 size = frame ? frame->Size() : Vector2();
    // Rows go downwards, each overlapping the one above by 10 pixels: with a height of 110, the
    // row of index 2 lies at 2 * 100 * -0.01 = -2.0.
    const float y = static_cast<float>(index) * (size.y + STEP_GAP) * -0.01f;
    row->tform()->SetLocalPosition(Vector3(0.0f, y, 0.0f));

    auto description = std::dynamic_pointer_cast<KXGUILabel>(row->FindChild("description"));
    auto boundary =
        std::dynamic_pointer_cast<KXGUIAtlasImage>(row->FindChild("description_boundary"));
    if (description) description->SetText(Language::Get(chunk.Name));
    if (auto icon = std::dynamic_pointer_cast<KXGUIAtlasImage>(row->FindChild("icon")))
        icon->SetTextureFromAtlas(chunk.Icon, true, false, true, false, false, 0.0f);

    if (std::shared_ptr<KXGUIElement> count = row->FindChild("count")) {
        if (chunk.Condition && chunk.Condition->HasCountField()) {
            // Capped at the requirement, so 7 of 5 reads "5 / 5".
            const uint32_t shown = std::min(step.OccuranceCount, step.OccurancesRequired);
            if (auto label = std::dynamic_pointer_cast<KXGUILabel>(count))
                label->SetText(std::to_string(shown) + " / " +
                               std::to_string(step.OccurancesRequired));
        } else {
            // Without a count the description and its boundary move into the freed space. The text
            // is fitted to the widened boundary further down, so that call has to stay after this
            // block.
            count->SetActive(false);
            MoveLeft(description.get(), kUncountedShift);
            MoveLeft(boundary.get(), kUncountedShift);
            if (boundary) boundary->SetSize(boundary->Size() + Vector2(kUncountedWidening, 0.0f));
        }
    }

    auto find = std::dynamic_pointer_cast<KXGUIButton>(row->FindChild("find_button"));
    if (find && !step.IsPassed && step.OccuranceCount < step.OccurancesRequired) {
        // Hidden first and shown again only if the task's data is found, so an unfinished row
        // without a task offers no find button. For a finished row the button stays as its
        // template has it.
        find->SetActive(false);
        TaskDataPtr task = taskDid != 0 && game && game->taskManager
                               ? game->taskManager->GetTaskData(taskDid, false)
                               : nullptr;
        if (task) {
            Simulated* object =
                game->simulation
                    ? game->simulation->FindSimulated(std::optional<int32_t>(task->m_nSourceDID()))
                    : nullptr;
            // Each row keeps the target it wrote, so its button never pans to another row's
            // character; a row that wrote none pans as a dialog no row wrote to.
            PanTarget target;
            if (std::shared_ptr<ResidentEntity> resident = ResidentOf(object)) {
                if (Busy(*resident)) {
                    residentPosX = resident->m_pTaskTargetPosition.x;
                    residentPosY = resident->m_pTaskTargetPosition.y;
                } else {
                    // -1 goes into x alone and y keeps its old value. If an earlier row wrote
                    // (400, 250), an idle resident's row gets (-1, 250), which is harmless because
                    // FindRowObject doesn't read y in that case.
                    residentPosX = -1.0;
                }
                target = {residentPosX, residentPosY};
            }
            const std::optional<Identity> id =
                object ? std::optional<Identity>(object->Id()) : std::nullopt;
            find->SetActive(true);
            // Drops the actions the button already has, so that a press runs just the two attached
            // below, with the caller's handler first.
            ClearButtonActions(find.get());
            if (findButton) AttachActionToButton(find.get(), findButton);
            Session* owner = session;
            // Captures plain values and no `this`, and FindRowObject is static, so the action
            // still works if the handler before it closed the dialog. The session has to outlive
            // the button.
            AttachActionToButton(find.get(),
                                 [owner, id, target] { FindRowObject(owner, id, target); });
        }
    }

    if (description && boundary) description->AdjustText(boundary.get());

    if (auto store = std::dynamic_pointer_cast<KXGUIButton>(row->FindChild("store_button"))) {
        // A building that makes the product wins over an object to buy, and with neither the
        // button is removed.
        if (building || buysObject) {
            if (auto label = std::dynamic_pointer_cast<KXGUILabel>(row->FindChild("store_label")))
                label->SetText(Language::Get("!!PREFAB_STORE"));
        }
        if (building) {
            // The id is captured and not the pointer, because the building may be gone by the time
            // the button is pressed; the handler then does nothing.
            const Identity id = building->Id();
            Session* owner = session;
            AttachActionToButton(store.get(), [owner, id] {
                Simulated* found = Find(owner, id);
                Game* game = GameOf(owner);
                if (!found || !game) return;
                game->selected = found;
                if (const auto& transition = found->InteractionState().SelectedTransition())
                    transition->Apply(*owner);
            });
        } else if (buysObject) {
            // Held weakly so the row doesn't keep the screen alive. A null `hud` gives an empty
            // pointer, and pressing the button then has no effect.
            std::weak_ptr<platform::Component> heldHud =
                hud ? hud->weak_from_this() : std::weak_ptr<platform::Component>();
            AttachActionToButton(store.get(), [heldHud] {
                auto screen = std::dynamic_pointer_cast<KXGUIElement>(heldHud.lock());
                // An element can still be referenced after it was destroyed, so a successful lock
                // alone isn't enough.
                if (!screen || screen->IsDestroyed()) return;
                if (auto market =
                        std::dynamic_pointer_cast<KXGUIButton>(screen->FindChild("marketplace")))
                    market->MockClick();
            });
        } else {
            // The skip button goes together with the store button. The collider update at the end
            // passes over names it no longer finds.
            platform::SceneObject::DestroyImmediate(store->sceneObject());
            if (auto skip = row->FindChild("skip_button"))
                platform::SceneObject::DestroyImmediate(skip->sceneObject());
        }
    }

    // Each row adds its size less the overlap, in world units: three rows 110 pixels high give 3 *
    // 100 * 0.01 = 3.0 in y, matching the distance between row positions.
    scrollSize += (size + Vector2(STEP_GAP, STEP_GAP)) * 0.01f;
    if (KXGUIElement* marker = region ? region->Marker() : nullptr) {
        // Moves the row from its first parent to the region's marker and sets the local position
        // again, now counted from the new parent. Without a region the row stays where it was
        // first attached.
        row->SetTransformParent(marker);
        row->tform()->SetLocalPosition(Vector3(0.0f, y, 0.0f));
    }
    // Done last, once the row has its final parent and position.
    UpdateColliderOf(*row, "store_button");
    UpdateColliderOf(*row, "find_button");
}

// Reads what to do from target.x: 0 means the row wrote no target, a positive x is a place to pan
// to, and -1 means the resident itself. The tests for 0 and -1 can be exact because BuildRow
// stores just those literals.
void KXGUIChunkQuestDialog::FindRowObject(Session* session, const std::optional<Identity>& id,
                                          PanTarget target) {
    Simulated* object = Find(session, id);
    // Also assigned when the object wasn't found, which clears the previous selection.
    if (Game* game = GameOf(session)) game->selected = object;
    KXCamera* camera = session ? session->TheCamera.get() : nullptr;
    auto pan = [camera](Vector2 to) {
        if (camera) camera->AutoPanToPosition(to, kPanSafeZone);
    };
    const Vector2 centre = object ? object->PositionCenter() : Vector2();
    // The object's own centre is checked even when the target would be used, so a valid target
    // such as (400, 250) still leads to the default place if the centre's x is 0 or beyond the
    // limit.
    if (!object || target.x == 0.0 || target.x > kPanLimit || centre.x == 0.0f ||
        centre.x > kPanLimit) {
        pan(kDefaultPan);
    } else if (target.x > 0.0) {
        pan(Vector2(static_cast<float>(target.x), static_cast<float>(target.y)));
    } else if (target.x == -1.0) {
        pan(centre);
        if (session) session->ChangeState("UnitIdle", true);
    }
    // Asks again at the time of the press: a resident that was idle when the row was built may
    // have a task by now. In that case "UnitIdle" is entered above first and "UnitBusy" follows
    // it.
    std::shared_ptr<ResidentEntity> resident = ResidentOf(object);
    if (resident && Busy(*resident) && session) session->ChangeState("UnitBusy", true);
}

}  // namespace town
