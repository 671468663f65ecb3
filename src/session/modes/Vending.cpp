/*
 * Runs the shop window of the selected building: it restocks the offers when their time has come,
 * sells them, and lets the player pay to bring the next restock forward. A clicked offer goes
 * through CheckInstanceForJelly, which asks for confirmation when premium currency is involved, to
 * Purchase, which pays, records the sale and adds its reward to the session's pending one. OnLeave
 * turns that pending reward into drops, unless the leave is silent, in which case it waits for a
 * later leave. The window's handlers are made once in the constructor and reach the game through
 * session_, so OnEnter must set it before they can do anything. Most steps read the building from
 * the game's current selection, so the selection has to stay put while the shop is open.
 */
#include "session/modes/Vending.h"

#include <string>
#include <utility>
#include <vector>

#include "content/Cost.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "economy/rewards/ItemDropManager.h"
#include "economy/rewards/RewardManager.h"
#include "economy/vending/VendingAction.h"
#include "economy/vending/VendingDecorator.h"
#include "economy/vending/VendingInstance.h"
#include "economy/vending/VendingManager.h"
#include "economy/vending/VendorDefinition.h"
#include "economy/vending/VendorStock.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RestockVendorAction.h"
#include "gamestate/actions/RushRestockAction.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/vending/KXGUIVendorScreen.h"
#include "presentation/KXCamera.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "session/AndroidBack.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/Playing.h"
#include "session/modes/TaskCharacterSteps.h"
#include "session/modes/WindowSteps.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/Entity.h"

