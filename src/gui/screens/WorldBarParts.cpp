/*
 * Stateless helpers for showing and retiring a bar. Ending and Closing both pass the bar to Scale,
 * wait until the shrink is over and only then call the release they were given, so a bar is let go
 * when it is already small. They differ in whether a finish action runs and in the scale they
 * start from. ShowTaskCharacters stands apart: it builds list items from resident ids through the
 * session's game.
 */
#include "gui/screens/WorldBarParts.h"

#include <memory>
#include <utility>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Easing.h"
#include "gamestate/Game.h"
#include "gui/toolkit/widgets/KXGUIArrowList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

float WorldBarParts::FrameTime() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
}

platform::Routine WorldBarParts::Scale(KXGUIElement* element, float start, float end, float time,
                                       EasingFunc easing) {
    // The routine keeps the bare pointer across frames, so the element must outlive it.
    auto set = [element](float s) { element->tform()->SetLocalScale(platform::Vector3(s, s, s)); };
    set(start);
    float elapsed = 0.0f;
    // Time advances before the first wait, so the first eased scale replaces start at once. The
    // last step can overshoot: with time 0.5, 0.48 elapsed and a 0.04 s frame, the easing receives
    // 1.04, and the final set then lands exactly on end.
    while (elapsed < time) {
        elapsed += FrameTime();
        set(easing(start, end, elapsed / time));
        co_await platform::WaitForFrame{};
    }
    set(end);
}

void WorldBarParts::Follow(KXGUIElement* bar, const std::function<platform::Vector3()>& hPosition) {
    if (!hPosition) return;
    platform::Vector3 at = hPosition();
    bar->SetScreenPosition(at.x, at.y);
}

platform::Routine WorldBarParts::Ending(KXGUIElement* bar, std::function<void()> finish,
                                        std::function<void()> release) {
    // The action may close or set up the bar again; it runs from this copy.
    if (finish) finish();
    co_await Scale(bar, 1.0f, kSmallScale, kScaleTime, &Easing::EaseInBack);
    release();
}

platform::Routine WorldBarParts::Closing(KXGUIElement* bar, std::function<void()> release) {
    // Starting from the present scale avoids a jump: a bar closed at 0.6 shrinks from 0.6, not
    // from 1.
    co_await Scale(bar, bar->tform()->localScale().x, kSmallScale, kScaleTime, &Easing::EaseInBack);
    bar->StopRoutine(kTimeout);
    bar->StopRoutine(kGrow);
    release();
}

void WorldBarParts::ShowTaskCharacters(KXGUIArrowList* list, Session* session,
                                       const std::vector<int32_t>* dids,
                                       std::function<void(int32_t)> clicked) {
    if (!list) return;
    if (!dids || dids->empty()) {
        list->SetActive(false);
        return;
    }
    list->SetActive(true);
    Game* game = session ? session->TheGame().get() : nullptr;
    auto items = std::make_shared<KXGUIArrowList::ListItems>();
    auto ignored = std::make_shared<std::vector<int32_t>>();
    for (int32_t did : *dids) {
        Simulated* resident = game && game->simulation
                                  ? game->simulation->FindSimulated(std::optional(did))
                                  : nullptr;
        std::optional<std::string> icon;
        if (resident && resident->HasEntity<ResidentEntity>())
            icon = resident->GetEntity<ResidentEntity>()->QuestReminderIcon();
        // The item is added before the task lookup, so a did without a game, resident or icon
        // still gets its entry.
        items->emplace_back(did, icon, false);
        if (!game || !game->taskManager) continue;
        std::vector<TaskPtr> tasks = game->taskManager->GetActiveTasksForSimulated(
            did, resident ? std::optional(resident->Id()) : std::nullopt, true);
        // Just the first active task decides. With dids 12 and 15 and 15 still walking, both
        // become items, ignored holds 15 and the selected id is 12.
        if (!tasks.empty() && tasks.front()->m_bMovingToTarget) ignored->push_back(did);
    }
    int32_t selected = items->empty() ? 0 : items->front().m_nID;
    list->SetData(session, items, selected, ignored, nullptr, std::move(clicked));
}

}  // namespace town
