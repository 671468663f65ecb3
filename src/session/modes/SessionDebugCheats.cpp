// The debug menu's cheats: amounts and levels, unlocks, the clock, the backend tests and the log
// dump. Each change reaches the live game and, under the game-state lock, the saved game.
#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantObject.h"
#include "backend/data/CirrantValue.h"
#include "content/EntityManager.h"
#include "content/IResourceProgressCalculator.h"
#include "content/MovieManager.h"
#include "content/Resource.h"
#include "content/ResourceCalculatorManager.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/events/CommunityEvent.h"
#include "economy/events/CommunityEventManager.h"
#include "economy/features/FeatureManager.h"
#include "economy/leveling/LevelingManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/actions/ReceiveRewardAction.h"
#include "gui/screens/DialogService.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/localization/Language.h"
#include "services/sync/DebugOperation.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXJTCirrantKJXTCacheDelegate.h"
#include "services/sync/KXSettings.h"
#include "session/modes/Playing.h"
#include "session/modes/SessionDebug.h"

namespace town {

namespace {

using SessionDebug = Session::SessionDebug;

constexpr int32_t kMoney = 100000;
constexpr int32_t kJelly = 1000;
constexpr int32_t kSpecialCurrency = 100;
constexpr int32_t kFoods = 1000;
// Level, experience, jelly, gold and the two resources "add_foods" leaves alone.
constexpr int32_t kNotFoods[] = {4, 5, 2, 3, 51, 52};
constexpr uint64_t kHour = 3600;
constexpr const char* kDumpTag = "button_log_dump";
// A queued record of no dialog sequence.
constexpr uint32_t kNoSequence = 0xFFFFFFFF;

// An entry a mailed dump must not carry: session tokens, passwords, secrets and keys, whatever
// their case or separators.
bool IsCredential(std::string_view key) {
    std::string plain;
    for (const char c : key)
        if (std::isalnum(static_cast<unsigned char>(c)))
            plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string_view end : {"token", "password", "passwd", "secret", "key"})
        if (plain.size() >= end.size() &&
            plain.compare(plain.size() - end.size(), end.size(), end) == 0)
            return true;
    return false;
}

}  // namespace

void SessionDebug::LeaveOutCredentials(const std::shared_ptr<CirrantObjectBase>& node) {
    if (auto dictionary = std::dynamic_pointer_cast<CirrantDictionary>(node)) {
        for (int32_t i = dictionary->count() - 1; i >= 0; --i) {
            if (IsCredential(dictionary->allKeys()[static_cast<size_t>(i)]))
                dictionary->removeObjectAtIndex(i);
        }
        for (int32_t i = 0; i < dictionary->count(); ++i)
            LeaveOutCredentials(dictionary->objectAtIndex(i));
    } else if (auto list = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(node)) {
        for (int32_t i = 0; i < list->count(); ++i) LeaveOutCredentials(list->objectAtIndex(i));
    }
}

void SessionDebug::AddResource(Session& session, int32_t resourceId, int32_t amount) {
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game || !game->resourceManager) return;
    game->resourceManager->Add(resourceId, amount, *game);
    game->LockedGameStateChange([resourceId, amount](const DictPtr& gameState) {
        ResourceManager::AddAmountToGameState(resourceId, amount, gameState);
    });
}

void SessionDebug::AddMoney(Session& session) {
    if (DebugOperation::RefusedInProduction()) return;
    AddResource(session, ResourceManager::SOFT_CURRENCY, kMoney);
    Refresh(session, "Add money");
}

void SessionDebug::AddJJ(Session& session) {
    if (DebugOperation::RefusedInProduction()) return;
    AddResource(session, ResourceManager::HARD_CURRENCY, kJelly);
    Refresh(session, "Add JJ");
}

void SessionDebug::AddSpecialCurrency(Session& session) {
    if (DebugOperation::RefusedInProduction()) return;
    if (ResourceManager::SPECIAL_CURRENCY < 0) return;
    AddResource(session, ResourceManager::SPECIAL_CURRENCY, kSpecialCurrency);
    Refresh(session, "Add Special Currency");
}

void SessionDebug::AddFoods(Session& session) {
    if (DebugOperation::RefusedInProduction()) return;
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game || !game->resourceManager) return;
    std::vector<int32_t> foods;
    for (const auto& [did, resource] : game->resourceManager->Resources())
        if (std::find(std::begin(kNotFoods), std::end(kNotFoods), did) == std::end(kNotFoods))
            foods.push_back(did);
    // One locked change per resource, as the amounts are added one by one.
    for (const int32_t did : foods) AddResource(session, did, kFoods);
    Refresh(session, "Add Foods");
}

