/*
 * Ties a button to one debris and asks the unlock service about debris clearing both when the
 * button is refreshed and when it is clicked. The constructor reads the clear cost once and puts
 * it on the label; nothing here rewrites it later. A click only requests a state change, so no
 * money moves in this class.
 */
#include "session/modes/ClearDebrisControl.h"

#include <string>

#include "content/Cost.h"
#include "content/ResourceManager.h"
#include "economy/features/UnlockService.h"
#include "foundation/Exception.h"
#include "gamestate/Features.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/ClearableDecorator.h"

namespace town {

namespace {

bool DebrisClearingAvailable(const Session& session) {
    // A session without a game, or a game without an unlock service, counts as not available.
    const std::shared_ptr<Game>& game = session.TheGame();
    UnlockService* unlocks = game ? game->services.unlocks.get() : nullptr;
    return unlocks && unlocks->CheckFeature(Features::FEATURE_DEBRIS_CLEARING);
}

}  // namespace

Session::ClearDebrisControl::ClearDebrisControl(Simulated& debris) : debris(&debris) {
    Initialize(WhileAlive(debris, [this](Session& session) { Click(session); }), nullptr, "Clear");
    const CostPtr cost = debris.GetEntity<ClearableDecorator>()->ClearCost();
    const AmountMap* amounts = cost ? cost->ResourceAmounts().get() : nullptr;
    // A null cost is refused like one without soft currency, so the lookup below has an entry to
    // find.
    if (!amounts || !amounts->contains(ResourceManager::SOFT_CURRENCY))
        throw KeyNotFoundException("The clear cost of debris " +
                                   std::to_string(debris.Entity()->DefinitionId()) +
                                   " names no soft currency.");
    const auto found = amounts->find(ResourceManager::SOFT_CURRENCY);
    SetLabel(std::to_string(found->second));
}

void Session::ClearDebrisControl::Click(Session& session) {
    // Asked again here, so a click that comes before the button is greyed does nothing.
    if (DebrisClearingAvailable(session)) session.ChangeState("Clearing", false);
}

void Session::ClearDebrisControl::DynamicUpdate(Session& session) {
    KXUIBuilder::UpdateButton(button.get(), DebrisClearingAvailable(session));
}

}  // namespace town
