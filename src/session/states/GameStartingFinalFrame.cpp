// The loading pipeline's final frame: the start event, what the server kept for the player
// (quest completions, friends' rewards), the daily bonus, play, and the one-time dialogs after
// past seasonal events; and the daily-bonus reply.
#include <memory>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantObject.h"
#include "backend/data/CirrantValue.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/events/CommunityEventManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/GameServices.h"
#include "gamestate/PlayerInventory.h"
#include "gui/screens/DialogService.h"
#include "quests/Quest.h"
#include "quests/QuestManager.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXJTCirrantKJXTCacheDelegate.h"
#include "services/sync/KXSettings.h"
#include "session/states/GameStarting.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

using Events = CommunityEventManager;
using ObjectArray = CirrantArray<CirrantObjectBase>;

// The dialog queue's sequence id of a record of no sequence.
constexpr uint32_t kNoSequence = 0xFFFFFFFF;

// Both keys name entries of the player's private data that work as inboxes. Each apply function
// below reads its entry, handles what it holds and puts an empty container of the same kind back,
// so that the next start does not apply the same entries again.
constexpr const char* kCompletedQuestsKey = "KXJT_completed_quest_key";
constexpr const char* kFriendsRewardKey = "KXJT_friends_reward_key";

// clang-format off
// Friends' reward entry -> the resource it pays.
constexpr std::pair<const char*, int32_t> kFriendRewards[] = {
    {"KXJT_friends_coinreward_key",  3},
    {"KXJT_friends_jellyreward_key", 2},
    {"KXJT_friends_xpreward_key",    5},
};
// clang-format on

// What the daily-bonus context carries under "session" (not owned).
struct BonusSession {
    // Set by RequestDailyBonus and dereferenced when the reply arrives, so the session must
    // outlive the request.
    Session* session;
};

// A whole number the private data holds as an integer, or none: the client wrote it, so a text,
// a fraction or a flag is not taken for one.
std::optional<int64_t> WholeNumber(const std::shared_ptr<CirrantObjectBase>& object) {
    // The cast gives null for a missing entry as well as for an object of another kind, and both
    // count as no number. Any 64-bit integer passes, negative ones included, so the callers check
    // the range before they narrow it.
    const auto value = std::dynamic_pointer_cast<CirrantValue>(object);
    if (!value || value->Type() != CirrantObjectBase::IsType::Int) return std::nullopt;
    return value->IntVal();
}

// Null when there is no current player; RunFinalFrame then skips quest completions and friends'
// rewards alike.
std::shared_ptr<CirrantDictionary> PrivateData() {
    const std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
    return player ? player->PrivateData_Safe() : nullptr;
}

// Without a simulation nothing counts as standing in the town.
bool InTown(const Game& game, int32_t did) {
    return game.simulation && game.simulation->FindSimulated(did) != nullptr;
}

// Without a quest manager no quest counts as completed.
bool Completed(const Game& game, uint32_t quest) {
    return game.questManager && game.questManager->IsQuestCompleted(quest);
}

// The level is sent as 0 when there is no resource manager, while the first play time is left out
// altogether when it is 0, so a receiver must expect the key to be absent.
void FireStartGame(const Game& game) {
    auto custom = std::make_shared<CirrantDictionary>();
    custom->setValue(std::make_shared<CirrantValue>(
                         game.resourceManager ? game.resourceManager->PlayerLevelAmount() : 0),
                     "level");
    // Sent as the exact seconds: a 32-bit float would round today's times to 128 s.
    if (const uint64_t first = game.FirstPlayTime(); first != 0)
        custom->setValue(std::make_shared<CirrantValue>(static_cast<int64_t>(first)),
                         "first_play_time");
    custom->setValue(std::make_shared<CirrantValue>(KXSettings::BundleVersion()), "client_version");
    Cirrant::FireEvent("StartGame", custom);
}

