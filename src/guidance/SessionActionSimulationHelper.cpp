/*
 * Carries out the guidance steps that act on the world. EnableHandler registers
 * HandleCommonSessionActions with the game's manager, which then offers it trackers; the
 * definition's type keyword picks a row of the Dispatch table. Most rows hand the tracker straight
 * to its definition, while the pointer and mask aimed at a simulated object go through
 * CreateSpawn, which first resolves the target and then spawns on the object or on a sub-HUD
 * element. The table is constant and progress stays in the tracker, so a step whose target is not
 * there yet is simply left as it was.
 */
#include "guidance/SessionActionSimulationHelper.h"

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "guidance/FootprintGuide.h"
#include "guidance/LockInput.h"
#include "guidance/PointAtExpansion.h"
#include "guidance/PointAtSimulated.h"
#include "guidance/PointAtSimulation.h"
#include "guidance/ScreenMaskSimulation.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/definitions/CompleteMicroEvent.h"
#include "guidance/definitions/DisableFlee.h"
#include "guidance/definitions/ForceCraftingInstanceReady.h"
#include "guidance/definitions/ForceCraftingInstanceSlot.h"
#include "guidance/definitions/ForceProduce.h"
#include "guidance/definitions/ForceRentReady.h"
#include "guidance/definitions/ForceResidentBonusReward.h"
#include "guidance/definitions/ForceResidentHunger.h"
#include "guidance/definitions/ForceTreasureSpawn.h"
#include "guidance/definitions/LockRecipe.h"
#include "guidance/definitions/MockClickSimulated.h"
#include "guidance/definitions/MockClickSimulatedCancel.h"
#include "guidance/definitions/PreplaceSimulatedRequest.h"
#include "guidance/definitions/SpawnResident.h"
#include "guidance/definitions/SpawnWanderer.h"
#include "guidance/definitions/StartMicroEvent.h"
#include "session/Session.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/Entity.h"

