/*
 * Shows the event screen above a HUD with its elements hidden, and turns a buy request into either
 * an immediate confirmation or a hard-currency spend. For a spend, HandlePurchase stores the
 * follow-up actions in the session properties and requests "HardSpendConfirm"; those actions lead
 * back through ReturnFromSpend. The transitionSilently flag links the steps: set before the spend,
 * it makes OnLeave keep the menu, and it is cleared by the next OnEnter or, when the event is
 * over, by ReturnFromSpend.
 */
#include "session/modes/CommunityEventSession.h"

#include <string>

#include "content/Blueprint.h"
#include "content/Cost.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/events/CommunityEvent.h"
#include "economy/events/CommunityEventManager.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/events/KXGUICommunityEventScreen.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "presentation/KXCamera.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/DragFeeding.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/MenuModeShape.h"
#include "session/modes/ModeStep.h"
#include "session/modes/Playing.h"

namespace town {

namespace {

// A missing game or event manager counts as no active event.
bool EventActive(const Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    return game && game->communityEventManager && game->communityEventManager->GetActiveEvent();
}

// The unlocalised "name" of the building blueprint with the gift's did; empty without one.
std::string RewardName(const std::shared_ptr<CirrantCommunityEvent::Reward>& gift) {
    if (!gift) return "";
    std::shared_ptr<Blueprint> blueprint =
        EntityManager::GetBlueprint(EntityType::BUILDING, gift->m_nID, true);
    Value name;
    if (!blueprint || !blueprint->Invariable().TryGetValue("name", name) || !name.IsString())
        return "";
    return name.AsString();
}

void LogSpend(Session& session, int32_t did, int32_t cost, const std::string& name,
              const char* action) {
    if (const std::shared_ptr<Game>& game = session.TheGame())
        AnalyticsWrapper::LogJellyConfirmation(*game, did, cost, name, "buildings",
                                               "community_event_purchase", "", action);
}

// A HUD without a button of that name is left as it is.
void HideButton(KXGUIStandardScreen& hud, const char* name) {
    if (auto* button = hud.FindChildAs<KXGUIButton>(name)) button->SetActive(false);
}

}  // namespace

void Session::CommunityEventSession::OnEnter(Session& session) {
    SessionProperties& properties = *session.properties;
    Playing::PlaySound(session, std::string("OpenMenu"));
    if (session.TheCamera) {
        session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
        session.TheCamera->TurnOnScreenBuffer();
    }

    Session* const s = &session;
    // The HUD callbacks hold this mode and the session as raw pointers, so both must outlive the
    // HUD. The store's open type is posted before the state change, so it is already waiting when
    // "Shopping" is entered.
    properties.communityEventHud = KXUIBuilder::MakeAndPushStandardUI(
        s, false, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); },
        [s] {
            s->AddAsyncResponse("store_open_type", Value("store_open_button"));
            s->ChangeState("Shopping", true);
        },
        [s] { s->ChangeState("Inventory", true); }, [s] { s->ChangeState("Options", true); },
        [s] { s->ChangeState("Editing", true); }, nullptr, DragFeeding::SwitchToFn(session),
        nullptr, [] {}, [] {}, [s] { s->ChangeState("Playing", true); }, nullptr, false);
    if (KXGUIStandardScreen* hud = properties.communityEventHud.get()) {
        hud->SetVisibleNonEssentialElements(false, true);
        HideButton(*hud, "inventory");
        HideButton(*hud, "marketplace");
        HideButton(*hud, "community_event");
        hud->HideAllElements();
    }

    // Clears the flag left by a spend; otherwise the next ordinary leave would skip closing the
    // menu.
    properties.transitionSilently = false;
    properties.communityEventScreen = KXUIBuilder::MakeAndPushCommunityEventDialog(
        s, [s] { s->ChangeState("Playing", true); },
        [s](CommunityEvent* event, std::shared_ptr<CirrantCommunityEvent> backend,
            std::shared_ptr<CirrantCommunityEvent::Reward> gift) {
            HandlePurchase(*s, event, backend, gift);
        });
    ModeStep::HoldDialogsForPlay(session);
}

