// The auto quest's status and complete dialogs over the demo town: the order of the good rows,
// the hand-in at the collect target and the done button it leads to, the make button of a good
// a building in town makes, the body's resident name and the summed rewards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "foundation/Json.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/quests/KXGUIAutoQuestCompleteDialog.h"
#include "gui/screens/quests/KXGUIAutoQuestStatusDialog.h"
#include "gui/screens/residents/ResidentScreenParts.h"
#include "gui/screens/residents/ResidentTownFixture.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "platform/engine/SceneObject.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "services/sync/KXSettings.h"
#include "session/SessionState.h"
#include "support/LogCapture.h"
#include "support/TestStates.h"
#include "support/WorldBlueprints.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town::test {
namespace {

using Goods = std::vector<std::pair<int32_t, int32_t>>;  // good did, amount asked for

constexpr int32_t kBread = 101;  // baked in the bakery (20)
constexpr int32_t kBuns = 103;   // baked in the bakery too
constexpr int32_t kPie = 108;
constexpr int32_t kNoRecipe = 104;  // no recipe makes it

// Opens the dialogs through KXUIBuilder as the game would and reads the result off their widgets.
// Quest makes the definition, Steps says which chunks have passed and Open joins the two; the
// counters note how often the dialog called its handlers.
class AutoQuestDialogsTest : public ResidentTownFixture {
  protected:
    // An auto quest asking for the goods, then for "done"; asked by the character did.
    static QuestDefinition::Ptr Quest(const Goods& goods, int32_t character = 201,
                                      const std::string& body = "Bring me these, please") {
        // The definition carries no reward of its own; the dialogs get theirs as a separate list.
        // The body and the character are set after parsing, so a body text needs no JSON escaping.
        DictPtr quest = Json::Parse(R"({"did":500001,"chunk":true,"dialog_package_did":1,
            "dialog_heading":"Goods for the fair","portrait":"_blank_.png",
            "start":{"conditions":{"type":"constant","id":1,"value":1}},"reward":null})")
                            .AsDictionary();
        quest->Set("dialog_body", body);
        quest->Set("auto_quest_char_id", character);
        ListPtr chunks = List::Create();
        uint32_t id = 1;
        // Numbers the conditions from 1 in the order they are added. With two goods these get 1
        // and 2 and the all-done chunk gets 3.
        auto chunk = [&](DictPtr condition) {
            condition->Set("id", id++);
            DictPtr entry = Dictionary::Create();
            entry->Set("conditions", condition);
            entry->Set("name", "");
            entry->Set("icon", "");
            chunks->Add(entry);
        };
        for (const auto& [good, count] : goods) {
            // Parsed anew for each good, so no two chunks can share one dictionary and overwrite
            // each other's good or count.
            DictPtr condition =
                Json::Parse(R"({"type":"auto_quest_craft_collect"})").AsDictionary();
            condition->Set("resource_id", good);
            condition->Set("count", count);
            chunk(condition);
        }
        // Added last, which is why the lists of passed flags in the tests are one longer than the
        // goods and end with this chunk. Its quest_id has to repeat the did given above.
        chunk(Json::Parse(R"({"type":"auto_quest_all_done","quest_id":500001})").AsDictionary());
        DictPtr end = Dictionary::Create();
        end->Set("array", chunks);
        quest->Set("end", end);
        return QuestDefinition::FromDict(quest);
    }
    // Only the passed flag is filled in. The counts stay 0, so a "5" shown as the needed amount
    // must come from the quest's own condition and not from the step.
    static std::vector<ConditionDescription> Steps(const std::vector<bool>& passed) {
        std::vector<ConditionDescription> steps;
        for (bool p : passed) steps.push_back({0, 0, 0, p, ""});
        return steps;
    }
    // An amount of 0 is left out of the map altogether. Paying(0, 0) is therefore a reward without
    // entries, which the dialogs must still show as "0".
    static RewardPtr Paying(int32_t gold, int32_t xp) {
        auto amounts = std::make_shared<AmountMap>();
        if (gold) amounts->emplace(ResourceManager::SOFT_CURRENCY, gold);
        if (xp) amounts->emplace(ResourceManager::XP, xp);
        return std::make_shared<Reward>(amounts, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, false, std::nullopt);
    }
    // Gives null when the builder does, so callers assert on the result. The rows exist only after
    // the frames have run, while numChunksLeft is noted before them; tests can thus tell that the
    // count is set up front and does not depend on the rows.
    std::shared_ptr<KXGUIAutoQuestStatusDialog> Open(const QuestDefinition::Ptr& quest,
                                                     const std::vector<bool>& passed,
                                                     const KXUIBuilder::Rewards& rewards = {}) {
        auto dialog = KXUIBuilder::MakeAndAddAutoQuestStartDialog(
            nullptr, nullptr, TheSession(), rewards, quest, Steps(passed), [this] { ++allDone_; },
            [this](const ConditionDescription&) { ++made_; });
        if (dialog) leftAfterSetup_ = dialog->numChunksLeft;
        Frames(8);  // the rows come once the window has slid in and its region is ready
        return dialog;
    }
    // The rows in the order they hang under the region's marker. The marker is used unchecked, so
    // call this only on a dialog whose frames Open has already run.
    static std::vector<std::shared_ptr<KXGUIElement>> Rows(KXGUIAutoQuestStatusDialog& dialog) {
        std::vector<std::shared_ptr<KXGUIElement>> rows;
        platform::SceneObject* marker = dialog.region->Marker()->sceneObject();
        for (int i = 0; i < marker->childCount(); ++i)
            rows.push_back(marker->GetChild(i)->GetComponent<KXGUIElement>());
        return rows;
    }
    static std::string Text(const KXGUIElement& element, const char* name) {
        auto* label = element.FindChildAs<KXGUILabel>(name);
        return label ? label->Text() : "<none>";
    }
    // Looks at the whole chain of parents, so a child inside a hidden group counts as hidden. A
    // child that does not exist counts as hidden too.
    static bool Shown(const KXGUIElement& element, const char* name) {
        auto child = element.FindChild(name);
        return child && child->sceneObject()->activeInHierarchy();
    }
    // The marker is switched on and off at the icon's parent, so that object's own flag is read
    // and not the icon's.
    static bool Marked(const KXGUIElement& row) {
        return row.FindChild("done_icon")->sceneObject()->parent()->activeSelf();
    }
    // The assertion leaves only this helper: a missing button is reported by name and the calling
    // test goes on. The tests read the effects straight after the press, without running a frame.
    static void Press(const KXGUIElement& row, const char* name) {
        auto* button = row.FindChildAs<KXGUIButton>(name);
        ASSERT_NE(button, nullptr) << name;
        button->MockClick();
    }
    // Goes through the same translation as the label, so the expected name holds in whatever
    // language is loaded. An unknown good throws at the lookup.
    static std::string NameOf(int32_t good) {
        return Language::Get(ResourceManager::internal_resources->at(good)->Name());
    }
    int32_t Amount(int32_t good) { return game_->resourceManager->Resources().at(good)->Amount(); }
    // Sets the stock outright instead of adding to it, so a test can call it again midway to
    // change what is owned.
    void Own(int32_t good, int32_t amount) {
        game_->resourceManager->Resources().at(good)->SetAmounts(amount, 0);
    }
    // The object the goods are handed in at, as the demo town will have it.
    void AddCollectTarget() {
        // 1018 is the did the dialog looks for when goods are handed in; the test without a target
        // expects it in the error message. With another did the collect button would take nothing.
        auto blueprint = WorldBlueprints::Make(EntityType::BUILDING, 1018, machine_, idle_);
        auto simulated = std::make_shared<Simulated>(*game_->simulation,
                                                     WorldBlueprints::Entity(blueprint, "hand_in"),
                                                     platform::Vector2(30, 6));
        game_->simulation->AddSimulated(simulated);
        simulated->EnterInitialState(idle_.get(), *game_->simulation);
    }
    // Counts all matching actions since the fixture was built and is never reset, so the expected
    // numbers grow within a test: 1 after the first hand-in, 2 after the second.
    int Routed(const std::string& type) {
        int count = 0;
        for (const std::string& each : town_->Observer().types) count += each == type;
        return count;
    }

