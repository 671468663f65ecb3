// The level-up screen over the demo town: rewards summed per resource and cut at four, the
// population in five digits, at most three portraits, the move-in records, the spin-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "gamestate/Game.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "gui/screens/MoveInDialogInputData.h"
#include "gui/screens/levelup/KXGUILevelUpScreen.h"
#include "gui/screens/levelup/KXGUILevelUpSlot.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/NullAudioOutput.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/audio/AudioSource.h"
#include "presentation/SoundEffectManager.h"
#include "session/Session.h"
#include "support/LogCapture.h"
#include "support/NewGameTest.h"

namespace town::test {
namespace {

// Opens the level-up screen on a scratch layer over a new demo game and reads back its widgets,
// texts, queued dialogs and sounds. Rewards are handed in as plain resource amounts, while the
// unlocked items and the move-in records follow the player's level in the resource manager, not
// the level passed to the screen. The records are queued while the screen is being made, so the
// dialog queue has to be emptied before that. Time-based parts are checked by running town frames.
// Tests with several cases close each screen before opening the next.
RewardPtr Resources(std::vector<std::pair<int32_t, int32_t>> amounts) {
    auto map = std::make_shared<AmountMap>();
    for (const auto& [did, amount] : amounts) (*map)[did] = amount;
    return std::make_shared<Reward>(map, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, false, std::nullopt);
}

class KXGUILevelUpScreenTest : public NewGameTest {
  protected:
    void SetUp() override {
        // The script chats and then waits 30 frames, so the start of the game has settled before a
        // screen is opened.
        StartNewGame("leveller", R"({"do": "chat"}, {"do": "wait", "frames": 30})");
        // Removes dialogs that the start of the game may have queued, which would otherwise mix
        // with the ones a test looks for.
        TheGame().dialogPackageManager->ClearDialogs(TheGame());
        layer_ = KXUIBuilder::MakeAndPushScratchLayer(&TheSession());
    }
    // Undoes the push made in SetUp. The scratch layer must be the top screen again by then.
    void TearDown() override { KXUIBuilder::ReleaseTopScreen(); }
    // The level given here goes into the dialog's input and from there into its title. To change
    // which houses or items count, a test has to set the player's level instead.
    std::shared_ptr<KXGUILevelUpScreen> Show(int32_t level, std::vector<RewardPtr> rewards) {
        return KXUIBuilder::MakeAndAddLevelUpDialog(
            layer_.get(), &TheSession(),
            std::make_shared<LevelUpDialogInputData>(level, std::move(rewards)));
    }
    // The child must exist and be a label, since the result of the cast is used without a check.
    static std::string Text(const KXGUIElement& screen, const char* child) {
        return std::dynamic_pointer_cast<KXGUILabel>(screen.FindChild(child))->Text();
    }
    // The blueprints the demo makes available at the player's level.
    std::vector<std::shared_ptr<Blueprint>> AtPlayersLevel() {
        const int32_t level = TheGame().resourceManager->PlayerLevelAmount();
        std::vector<std::shared_ptr<Blueprint>> found;
        for (const auto& [name, blueprint] : EntityManager::Blueprints()) {
            Value minimum;
            // Takes blueprints whose minimum is an integer equal to the level, not those at or
            // below it. Null entries and blueprints without a minimum are passed over.
            if (blueprint && blueprint->Invariable().TryGetValue("level.minimum", minimum) &&
                minimum.IsInteger() && minimum.NumberAsDouble() == level)
                found.push_back(blueprint);
        }
        return found;
    }

