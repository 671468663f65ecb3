// The daily bonus and the seasonal games dialogs as the dialog queue shows them over the demo
// town: the calendar's layouts on the fake clock, the grant, the showers and the day kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/EntityType.h"
#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "gamestate/Game.h"
#include "gui/screens/DailyBonusDialogInputData.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/QuibblyGamesDialogInputData.h"
#include "gui/screens/dailybonus/KXGUIDailyBonusDialog.h"
#include "gui/screens/dailybonus/KXGUIDailyBonusDialogRewardCoinShowerRequestDelegate.h"
#include "gui/screens/seasonalgames/KXGUIQuibblyGamesDialog.h"
#include "gui/screens/smalldialogs/KXGUIFoundItemScreen.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "quests/QuestManager.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXJTCirrantKJXTCacheDelegate.h"
#include "services/sync/KXJTCirrantKXJTDailyBonusDay.h"
#include "session/Session.h"
#include "session/modes/ShowingDialog.h"
#include "support/ComponentBelow.h"
#include "support/LogCapture.h"
#include "support/NewGameTest.h"
#include "support/RecordingSounds.h"
#include "world/simulation/ITriggerObserver.h"
#include "world/simulation/Trigger.h"

namespace town::test {
namespace {

// Feeds calendar replies and event records to a new demo game and looks at the dialogs the queue
// builds from them. A test hands its records to Visit, which fills the queue and switches the
// session to the dialog mode; Shown then finds the dialog on the top screen. Rewards are checked
// by the resource amounts, the "rra" records seen by an observer, and the sounds. The calendar is
// cached in static data, so it is reset around each test. Within a test the amounts, records and
// game carry over from case to case, hence the before and after comparisons.
constexpr int32_t kGems = 2;
constexpr int32_t kCoins = 3;

// Counts the "rra" records the game routes.
class RewardRecords : public ITriggerObserver {
  public:
    void ProcessTrigger(const TriggerPtr& trigger, Game&) override {
        if (trigger->Type() == "rra") ++count;
    }
    int count = 0;
};

// "{day, did, value}, ..." as a calendar reply's days.
std::string Days(const std::vector<std::array<int, 3>>& days) {
    // The comma goes in front of every entry but the first, so {{1, 3, 10}, {2, 3, 20}} gives
    // {"day":1,"did":3,"value":10},{"day":2,"did":3,"value":20}. An empty list gives an empty
    // string.
    std::string text;
    for (const auto& d : days) {
        if (!text.empty()) text += ",";
        text += R"({"day":)" + std::to_string(d[0]) + R"(,"did":)" + std::to_string(d[1]) +
                R"(,"value":)" + std::to_string(d[2]) + "}";
    }
    return text;
}

// Base of both dialog tests: a running game with an empty dialog queue, recorded sounds and a
// counter on the trigger router.
class BonusDialogsTest : public NewGameTest {
  protected:
    void SetUp() override {
        // A calendar left in the cache would already be there for records made before their test
        // sends its own.
        KXJTCirrant::ResetCachedData();
        StartNewGame("bonus");
        Frames(3);
        // The demo's welcome chat waits in the postponed queue from the town's start: it is let
        // out and dropped first, so the records a case queues are the only ones.
        for (int i = 0; i < 100 && !TheGame().questManager->Postponed().empty(); ++i) Frames(1);
        ASSERT_TRUE(TheGame().questManager->Postponed().empty());
        Queue().ClearDialogs(TheGame());
        // The chat may have opened the dialog mode already. The cases expect to start from play,
        // so the mode is left again.
        if (TheSession().TheState() == Session::FindState("ShowingDialog")->state) {
            TheSession().ChangeState("Playing", true);
            Frames(1);
        }
        // Installed after the chat is out of the way, so its sounds are not recorded.
        TheGame().services.sounds = std::make_unique<RecordingSounds>(
            [this](const std::string& sound, float) { sounds_.push_back(sound); });
        records_ = std::make_shared<RewardRecords>();
        TheGame().triggerRouter->Observers().push_back(records_);
    }
    void TearDown() override { KXJTCirrant::ResetCachedData(); }