void SessionDebug::LevelUp(Session& session) {
    if (DebugOperation::RefusedInProduction()) return;
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game || !game->resourceManager) return;
    const int32_t maxLevel = game->levelingManager ? game->levelingManager->MaxLevel() : 0;
    const int32_t levels = std::max(0, maxLevel - game->resourceManager->PlayerLevelAmount());
    if (levels > 0) AddResource(session, ResourceManager::LEVEL, levels);
    if (game->featureManager) game->featureManager->UnlockAllFeatures();
    if (game->craftManager) game->craftManager->UnlockAllRecipes(*game);
    if (game->movieManager) game->movieManager->UnlockAllMovies();
    if (game->costumeManager) game->costumeManager->UnlockAllCostumes();
    game->LockedGameStateChange([&game](const DictPtr& gameState) {
        if (game->featureManager) game->featureManager->UnlockAllFeaturesToGamestate(gameState);
        if (game->craftManager) game->craftManager->UnlockAllRecipesToGamestate(gameState);
        if (game->movieManager) game->movieManager->UnlockAllMoviesToGamestate(gameState);
        if (game->costumeManager) game->costumeManager->UnlockAllCostumesToGamestate(gameState);
    });
    Refresh(session, "Level up");
}

void SessionDebug::AddOneLevel(Session& session) {
    if (DebugOperation::RefusedInProduction()) return;
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game || !game->resourceManager) return;
    game->resourceManager->Add(ResourceManager::LEVEL, 1, *game);
    if (game->levelingManager)
        game->resourceManager->UpdateLevelExpToMilestone(*game->levelingManager);
    game->LockedGameStateChange([](const DictPtr& gameState) {
        ResourceManager::AddAmountToGameState(ResourceManager::LEVEL, 1, gameState);
    });
    Refresh(session, "Add One Level");

    std::vector<RewardPtr> rewards;
    const std::shared_ptr<IResourceProgressCalculator> calculator =
        game->resourceCalculatorManager
            ? game->resourceCalculatorManager->GetResourceCalculator(ResourceManager::XP)
            : nullptr;
    if (calculator && game->simulation)
        calculator->GetRewardsForIncreasingResource(*game->simulation,
                                                    game->resourceManager->Resources(), 0, rewards);
    DialogService* dialogs = game->services.dialogs.get();
    if (!dialogs || !game->dialogPackageManager) return;
    dialogs->AddDialogInputBatch(
        *game->dialogPackageManager,
        {dialogs->LevelUpDialog(game->resourceManager->PlayerLevelAmount(), rewards)}, kNoSequence);
    session.ChangeState("ShowingDialog");
}

void SessionDebug::UnlockDecos(Session& session) {
    if (DebugOperation::RefusedInProduction()) return;
    MVUtils::DebugLog("Moving all decorations and buildings to inventory");
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game || !game->entities || !game->inventory) return;
    for (const std::string& blueprint : EntityManager::GetAllBuildingBlueprintKeys())
        if (EntityPtr entity = game->entities->Create(blueprint, false))
            game->inventory->AddItem(entity, std::nullopt);
}

void SessionDebug::AddHourSimulation(Session& session) {
    // The game's debug clock refuses in production itself.
    if (const std::shared_ptr<Game> game = session.TheGame()) game->AddTimeToSimulation(kHour);
}

void SessionDebug::FastForward(Session& session) {
    if (DebugOperation::RefusedInProduction()) return;
    MVUtils::isFastForwarding = !MVUtils::isFastForwarding;
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game) return;
    if (MVUtils::isFastForwarding)
        game->FastForwardSimulationBegun();
    else
        game->FastForwardSimulationFinished();
}