    // Must stay declared before machine_, whose initializer uses it; members are initialized in
    // the order of their declaration.
    StateActionPtr idle_ = std::make_shared<test::WaitingState>("idle");
    StateActionMachinePtr machine_ = WorldBlueprints::Machine({idle_});
    int allDone_ = 0;
    int made_ = 0;
    // Starts at -2, which is neither a possible count nor the -1 of a dialog not yet set up, so a
    // value Open never wrote stands out.
    int32_t leftAfterSetup_ = -2;
};

// Open goods are listed from the last chunk back to the first, and the handed-in ones follow. With
// B handed in, the open ones A and C turn into C, A and B goes to the end: pie, bread, buns, with
// 2 left. The all-done chunk is neither a row nor part of the count.
TEST_F(AutoQuestDialogsTest, OpenGoodsComeFirstLaterOnesFirstThenTheHandedInWithNoRowForDone) {
    // -1 means not set up yet, as opposed to 0, which means that everything is handed in.
    EXPECT_EQ(KXGUIAutoQuestStatusDialog().numChunksLeft, -1);
    struct Case {
        const char* name;
        std::vector<bool> passed;  // one per chunk, the all-done chunk last
        std::vector<int32_t> rows;
        int32_t left;
    };
    // A, B, C are bread, buns and pie; D is the all-done chunk.
    auto ChunkOf = [](int32_t good) -> size_t {
        // The flags are in chunk order but the rows are not, so a row's flag has to be found
        // through its good and not through its position.
        return good == kBread ? 0 : good == kBuns ? 1 : 2;
    };
    const Case cases[] = {
        {"B handed in", {false, true, false, false}, {kPie, kBread, kBuns}, 2},
        {"none handed in", {false, false, false, false}, {kPie, kBuns, kBread}, 3},
        {"A and C handed in", {true, false, true, false}, {kBuns, kBread, kPie}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = Open(Quest({{kBread, 5}, {kBuns, 5}, {kPie, 5}}), c.passed);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(leftAfterSetup_, c.left);
        EXPECT_EQ(dialog->numChunksLeft, c.left);
        const auto rows = Rows(*dialog);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Text(*rows[i], "item_name"), NameOf(c.rows[i]));
            EXPECT_EQ(Text(*rows[i], "you_need_amount"), "5");
            // A handed-in good shows only its done marker.
            const bool passed = c.passed[ChunkOf(c.rows[i])];
            EXPECT_EQ(Marked(*rows[i]), passed);
            EXPECT_EQ(Shown(*rows[i], "you_have_amount"), !passed);
            EXPECT_EQ(Shown(*rows[i], "you_need_title"), !passed);
            // Forbids the button on handed-in rows only. On an open row it depends on the stock,
            // which this test does not set.
            EXPECT_FALSE(Shown(*rows[i], "collect_button") && passed);
        }
        // The rows lie one under another, a row's height apart.
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_LT(rows[i]->tform()->localPosition().y, rows[i - 1]->tform()->localPosition().y);
        EXPECT_TRUE(Shown(*dialog, "okay"));
        EXPECT_FALSE(Shown(*dialog, "done"));
        // Removed at once, so the next case opens its dialog without this one still in the scene.
        platform::SceneObject::DestroyImmediate(dialog->sceneObject());
    }
}