    std::shared_ptr<KXGUIScreen> layer_;
};

TEST_F(KXGUILevelUpScreenTest, RewardsAreSummedPerResourceAndCutAtFour) {
    const struct {
        const char* name;
        std::vector<RewardPtr> rewards;
        std::vector<std::string> amounts;
        size_t cutLogs;
        size_t zeroLogs;
    } cases[] = {
        {"two levels of gold at once",
         {Resources({{3, 100}}), Resources({{3, 150}})},
         {"250"},
         0,
         0},
        {"a null reward is skipped", {nullptr, Resources({{2, 5}})}, {"5"}, 0, 0},
        {"a fifth resource is cut",
         {Resources({{2, 1}, {3, 2}, {101, 3}, {102, 4}}), Resources({{103, 5}})},
         {"1", "2", "3", "4"},
         1,
         0},
        {"nothing of a resource shows nothing", {Resources({{3, 0}, {2, 7}})}, {"7"}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that the counts below belong to one screen only.
        LogCapture log;
        std::shared_ptr<KXGUILevelUpScreen> screen = Show(2, c.rewards);
        ASSERT_NE(screen, nullptr);
        std::vector<std::string> amounts;
        for (const auto& widget : screen->rewards) amounts.push_back(widget->label->Text());
        EXPECT_EQ(amounts, c.amounts);
        const std::string console = LogCapture::ConsoleLog();
        // Counts how often the text occurs, moving on one character after each hit; a text that
        // does not occur gives 0. For the fifth-resource case the sum holds 2, 3, 101, 102 and
        // 103, so four widgets and one cut line are expected.
        auto count = [&console](const std::string& line) {
            size_t n = 0;
            for (size_t at = console.find(line); at != std::string::npos;
                 at = console.find(line, at + 1))
                ++n;
            return n;
        };
        EXPECT_EQ(count("only showing first 4 rewards"), c.cutLogs);
        EXPECT_EQ(count("rewarding 0 of :"), c.zeroLogs);
        screen->Close();
    }
}

// Four outline copies sit right under the amount, white behind its black; none holds a copy of
// another, so the outline is four texts thick, not fifteen.
TEST_F(KXGUILevelUpScreenTest, AnAmountHasFourWhiteOutlineCopiesBehindItsBlackText) {
    std::shared_ptr<KXGUILevelUpScreen> screen = Show(2, {Resources({{3, 250}})});
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->rewards.size(), 1u);
    KXGUILabel& amount = *screen->rewards.front()->label;
    EXPECT_EQ(amount.textSprite()->color, platform::Color(0.0f, 0.0f, 0.0f, 0.5f));
    // The copies are children of the amount's own scene object, so they move and disappear with
    // it.
    const auto& copies = amount.sceneObject()->children();
    ASSERT_EQ(copies.size(), 4u);
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copies[i]->name(), "reward_label_outline" + std::to_string(i));
        // If each copy also cloned the copies made before it, the four would hold 1 + 2 + 4 + 8 =
        // 15 texts.
        EXPECT_TRUE(copies[i]->children().empty());
        auto outline = copies[i]->GetComponent<KXGUILabel>();
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->Text(), "250");
        EXPECT_EQ(outline->textSprite()->color, platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
}

TEST_F(KXGUILevelUpScreenTest, TheTextsGiveTheLevelAndThePopulationInFiveDigits) {
    // The population is the length of this list, so empty dictionaries are enough: seven of them
    // must read as 00007.
    ListPtr units = List::Create(ListKind::Any);
    for (int i = 0; i < 7; ++i) units->Add(Value(Dictionary::Create()));
    MVUtils::LoadDict(TheGame().gameState, "farm")->Set("units", Value(units));
    std::shared_ptr<KXGUILevelUpScreen> screen = Show(2, {});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(*screen, "level_label"), "LEVEL 2!");
    const std::string population = Text(*screen, "population_label");
    // Stops the test on a shorter text, for which size() - 6 would wrap round to a huge position
    // and make substr throw.
    ASSERT_GE(population.size(), 6u);
    // Compares the blank and the five digits alone, so the wording in front of the number is free
    // to change.
    EXPECT_EQ(population.substr(population.size() - 6), " 00007");
}

TEST_F(KXGUILevelUpScreenTest, AtMostThreePortraitsForTheItemsOfTheLevel) {
    const std::vector<std::shared_ptr<Blueprint>> available = AtPlayersLevel();
    // With three items or fewer the limit would never be reached and the count below would prove
    // nothing.
    ASSERT_GE(available.size(), 4u) << "the demo's first level makes four or more available";
    std::shared_ptr<KXGUILevelUpScreen> screen = Show(2, {});
    ASSERT_NE(screen, nullptr);
    // The limit applies to the portraits alone: the list of unlocked items stays complete.
    EXPECT_EQ(screen->unlockedItems.size(), available.size());
    size_t slots = 0;
    // Counts direct children that carry a slot component, so other objects under the marker do not
    // add to the number.
    for (const platform::SceneObjectPtr& child : screen->unlocked_marker->sceneObject()->children())
        if (child->GetComponent<KXGUILevelUpSlot>()) ++slots;
    EXPECT_EQ(slots, 3u);
}