void Session::CommunityEventSession::OnLeave(Session& session) {
    SessionProperties& properties = *session.properties;
    // Kept for the spend bubble on top; the visit is built again on return.
    if (properties.transitionSilently) return;
    MenuModeShape::CloseMenu(session, properties.communityEventHud);
}

void Session::CommunityEventSession::OnUpdate(Session& session) {
    Playing::StepTownBehindMenu(session);
}

void Session::CommunityEventSession::HandleKXGUIEvent(KXGUIEvent&, Session&) {}

void Session::CommunityEventSession::ReturnFromSpend(Session& session) {
    if (EventActive(session)) {
        session.ChangeState("CommunityEvent", true);
        return;
    }
    // The event ended under the bubble: the entry would be refused and leave the player on the
    // spend modes, so the silently kept visit ends here and play resumes.
    SessionProperties& properties = *session.properties;
    // OnEnter does not run on this path and OnLeave has already skipped its close, so the flag and
    // the menu are both dealt with here.
    properties.transitionSilently = false;
    MenuModeShape::CloseMenu(session, properties.communityEventHud);
    session.ChangeState("Playing", true);
}

void Session::CommunityEventSession::HandlePurchase(
    Session& session, CommunityEvent* pEvent, const std::shared_ptr<CirrantCommunityEvent>&,
    const std::shared_ptr<CirrantCommunityEvent::Reward>& pReward) {
    SessionProperties& properties = *session.properties;
    // The confirm action below captures this copy, which keeps the screen alive until the spend is
    // settled.
    const std::shared_ptr<KXGUICommunityEventScreen> screen = properties.communityEventScreen;
    const std::shared_ptr<Game> game = session.TheGame();
    if (!screen || !pEvent || !game || !game->resourceManager) return;
    ResourceManager& resources = *game->resourceManager;
    const ResourceTable& table = resources.Resources();
    // The amount is queried only for an id the table knows; an unknown one counts as 0 held.
    const int32_t held =
        table.find(pEvent->m_nValueID) != table.end() ? resources.Query(pEvent->m_nValueID) : 0;
    // The shortfall in the event's own resource: a reward of 500 with 320 held gives 180. With 500
    // or more held the result is below 1 and the reward is confirmed at 0. A null reward also
    // gives 0 and takes that path.
    int32_t nCost = pReward ? pReward->m_nValue - held : 0;
    const std::string sRewardName = RewardName(pReward);
    if (nCost < 1) {
        screen->BuyRewardConfirm(0);
        return;
    }
    auto missing = std::make_shared<AmountMap>();
    (*missing)[pEvent->m_nValueID] = nCost;
    // From here nCost is the hard-currency price of the missing amount, no longer the shortfall
    // itself. The map above keeps the shortfall, while the screen, the log and the stored actions
    // below get the price.
    nCost = resources.GetResourcesPackageCostInHardCurrencyValue(std::make_shared<Cost>(missing));
    auto jellyRequired = std::make_shared<AmountMap>();
    (*jellyRequired)[ResourceManager::HARD_CURRENCY] = nCost;
    const int32_t did = pReward ? pReward->m_nID : 0;

    Session* const s = &session;
    // The actions run after this method has returned, so they capture the id, price and name by
    // value.
    properties.hardSpendActions = std::make_shared<HardSpendActions>(
        [s, screen, did, nCost, sRewardName] {
            screen->BuyRewardConfirm(nCost);
            LogSpend(*s, did, nCost, sRewardName, "confirm");
        },
        [jellyRequired](uint64_t) {
            // Each call builds a new Cost over its own copy of the map, so changing a returned
            // cost cannot alter the price kept here.
            return std::make_shared<Cost>(std::make_shared<AmountMap>(*jellyRequired));
        },
        sRewardName, did, [s] { ReturnFromSpend(*s); },
        [s, did, nCost, sRewardName] {
            ReturnFromSpend(*s);
            KXGUICommunityEventScreen::BuyRewardCancel();
            LogSpend(*s, did, nCost, sRewardName, "cancel");
        },
        [](bool, const CostPtr&) {}, screen->GetHardSpendButtonPosition());
    // Must be set before the change is requested, so that OnLeave finds it and keeps the menu
    // under the spend.
    properties.transitionSilently = true;
    session.ChangeState("HardSpendConfirm", false);
}

}  // namespace town