    DialogPackageManager& Queue() { return *TheGame().dialogPackageManager; }
    std::string State() { return TheSession().TheState()->ToString(); }
    // The calendar reply as the backend sends it.
    static void Calendar(const std::string& days, int32_t currentDay) {
        KXJTCirrant::KJXTCacheDelegate delegate;
        const std::string data = R"({"days":[)" + days + R"(],"currentDay":)" +
                                 std::to_string(currentDay) + R"(,"alreadyCollected":false})";
        delegate.OnComponentFinished(true, "retrieveDailyBonusCalendar", nullptr,
                                     std::make_shared<CirrantDictionary>(std::string_view(data)),
                                     std::make_shared<CirrantContext>("DailyBonus"));
    }
    // Shows the given records in their order, as one visit to the dialog mode. The first dialog is
    // up when this returns.
    void Visit(std::vector<std::shared_ptr<DialogInputData>> records) {
        // A visit still showing is ended first: the dialog mode is not asked for again while
        // it shows.
        if (TheSession().TheState() == Session::FindState("ShowingDialog")->state) {
            TheSession().ChangeState("Playing", true);
            Frames(1);
        }
        Queue().ClearDialogs(TheGame());
        // Each record goes in as a batch of its own, so one can be closed or dropped while the
        // next still waits.
        for (auto& record : records)
            ASSERT_TRUE(Queue().AddDialogInputBatch(TheGame(), {record}, DialogInputData::NO_ID));
        // Cleared just before the mode change, so the first sound in the list is the one the
        // dialog opens with.
        sounds_.clear();
        TheSession().ChangeState("ShowingDialog", true);
        Frames(1);
    }
    template <class T>
    std::shared_ptr<T> Shown() {
        KXGUIScreen* top = KXGUI::GetInstance()->PeekGUIScreen();
        return top ? ComponentBelow<T>(top->sceneObject()) : nullptr;
    }
    // A plain second record that stands behind the dialog under test, so that closing that one has
    // a next screen to build.
    static std::shared_ptr<FoundItemDialogInputData> Found() {
        return std::make_shared<FoundItemDialogInputData>("!!FOUND", "a gift", "GiftBox.png",
                                                          std::nullopt);
    }
    static std::string LabelText(KXGUIElement& dialog, const char* name) {
        auto* label = dialog.FindChildAs<KXGUILabel>(name);
        return label ? label->Text() : "<none>";
    }
    // Asks for the state in the hierarchy, so an element under a hidden parent counts as hidden,
    // as does one that is not found.
    static bool Active(KXGUIElement& dialog, const char* name) {
        auto element = dialog.FindChild(name);
        return element && element->sceneObject()->activeInHierarchy();
    }
    int32_t Amount(int32_t did) { return TheGame().resourceManager->Query(did); }

