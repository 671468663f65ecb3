/*
 * Gets a namebar for one object from the installed WorldBarService and keeps it together with the
 * setup count it had then. Deactivate, IsActive and Extend pass both to StillShown first, so a bar
 * since set up for another use is left alone.
 */
#include "session/modes/NamebarMixin.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gui/screens/WorldBarService.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "session/modes/WorldBarCallbacks.h"
#include "world/simulation/Simulated.h"

namespace town {

bool Session::NamebarMixin::ActivateOnSelected(Session& pSession, Simulated& pSimulated,
                                               float /*fYOffset*/) {
    // Both fields are set before the early returns, so they change even when no bar is shown.
    shownSession = &pSession;
    Game* game = pSession.TheGame().get();
    rememberedSelection = game ? game->selected : nullptr;
    const Simulated::NamebarMixinArgs& args = pSimulated.m_pNamebarMixinArgs;
    if (!args.m_bHasNamebar) return false;
    WorldBarService* bars = ServiceRegistry<WorldBarService>::Installed();
    if (!bars) return false;

    Session* s = &pSession;
    WorldBar::NamebarRequest request;
    request.parent = pSession.SimulationKXGUIScreen().get();
    request.name = args.m_sName.value_or(std::string());
    // Uses the game's selection and not pSimulated; the two differ when NamebarGroup passes the
    // task unit.
    request.hPosition = WorldBarCallbacks::HostPosition(pSession, rememberedSelection);
    request.onFinish = [s] { WorldBarCallbacks::GoBackToPlaying(*s); };
    if (args.m_bCheckForTaskCharacters) {
        request.pTaskCharacterDIDs = WorldBarCallbacks::TaskCharacters(pSession, pSimulated);
        // The click action is set only when there are characters to click.
        if (!request.pTaskCharacterDIDs->empty())
            request.pTaskCharacterClicked = WorldBarCallbacks::TaskCharacterClicked(pSession);
    }
    std::shared_ptr<WorldBar> bar = bars->MakeNamebar(pSession, request);
    if (!bar) return false;
    m_pNamebarGUI = bar;
    // Read after MakeNamebar, so the number belongs to this use of the bar.
    shownUse_ = bar->SetupCount();
    m_sSceneObjectID = bar->SceneObjectName();
    return true;
}

void Session::NamebarMixin::Deactivate(Session& /*pSession*/) {
    // The dereference relies on StillShown being false for a null bar, which is what the field
    // holds before the first activation.
    if (WorldBarCallbacks::StillShown(m_pNamebarGUI, shownUse_)) m_pNamebarGUI->Close();
}

bool Session::NamebarMixin::IsActive() const {
    return WorldBarCallbacks::StillShown(m_pNamebarGUI, shownUse_) && m_pNamebarGUI->Shown();
}

void Session::NamebarMixin::Extend() {
    if (WorldBarCallbacks::StillShown(m_pNamebarGUI, shownUse_)) m_pNamebarGUI->Extend();
}

}  // namespace town