namespace town {

namespace {

Game* GameOf(Session& session) { return session.TheGame().get(); }

// Read from the game at each call and not cached, so it is null as soon as the selection is
// cleared.
Simulated* Selected(Session& session) {
    Game* game = GameOf(session);
    return game ? game->selected : nullptr;
}

// Accepts null and buildings that do not vend, and gives null for both, so callers can pass the
// selection straight in.
std::shared_ptr<VendingDecorator> VendorOf(Simulated* simulated) {
    return simulated && simulated->HasEntity<VendingDecorator>()
               ? simulated->GetEntity<VendingDecorator>()
               : nullptr;
}

// A non-null definition also proves that the vending manager exists; OnEnter relies on this when
// it dereferences the manager.
VendorDefinitionPtr DefinitionOf(Game& game, const VendingDecorator& vendor) {
    return game.vendingManager ? game.vendingManager->GetVendorDefinition(vendor.VendorId())
                               : nullptr;
}

// The stock may be missing; callers then fall back to the offer's stockId and an empty name.
VendorStockPtr StockOf(Game& game, const VendingInstance& instance) {
    return game.vendingManager ? game.vendingManager->GetStock(instance.stockId) : nullptr;
}

int32_t PlayerLevel(Game& game) {
    return game.resourceManager ? game.resourceManager->PlayerLevelAmount() : 0;
}

// The recording hook may be unset, and then the action is dropped without a word; the live change
// made by the caller stands either way.
void Record(Game& game, Simulated& building,
            const std::shared_ptr<PersistedSimulatedAction>& action) {
    if (game.simulation && game.simulation->ModifyGameStateSimulated)
        game.simulation->ModifyGameStateSimulated(building, action);
}

std::string BlueprintName(const Simulated& simulated) {
    return simulated.Entity()->BlueprintName().value_or("");
}

void SoundOf(Session& session, const std::optional<std::string>& sound) {
    if (sound && !sound->empty()) Session::Playing::PlaySound(session, sound);
}

}  // namespace

Session::Vending::Vending() : State("Session+Vending") {
    openSoftTab_ = [] {};
    openHardTab_ = [] {};
    // The handlers capture this and look at session_ when called. It is null until the first
    // entry, hence the check in each of them.
    backHandler = [this] {
        if (AndroidBack* back = AndroidBack::CurrentInstance()) back->pop();
        if (session_) session_->ChangeState("Playing", true);
    };
    vendorInstanceHandler = [this](std::shared_ptr<VendingInstance> offer) {
        if (!session_ || !offer) return;
        // A sold-out offer stops here with the error sound; Purchase itself does not look at the
        // remaining count.
        if (offer->remaining < 1) {
            Playing::PlaySound(*session_, std::string("Error"));
            return;
        }
        CheckInstanceForJelly(*session_, offer);
        // Shows the lowered count after a sale made at once. When a confirmation was opened
        // instead, the sale comes later and this refresh still shows the old count.
        if (session_->properties->vendorScreen)
            session_->properties->vendorScreen->UpdateVendingInstanceSlots(session_);
    };
    rushHandler = [this] {
        if (session_) VendorRestockRush(*session_);
    };
    pTaskCharacterClicked = [this](int32_t did) {
        if (session_) TaskCharacterSteps::PickTaskCharacter(*session_, did);
    };
}

void Session::Vending::OnEnter(Session& session) {
    session_ = &session;
    SessionProperties& properties = *session.properties;
    Game* game = GameOf(session);
    if (game && game->dropManager) game->dropManager->MarkForClearCurrentDrops();
    Simulated* building = Selected(session);
    if (!building) {
        MVUtils::DebugLog("attempted to transition to Vending without a selected entity");
        session.ChangeState("Playing", true);
        return;
    }
    const std::shared_ptr<VendingDecorator> vendor = VendorOf(building);
    // A vendor can only come from a selected building, and a selection only from an existing game,
    // so game is not checked again here.
    const VendorDefinitionPtr definition = vendor ? DefinitionOf(*game, *vendor) : nullptr;
    if (!definition) {
        MVUtils::DebugLog("attempted to transition to Vending without a valid vendor target " +
                          (vendor ? std::to_string(vendor->VendorId()) : std::string("none")));
        session.ChangeState("Playing", true);
        return;
    }
    WindowSteps::SetDialogNeededCallback(session);
    SoundOf(session, definition->music);
    SoundOf(session, definition->openSound);

    const Identity& id = building->Id();
    VendingManager& vending = *game->vendingManager;
    // Offers are needed before the window is built. Refresh is off because the new screen does not
    // exist yet; it receives the offers directly below.
    if (!vending.GetVendingInstances(id) || !vending.GetSpecialInstance(id))
        Restock(session, building, false);
    std::vector<VendingInstancePtr> offers;
    if (const VendingManager::SlotTable* general = vending.GetVendingInstances(id))
        for (const auto& [slot, offer] : *general) offers.push_back(offer);
    const VendingInstancePtr special = vending.GetSpecialInstance(id);

    const std::shared_ptr<KXGUIStandardScreen> hud =
        WindowSteps::PushReducedHud(session, openSoftTab_, openHardTab_);
    if (hud) hud->SetVisibleNonEssentialElements(false);
    // OnLeave reads both fields to decide whom to select and whether to pan. They are cleared here
    // so that a character picked on an earlier visit does not take effect again.
    properties.m_pTaskSimulated = nullptr;
    properties.m_bAutoPanToSimulatedOnLeave = false;
    const std::vector<int32_t> characters = TaskCharacterSteps::TaskCharactersOf(*game, id);
    properties.vendorScreen = KXUIBuilder::MakeAndPushVendorUI(
        &session, nullptr, backHandler, vendorInstanceHandler, rushHandler, definition, offers,
        special, building->Entity().get(), characters, pTaskCharacterClicked);
    // Ends the silent state of the switch that may have led here. Left set, it would make the next
    // ordinary leave skip the drops and keep the selection.
    properties.transitionSilently = false;
    WindowSteps::RegisterHandler(session, VENDING_UI_HANDLER, hud, properties.vendorScreen);
    if (session.TheCamera) {
        session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
        session.TheCamera->TurnOnScreenBuffer();
    }
    WindowSteps::EnableSimulationHandler(session);
}

void Session::Vending::OnUpdate(Session& session) {
    // Checked on every update, so offers that fall due while the shop is open are replaced in
    // front of the player. With nothing due it returns without recording anything.
    Restock(session, Selected(session), true);
    Game* game = GameOf(session);
    if (game && game->dropManager && game->simulation)
        game->dropManager->OnUpdate(session, game->simulation->TheCamera(), true);
}

void Session::Vending::OnLeave(Session& session) {
    WindowSteps::ClearHandler(session, VENDING_UI_HANDLER);
    SessionProperties& properties = *session.properties;
    Game* game = GameOf(session);
    // A silent leave skips this whole block: the pending reward, the selection and the screen
    // buffer stay as they are, so purchases made before and after a detour through another window
    // are paid out together.
    if (!properties.transitionSilently) {
        const uint64_t now = MVUtils::EpochTime();
        if (Simulated* building = Selected(session)) {
            const std::shared_ptr<VendingDecorator> vendor = VendorOf(building);
            const VendorDefinitionPtr definition = vendor ? DefinitionOf(*game, *vendor) : nullptr;
            if (definition) SoundOf(session, definition->closeSound);
            // The purchases are in the saved game already (each "va" confirmed its reward), so
            // their drops go to the live game only.
            if (properties.reward && game->simulation) {
                RewardManager::GenerateRewardDrops(properties.reward, *game->simulation, *building,
                                                   now, false);
                if (session.Analytics)
                    session.Analytics->LogCollectVendedReward(building->Entity()->DefinitionId(),
                                                              PlayerLevel(*game));
            }
            // The building is deselected only after the drops have been generated from it.
            game->selected = nullptr;
        } else if (properties.reward && game) {
            // With no building to drop from, the reward is applied to the game directly.
            game->ApplyReward(properties.reward, now, false);
        }
        if (session.TheCamera && session.TheCamera->ScreenBufferOn())
            session.TheCamera->TurnOffScreenBuffer();
        // Cleared once handled, or the next leave would hand out the same reward again.
        properties.reward = nullptr;
    }
    // Has to follow the block above, which clears the selection; the other way round the picked
    // character would be lost. The selection is then read again, so the camera pans to the
    // character.
    if (properties.m_pTaskSimulated && game) game->selected = properties.m_pTaskSimulated.get();
    Simulated* selected = Selected(session);
    if (selected && properties.m_bAutoPanToSimulatedOnLeave && session.TheCamera)
        session.TheCamera->AutoPanToPosition(selected->PositionCenter(), 0.75f);
}

// Renews the general and the special offers, each on its own timer, and saves the result as one
// action. It is called at entry without a refresh and on every update with one.
void Session::Vending::Restock(Session& session, Simulated* simulated, bool refresh) {
    Game* game = GameOf(session);
    const std::shared_ptr<VendingDecorator> vendor = VendorOf(simulated);
    // No selection, or one that does not vend: there is nothing to restock.
    if (!game || !game->vendingManager || !vendor) return;
    VendingManager& vending = *game->vendingManager;
    const uint64_t now = MVUtils::EpochTime();
    bool restocked = false;
    if (now >= vendor->RestockTime()) {
        vending.GenerateNewGeneralInstances(*vendor);
        // The next time counts from now, not from the time missed. With a restock due at 900, a
        // period of 600 and now at 1000, the next one is at 1600. A long absence therefore brings
        // one restock, not one for each period passed.
        vendor->SetRestockTime(now + vendor->RestockPeriod());
        restocked = true;
    }
    if (now >= vendor->SpecialRestockTime()) {
        vending.GenerateNewSpecialInstances(*vendor);
        vendor->SetSpecialRestockTime(now + vendor->SpecialRestockPeriod());
        restocked = true;
    }
    if (!restocked) return;
    const Identity& id = simulated->Id();
    // Both times and both sets of offers are saved even when just one was renewed, so the record
    // describes the vendor's whole state after the change.
    Record(*game, *simulated,
           RestockVendorAction::Create(id, vendor->RestockTime(), vendor->SpecialRestockTime(),
                                       vending.GetVendingInstances(id),
                                       vending.GetSpecialInstances(id)));
    if (refresh && session.properties->vendorScreen)
        session.properties->vendorScreen->UpdateVendingInstanceSlots(&session);
}

// Decides whether a purchase needs a confirmation first. It does only when the price contains
// premium currency and the player can pay all of it; otherwise Purchase runs at once and deals
// with a shortage itself.
void Session::Vending::CheckInstanceForJelly(Session& session,
                                             const std::shared_ptr<VendingInstance>& instance) {
    Game* game = GameOf(session);
    if (!game || !instance) return;
    const CostPtr price = instance->cost ? instance->cost : std::make_shared<Cost>();
    const int32_t premium = price->AmountOf(ResourceManager::HARD_CURRENCY);
    if (premium <= 0 || !game->resourceManager || !game->resourceManager->CanPay(price)) {
        Purchase(session, instance);
        return;
    }
    const VendorStockPtr stock = StockOf(*game, *instance);
    const int32_t stockDid = stock ? stock->Did() : instance->stockId;
    const std::string stockName = stock ? stock->Name() : std::string();
    // The confirmation shows the premium part alone. For a price of 5 premium and 100 of another
    // resource it shows 5, while Purchase still charges the full price.
    auto premiumOnly = std::make_shared<Cost>();
    premiumOnly->ResourceAmounts()->insert_or_assign(ResourceManager::HARD_CURRENCY, premium);
    Session* s = &session;
    platform::Vector2 position;
    if (session.properties->vendorScreen)
        position = session.properties->vendorScreen->GetBuyButtonPosition();
    WindowSteps::HandOffHardSpend(
        session, std::make_shared<HardSpendActions>(
                     [s, instance] { Purchase(*s, instance); },
                     [premiumOnly](uint64_t) { return premiumOnly; }, std::string(), stockDid,
                     [s, stockDid, premium, stockName] {
                         s->ChangeState("vending", true);
                         if (Game* g = GameOf(*s))
                             AnalyticsWrapper::LogJellyConfirmation(
                                 *g, stockDid, premium, stockName, "craft", "instant_purchase", "",
                                 "confirm");
                     },
                     [s] { s->ChangeState("vending", true); },
                     [s, stockName](bool confirmed, const CostPtr& cost) {
                         Game* g = GameOf(*s);
                         if (s->Analytics && g)
                             s->Analytics->LogPremiumVending(stockName,
                                                             HardSpendActions::PremiumAmount(cost),
                                                             confirmed, PlayerLevel(*g));
                     },
                     position));
}

// Pays for one unit of the offer, records the sale and holds the reward back for OnLeave. Nothing
// is paid or recorded before the CanPay check has passed.
void Session::Vending::Purchase(Session& session,
                                const std::shared_ptr<VendingInstance>& instance) {
    Game* game = GameOf(session);
    Simulated* building = Selected(session);
    if (!game || !instance || !building || !game->resourceManager) return;
    ResourceManager& resources = *game->resourceManager;
    const CostPtr price = instance->cost ? instance->cost : std::make_shared<Cost>();
    const VendorStockPtr stock = StockOf(*game, *instance);
    const int32_t stockDid = stock ? stock->Did() : instance->stockId;
    const std::string stockName = stock ? stock->Name() : std::string();
    SessionProperties& properties = *session.properties;
    // Checked here again although CheckInstanceForJelly has looked already: resources can change
    // while a confirmation is open, and an unaffordable price is sent here on purpose.
    if (!resources.CanPay(price)) {
        Playing::PlaySound(session, std::string("Error"));
        // The price cannot be paid, yet nothing is missing. There is no shortage to offer a remedy
        // for, so the purchase ends with a log line.
        if (Cost::GetResourcesStillRequired(*price->ResourceAmounts(), resources).empty()) {
            MVUtils::ErrorLog(
                "Was not able to purchase something but had enough resources in SessionVending.");
            return;
        }
        Playing::PlaySound(session, std::string("Error"));
        // Set before the shortage window takes over, so that leaving the shop for it keeps the
        // rewards bought so far instead of dropping them.
        properties.transitionSilently = true;
        Session* s = &session;
        Session::InsufficientResourcesHandler(
            session, stockName, stockDid,
            [s, instance] {
                // Once the shortage is settled the purchase starts over with a fresh check. Both
                // callbacks then mark the way back as silent as well, and OnEnter clears the mark.
                Purchase(*s, instance);
                s->properties->transitionSilently = true;
                s->ChangeState("vending", true);
            },
            [s] {
                s->properties->transitionSilently = true;
                s->ChangeState("vending", true);
            },
            price);
        return;
    }
    Playing::PlaySound(session, std::string("Purchase"));
    resources.Apply(price, *game);
    RewardPtr reward;
    // Generated once, and the same object goes into the saved action and the pending reward, so
    // what is saved matches what drops later. Without stock or simulation it stays null, and the
    // sale is recorded without a reward.
    if (stock && game->simulation) reward = stock->GenerateReward(*game->simulation);
    Record(*game, *building,
           std::make_shared<VendingAction>(building->Id(), instance->slotId, reward, price,
                                           instance->special));
    // Several purchases in one visit add up to a single reward: the first is taken as it is, later
    // ones are added to it.
    if (reward) properties.reward = properties.reward ? properties.reward + reward : reward;
    instance->remaining -= 1;
}

// Offers to end the wait for the general restock at a price that depends on the time left. The
// special offers keep their own timer.
void Session::Vending::VendorRestockRush(Session& session) {
    Game* game = GameOf(session);
    Simulated* building = Selected(session);
    const std::shared_ptr<VendingDecorator> vendor = VendorOf(building);
    const VendorDefinitionPtr definition = vendor ? DefinitionOf(*game, *vendor) : nullptr;
    if (!definition) return;
    const CostPtr fullCost =
        definition->RushCost() ? definition->RushCost() : std::make_shared<Cost>();
    const uint64_t period = vendor->RestockPeriod();
    const uint64_t now = MVUtils::EpochTime();
    const uint64_t restockAt = vendor->RestockTime();
    // The times are unsigned, so a period longer than the restock time would wrap to a huge
    // number; it is cut to 0 instead. Normally a restock at 5000 with a period of 3600 gives a
    // start of 1400.
    const uint64_t startTime = restockAt > period ? restockAt - period : 0;
    // The price at the moment the bubble opens. It is used for the confirmation's analytics; the
    // amount paid comes from lastCost.
    const int32_t jellyCost =
        HardSpendActions::PremiumAmount(Cost::Prorate(fullCost, startTime, restockAt, now));
    // The price the bubble showed last is the one paid; the restock time is read afresh, so the
    // price falls while the bubble is open.
    auto lastCost = std::make_shared<CostPtr>();
    Session* s = &session;
    Simulated* target = building;
    // Each price asked for is also stored in lastCost, a cell shared with the confirming callback.
    // The vendor is held by shared pointer, so its restock time can be read for as long as the
    // bubble is open.
    Cost::CostAtTime costAt = [vendor, fullCost, period, lastCost](uint64_t t) {
        const uint64_t end = vendor->RestockTime();
        *lastCost = Cost::Prorate(fullCost, end > period ? end - period : 0, end, t);
        return *lastCost;
    };
    const std::string name = BlueprintName(*building);
    platform::Vector2 position;
    if (session.properties->vendorScreen)
        position = session.properties->vendorScreen->GetRestockRushPosition();
    WindowSteps::HandOffHardSpend(
        session,
        std::make_shared<HardSpendActions>(
            [s, target, vendor, lastCost, costAt, jellyCost, name] {
                Game* g = GameOf(*s);
                if (!g) return;
                // If no price was ever asked for, it is worked out now. This must come before
                // SetRestockTime, because costAt reads the restock time that the next line
                // changes.
                const CostPtr paid = *lastCost ? *lastCost : costAt(MVUtils::EpochTime());
                // No offers are generated here. A restock time of now makes the general restock
                // due, so the next Restock call renews the offers and starts a new period.
                vendor->SetRestockTime(MVUtils::EpochTime());
                if (g->resourceManager) g->resourceManager->Spend(paid, *g);
                Record(*g, *target, std::make_shared<RushRestockAction>(target->Id(), paid));
                AnalyticsWrapper::LogJellyConfirmation(*g, target->Entity()->DefinitionId(),
                                                       jellyCost, name, "shops", "speedup",
                                                       "store_restocking", "confirm");
            },
            costAt, "!!RESTOCK_STORE", building->Entity()->DefinitionId(),
            [s] { s->ChangeState("vending", true); }, [s] { s->ChangeState("vending", true); },
            [s, name](bool confirmed, const CostPtr& cost) {
                if (s->Analytics)
                    s->Analytics->LogRushRestock(name, HardSpendActions::PremiumAmount(cost),
                                                 confirmed);
            },
            position));
}

}  // namespace town