// Both goods are fully owned, bread with 2 to spare and buns exactly. The two presses go through
// the change from "okay" to "done", which must wait for the last open good.
TEST_F(AutoQuestDialogsTest, HandingInEveryOwnedGoodRecordsItAtTheTargetThenShowsDone) {
    AddCollectTarget();
    Own(kBread, 7);
    Own(kBuns, 2);
    auto dialog = Open(Quest({{kBread, 5}, {kBuns, 2}}), {false, false, false});
    ASSERT_NE(dialog, nullptr);
    const auto rows = Rows(*dialog);
    ASSERT_EQ(rows.size(), 2u);  // buns, then bread
    // Owning exactly the amount asked for is enough: 2 of 2 buns offers the collect button just as
    // 7 of 5 bread does.
    for (const auto& row : rows) {
        EXPECT_TRUE(Shown(*row, "collect_button"));
        EXPECT_FALSE(Shown(*row, "make_button"));
        EXPECT_EQ(row->FindChildAs<KXGUILabel>("you_have_amount")->textSprite()->color,
                  platform::Color::blue);
    }
    EXPECT_EQ(Text(*rows[1], "you_have_amount"), "7");

    // Takes only what the quest asks for: 7 less 5 leaves 2. The row is changed in place, so the
    // rows fetched earlier remain valid and keep their order, with the handed-in bread not moved.
    Press(*rows[1], "collect_button");
    EXPECT_EQ(Amount(kBread), 2);
    EXPECT_EQ(Routed("AutoQuestCraftCollectAction"), 1);
    EXPECT_TRUE(Marked(*rows[1]));
    EXPECT_FALSE(Shown(*rows[1], "collect_button"));
    EXPECT_FALSE(Shown(*rows[1], "you_have_amount"));
    EXPECT_EQ(dialog->numChunksLeft, 1);
    EXPECT_TRUE(Shown(*dialog, "okay"));
    EXPECT_FALSE(Shown(*dialog, "done"));

    // The last open good: "done" takes the place of "okay" and finishes the quest.
    Press(*rows[0], "collect_button");
    EXPECT_EQ(Amount(kBuns), 0);
    EXPECT_EQ(Routed("AutoQuestCraftCollectAction"), 2);
    EXPECT_EQ(dialog->numChunksLeft, 0);
    EXPECT_FALSE(Shown(*dialog, "okay"));
    EXPECT_TRUE(Shown(*dialog, "done"));
    // The button calls the handler given to Open, exactly once.
    Press(*dialog, "done");
    EXPECT_EQ(allDone_, 1);
}

