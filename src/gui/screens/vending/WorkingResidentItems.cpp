/*
 * Builds the entries of a character strip from resident dids, taking each icon from the simulation
 * and the walking state from the task manager, and hands everything to the strip in one SetData
 * call.
 */
#include "gui/screens/vending/WorkingResidentItems.h"

#include <memory>
#include <optional>
#include <string>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUICharacterArrowList.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

void FillWorkingResidentStrip(Session* session, KXGUICharacterArrowList* strip,
                              const std::vector<int32_t>& dids,
                              std::function<void(int32_t)> clicked) {
    if (!strip) return;
    if (dids.empty()) {
        strip->SetActive(false);
        return;
    }
    strip->SetActive(true);
    // Without a session or a game the strip is still filled: the items then have no icon and no
    // did is ignored.
    Game* game = session ? session->TheGame().get() : nullptr;
    auto items = std::make_shared<KXGUIArrowList::ListItems>();
    auto ignored = std::make_shared<std::vector<int32_t>>();
    for (int32_t did : dids) {
        std::optional<std::string> icon;
        if (game && game->simulation)
            if (Simulated* resident = game->simulation->FindSimulated(std::optional<int32_t>(did)))
                if (resident->HasEntity<ResidentEntity>())
                    icon = resident->GetEntity<ResidentEntity>()->QuestReminderIcon();
        items->emplace_back(did, icon, false);
        if (game && game->taskManager) {
            const auto tasks =
                game->taskManager->GetActiveTasksForSimulated(did, std::nullopt, true);
            // Only the first active task decides. A resident whose moving task stands further back
            // in the list is not ignored.
            if (!tasks.empty() && tasks.front()->m_bMovingToTarget) ignored->push_back(did);
        }
    }
    // The early return for empty dids is what makes items->front() valid. Dids 7 and 9 give two
    // items in that order with 7 selected, even if 7 is also in the ignored list.
    strip->SetData(session, items, items->front().m_nID, ignored, nullptr, std::move(clicked));
}

}  // namespace town
