/*
 * Holds the steps of a land purchase that do not depend on which mode asks for it. The class keeps
 * no state: the open dialog is tracked under one mailbox key in the session, and the selection
 * belongs to the terrain. Callers test CanPay first, then go to Complete or ShortOfMoney. For the
 * dialog itself the order is ReleasePosted, push the new screen, Post, AnnounceDialog.
 */
#include "session/modes/ExpansionPurchase.h"

#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "guidance/GuidanceService.h"
#include "services/analytics/KXAnalytics.h"
#include "session/modes/Playing.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSlot.h"

namespace town {

// Answers false, not an error, when the game or its resource manager is absent.
bool ExpansionPurchase::CanPay(Session& session, const CostPtr& cost) {
    const std::shared_ptr<Game>& game = session.TheGame();
    return game && game->resourceManager && game->resourceManager->CanPay(cost);
}

// Does not check the price itself, so CanPay must have succeeded before. If the game, terrain or
// resource manager is missing, it returns before any sound, payment or mode change.
void ExpansionPurchase::Complete(Session& session, TerrainSlot& slot, const CostPtr& cost,
                                 bool playPurchase) {
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game || !game->terrain || !game->resourceManager) return;
    Session::Playing::PlaySound(session, std::string("PurchaseExpansion"));
    game->resourceManager->Apply(cost, *game);
    game->terrain->GrantExpansionSlot(*game, slot, cost);
    MVUtils::DebugLog(Value("Purchased Expansion Slot: " + std::to_string(slot.Id())));
    if (playPurchase) Session::Playing::PlaySound(session, std::string("Purchase"));
    if (session.Analytics)
        session.Analytics->LogExpansion(slot.Id(),
                                        cost ? cost->AmountOf(ResourceManager::SOFT_CURRENCY) : 0,
                                        game->resourceManager->PlayerLevelAmount());
    session.ChangeState("Playing", true);
}

void ExpansionPurchase::ShortOfMoney(Session& session, const TerrainSlot& slot, const CostPtr& cost,
                                     std::function<void()> ok, std::function<void()> cancel) {
    Session::Playing::PlaySound(session, std::string("Error"));
    // Reading the key this way takes the dialog out of the mailbox, so it is put straight back: it
    // stays on record as posted while it is merely hidden.
    const Value posted = session.CheckAsyncRequest(EXPANSION_KEY);
    if (!posted.IsNull()) {
        session.AddAsyncResponse(EXPANSION_KEY, posted, false);
        if (auto dialog = posted.AsObject<KXGUIScreen>()) dialog->SetActive(false);
    }
    // The slot's id appears both in the text and as a number: slot 7 gives "Expansion 7" and 7.
    Session::InsufficientResourcesHandler(session, "Expansion " + std::to_string(slot.Id()),
                                          slot.Id(), std::move(ok), std::move(cancel), cost);
}

KXUIBuilder::Resources ExpansionPurchase::DisplayPrice(Session& session, const CostPtr& cost) {
    KXUIBuilder::Resources shown;
    const std::shared_ptr<Game>& game = session.TheGame();
    // With no cost or no amounts the list is empty, so the dialog is given no price entries.
    if (!game || !game->resourceManager || !cost || !cost->ResourceAmounts()) return shown;
    for (const auto& [texture, amount] :
         Cost::DisplayDictionary(*cost->ResourceAmounts(), *game->resourceManager))
        shown.emplace_back(texture, amount);
    return shown;
}

// Only peeks, so the key stays filled until Post overwrites it or DropPosted takes it. The posted
// dialog must be the top screen, because the release goes by position and not by the stored
// pointer.
void ExpansionPurchase::ReleasePosted(Session& session) {
    if (!session.PeekAsyncRequest(EXPANSION_KEY).IsNull()) KXUIBuilder::ReleaseTopScreen();
}

void ExpansionPurchase::Post(Session& session, const std::shared_ptr<KXGUIScreen>& dialog) {
    // A newer dialog replaces the older one without the duplicate warning.
    session.AddAsyncResponse(EXPANSION_KEY, Value::FromObject(dialog), false);
}

void ExpansionPurchase::DropSelection(Session& session, const std::shared_ptr<TerrainSlot>& slot) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (game && game->terrain) game->terrain->DropSelection(slot);
}

void ExpansionPurchase::DropPosted(Session& session) { session.CheckAsyncRequest(EXPANSION_KEY); }

void ExpansionPurchase::AnnounceDialog(Session& session, const char* guidanceHandler,
                                       const std::shared_ptr<KXGUIScreen>& dialog) {
    const std::shared_ptr<Game> game = session.TheGame();
    if (GuidanceService* guidance = game ? game->services.guidance.get() : nullptr) {
        std::vector<std::shared_ptr<KXGUIScreen>> screens;
        // A null dialog still registers the handler, with no screens, and the sound below plays
        // even without a guidance service.
        if (dialog) screens.push_back(dialog);
        guidance->RegisterUiHandler(session, guidanceHandler, std::move(screens));
        guidance->EnableSimulationHandler(session, true);
    }
    Session::Playing::PlaySound(session, std::string("Dialog_Expansion"));
}

}  // namespace town