// Fires the banner event only while one of the two games events is active and its prerequisite
// holds.
void PingGamesBanner(const Game& game) {
    const std::shared_ptr<CommunityEvent> event =
        game.communityEventManager ? game.communityEventManager->GetActiveEvent() : nullptr;
    if (!event || (event->m_sID != Events::_sQuibblyGamesEventID &&
                   event->m_sID != Events::_sQuibblyGamesLastDayEventID))
        return;
    // A negative prerequisite id means none, and it is tested first so that -1 is never cast to
    // quest 4294967295. With a quest id, the quest must be completed and the coliseum must stand
    // in the town or lie in the inventory; with no quest id, the coliseum is not asked for.
    const bool prerequisite =
        event->m_nQuestPrereqID < 0 ||
        (Completed(game, static_cast<uint32_t>(event->m_nQuestPrereqID)) &&
         (InTown(game, Events::_nColiseumDID) ||
          (game.inventory && game.inventory->HasItem(Events::_nColiseumDID))));
    if (prerequisite) Cirrant::FireEvent("quibbly_games_banner", nullptr);
}

// Completes the running quests that the private data lists as done. The list is emptied only after
// the whole loop has run; an exception leaves it in place.
void ApplyCompletedQuests(Game& game, CirrantDictionary& privateData) {
    const auto quests =
        std::dynamic_pointer_cast<ObjectArray>(privateData.objectWithKey(kCompletedQuestsKey));
    if (!quests) return;
    try {
        for (int32_t i = 0; i < quests->count(); ++i) {
            const std::optional<int64_t> did = WholeNumber(quests->objectAtIndex(i));
            // The range is checked in 64 bits before the cast: 4294967296 would otherwise narrow
            // to 0 and stand for quest 0. A bad entry is skipped with a warning and the rest of
            // the list still counts.
            if (!did || *did < 0 || *did > UINT32_MAX) {
                MVUtils::WarningLog(std::string("Skipping private data entry ") +
                                    kCompletedQuestsKey);
                continue;
            }
            const auto quest = static_cast<uint32_t>(*did);
            // Asked afresh for each entry, because completing one quest may change the state of
            // those after it. A quest that is not active, or is already completed, is passed over.
            if (!game.questManager || !game.questManager->IsQuestActive(quest) ||
                game.questManager->IsQuestCompleted(quest))
                continue;
            if (Quest* running = game.questManager->GetQuest(quest))
                game.questManager->CompleteQuest(*running, game);
        }
    } catch (const std::exception&) {
        // Caught here because OnUpdate runs the final frame outside its try block, so the
        // exception would not reach HandleStepFailure. Returning skips the emptying below; quests
        // completed before the exception are held back next time by the completed check above.
        MVUtils::ErrorLog("Failed To Apply Completed Quests: " + quests->ToJsonString());
        return;
    }
    privateData.setValue(std::make_shared<ObjectArray>(), kCompletedQuestsKey);
}

// Gathers the valid amounts by resource and hands them to the game as one reward. An absent key is
// normal and passes silently, while a value of the wrong type or range is logged and skipped.
void ApplyFriendRewards(Game& game, CirrantDictionary& privateData) {
    const auto rewards =
        std::dynamic_pointer_cast<CirrantDictionary>(privateData.objectWithKey(kFriendsRewardKey));
    if (!rewards) return;
    auto amounts = std::make_shared<AmountMap>();
    for (const auto& [key, resource] : kFriendRewards) {
        if (!rewards->containsKey(key)) continue;
        const std::optional<int64_t> amount = WholeNumber(rewards->objectWithKey(key));
        // The bound is INT32_MAX because the amounts are stored as int32_t: 2147483648 is refused
        // instead of turning negative. Zero is accepted.
        if (!amount || *amount < 0 || *amount > INT32_MAX) {
            MVUtils::WarningLog(std::string("Skipping private data entry ") + key);
            continue;
        }
        (*amounts)[resource] += static_cast<int32_t>(*amount);
        ResourceManager::AddAmountToGameState(resource, static_cast<int32_t>(*amount),
                                              game.gameState);
    }
    // Reached even when no entry was valid, in which case the map is empty.
    game.ApplyReward(std::make_shared<Reward>(amounts, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, false, std::nullopt),
                     MVUtils::EpochTime(), false);
    // Emptied after the reward is applied; leaving the entry would pay the same amounts again at
    // the next start.
    privateData.setValue(std::make_shared<CirrantDictionary>(), kFriendsRewardKey);
}

