// The debug menu over the demo town: the switches and their refresh step, the cheats on the live
// amounts and the saved game, free edit and the debris, the frame-rate readout, the level cheats,
// the daily-bonus reply, the cache folder kept inside the persistent data, and the refusals of a
// production build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantObject.h"
#include "backend/data/CirrantValue.h"
#include "content/ResourceManager.h"
#include "economy/features/FeatureManager.h"
#include "economy/leveling/LevelingManager.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gui/screens/DialogService.h"
#include "presentation/KXCamera.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXJTCirrantKJXTCacheDelegate.h"
#include "session/Session.h"
#include "session/debug/DebugManager.h"
#include "session/modes/SessionDebug.h"
#include "support/LogCapture.h"
#include "support/NewGameTest.h"
#include "support/ProductionBuild.h"
#include "support/RecordingSounds.h"
#include "support/TempFolder.h"
#include "support/TestTown.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/DebrisEntity.h"

namespace town::test {
namespace {

using platform::LogLevel;

// Opens the debug menu on a new game and presses its buttons directly on the mode, then compares
// the live amounts, the saved game, the log and the recorded sounds. Much of what the menu touches
// is static or shared by the process: the debug manager, the cached backend data, the fast-forward
// flag and the mode itself. Set-up and tear-down therefore put these into a known state around
// each test. A state change is only requested by a press and takes effect in a following frame.
class SessionDebugTest : public NewGameTest {
  protected:
    void SetUp() override {
        KXJTCirrant::ResetCachedData();
        StartNewGame("debugger");
        Frames(3);
        // Installed after the first frames, so the sounds of starting the game are not recorded,
        // and before the menu opens, so those of entering it are.
        TheGame().services.sounds = std::make_unique<RecordingSounds>(
            [this](const std::string& sound, float) { sounds_.push_back(sound); });
        *Session::TheDebugManager() = DebugManager(&TheSession());
        // The mode is one instance for the process.
        Mode().dailyBonusDay = 1;
        Enter("Debug");
        // The entry sounds are set aside for the one test that checks them. The clear is needed
        // because a moved-from vector has no guaranteed contents.
        entrySounds_ = std::move(sounds_);
        sounds_.clear();
    }
    void TearDown() override {
        // Assigning a default manager drops the switches a test left on, along with the pointer to
        // this test's session.
        if (Session::TheDebugManager()) *Session::TheDebugManager() = DebugManager();
        MVUtils::isFastForwarding = false;
        KXJTCirrant::ResetCachedData();
    }

    void Enter(const std::string& state) {
        // The change is only queued here; the frame after it makes the switch.
        TheSession().ChangeState(state, true);
        Frames(1);
    }
    std::string State() { return TheSession().TheState()->ToString(); }
    Session::SessionDebug& Mode() {
        return *static_cast<Session::SessionDebug*>(Session::FindState("Debug")->state);
    }
    void Press(const std::string& button) { Mode().Press(TheSession(), button); }
    int32_t Live(int32_t did) { return TheGame().resourceManager->Query(did); }
    // Earned minus spent in the saved game.
    int32_t Saved(int32_t did) {
        // The save keeps two running totals instead of a balance: 700 earned and 200 spent gives
        // 500. An id without an entry counts as 0, so a cheat that has to create the entry can be
        // compared too.
        const DictPtr farm = MVUtils::LoadDict(TheGame().gameState, "farm");
        for (const Value& element : *MVUtils::LoadList(farm, "resources", ListKind::Any)) {
            const DictPtr entry = element.AsDictionary();
            if (MVUtils::LoadInt(entry, "did") == did)
                return MVUtils::LoadInt(entry, "amount_earned") -
                       MVUtils::LoadInt(entry, "amount_spent");
        }
        return 0;
    }
    // The entity is tested before its kind is asked for. The list holds shared pointers, so the
    // debris stays alive while a test presses buttons.
    std::vector<std::shared_ptr<Simulated>> Debris() {
        std::vector<std::shared_ptr<Simulated>> debris;
        for (const auto& simulated : TheGame().simulation->GetSimulateds())
            if (simulated && simulated->Entity() && simulated->HasEntity<DebrisEntity>())
                debris.push_back(simulated);
        return debris;
    }