// The stock covers the need, so the collect button is there and the press gets as far as the
// missing target. Stock, row, count and recorded actions must all stay as they were, or the player
// would lose goods without the quest moving on.
TEST_F(AutoQuestDialogsTest, WithoutAHandInTargetNothingIsTakenAndTheRowStaysOpen) {
    Own(kBread, 5);
    auto dialog = Open(Quest({{kBread, 5}}), {false, false});
    ASSERT_NE(dialog, nullptr);
    const auto rows = Rows(*dialog);
    ASSERT_EQ(rows.size(), 1u);
    LogCapture log;
    Press(*rows[0], "collect_button");
    EXPECT_TRUE(log.Contains(
        platform::LogLevel::Error,
        "KXGUIAutoQuestStatusDialog.Collect - no object of did 1018 to hand goods in at"));
    EXPECT_EQ(Amount(kBread), 5);
    EXPECT_EQ(Routed("AutoQuestCraftCollectAction"), 0);
    EXPECT_FALSE(Marked(*rows[0]));
    EXPECT_TRUE(Shown(*rows[0], "collect_button"));
    EXPECT_EQ(dialog->numChunksLeft, 1);
    EXPECT_FALSE(Shown(*dialog, "done"));
}

TEST_F(AutoQuestDialogsTest, AGoodStillShortOffersTheBuildingThatMakesItWhenThereIsOne) {
    Simulated* bakery = game_->simulation->FindSimulated(std::optional<int32_t>(20));
    ASSERT_NE(bakery, nullptr);
    Own(kBread, 1);
    // A stock of 0 is set explicitly, so that this good is short whatever the town starts with.
    Own(kNoRecipe, 0);
    // The bakery crafts once it has production slots; without them it opens as a vendor.
    const struct {
        int32_t slots;
        const char* requested;
    } cases[] = {{2, "BrowsingRecipes"}, {-1, "vending"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        bakery->GetEntity<BuildingEntity>()->SetSlots(c.slots);
        // Cleared along with the counter, as otherwise the selection and the call from the first
        // case would pass for those of the second.
        game_->selected = nullptr;
        made_ = 0;
        auto dialog = Open(Quest({{kBread, 5}, {kNoRecipe, 3}}), {false, false, false});
        ASSERT_NE(dialog, nullptr);
        const auto rows = Rows(*dialog);
        ASSERT_EQ(rows.size(), 2u);  // the good no recipe makes, then bread
        // Both goods are short, 0 of 3 and 1 of 5, so the owned figure is red and nothing can be
        // handed in. They differ only in the make button.
        for (const auto& row : rows) {
            EXPECT_FALSE(Shown(*row, "collect_button"));
            EXPECT_EQ(row->FindChildAs<KXGUILabel>("you_have_amount")->textSprite()->color,
                      platform::Color::red);
        }
        EXPECT_FALSE(Shown(*rows[0], "make_button"));
        ASSERT_TRUE(Shown(*rows[1], "make_button"));

        // The make handler first (it closes the dialog), then the bakery selected and opened.
        Press(*rows[1], "make_button");
        EXPECT_EQ(made_, 1);
        EXPECT_EQ(game_->selected, bakery);
        // Only the last queued change is checked, so anything queued ahead of it does not matter
        // here.
        const auto requests = TheSession()->QueuedStateChanges();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().state, c.requested);
        EXPECT_TRUE(requests.back().changeContext);
        Frames(1);
        // The make handler in this fixture only counts and does not close the dialog, so the test
        // has to remove it.
        platform::SceneObject::DestroyImmediate(dialog->sceneObject());
    }
}