// The demo's houses that bring a resident: the gardener's house and the baker's bakery at level 1,
// the florist's flower house at level 2. Their blueprints hold the definition's one resident as
// "residents".
TEST_F(KXGUILevelUpScreenTest, AMoveInRecordForEachHouseOfTheLevelThatBringsAResident) {
    const struct {
        int32_t level;
        std::vector<std::string> moveIns;  // character | building | portrait
    } cases[] = {
        {1, {"Gardener | House | portrait_house.png", "Baker | Bakery | portrait_bakery.png"}},
        {2, {"The florist | Flower house | portrait_flower_house.png"}},
        {3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        TheGame().resourceManager->Resources().at(ResourceManager::LEVEL)->SetAmounts(c.level, 0);
        DialogPackageManager& queue = *TheGame().dialogPackageManager;
        // Comes after the level is set and before the screen is made, so the queue then holds just
        // what this screen adds, without records from the previous case.
        queue.ClearDialogs(TheGame());
        std::shared_ptr<KXGUILevelUpScreen> screen = Show(2, {});
        ASSERT_NE(screen, nullptr);
        std::vector<std::string> moveIns;
        for (const auto& record : queue.DialogInputs()) {
            auto moveIn = std::dynamic_pointer_cast<MoveInDialogInputData>(record);
            // A null here means that the screen queued some other kind of dialog.
            ASSERT_NE(moveIn, nullptr);
            EXPECT_EQ(moveIn->SoundBeat(), std::optional<std::string>("Beat_MoveIn"));
            // A missing field turns into "-", so it shows up in the comparison as a readable
            // difference.
            moveIns.push_back(moveIn->CharacterName().value_or("-") + " | " +
                              moveIn->BuildingName().value_or("-") + " | " +
                              moveIn->PortraitTexture().value_or("-"));
        }
        EXPECT_EQ(moveIns, c.moveIns);
        screen->Close();
    }
}

TEST_F(KXGUILevelUpScreenTest, TheSpinInHidesTheWindowsPartsForASecondThenShowsThem) {
    std::shared_ptr<KXGUILevelUpScreen> screen = Show(2, {Resources({{3, 10}})});
    ASSERT_NE(screen, nullptr);
    const auto part = screen->FindChild("population_label");
    EXPECT_FALSE(part->IsActive());
    EXPECT_TRUE(screen->spinningPaper->IsActive());
    // Five frames fall within the second of the spin, and the ten after them carry the screen past
    // its end.
    for (int i = 0; i < 5; ++i) script_->Town().Frame();
    EXPECT_FALSE(part->IsActive());
    EXPECT_LT(screen->tform()->localScale().x, 1.0f);
    for (int i = 0; i < 10; ++i) script_->Town().Frame();
    EXPECT_TRUE(part->IsActive());
    EXPECT_FALSE(screen->spinningPaper->IsActive());
    EXPECT_FLOAT_EQ(screen->tform()->localScale().x, 1.0f);
}

// The spin sound loops faster and quieter while the screen spins in, and stops when the spin
// ends or when the screen goes away first.
TEST_F(KXGUILevelUpScreenTest, TheSpinSoundLoopsUntilTheSpinEndsOrTheScreenGoes) {
    const struct {
        const char* name;
        bool closedMidSpin;
    } cases[] = {
        {"the spin ends", false},
        {"closed mid-spin", true},
    };
    platform::NullAudioOutput output;
    // The audio code keeps a plain pointer to this local object, so it has to be taken away again
    // before the test returns.
    platform::AudioSource::SetOutput(&output);
    // The test town makes no player of its own: the screen plays on the process-wide one.
    SoundEffectManager::CreateSoundEffectManager().StartSoundEffectsManager();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        output.ClearLog();
        std::shared_ptr<KXGUILevelUpScreen> screen = Show(2, {});
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->spinningAudio, nullptr);
        // Noted now because the screen lets go of its source when the spin ends, while the log
        // still names the voice by this number.
        const int32_t voice = screen->spinningAudio->GetInstanceID();
        const std::string v = std::to_string(voice);
        // The null output's lines of that voice alone.
        auto voiceLines = [&output, &v] {
            std::vector<std::string> lines;
            for (const std::string& line : output.Log()) {
                const size_t blank = line.find(' ');
                if (line.compare(blank + 1, v.size() + 1, v + " ") == 0 ||
                    line.substr(blank + 1) == v)
                    lines.push_back(line);
            }
            return lines;
        };
        // Asked for, stopped, then started again looping, faster and quieter.
        EXPECT_EQ(voiceLines(),
                  (std::vector<std::string>{
                      "start " + v + " \"Sound/LevelUpSpin\" volume 1.00 pitch 1.00 once",
                      "stop " + v,
                      "start " + v + " \"Sound/LevelUpSpin\" volume 0.30 pitch 1.40 loop",
                  }));
        // Leaves the start lines behind, so that the next comparison holds just what happens at
        // the end of the sound.
        output.ClearLog();
        for (int i = 0; i < 5; ++i) script_->Town().Frame();
        EXPECT_TRUE(output.IsSounding(voice)) << "still spinning";
        if (c.closedMidSpin) {
            screen->Close();
            // The test's own reference has to go as well, or it would keep the closed screen
            // alive.
            screen.reset();
        }
        // In one case these frames finish the spin, in the other they run on after the screen has
        // gone. Both must leave the same three lines, so the sound is neither stopped twice nor
        // left looping.
        for (int i = 0; i < 10; ++i) script_->Town().Frame();
        EXPECT_FALSE(output.IsSounding(voice));
        // Tuned back while it still sounds, then stopped, once.
        EXPECT_EQ(voiceLines(), (std::vector<std::string>{
                                    "pitch " + v + " 1.00",
                                    "volume " + v + " 1.00",
                                    "stop " + v,
                                }));
        // Null in the case closed mid-spin, where there is nothing left to look at or close.
        if (screen) {
            EXPECT_EQ(screen->spinningAudio, nullptr);
            screen->Close();
        }
    }
    // The manager is shut down while the output is still set, and the output is detached before
    // the local object is destroyed.
    SoundEffectManager::Shutdown();
    platform::AudioSource::SetOutput(nullptr);
}

}  // namespace
}  // namespace town::test