// Sends the request and returns at once. The answer comes to DisplayDailyBonus, which finds the
// session again through the context, since it is a plain callback with no state object of its own.
void RequestDailyBonus(Session& session) {
    auto context = std::make_shared<CirrantContext>("DailyBonus");
    context->SetResponder(std::make_shared<KXJTCirrant::KJXTCacheDelegate>());
    // The key and the wrapped type must match what DisplayDailyBonus looks up: "session", holding
    // a BonusSession.
    context->addValue(
        std::make_shared<CirrantObject>(std::make_shared<BonusSession>(BonusSession{&session})),
        "session");
    KXJTCirrant::RetrieveDailyBonuseCalendar(-1, context,
                                             &Session::GameStarting::DisplayDailyBonus);
}

}  // namespace

// OnUpdate calls this on every frame spent in STATE_LAST. The order counts: private data is
// applied before play begins, and the launch dialogs come after the change to Playing.
void Session::GameStarting::RunFinalFrame(Session& session) {
    // The state is left at the start of the next frame; the work runs in the first one only.
    if (finalFrameRun_) return;
    // Set before the work, so that no later frame can repeat the event, the rewards or the bonus
    // request. OnEnter clears it for the next load.
    finalFrameRun_ = true;
    // A copy of the pointer, not a reference, keeps the game alive until the launch dialogs are
    // done.
    const std::shared_ptr<Game> game = session.TheGame();
    if (game) {
        FireStartGame(*game);
        PingGamesBanner(*game);
        if (const std::shared_ptr<CirrantDictionary> privateData = PrivateData()) {
            ApplyCompletedQuests(*game, *privateData);
            ApplyFriendRewards(*game, *privateData);
        }
    }
    RequestDailyBonus(session);
    // OnEnter set this to false for the length of the loading; it is lifted before the state
    // change is asked for.
    session.canChangeState = true;
    session.ChangeState("Playing", true);
    // Runs after the request for Playing, because queuing a dialog asks for ShowingDialog, and
    // that request has to be the later one.
    if (game) ShowLaunchDialogs(session, *game);
}

// Every link from the context to the session may be missing, and each missing one ends in the log
// line at the bottom instead of a dialog.
void Session::GameStarting::DisplayDailyBonus(const std::shared_ptr<CirrantContext>& context) {
    const auto flag = context ? context->cirrantValue("query") : nullptr;
    const auto wrapper =
        context ? std::dynamic_pointer_cast<CirrantObject>(context->objectWithKey("session"))
                : nullptr;
    const std::shared_ptr<BonusSession> held =
        wrapper ? wrapper->ObjectAs<BonusSession>() : nullptr;
    if (Cirrant::IsOnline() && CirrantValue::ToBool(flag) && held && held->session) {
        Session& session = *held->session;
        int32_t day = -1;
        bool alreadyCollected = false;
        KXJTCirrant::GetCachedDailyBonus(day, alreadyCollected);
        const std::shared_ptr<Game>& game = session.TheGame();
        DialogService* dialogs = game ? game->services.dialogs.get() : nullptr;
        // A bonus already collected, or a game without a dialog queue or package manager, ends
        // here silently; that is not logged as an error.
        if (alreadyCollected || !dialogs || !game->dialogPackageManager) return;
        // The queue keeps a daily bonus not yet shown across starts: that one is shown, and a
        // second one is not queued beside it.
        if (!dialogs->DailyBonusQueued())
            dialogs->AddDialogInputBatch(*game->dialogPackageManager, {dialogs->DailyBonusDialog()},
                                         kNoSequence);
        // Asked for also when the bonus was already in the queue, so that the waiting one gets
        // shown.
        session.ChangeState("ShowingDialog", true);
        return;
    }
    const auto error =
        context ? std::dynamic_pointer_cast<CirrantError>(context->objectWithKey("error_code"))
                : nullptr;
    // Logs -1 when the context carries no error object, as when the client is offline or the
    // session entry is missing.
    CirrantDebug::Log("Daily bonus not shown, error code: " +
                      std::to_string(error ? CirrantError::ToInt(error) : -1));
}

}  // namespace town