    std::shared_ptr<RewardRecords> records_;
    std::vector<std::string> sounds_;
};

// All seven amounts differ, so the number on a label tells which entry it was taken from.
const std::vector<std::array<int, 3>> kWeek = {{1, kCoins, 10}, {2, kCoins, 20}, {3, kGems, 3},
                                               {4, kCoins, 40}, {5, kCoins, 50}, {6, kCoins, 60},
                                               {7, kGems, 7}};

// The first n entries of the week; n may be at most 7, the length of the list it copies from.
std::vector<std::array<int, 3>> First(size_t n) {
    return std::vector<std::array<int, 3>>(kWeek.begin(), kWeek.begin() + n);
}

// "Entry 1" counts from zero: it is the second entry of the reply, worth 20 coins, and it is
// granted in all five cases whatever the current day says. Day and length decide the layout alone.
// With six entries any day but the first rolls the icons along, which delays the okay button; five
// entries stand still.
TEST_F(BonusDialogsTest, TheCalendarsLayoutShowsOkayOnTimeAndGrantsEntryOneOnce) {
    struct Case {
        const char* name;
        size_t entries;
        int32_t day;
        // The today slot's amount, the okay button's last hidden and first shown time (s).
        const char* today;
        float hiddenAt;
        float shownBy;
        bool slotFiveShown;
    };
    // clang-format off
    const Case cases[] = {
        {"day 1 of six: no roll",               6, 1,  "20", 0.3f, 0.8f, true},
        {"day 2 of six: the roll",              6, 2,  "20", 1.5f, 2.3f, true},
        {"no day: the roll",                    6, -1, "20", 1.5f, 2.3f, true},
        {"five entries: entry 1 today, no roll", 5, 3, "20", 0.3f, 0.8f, false},
        {"five entries on day 1 alike",         5, 1,  "20", 0.3f, 0.8f, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calendar(Days(First(c.entries)), c.day);
        // Read anew for each case, because the coins of the earlier cases stay in the account.
        const int32_t coins = Amount(kCoins);
        const int before = records_->count;
        Visit({std::make_shared<DailyBonusDialogInputData>(), Found()});
        std::shared_ptr<KXGUIDailyBonusDialog> dialog = Shown<KXGUIDailyBonusDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(sounds_.front(), "OpenMenu");
        // Visit has already run one frame, and a frame counts as a tenth of a second. For a button
        // hidden at 0.3 the first loop runs two more frames, and the second runs five to reach
        // 0.8. The 0.01 keeps the rounding of the added tenths from causing an extra frame.
        float elapsed = 0.1f;
        while (elapsed < c.hiddenAt - 0.01f) {
            Frames(1);
            elapsed += 0.1f;
        }
        EXPECT_FALSE(dialog->Collectable()) << "at " << elapsed;
        while (elapsed < c.shownBy - 0.01f) {
            Frames(1);
            elapsed += 0.1f;
        }
        ASSERT_TRUE(dialog->Collectable()) << "by " << elapsed;
        // Without a roll today's reward stays in slot 1, whose day caption gives way to it.
        if (c.day == 1 || c.entries == 5) {
            EXPECT_EQ(LabelText(*dialog, "reward1_label"), c.today);
            EXPECT_FALSE(Active(*dialog, "reward1Day_label"));
        } else {
            // Entry 1 slid into today's place as the large icon; entry 5 rolled in at slot 6.
            auto icon = dialog->FindChild("reward2_icon");
            EXPECT_NEAR(icon->tform()->localScale().x, 1.3f, 1e-4f);
            EXPECT_EQ(LabelText(*dialog, "reward2_label"), c.today);
            EXPECT_EQ(LabelText(*dialog, "reward6_label"), "60");
            EXPECT_TRUE(Active(*dialog, "reward6_label"));
            // The icon that was in slot 1 has shrunk to nothing, since the roll pushed it out of
            // the row.
            EXPECT_NEAR(dialog->FindChild("reward1_icon")->tform()->localScale().x, 0.0f, 1e-4f);
        }
        EXPECT_EQ(Active(*dialog, "reward5_label"), c.slotFiveShown);

        sounds_.clear();
        auto okay = std::dynamic_pointer_cast<KXGUIButton>(dialog->FindChild("okay"));
        ASSERT_NE(okay, nullptr);
        // The button is held by a shared pointer, so it can be pressed again below after its
        // dialog has closed.
        okay->MockClick();
        Frames(2);
        EXPECT_EQ(Amount(kCoins), coins + 20);
        // One "rra" record for each grant: the account and the record have to move together.
        EXPECT_EQ(records_->count, before + 1);
        EXPECT_NE(Shown<KXGUIFoundItemScreen>(), nullptr);
        // The next record's screen opened (its "Error") before the grant's sound.
        ASSERT_FALSE(sounds_.empty());
        // The whole order is closing, opening the next screen, then granting. The sounds are the
        // trace of it.
        EXPECT_EQ(sounds_.front(), "CloseFoundItemDialog");
        EXPECT_EQ(sounds_.back(), "coin_big");
        EXPECT_NE(std::find(sounds_.begin(), sounds_.end(), "Error"), sounds_.end());
        // A second press of the closed dialog's button grants nothing more.
        okay->MockClick();
        Frames(1);
        EXPECT_EQ(Amount(kCoins), coins + 20);
    }
}

// The did decides the effect: currency 3 brings five coin showers and "coin_big", another resource
// one jelly shower and "ItemCollected". The number of showers does not follow the amount, which is
// 4 in both cases.
TEST_F(BonusDialogsTest, GoldRainsFiveCoinShowersAndAnythingElseOneJellyShower) {
    struct Case {
        int32_t did;
        const char* sound;
        std::vector<std::string> showers;
    };
    const std::string coin = KXGUIDailyBonusDialog::kCoinShower;
    const std::string jelly = KXGUIDailyBonusDialog::kJellyShower;
    const Case cases[] = {
        {kCoins, "coin_big", {coin, coin, coin, coin, coin}},
        {kGems, "ItemCollected", {jelly}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.did);
        // Only the second entry differs between the cases, since that is the one granted.
        Calendar(Days({{1, kCoins, 5},
                       {2, c.did, 4},
                       {3, kCoins, 5},
                       {4, kCoins, 5},
                       {5, kCoins, 5},
                       {6, kCoins, 5}}),
                 1);
        const int32_t amount = Amount(c.did);
        Visit({std::make_shared<DailyBonusDialogInputData>()});
        std::shared_ptr<KXGUIDailyBonusDialog> dialog = Shown<KXGUIDailyBonusDialog>();
        ASSERT_NE(dialog, nullptr);
        std::vector<std::string> showers;
        // Replaces the request, so the effects are listed instead of started. The client handed
        // along has to report itself visible and name no parent transform.
        dialog->requestShower =
            [&](const std::string& effect,
                std::shared_ptr<KXGUIDailyBonusDialog::RewardCoinShowerRequestDelegate> client) {
                showers.push_back(effect);
                EXPECT_TRUE(client->isVisible());
                EXPECT_EQ(client->ParentTransform(), nullptr);
            };
        sounds_.clear();
        // Called directly, without the okay button, so no closing or opening sound mixes with the
        // grant's own.
        dialog->applyReward(TheSession());
        EXPECT_EQ(showers, c.showers);
        EXPECT_EQ(sounds_, std::vector<std::string>{c.sound});
        EXPECT_EQ(Amount(c.did), amount + 4);
    }
}

// The grant follows the advance: the next record's screen already stands, and the reward is the
// one taken when the dialog was set up, not read from the closed dialog.
TEST_F(BonusDialogsTest, OkayBuildsTheNextScreenBeforeGrantingWhatSetupTook) {
    Calendar(Days(First(6)), 2);
    Visit({std::make_shared<DailyBonusDialogInputData>(), Found()});
    std::shared_ptr<KXGUIDailyBonusDialog> dialog = Shown<KXGUIDailyBonusDialog>();
    ASSERT_NE(dialog, nullptr);
    // Day 2 of six rolls, and the button comes at 2.3 seconds at the latest; 25 frames of a tenth
    // cover that.
    Frames(25);
    ASSERT_TRUE(dialog->Collectable());
    bool nextShown = false;
    // Runs in the middle of the grant, so it catches which screen stands at that very moment.
    dialog->requestShower = [&](const std::string&, auto) {
        nextShown = Shown<KXGUIFoundItemScreen>() != nullptr;
    };
    // A later calendar answer does not change what was shown as today's.
    Calendar(Days({{1, kGems, 1},
                   {2, kGems, 1},
                   {3, kGems, 1},
                   {4, kGems, 1},
                   {5, kGems, 1},
                   {6, kGems, 1}}),
             3);
    const int32_t coins = Amount(kCoins);
    const int32_t gems = Amount(kGems);
    std::dynamic_pointer_cast<KXGUIButton>(dialog->FindChild("okay"))->MockClick();
    // Checked before any further frame: the advance and the grant both happen inside the click.
    EXPECT_TRUE(nextShown);
    Frames(2);
    EXPECT_EQ(Shown<KXGUIDailyBonusDialog>(), nullptr);
    // Twenty coins from the first calendar and no gem from the second: the reward was fixed when
    // the dialog was set up.
    EXPECT_EQ(Amount(kCoins), coins + 20);
    EXPECT_EQ(Amount(kGems), gems);
}

// Four entries are too few for either layout, so it is tried with day 1, which does not roll, and
// with day 2, which does. The record is thrown away with a log line, and the one behind it is
// shown within the same visit.
TEST_F(BonusDialogsTest, ACalendarTooShortIsDroppedWithoutRewardAndTheQueueGoesOn) {
    for (int32_t day : {1, 2}) {
        SCOPED_TRACE(day);
        LogCapture log;
        Calendar(Days(First(4)), day);
        const int32_t coins = Amount(kCoins);
        Visit({std::make_shared<DailyBonusDialogInputData>(), Found()});
        EXPECT_NE(LogCapture::ConsoleLog().find("Missing items for daily bonus"),
                  std::string::npos);
        EXPECT_EQ(Shown<KXGUIDailyBonusDialog>(), nullptr);
        ASSERT_NE(Shown<KXGUIFoundItemScreen>(), nullptr);
        // The gift is the one record left: the dropped one no longer counts in the queue.
        ASSERT_EQ(Queue().GetNumQueuedDialogInputs(), 1u);
        Frames(3);
        // Dropping a record must not end the dialog mode while another dialog stands.
        EXPECT_EQ(State(), "Session+ShowingDialog");
        std::dynamic_pointer_cast<KXGUIButton>(Shown<KXGUIFoundItemScreen>()->FindChild("okay"))
            ->MockClick();
        Frames(3);
        // With the last record closed the queue is empty and the session goes back to play.
        EXPECT_EQ(State(), "Session+Playing");
        EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 0u);
        EXPECT_EQ(Amount(kCoins), coins);
    }
}

// An entry that cannot be granted leaves the amounts, the records and the showers alone and writes
// one line to the log. The icon goes by the did: an entry with a known did shows it even when the
// value is absent or 0, while an absent or unknown did shows none.
TEST_F(BonusDialogsTest, BadOrUnknownEntriesGrantAndRecordNothing) {
    struct Case {
        const char* name;
        const char* today;
        const char* logged;
        bool iconShown;
    };
    // clang-format off
    const Case cases[] = {
        {"no did",           R"({"day":2,"value":20})",          "Daily bonus: bad entry 1",          false},
        {"no value",         R"({"day":2,"did":3})",             "Daily bonus: bad entry 1",          true},
        {"value 0",          R"({"day":2,"did":3,"value":0})",   "Daily bonus: bad entry 1",          true},
        {"unknown resource", R"({"day":2,"did":4711,"value":9})", "Daily bonus: unknown resource 4711", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const std::string rest =
            Days({{3, kCoins, 5}, {4, kCoins, 5}, {5, kCoins, 5}, {6, kCoins, 5}});
        // The broken entry is put in as raw text, because Days writes all three fields. It stands
        // second among six, so it is today's entry and is logged under its zero-based index 1.
        Calendar(Days({{1, kCoins, 5}}) + "," + c.today + "," + rest, 1);
        const int32_t coins = Amount(kCoins);
        const int before = records_->count;
        Visit({std::make_shared<DailyBonusDialogInputData>()});
        // The dialog still opens: a bad entry is noticed on its own and does not make the calendar
        // too short.
        std::shared_ptr<KXGUIDailyBonusDialog> dialog = Shown<KXGUIDailyBonusDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Active(*dialog, "reward1_icon"), c.iconShown);
        int showers = 0;
        dialog->requestShower = [&](const std::string&, auto) { ++showers; };
        dialog->applyReward(TheSession());
        Frames(2);
        EXPECT_NE(LogCapture::ConsoleLog().find(c.logged), std::string::npos);
        EXPECT_EQ(Amount(kCoins), coins);
        EXPECT_EQ(records_->count, before);
        EXPECT_EQ(showers, 0);
    }
}

// Restored before the calendar answered, the record takes the calendar once it has come.
TEST_F(BonusDialogsTest, ARestoredRecordTakesTheCalendarThatCameAfterIt) {
    auto restored = std::make_shared<DailyBonusDialogInputData>();
    // Shows that the record really was made without a calendar; otherwise the test would prove
    // nothing about the later one.
    ASSERT_EQ(restored->DailyBonusData(), nullptr);
    Calendar(Days(First(6)), 1);
    Visit({restored});
    EXPECT_NE(Shown<KXGUIDailyBonusDialog>(), nullptr);
    // The record itself now carries the day of the reply, so it was filled in when it was shown.
    EXPECT_EQ(restored->CurrentDay(), 1);
}

// Adds a resident without a portrait to the base's game. The blueprint is shared by the whole
// process, so its portrait is kept in a member and put back by the teardown.
class QuibblyGamesTest : public BonusDialogsTest {
  protected:
    // The demo's residents 201 and 202 keep their portraits; 203 lends its own for the test.
    void SetUp() override {
        BonusDialogsTest::SetUp();
        florist_ = EntityManager::GetBlueprint(EntityType::RESIDENT, 203, true);
        ASSERT_NE(florist_, nullptr);
        // The portrait is read out before it is removed, since this copy is what the teardown
        // restores.
        ASSERT_TRUE(florist_->Invariable().TryGetValue(KXGUIQuibblyGamesDialog::kPortraitKey,
                                                       floristPortrait_));
        florist_->Invariable().Remove(KXGUIQuibblyGamesDialog::kPortraitKey);
    }
    // The blueprints are the process's: the portrait goes back.
    void TearDown() override {
        // The setup can stop before the blueprint is found, and the teardown runs even then.
        if (florist_)
            florist_->Invariable().SetItem(KXGUIQuibblyGamesDialog::kPortraitKey, floristPortrait_);
        BonusDialogsTest::TearDown();
    }
    // Builds the event's data as a dictionary, shows it as the single record of a visit and
    // returns the dialog, or null if another screen is on top.
    std::shared_ptr<KXGUIQuibblyGamesDialog> Show(int32_t day, int32_t days,
                                                  std::vector<int32_t> characters) {
        auto data = Dictionary::Create();
        data->Set("day", day);
        data->Set("event_days", days);
        data->Set("title", Value("!!GAMES_TITLE"));
        data->Set("event_name", Value("!!GAMES_NAME"));
        data->Set("event_portrait", Value("RecipeIcon.png"));
        ListPtr list = List::Create();
        for (int32_t did : characters) list->Add(Value(did));
        data->Set("characters", list);
        Visit({std::make_shared<QuibblyGamesDialogInputData>(data)});
        return Shown<KXGUIQuibblyGamesDialog>();
    }