    std::vector<std::string> sounds_;
    std::vector<std::string> entrySounds_;
};

TEST_F(SessionDebugTest, EachSwitchFlipsItsFlagAndRunsTheRefreshStepWithItsText) {
    ASSERT_EQ(State(), "Session+SessionDebug");
    EXPECT_EQ(entrySounds_, (std::vector<std::string>{"OpenMenu", "BubbleWipe"}));
    ASSERT_TRUE(TheSession().TheCamera);
    EXPECT_TRUE(TheSession().TheCamera->ScreenBufferOn());
    DebugManager& debug = *Session::TheDebugManager();
    struct Case {
        const char* button;
        // A pointer to member lets one loop read a different flag of the same manager in each row.
        bool DebugManager::*flag;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {"free_edit_button",                &DebugManager::debugPlaceObjects,    "Toggling Free Edit Mode"},
        {"framerate_counter",               &DebugManager::framerateCounter,     "Toggle Framerate Counter"},
        {"toggle_hit_boxes_button",         &DebugManager::showHitBoxes,         "Toggle hit boxes"},
        {"toggle_footprints_button",        &DebugManager::showFootprints,       "Toggle footprints"},
        {"toggle_expansion_borders_button", &DebugManager::showExpansionBorders, "Toggle expansion borders"},
        {"toggle_free_camera",              &DebugManager::freeCameraMode,       "Toggle Free Camera Mode"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each button is pressed twice, on and then off, so every row leaves its flag as it found
        // it.
        for (const bool expected : {true, false}) {
            LogCapture log;
            sounds_.clear();
            Press(c.button);
            EXPECT_EQ(debug.*c.flag, expected);
            EXPECT_NE(LogCapture::ConsoleLog().find(c.text), std::string::npos);
            EXPECT_EQ(sounds_, std::vector<std::string>{"Accept"});
        }
    }
    // The free camera reaches the camera itself.
    Press("toggle_free_camera");
    ASSERT_TRUE(TheSession().TheCamera);
    // This is the third press of the button, after the two in the loop, so the mode is on again.
    EXPECT_TRUE(TheSession().TheCamera->freeCameraMode);
    sounds_.clear();
    Press("close");
    Frames(1);
    EXPECT_EQ(State(), "Session+Playing");
    // Only the first sound is fixed, since entering the play mode may add others behind it.
    EXPECT_EQ(sounds_.front(), "CloseMenu");
    EXPECT_FALSE(TheSession().TheCamera->ScreenBufferOn());
}

TEST_F(SessionDebugTest, TheCurrencyCheatsChangeTheLiveAmountAndTheSavedGameAlike) {
    struct Case {
        const char* button;
        int32_t did;
        int32_t added;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {"add_money_button", ResourceManager::SOFT_CURRENCY, 100000, "Add money"},
        {"add_JJ_button",    ResourceManager::HARD_CURRENCY, 1000,   "Add JJ"},
        {"add_special_currency_button", ResourceManager::SPECIAL_CURRENCY, 100, "Add Special Currency"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Both amounts are read before the press, so the row checks the change and does not depend
        // on what a new game starts with.
        const int32_t live = Live(c.did);
        const int32_t saved = Saved(c.did);
        LogCapture log;
        Press(c.button);
        // A live amount is held at its largest count; the saved game keeps the sum.
        EXPECT_EQ(Live(c.did), std::min(live + c.added, ResourceManager::MAX_AMOUNT));
        EXPECT_EQ(Saved(c.did), saved + c.added);
        EXPECT_NE(LogCapture::ConsoleLog().find(c.text), std::string::npos);
    }
}

TEST_F(SessionDebugTest, AddFoodsAddsToEveryResourceButLevelExperienceAndTheCurrencies) {
    // The amounts are copied out first, because the press changes the very resources the loop
    // would otherwise read from.
    std::vector<std::pair<int32_t, int32_t>> before;
    for (const auto& [did, resource] : TheGame().resourceManager->Resources())
        before.emplace_back(did, Live(did));
    Press("add_foods_button");
    for (const auto& [did, amount] : before) {
        SCOPED_TRACE(did);
        // The exempt ids are written out by hand. A resource outside this list must gain exactly
        // 1000, so one that the cheat newly leaves alone has to be added here.
        const bool kept = did == 2 || did == 3 || did == 4 || did == 5 || did == 51 || did == 52;
        EXPECT_EQ(Live(did), kept ? amount : amount + 1000);
    }
}

TEST_F(SessionDebugTest, WithoutASpecialCurrencyItsCheatDoesNothingAndStaysSilent) {
    const int32_t special = ResourceManager::SPECIAL_CURRENCY;
    ResourceManager::SPECIAL_CURRENCY = -1;
    sounds_.clear();
    LogCapture log;
    Press("add_special_currency_button");
    // The id is static and shared with the tests that follow, so it is put back right after the
    // press and before anything is checked.
    ResourceManager::SPECIAL_CURRENCY = special;
    EXPECT_TRUE(sounds_.empty());
    EXPECT_EQ(LogCapture::ConsoleLog().find("Add Special Currency"), std::string::npos);
}

TEST_F(SessionDebugTest, FreeEditTakesTheClearControlFromDebrisAndGivesBackExactlyOne) {
    const auto debris = Debris();
    // Without debris the loops below would have nothing to check and the test would pass for no
    // reason.
    ASSERT_FALSE(debris.empty());
    Press("free_edit_button");
    for (const auto& d : debris) EXPECT_EQ(d->InteractionState().Controls(), nullptr);
    Press("free_edit_button");
    for (const auto& d : debris) {
        const ControlSetPtr controls = d->InteractionState().Controls();
        ASSERT_NE(controls, nullptr);
        EXPECT_EQ(controls->size(), 1u);
        // The size of 1 counts only the controls in the topmost set. Popping that set and finding
        // nothing beneath it shows that switching free edit off did not push a second one.
        d->InteractionState().PopControls();
        EXPECT_EQ(d->InteractionState().Controls(), nullptr);
    }
}

TEST_F(SessionDebugTest, TheFramerateSwitchPressedTwiceLeavesNoReadout) {
    Press("framerate_counter");
    // Peeking leaves the request in place, so the null after the second press is the work of the
    // switch and not of this check.
    EXPECT_TRUE(TheSession().PeekAsyncRequest("hudfps").IsObject());
    Press("framerate_counter");
    EXPECT_TRUE(TheSession().PeekAsyncRequest("hudfps").IsNull());
    EXPECT_FALSE(Session::TheDebugManager()->framerateCounter);
}

TEST_F(SessionDebugTest, LevelUpReachesTheMaximumOnceAndUnlocksEverythingEachTime) {
    const int32_t max = TheGame().levelingManager->MaxLevel();
    // The second press starts at the maximum already. It must neither raise the level further nor
    // add to the saved amount, yet still leave each feature unlocked.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        Press("level_up");
        EXPECT_EQ(Live(ResourceManager::LEVEL), max);
        EXPECT_EQ(Saved(ResourceManager::LEVEL), max);
        for (const auto& [name, lock] : TheGame().featureManager->FeatureLocks())
            EXPECT_TRUE(TheGame().featureManager->CheckFeature(name)) << name;
    }
}

TEST_F(SessionDebugTest, AddOneLevelQueuesTheLevelUpDialogAndShowsIt) {
    const int32_t level = Live(ResourceManager::LEVEL);
    Press("add_level_button");
    EXPECT_EQ(Live(ResourceManager::LEVEL), level + 1);
    EXPECT_EQ(Saved(ResourceManager::LEVEL), level + 1);
    // The press raises the level at once but only queues the dialog; it takes this frame for the
    // session to move to the dialog's mode.
    Frames(1);
    EXPECT_EQ(State(), "Session+ShowingDialog");
    const auto head = TheGame().services.dialogs->CurrentDialog();
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->type, "level_up");
}

TEST_F(SessionDebugTest, TheDailyBonusReplyQueuesTheCalendarUnlessCollectedAndAsksForTheNextDay) {
    struct Case {
        bool collected;
        const char* state;
    };
    // The collected row comes first because it stays in the menu; the other one ends in the
    // dialog's mode, from which the first expectation could not hold.
    const Case cases[] = {{true, "Session+SessionDebug"}, {false, "Session+ShowingDialog"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collected);
        KXJTCirrant::KJXTCacheDelegate cache;
        const std::string calendar =
            R"({"days":[{"day":1,"did":3,"value":100},{"day":2,"did":3,"value":200}],)"
            R"("currentDay":2,"alreadyCollected":)" +
            std::string(c.collected ? "true" : "false") + "}";
        auto context = std::make_shared<CirrantContext>("DailyBonus");
        // Hands the calendar to the cache delegate as a finished query, so no backend is involved.
        // The same context then gets the query's success and the session, the values under which
        // the reply handler finds them.
        cache.OnComponentFinished(true, "retrieveDailyBonusCalendar", nullptr,
                                  std::make_shared<CirrantDictionary>(std::string_view(calendar)),
                                  context);
        context->setValue(std::make_shared<CirrantValue>(true), "query");
        context->setValue(std::make_shared<CirrantObject>(
                              std::make_shared<Session::SessionDebug::DailyBonusSession>(
                                  Session::SessionDebug::DailyBonusSession{&TheSession()})),
                          "session");
        // The counter is set to 1 while the reply says currentDay 2. The expected 3 is therefore
        // the reply's day plus one; counting on from the counter itself would give 2.
        Mode().dailyBonusDay = 1;
        Mode().DisplayDailyBonus(context);
        Frames(1);
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(Mode().dailyBonusDay, 3);
    }
}

TEST_F(SessionDebugTest, AFailedDailyBonusReplyLogsItsErrorCode) {
    LogCapture log;
    // A null context stands for a failed reply. It is logged with code -1, and the day stays at 1,
    // so the next press asks for the same day again.
    Mode().DisplayDailyBonus(nullptr);
    EXPECT_NE(LogCapture::ConsoleLog().find("TODO: HANDLE THE ERROR CODE: -1"), std::string::npos);
    EXPECT_EQ(Mode().dailyBonusDay, 1);
}

TEST_F(SessionDebugTest, DeleteServerGameDeletesOnlyACacheFolderInsideThePersistentData) {
    TempFolder root;
    TempFolder outside;
    // The data path and the player belong to the whole process or session, so both are kept here
    // to be put back at the end.
    const std::string savedRoot = MVUtils::ApplicationPersistentDataPath;
    MVUtils::ApplicationPersistentDataPath = root.Path();
    const std::shared_ptr<Player> savedPlayer = TheSession().ThePlayer();
    // A player folder that is a link out of the root is refused; a real one goes.
    std::ofstream(outside.Path() + "/keep.txt") << "keep";
    // The link's own path lies inside the root while its target does not, so comparing the path's
    // text alone would let it through. keep.txt shows whether anything was deleted through the
    // link.
    std::filesystem::create_directory_symlink(outside.Path(), root.Path() + "/linked");
    std::filesystem::create_directory(root.Path() + "/plain");
    std::ofstream(root.Path() + "/plain/game.json") << "{}";
    // Sits beside the player folders. It must survive, which shows that the delete takes one
    // player's folder and not the whole root.
    std::ofstream(root.Path() + "/lastplayer") << "plain";

    TheSession().SetThePlayer(std::make_shared<Player>("linked"));
    Press("delete_server_game_button");
    EXPECT_TRUE(std::filesystem::exists(outside.Path() + "/keep.txt"));
    TheSession().SetThePlayer(std::make_shared<Player>("plain"));
    Press("delete_server_game_button");
    EXPECT_FALSE(std::filesystem::exists(root.Path() + "/plain"));
    EXPECT_TRUE(std::filesystem::exists(root.Path() + "/lastplayer"));

    // The checks above use EXPECT, which goes on after a failure, so this point is still reached.
    // An ASSERT would return early and leave the path on the temporary root.
    TheSession().SetThePlayer(savedPlayer);
    MVUtils::ApplicationPersistentDataPath = savedRoot;
}

TEST(SessionDebugMailTest, TheMailedDumpLeavesOutTokensPasswordsSecretsAndKeys) {
    // Mixes spellings and depths: upper and lower case, underscores, a nested dictionary and a
    // dictionary within a list. exception_keys and session_username look like credentials but have
    // to stay, and exception_keys must still lose the token inside it.
    auto dump = std::make_shared<CirrantDictionary>(std::string_view(R"({
        "authToken": "t1", "session_token": "t2", "Password": "p", "api_key": "k",
        "appSecret": "s", "console_log": "log", "exception_keys": {"sessionToken": "t3",
        "did": 4}, "session_username": "name", "list": [{"deviceKey": "k2", "day": 1}]})"));
    Session::SessionDebug::LeaveOutCredentials(dump);
    const std::string text = dump->ToJsonString();
    // The one-letter values are searched for with their quotes, because a bare p, k or s also
    // occurs inside the names that are kept.
    for (const char* gone : {"t1", "t2", "\"p\"", "\"k\"", "\"s\"", "t3", "k2"})
        EXPECT_EQ(text.find(gone), std::string::npos) << gone;
    for (const char* kept :
         {"console_log", "exception_keys", "\"did\"", "session_username", "\"day\""})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
}

TEST_F(SessionDebugTest, SaveFreeEditOnlyExplainsItself) {
    LogCapture log;
    Press("save_free_edit_button");
    EXPECT_NE(
        LogCapture::ConsoleLog().find("Saving Free Edit Progress is only supported in the editor"),
        std::string::npos);
    // The sound list is compared whole, so the refusal plays Error and no Accept beside it.
    EXPECT_EQ(sounds_, std::vector<std::string>{"Error"});
}

TEST_F(SessionDebugTest, AProductionBuildRefusesTheMenuAndEveryCheatLeavingTheGameAsItWas) {
    // Set-up already opened the menu in a normal build. Leaving it first makes the next entry
    // happen under the production setting.
    Enter("Playing");
    ProductionBuild production;
    Enter("Debug");
    Frames(1);
    EXPECT_EQ(State(), "Session+Options");
    // The whole saved game is compared as text, so a change in a field that no other check names
    // would show as well.
    const std::string before = Json::Write(Value(TheGame().gameState));
    const int32_t money = Live(ResourceManager::SOFT_CURRENCY);
    const int32_t level = Live(ResourceManager::LEVEL);
    // clang-format off
    const char* cheats[] = {
        "free_edit_button", "framerate_counter", "toggle_hit_boxes_button",
        "toggle_footprints_button", "toggle_expansion_borders_button", "add_money_button",
        "add_JJ_button", "add_foods_button", "toggle_rmt_button", "delete_server_game_button",
        "reset_community_event_items_button", "toggle_free_camera", "level_up",
        "unlock_decos", "add_hour_sim_button", "fast_forward", "add_level_button",
        "complete_all_quests",
    };
    // clang-format on
    for (const char* cheat : cheats) {
        SCOPED_TRACE(cheat);
        LogCapture log;
        // Pressed on the mode object although the session is in Options. Each operation must
        // refuse by itself and not count on the menu being closed.
        Press(cheat);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Debug operation refused in production"));
    }
    EXPECT_EQ(Json::Write(Value(TheGame().gameState)), before);
    EXPECT_EQ(Live(ResourceManager::SOFT_CURRENCY), money);
    EXPECT_EQ(Live(ResourceManager::LEVEL), level);
    // Fast forward is a static flag and not part of the saved game, so the text comparison above
    // would miss it; the same goes for the debug manager's switches.
    EXPECT_FALSE(MVUtils::isFastForwarding);
    const DebugManager& debug = *Session::TheDebugManager();
    EXPECT_FALSE(debug.debugPlaceObjects || debug.framerateCounter || debug.showHitBoxes ||
                 debug.freeCameraMode);
}

}  // namespace
}  // namespace town::test