void SessionDebug::ResetCommunityEventItems(Session& session) {
    if (DebugOperation::RefusedInProduction()) return;
    const std::shared_ptr<Game> game = session.TheGame();
    const std::shared_ptr<CommunityEvent> active =
        game && game->communityEventManager ? game->communityEventManager->GetActiveEvent()
                                            : nullptr;
    if (!active) return;
    int32_t eventId = 0;
    try {
        eventId = std::stoi(active->m_sID);
    } catch (const std::exception&) {
        MVUtils::ErrorLog("Community event id is not a number: " + active->m_sID);
        return;
    }
    KXJTCirrant::ResetEventGifts(std::make_shared<CirrantValue>(eventId), nullptr);
    if (!game->resourceManager) return;
    const ResourceTable& resources = game->resourceManager->Resources();
    if (resources.find(active->m_nValueID) == resources.end()) return;
    auto amounts = std::make_shared<AmountMap>();
    (*amounts)[active->m_nValueID] = -game->resourceManager->Query(active->m_nValueID);
    const RewardPtr reward =
        std::make_shared<Reward>(amounts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, false, std::nullopt);
    game->ApplyReward(reward, MVUtils::EpochTime(), false);
    game->ModifyGameState(std::make_shared<ReceiveRewardAction>(reward, std::string()));
    KXJTCirrant::SetEventValue(std::make_shared<CirrantValue>(eventId),
                               std::make_shared<CirrantValue>(0), nullptr);
}

void SessionDebug::IncrementDailyBonus(Session& session) {
    auto context = std::make_shared<CirrantContext>("DailyBonus");
    context->SetResponder(std::make_shared<KXJTCirrant::KJXTCacheDelegate>());
    context->addValue(std::make_shared<CirrantObject>(
                          std::make_shared<DailyBonusSession>(DailyBonusSession{&session})),
                      "session");
    KXJTCirrant::RetrieveDailyBonuseCalendar(
        dailyBonusDay, context,
        [this](const std::shared_ptr<CirrantContext>& reply) { DisplayDailyBonus(reply); });
}

void SessionDebug::DisplayDailyBonus(const std::shared_ptr<CirrantContext>& context) {
    const auto flag = context ? context->cirrantValue("query") : nullptr;
    const auto wrapper =
        context ? std::dynamic_pointer_cast<CirrantObject>(context->objectWithKey("session"))
                : nullptr;
    const std::shared_ptr<DailyBonusSession> held =
        wrapper ? wrapper->ObjectAs<DailyBonusSession>() : nullptr;
    if (Cirrant::IsOnline() && CirrantValue::ToBool(flag) && held && held->session) {
        Session& session = *held->session;
        const std::shared_ptr<Game>& game = session.TheGame();
        int32_t day = -1;
        bool alreadyCollected = false;
        KXJTCirrant::GetCachedDailyBonus(day, alreadyCollected);
        dailyBonusDay = day + 1;
        DialogService* dialogs = game ? game->services.dialogs.get() : nullptr;
        if (alreadyCollected || !dialogs || !game->dialogPackageManager) return;
        dialogs->AddDialogInputBatch(*game->dialogPackageManager, {dialogs->DailyBonusDialog()},
                                     kNoSequence);
        session.ChangeState("ShowingDialog");
        return;
    }
    const auto error =
        context ? std::dynamic_pointer_cast<CirrantError>(context->objectWithKey("error_code"))
                : nullptr;
    MVUtils::DebugLog("TODO: HANDLE THE ERROR CODE: " +
                      std::to_string(error ? CirrantError::ToInt(error) : -1));
}

void SessionDebug::LogDump(Session& session) {
    Session* const s = &session;
    KXUIBuilder::CreateErrorDialog(
        s, "DUMP LOG", "Would you like to just dump the log or send an email?",
        Language::Get("!!PREFAB_OK"), [this, s] { DumpToBackend(*s); },
        Language::Get("!!SEND_EMAIL"), [this, s] { DumpByEmail(*s); }, 0.85f, 0.45f);
}

void SessionDebug::DumpToBackend(Session& session) {
    MVUtils::LogDump(&session, kDumpTag, nullptr, nullptr);
    Refresh(session, "Log Dump");
    KXUIBuilder::ReleaseTopScreen();
}

void SessionDebug::DumpByEmail(Session& session) {
    auto dump = std::make_shared<CirrantDictionary>(4);
    MVUtils::LogDump(&session, kDumpTag, nullptr, dump);
    // A mail leaves the device in plain text: no credential goes with it.
    LeaveOutCredentials(dump);
    const std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
    const std::string user = player ? player->UserID() : std::string();
    CirrantPlatform::SendEmail(user + "-Debug-Log", dump->ToJsonString(),
                               KXSettings::DeveloperSupportEmail());
    Refresh(session, "Log Dump");
    KXUIBuilder::ReleaseTopScreen();
}

}  // namespace town