    std::shared_ptr<Blueprint> florist_;
    Value floristPortrait_;
};

// The characters' slots belong to the middle days, and the rows follow the number of portraits and
// not of characters. In the second case 203 has none, so slot 1 stays hidden and the two others
// share one row at 0. Four portraits make two rows, at 0.4 and -0.4. First and last days hide all
// four slots and show one large portrait, if there is a character for it.
TEST_F(QuibblyGamesTest, TheDayKindPicksTheSectionsAndTheCharactersStandInOneOrTwoRows) {
    struct Case {
        const char* name;
        int32_t day;
        int32_t days;
        std::vector<int32_t> characters;
        // Each slot's y, or a hidden slot as 9.
        std::array<float, 4> slots;
        bool firstPortrait;
        bool lastPortrait;
    };
    // A marker for a hidden slot, well away from the positions the rows use.
    constexpr float kHidden = 9.0f;
    // 203 has no portrait here; 201 and 202 have theirs.
    // clang-format off
    const Case cases[] = {
        {"day 1 of 1",            1, 1, {201},                {kHidden, kHidden, kHidden, kHidden}, true,  false},
        {"B without a portrait",  3, 7, {201, 203, 202},      {0.0f, kHidden, 0.0f, kHidden},       false, false},
        {"four characters",       3, 7, {201, 202, 201, 202}, {0.4f, 0.4f, -0.4f, -0.4f},           false, false},
        {"an empty last day",     7, 7, {},                   {kHidden, kHidden, kHidden, kHidden}, false, false},
        {"a last day's first",    7, 7, {202, 201},           {kHidden, kHidden, kHidden, kHidden}, false, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<KXGUIQuibblyGamesDialog> dialog = Show(c.day, c.days, c.characters);
        ASSERT_NE(dialog, nullptr);
        // Day 1 wins over the last day, so an event of a single day shows the sections of a first
        // day.
        const bool last = c.day == c.days && c.day != 1;
        EXPECT_EQ(Active(*dialog, "last_day_title_one_label"), last);
        EXPECT_EQ(Active(*dialog, "first_day_title_label"), c.day == 1);
        EXPECT_EQ(Active(*dialog, "event_results_label"), !last && c.day != 1);
        EXPECT_EQ(Active(*dialog, "event_icon"), !last);
        EXPECT_EQ(Active(*dialog, "description_one_label"), !last);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const std::string name = "character_portrait_" + std::to_string(i);
            auto slot = dialog->FindChild(name);
            const bool shown = slot->sceneObject()->activeInHierarchy();
            EXPECT_EQ(shown, c.slots[i] != kHidden);
            // A hidden slot's position is not checked, as nothing is promised about it.
            if (shown) {
                EXPECT_NEAR(slot->tform()->localPosition().y, c.slots[i], 1e-4f);
            }
        }
        EXPECT_EQ(Active(*dialog, "first_day_character_portrait"), c.firstPortrait);
        EXPECT_EQ(Active(*dialog, "last_day_character_portrait"), c.lastPortrait);
        if (last) {
            // The reward's picture belongs to the last day itself and shows even when no character
            // is listed.
            EXPECT_TRUE(Active(*dialog, "last_day_reward_portrait"));
        }
        // "okay" closes it and play goes on.
        std::dynamic_pointer_cast<KXGUIButton>(dialog->FindChild("okay"))->MockClick();
        Frames(2);
        EXPECT_EQ(State(), "Session+Playing");
    }
}

// Read back from the save the event's numbers are 64-bit: the same middle day shows.
TEST_F(QuibblyGamesTest, ARecordReadBackFromTheSaveShowsTheSameDay) {
    auto data = Dictionary::Create();
    data->Set("day", 3);
    data->Set("event_days", 7);
    ListPtr list = List::Create();
    for (int32_t did : {201, 202, 201}) list->Add(Value(did));
    data->Set("characters", list);
    const QuibblyGamesDialogInputData saved(data);
    const Value readBack = Json::Parse(Json::Write(Value(saved.ToPersistenceDict())));
    auto restored = std::dynamic_pointer_cast<QuibblyGamesDialogInputData>(
        QuibblyGamesDialogInputData::FromPersistenceDict(readBack.AsDictionary()));
    ASSERT_NE(restored, nullptr);
    Visit({restored});
    std::shared_ptr<KXGUIQuibblyGamesDialog> dialog = Shown<KXGUIQuibblyGamesDialog>();
    ASSERT_NE(dialog, nullptr);
    // Day 3 of 7 was recognised as a middle day, so both numbers were read back.
    EXPECT_TRUE(Active(*dialog, "event_results_label"));
    // Three portraits no longer fit one row, so the third stands in the lower one. It would not be
    // there if the characters had been lost on the way.
    EXPECT_NEAR(dialog->FindChild("character_portrait_2")->tform()->localPosition().y, -0.4f,
                1e-4f);
}

// Day 1 is tested before the last day, so 1 of 1 is First and not Last. Beyond that a day is Last
// when it equals the event's length, as 7 of 7, and Middle before it, as 3 of 7.
TEST(QuibblyGamesDayKindTest, DayOneIsFirstThenMiddleUntilTheLast) {
    using Kind = KXGUIQuibblyGamesDialog::DayKind;
    EXPECT_EQ(KXGUIQuibblyGamesDialog::KindOf(1, 1), Kind::First);
    EXPECT_EQ(KXGUIQuibblyGamesDialog::KindOf(1, 7), Kind::First);
    EXPECT_EQ(KXGUIQuibblyGamesDialog::KindOf(3, 7), Kind::Middle);
    EXPECT_EQ(KXGUIQuibblyGamesDialog::KindOf(7, 7), Kind::Last);
}

}  // namespace
}  // namespace town::test