namespace town {

// The world steps by keyword, a row each.
const std::map<std::string, SessionActionSimulationHelper::Call, std::less<>>&
SessionActionSimulationHelper::Dispatch() {
    // Built once, on the first call, and shared from then on. A row ties a keyword to the
    // definition type it is read as, so the two have to change together.
    static const std::map<std::string, Call, std::less<>> table = {
        {"lock_input",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<LockInput>()->Handle(session, action);
         }},
        {"screenmask_simulated",
         [](Session& session, SessionActionTracker& action) {
             // Three keywords share the ScreenMaskSimulation type, and the keyword alone decides
             // which kind of mask is made. This one needs a target, so it goes through
             // CreateSpawn; the mask in the last argument, with a null pointer before it, selects
             // the mask branch there.
             auto mask = action.GetDefinition<ScreenMaskSimulation>();
             CreateSpawn(session, action, mask->TargetSelected(), mask->TargetId(),
                         mask->TargetDid(), mask->SubHudSubTarget(), nullptr, mask.get());
         }},
        {"screenmask_simulation",
         [](Session& session, SessionActionTracker& action) {
             // The mask call takes the game by reference, so without a game nothing is spawned and
             // the tracker is left untouched.
             if (const std::shared_ptr<Game>& game = session.TheGame())
                 action.GetDefinition<ScreenMaskSimulation>()->SpawnSimulationMask(*game, action);
         }},
        {"screenmask_expansion",
         [](Session& session, SessionActionTracker& action) {
             if (const std::shared_ptr<Game>& game = session.TheGame())
                 action.GetDefinition<ScreenMaskSimulation>()->SpawnExpansionMask(*game, action);
         }},
        // Pointers.
        {"point_at_simulated",
         [](Session& session, SessionActionTracker& action) {
             // The mirror image of the screenmask_simulated row: the pointer definition is filled
             // in and the mask is null, which selects the pointer branch of CreateSpawn.
             auto pointer = action.GetDefinition<PointAtSimulated>();
             CreateSpawn(session, action, pointer->TargetSelected(), pointer->TargetId(),
                         pointer->TargetDid(), pointer->SubHudSubTarget(), pointer.get(), nullptr);
         }},
        {"point_at_simulation",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<PointAtSimulation>()->SpawnPointer(session, action);
         }},
        {"point_at_expansion",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<PointAtExpansion>()->SpawnPointer(session, action);
         }},
        // Hand and footprint guides: the hand is the UI handler's.
        {"footprint_guide",
         [](Session& session, SessionActionTracker& action) {
             if (const std::shared_ptr<Game>& game = session.TheGame())
                 action.GetDefinition<FootprintGuide>()->SpawnFootprint(*game, action);
         }},
        // Game effects and world spawns: each decides inside its one call.
        {"force_wish",
         [](Session& session, SessionActionTracker& action) {
             // The keyword and the class name differ here, so a search for one does not lead to
             // the other except through this row.
             action.GetDefinition<ForceResidentHunger>()->Handle(session, action);
         }},
        {"force_bonus_reward",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<ForceResidentBonusReward>()->Handle(session, action);
         }},
        {"force_crafting_instance_ready",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<ForceCraftingInstanceReady>()->Handle(session, action);
         }},
        {"force_crafting_instance_slot",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<ForceCraftingInstanceSlot>()->Handle(session, action);
         }},
        {"force_rent_ready",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<ForceRentReady>()->Handle(session, action);
         }},
        {"force_produce",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<ForceProduce>()->Handle(session, action);
         }},
        {"force_treasure_spawn",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<ForceTreasureSpawn>()->Handle(session, action);
         }},
        {"lock_recipe",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<LockRecipe>()->Handle(session, action);
         }},
        {"start_micro_event",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<StartMicroEvent>()->Handle(session, action);
         }},
        {"complete_micro_event",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<CompleteMicroEvent>()->Handle(session, action);
         }},
        {"disable_flee",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<DisableFlee>()->Handle(session, action);
         }},
        {"spawn_resident",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<SpawnResident>()->Handle(session, action);
         }},
        {"spawn_wanderer",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<SpawnWanderer>()->Handle(session, action);
         }},
        {"preplace_simulated_request",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<PreplaceSimulatedRequest>()->Preplace(session, action);
         }},
        {"mock_click_simulated",
         [](Session& session, SessionActionTracker& action) {
             // Without a named object the step waits; with one it posts whatever is found.
             auto click = action.GetDefinition<MockClickSimulated>();
             if (!click->TargetId() && !click->TargetDid()) return;
             // FindTarget gives null when there is no world or no match, and that null is passed
             // on, so HandleClick has to cope with a missing object.
             click->HandleClick(session, action,
                                FindTarget(session, click->TargetId(), click->TargetDid()));
         }},
        {"mock_click_simulated_cancel",
         [](Session& session, SessionActionTracker& action) {
             action.GetDefinition<MockClickSimulatedCancel>()->HandleCancel(session, action);
         }},
    };
    return table;
}

// Can be called repeatedly with the same value: a call that would change nothing does nothing.
// Without a game or a manager it has no effect, so the handler has to be enabled again once they
// exist.
void SessionActionSimulationHelper::EnableHandler(Session& session, bool enabled) {
    const std::shared_ptr<Game>& game = session.TheGame();
    SessionActionManager* manager = game ? game->sessionActionManager.get() : nullptr;
    if (!manager) return;
    // The check matters most when disabling, because ClearActionHandler tears down the spawns and
    // re-requests running steps even if the id is absent. A second disabling call would otherwise
    // disturb guides that belong to other handlers.
    const bool registered = manager->ExistsActionHandler(HANDLER_ID);
    if (enabled && !registered)
        manager->SetActionHandler(HANDLER_ID, session, {}, &HandleCommonSessionActions);
    else if (!enabled && registered)
        manager->ClearActionHandler(HANDLER_ID, session);
}