// The placeholder is filled only if the asking character lives in the town. For 999 and -1 the
// body keeps its "{0}" as written, and a body without a placeholder stays the same even when the
// resident is there.
TEST_F(AutoQuestDialogsTest, TheBodyNamesTheAskingResidentWhenTheTownHasIt) {
    // An empty name would make the expected text " needs goods" and hide a failed lookup, so the
    // name is checked first.
    const std::string gardener = ResidentScreenParts::ResidentName(Resident(201));
    ASSERT_FALSE(gardener.empty());
    struct Case {
        const char* body;
        int32_t character;
        std::string shown;
    };
    const Case cases[] = {
        {"Fresh goods, please", 201, "Fresh goods, please"},
        {"{0} needs goods", 201, gardener + " needs goods"},
        {"{0} needs goods", 999, "{0} needs goods"},
        {"{0} needs goods", -1, "{0} needs goods"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body + std::string(" / ") + std::to_string(c.character));
        // One definition serves both dialogs, which must therefore show the same body.
        const auto quest = Quest({{kBread, 1}}, c.character, c.body);
        auto status = Open(quest, {false, false});
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(Text(*status, "dialog_body"), c.shown);
        EXPECT_EQ(Text(*status, "dialog_heading"), "Goods for the fair");
        auto complete = KXUIBuilder::MakeAndAddAutoQuestCompleteDialog(nullptr, nullptr,
                                                                       TheSession(), {}, quest);
        ASSERT_NE(complete, nullptr);
        EXPECT_EQ(Text(*complete, "dialog_body"), c.shown);
        // The two dialog types are cast to their common base so that one list can hold both.
        for (auto* dialog :
             {static_cast<KXGUIElement*>(status.get()), static_cast<KXGUIElement*>(complete.get())})
            platform::SceneObject::DestroyImmediate(dialog->sceneObject());
    }
}

