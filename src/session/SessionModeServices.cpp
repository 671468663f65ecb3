// What the session does for the game modes beyond picking and dialogs: premium purchases, the
// inventory's soft lock and the facts the modes ask of the device and the backend.
#include <memory>
#include <string>
#include <vector>

#include "backend/core/Cirrant.h"
#include "economy/features/UnlockService.h"
#include "foundation/MVUtils.h"
#include "gamestate/Features.h"
#include "gamestate/Game.h"
#include "gamestate/actions/FeatureUnlocksAction.h"
#include "platform/services/Preferences.h"
#include "services/store/RmtStore.h"
#include "session/Session.h"
#include "session/SessionSessionProperties.h"
#include "world/simulation/Simulation.h"

namespace town {

void Session::PurchasePremiumProduct(const std::string& productIdentifier) {
    RmtStore* store = theGame_ ? theGame_->store.get() : nullptr;
    if (!store || !store->rmtEnabled) {
        MVUtils::DebugLog(
            "Not purchasing premium item; the current application does not support premium "
            "purchases.");
        return;
    }
    store->OpenTransaction(productIdentifier);
    properties->iapBundleName = productIdentifier;
    ChangeState("InAppPurchasing", true);
}

void Session::CheckInventorySoftLock() {
    // Without a feature manager nothing can be unlocked, so nothing is recorded either.
    UnlockService* unlocks = theGame_ ? theGame_->services.unlocks.get() : nullptr;
    if (!unlocks || !unlocks->HasFeatureManager()) return;
    if (unlocks->CheckFeature(Features::FEATURE_INVENTORY_SOFT)) return;
    unlocks->UnlockFeature(Features::FEATURE_INVENTORY_SOFT);
    unlocks->ActivateFeatureActions(Features::FEATURE_INVENTORY_SOFT);
    const std::shared_ptr<Simulation>& simulation = theGame_->simulation;
    if (simulation && simulation->ModifyGameState) {
        simulation->ModifyGameState(std::make_shared<FeatureUnlocksAction>(
            std::vector<std::string>{Features::FEATURE_INVENTORY_SOFT}));
    }
}

bool Session::IsOnline() { return Cirrant::IsOnline(); }

bool Session::IsAgeAppropriate() { return platform::Preferences::GetInt("PassedFBAgeCheck") > 0; }

}  // namespace town