// The screens go unused because EnableHandler registers an empty list; the sub-HUD lookups find
// their screen through the session instead.
void SessionActionSimulationHelper::HandleCommonSessionActions(
    Session& session, const std::vector<std::shared_ptr<KXGUIScreen>>& /*screens*/,
    SessionActionTracker& action) {
    const auto& table = Dispatch();
    auto row = table.find(action.Definition()->Type());
    // A type without a row is passed over silently with its tracker unchanged, which leaves the
    // step to whichever other handler knows it.
    if (row != table.end()) row->second(session, action);
}

// Looks in one of two places, not both: when there is a world screen its answer is final, even if
// null, and the main view is searched only when there is none. Null means the element is not
// showing at the moment.
std::shared_ptr<KXGUIElement> SessionActionSimulationHelper::FindSubHud(Session& session,
                                                                        const std::string& token) {
    const std::string id = DecorateSessionActionId(0, token);
    if (KXGUIScreen* screen = SubHudScreen(session))
        return screen->FindChildSessionActionId(id, false);
    // Without a world screen the bars and strips hang straight under the main view.
    GUIMainView* view = GUIMainView::CurrentInstance();
    platform::SceneObject* root = view ? view->sceneObject() : nullptr;
    if (!root) return nullptr;
    // The first match in child order wins. A direct child without a KXGUIElement is skipped
    // together with all that hangs below it.
    for (const platform::SceneObjectPtr& child : root->children()) {
        auto element = child ? child->GetComponent<KXGUIElement>() : nullptr;
        if (!element) continue;
        if (auto found = element->FindChildSessionActionId(id, false)) return found;
    }
    return nullptr;
}

// The returned pointer owns nothing and may be null. CreateSpawn turns it into a shared pointer
// before handing it to a spawn.
KXGUIScreen* SessionActionSimulationHelper::SubHudScreen(Session& session) {
    // The bars and strips of a selection hang under the session's world screen, when the
    // session has one.
    if (KXGUIScreen* screen = session.SimulationKXGUIScreen().get()) return screen;
    const std::shared_ptr<Game>& game = session.TheGame();
    // The fallback is the simulation's scratch screen, reached only when the session has no world
    // screen of its own.
    return game && game->simulation ? game->simulation->scratchScreen : nullptr;
}

// Resolves the target, then spawns a pointer or a mask on it. The callers here pass exactly one of
// the two definitions; if both were given the pointer would win, and with neither the call would
// just resolve. The resolved target is returned whether or not anything was spawned.
SessionActionSimulationHelper::SpawnTarget SessionActionSimulationHelper::CreateSpawn(
    Session& session, SessionActionTracker& action, bool targetSelected,
    const std::optional<Identity>& targetId, std::optional<int32_t> targetDid,
    const std::optional<std::string>& subHudSubTarget, const PointAtSimulated* pointAtSimul,
    const ScreenMaskSimulation* screenMaskSimul) {
    SpawnTarget spawn =
        ResolveTarget(session, targetSelected, targetId, targetDid, subHudSubTarget);
    const std::shared_ptr<Game>& game = session.TheGame();
    // An unresolved target ends the call before the tracker is touched, so the step can be offered
    // again later.
    if (!game || !spawn.Resolved()) return spawn;
    std::shared_ptr<KXGUIScreen> container;
    if (spawn.subHud) {
        // shared_from_this requires the screen to be owned by a shared pointer already. If the
        // element was found under the main view there is no screen, and the container stays null.
        if (KXGUIScreen* screen = SubHudScreen(session))
            container = std::static_pointer_cast<KXGUIScreen>(screen->shared_from_this());
    }
    if (pointAtSimul) {
        // The sub-HUD case has to come first: for a bare selection the element is set while the
        // object is null. The other branch dereferences the object and relies on it being set
        // whenever there is no element.
        if (spawn.subHud)
            pointAtSimul->SpawnSubHudPointer(session, action, spawn.object, spawn.subHud,
                                             container);
        else
            pointAtSimul->SpawnSimulatedPointer(session, action, *spawn.object, nullptr, nullptr);
    } else if (screenMaskSimul) {
        // Same order as for the pointer, for the same reason, though the mask on an element does
        // not take the object at all.
        if (spawn.subHud)
            screenMaskSimul->SpawnSubHudMask(*game, action, spawn.subHud, container);
        else
            screenMaskSimul->SpawnSimulatedMask(*game, action, *spawn.object);
    }
    return spawn;
}