// In the last case the gold is 40 + 15 = 55 and the experience 0 + 6 = 6; the null reward between
// them is passed over. With nothing to add up the labels read "0" instead of staying empty.
TEST_F(AutoQuestDialogsTest, BothDialogsShowTheGoldAndExperienceSummedOverTheRewards) {
    struct Case {
        const char* name;
        KXUIBuilder::Rewards rewards;
        const char* gold;
        const char* xp;
    };
    const Case cases[] = {
        {"no rewards", {}, "0", "0"},
        {"neither gold nor experience", {Paying(0, 0)}, "0", "0"},
        {"summed in order", {Paying(40, 0), nullptr, Paying(15, 6)}, "55", "6"},
    };
    const auto quest = Quest({{kBread, 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto status = Open(quest, {false, false}, c.rewards);
        auto complete = KXUIBuilder::MakeAndAddAutoQuestCompleteDialog(
            nullptr, nullptr, TheSession(), c.rewards, quest);
        ASSERT_NE(status, nullptr);
        ASSERT_NE(complete, nullptr);
        // The same checks run on both dialogs, so the status and complete forms cannot drift apart
        // in how they add up the rewards.
        for (auto* dialog : {static_cast<KXGUIElement*>(status.get()),
                             static_cast<KXGUIElement*>(complete.get())}) {
            EXPECT_EQ(Text(*dialog, "reward_gold_label"), c.gold);
            EXPECT_EQ(Text(*dialog, "reward_xp_label"), c.xp);
            EXPECT_EQ(Text(*dialog, "reward_label"), Language::Get("!!PREFAB_REWARD") + ":");
            platform::SceneObject::DestroyImmediate(dialog->sceneObject());
        }
    }
}

// Here the handlers are the HUD's own and not the counting ones, so this test covers what pressing
// "make" and "done" does in the game: closing the dialog, opening the building and recording the
// action.
TEST_F(AutoQuestDialogsTest, FromTheHudMakeClosesTheCachedDialogAndDoneRecordsTheAllDone) {
    KXSettings::State settings = KXSettings::SaveState();
    // Only the auto quest switch differs from the saved settings. These outlast the test, so its
    // last line puts the saved state back.
    KXSettings::State on = settings;
    on.enableAutoQuests = true;
    KXSettings::RestoreState(on);
    const auto quest = Quest({{kBread, 5}});
    QuestDefinition::LastAutoQuestId = quest->Did();
    ASSERT_NE(game_->questManager->AddQuestDefinition(quest), nullptr);
    auto hud = KXUIBuilder::MakeAndPushStandardUI(TheSession(), false, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr, false);
    ASSERT_NE(hud, nullptr);
    KXGUI& gui = *KXGUI::GetInstance();
    // Goes through the HUD and takes whatever screen is on top; the cast gives null if that is not
    // the status dialog. It returns a plain pointer, which also lets the test compare one opening
    // with the next.
    auto open = [&] {
        hud->ExamineQuest(static_cast<int32_t>(quest->Did()));
        Frames(8);
        auto* dialog = dynamic_cast<KXGUIAutoQuestStatusDialog*>(gui.PeekGUIScreen());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    };

    // Short of bread: the make button closes the dialog, then opens the bakery.
    Own(kBread, 1);
    KXGUIAutoQuestStatusDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(Rows(*dialog).size(), 1u);
    Press(*Rows(*dialog)[0], "make_button");
    // Checked before any frame runs, so the dialog has to leave the screen stack during the press
    // itself.
    EXPECT_FALSE(gui.ContainsGUIScreen<KXGUIAutoQuestStatusDialog>());
    EXPECT_TRUE(TheSession()->PeekAsyncRequest("ignore_request_rush_sim").IsNull());
    ASSERT_FALSE(TheSession()->QueuedStateChanges().empty());
    Frames(1);

    // The cached dialog again, its row built anew: handed in, then "done" records the all-done.
    AddCollectTarget();
    Own(kBread, 5);
    // The same pointer as before proves that the dialog was reused. Its rows were replaced, so
    // they are fetched again below.
    ASSERT_EQ(open(), dialog);
    const auto rows = Rows(*dialog);
    ASSERT_EQ(rows.size(), 1u);
    Press(*rows[0], "collect_button");
    ASSERT_TRUE(Shown(*dialog, "done"));
    Press(*dialog, "done");
    EXPECT_FALSE(gui.ContainsGUIScreen<KXGUIAutoQuestStatusDialog>());
    // The earlier make press recorded no hand-in, so the single one counted here comes from the
    // collect button.
    EXPECT_EQ(Routed("AutoQuestCraftCollectAction"), 1);
    EXPECT_EQ(Routed("AutoQuestAllDoneAction"), 1);
    KXSettings::RestoreState(settings);
}

}  // namespace
}  // namespace town::test