// Yields an object, a sub-HUD element with or without its object, or an empty result. An id takes
// precedence over a definition id. In selected mode the selection has to match: with targetDid 12
// and a selected object of definition 15 the result is empty, and the world is not searched for
// another 12.
SessionActionSimulationHelper::SpawnTarget SessionActionSimulationHelper::ResolveTarget(
    Session& session, bool targetSelected, const std::optional<Identity>& targetId,
    std::optional<int32_t> targetDid, const std::optional<std::string>& subHudSubTarget) {
    SpawnTarget spawn;
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game) return spawn;
    Simulated* target = nullptr;
    if (targetSelected) {
        // May be null when nothing is selected, hence the checks before each use.
        Simulated* selected = game->selected;
        if (targetId) {
            if (!selected || !(selected->Id() == *targetId)) return spawn;
            target = selected;
        } else if (targetDid) {
            if (!selected || selected->Entity()->DefinitionId() != *targetDid) return spawn;
            target = selected;
        } else {
            // Whatever is selected: the sub-HUD button alone, as soon as it shows.
            if (subHudSubTarget) spawn.subHud = FindSubHud(session, *subHudSubTarget);
            return spawn;
        }
    } else {
        target = FindTarget(session, targetId, targetDid);
        // The object must exist before its button is looked for, so an element found by token
        // alone does not count when the named object is missing.
        if (!target) return spawn;
    }
    if (subHudSubTarget) {
        spawn.subHud = FindSubHud(session, *subHudSubTarget);
        // The object is filled in only along with the element. While the button is not showing the
        // result stays empty, so the step waits for it and does not fall back to pointing at the
        // object.
        if (spawn.subHud) spawn.object = target;
        return spawn;
    }
    spawn.object = target;
    return spawn;
}

// An id that matches nothing gives null even when a definition id was also passed; the second is
// used only when the first is absent. No game, no world and no criteria give null as well.
Simulated* SessionActionSimulationHelper::FindTarget(Session& session,
                                                     const std::optional<Identity>& targetId,
                                                     std::optional<int32_t> targetDid) {
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulation* world = game ? game->simulation.get() : nullptr;
    if (!world) return nullptr;
    if (targetId) return world->FindSimulated(*targetId);
    if (targetDid) return world->FindSimulated(targetDid);
    return nullptr;
}

// The flag belongs to the caller and keeps repeated attempts from filling the log: the first miss
// warns and sets it, later ones stay quiet. A later success does not reset it.
TerrainSlotPtr SessionActionSimulationHelper::FindExpansionSlot(Game& game,
                                                                std::optional<int32_t> slotId,
                                                                const std::string& keyword,
                                                                bool& logged) {
    // A missing world or terrain is treated like an unknown slot, with the same warning and a null
    // result.
    Terrain* terrain = game.simulation ? game.simulation->Terrain() : nullptr;
    if (slotId && terrain) {
        auto found = terrain->ExpansionSlots().find(*slotId);
        // An entry that holds a null slot counts as not found.
        if (found != terrain->ExpansionSlots().end() && found->second) return found->second;
    }
    if (!logged)
        MVUtils::WarningLog(Value(keyword + ": no expansion slot " +
                                  (slotId ? std::to_string(*slotId) : std::string("none"))));
    logged = true;
    return nullptr;
}

// The owner plays no part in the id, which is why FindSubHud can pass 0. Elements with the same
// token therefore share one id whoever owns them, and the search settles which is found.
std::string SessionActionSimulationHelper::DecorateSessionActionId(uint32_t /*ownerDid*/,
                                                                   const std::string& targetToken) {
    // The token "sell" becomes "SubHud_sell". Elements have to carry exactly this id to be found,
    // so the prefix cannot change on one side alone.
    return "SubHud_" + targetToken;
}

void SessionActionSimulationHelper::DeactivateQuestTracker(Session& /*session*/) {}

}  // namespace town
