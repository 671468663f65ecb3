// The chunked quest dialog over the demo town and its shipped templates: the step rows (count,
// template, find and store buttons), each find button's pan to its own row's resident, the
// quest line's bar on the cached status form, the complete form's animated bar on fake time and
// the reward row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../residents/ResidentTownFixture.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/CraftingRecipe.h"
#include "foundation/Json.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/quests/KXGUIChunkQuestDialog.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "presentation/KXCamera.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "session/Session.h"
#include "session/modes/BaseTransitionBinding.h"
#include "support/LogCapture.h"
#include "world/simulation/InteractionState.h"

namespace town::test {
namespace {

using Steps = std::vector<ConditionDescription>;

// The passed flag is given separately and not worked out from the counts, so a test can pair them
// freely: Step(7, 5, false) is over its target and still open.
ConditionDescription Step(uint32_t count, uint32_t required, bool passed) {
    ConditionDescription step;
    step.OccuranceCount = count;
    step.OccurancesRequired = required;
    step.IsPassed = passed;
    return step;
}

// Both arguments are pasted in unescaped: the condition has to be a complete JSON object and the
// name must contain no quotes.
std::string Chunk(const std::string& name, const std::string& condition) {
    return R"({"name":")" + name + R"(","icon":"RecipeIcon.png","conditions":)" + condition + "}";
}

// The count is a JSON fragment with its own leading comma, so it can be swapped for another or
// left empty. TaskChunk(1, 5) has the condition
// {"type":"task_complete","id":1,"task_id":5,"count":3}.
std::string TaskChunk(int32_t id, int32_t task, const std::string& count = R"(,"count":3)") {
    return Chunk("Task " + std::to_string(task), R"({"type":"task_complete","id":)" +
                                                     std::to_string(id) + R"(,"task_id":)" +
                                                     std::to_string(task) + count + "}");
}

// Finds the text anywhere within a captured line, whatever the line's level.
bool Logged(const LogCapture& log, const std::string& text) {
    for (const LogCapture::Line& line : log.Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

// Relative to the parent, so a comparison between two rows shows how their layout differs and not
// where the rows lie.
float LocalX(const std::shared_ptr<KXGUIElement>& element) {
    return element->tform()->localPosition().x;
}

// Builds quests from JSON pieces, opens them as dialogs and reads the rows back. The dialog is
// cached, so a second call of Status in a test works on the same object and shows what a rebuild
// changes or keeps.
class KXGUIChunkQuestDialogTest : public ResidentTownFixture {
  protected:
    void SetUp() override {
        ResidentTownFixture::SetUp();
        Session& session = *TheSession();
        // The find buttons pan this camera and PanTarget reads it unchecked, so there has to be
        // one; a camera the session already has is kept.
        if (!session.TheCamera) session.TheCamera = std::make_shared<KXCamera>();
    }
    // A chunked quest of the chunks (JSON objects, comma separated), on the line when given.
    QuestDefinition::Ptr Quest(int32_t did, const std::string& chunks,
                               const std::string& line = "") {
        // The line argument is pasted between two members, so it has to bring its own trailing
        // comma; left empty, the JSON is still valid.
        auto def = QuestDefinition::FromDict(
            Json::Parse(R"({"did":)" + std::to_string(did) +
                        R"(,"dialog_package_did":1,"chunk":true,"name":"!!QUEST_)" +
                        std::to_string(did) + R"(","dialog_heading":"","dialog_body":"b",)" +
                        R"("portrait":"_blank_.png","reward":null,)" + line +
                        R"("start":{"conditions":{"type":"constant","id":1,"value":1}},)" +
                        R"("end":{"array":[)" + chunks + "]}}")
                .AsDictionary());
        // The quest is registered as well as returned, and each test uses dids of its own.
        game_->questManager->AddQuestDefinition(def);
        return def;
    }
    std::shared_ptr<KXGUIChunkQuestDialog> Status(const QuestDefinition::Ptr& quest,
                                                  const Steps& steps) {
        // The find handler only leaves a note, so a test can tell it apart from what the button
        // does by itself.
        auto dialog = KXUIBuilder::MakeAndPushChunkQuestStatusDialog(
            nullptr, TheSession(), quest, steps, [this] { ran_.push_back("find"); }, [] {});
        Frames(10);  // the rows come once the window has slid in and the region is ready
        return dialog;
    }
    // Gives an empty list while the region has no marker yet, which lets a test look before the
    // window has finished sliding in.
    static std::vector<std::shared_ptr<KXGUIElement>> Rows(KXGUIChunkQuestDialog& dialog) {
        std::vector<std::shared_ptr<KXGUIElement>> rows;
        if (!dialog.region->Marker()) return rows;  // not registered before the slide ends
        platform::SceneObject* marker = dialog.region->Marker()->sceneObject();
        for (int i = 0; i < marker->childCount(); ++i)
            rows.push_back(marker->GetChild(i)->GetComponent<KXGUIElement>());
        return rows;
    }
    static std::string Text(const KXGUIElement& row, std::string_view name) {
        auto label = row.FindChildAs<KXGUILabel>(name);
        return label ? label->Text() : "<none>";
    }
    // Reads the child's own flag and ignores its parents, so it tells how the row was set up even
    // if something above it is hidden.
    static bool Shown(const KXGUIElement& row, std::string_view name) {
        auto child = row.FindChild(name);
        return child && child->sceneObject()->activeSelf();
    }
    // The first task of the content whose source is the resident.
    int32_t TaskOf(int32_t source) {
        for (const TaskDataPtr& task : game_->taskManager->Definitions())
            if (task->m_nSourceDID() == source) return task->m_nDID();
        // Records the failure and returns 0, because a fatal assertion cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "no task of " << source;
        return 0;
    }
    // Makes a resident busy: a started task and the spot it is heading for. A find button built
    // after this pans to that spot and not to the resident.
    void Walking(int32_t resident, platform::Vector2 target) {
        Entity(resident)->m_pTask = Start(700 + resident, "{}", 300, true);
        Entity(resident)->m_pTaskTargetPosition = target;
    }
    platform::Vector2 PanTarget() { return TheSession()->TheCamera->autoPanTargetLookAt; }
    // Lists the queued changes in order without taking them out; a test that needs an empty queue
    // has to process them itself.
    std::vector<std::string> Requested() {
        std::vector<std::string> names;
        for (const auto& change : TheSession()->QueuedStateChanges()) names.push_back(change.state);
        return names;
    }

    std::vector<std::string> ran_;
};

// Each of the four steps stands for one kind of row: over its count, a thing to buy, passed, and
// an open task. The dialog is then shown again with other steps to see the rows follow.
TEST_F(KXGUIChunkQuestDialogTest, RowsShowCappedCountsAndTheirTemplatesAndButtons) {
    const int32_t baker = TaskOf(202);
    auto quest =
        Quest(9400, TaskChunk(1, baker) + "," +
                        Chunk("Place it", R"({"type":"place","id":2,"simulated_id":10})") + "," +
                        TaskChunk(3, baker, R"(,"count":2)") + "," + TaskChunk(4, baker));
    // The first chunk asks for 3 but its step says 7 of 5 and the row shows "5 / 5": the figures
    // come from the step, with the count capped at what is required.
    auto dialog =
        Status(quest, {Step(7, 5, false), Step(0, 1, false), Step(2, 2, true), Step(1, 3, false)});
    ASSERT_NE(dialog, nullptr);
    const auto rows = Rows(*dialog);
    ASSERT_EQ(rows.size(), 4u);

    struct Case {
        const char* what;
        std::string count;  // "" when the count is hidden
        bool done;          // the completed-step row (with its tick)
        bool find;
        bool store;
    };
    // The find button needs a count below the required one. 7 is not below 5, so the first row
    // hides it although the step has not passed; 1 is below 3, so the last row shows it.
    const std::vector<Case> cases = {
        {"7 of 5, capped; not below the required count: no find", "5 / 5", false, false, false},
        {"an object to buy, counting nothing", "", false, false, true},
        {"passed: the done row, its find button as the template has it", "2 / 2", true, false,
         false},
        {"a task with data: find shown", "1 / 3", false, true, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        KXGUIElement& row = *rows[i];
        // A row is 100 pixels high and overlaps its neighbour by 10, at 0.01 units a pixel: 0.9
        // units a step, which puts the fourth row at -2.7.
        EXPECT_NEAR(row.tform()->localPosition().y, -0.9f * static_cast<float>(i), 1e-4f);
        EXPECT_EQ(Shown(row, "count"), !c.count.empty());
        if (!c.count.empty()) {
            EXPECT_EQ(Text(row, "count"), c.count);
        }
        EXPECT_EQ(row.FindChild("tick") != nullptr, c.done);
        EXPECT_EQ(Shown(row, "find_button"), c.find);
        EXPECT_EQ(row.FindChild("store_button") != nullptr, c.store);
        // The skip button is checked on open rows only, where it appears together with the store
        // button. The done row comes from another template.
        if (!c.done) {
            EXPECT_EQ(row.FindChild("skip_button") != nullptr, c.store);
        }
    }
    EXPECT_EQ(Text(*rows[1], "store_label"), Language::Get("!!PREFAB_STORE"));
    // The row counting nothing starts its text 0.45 further left, on a 45 pixels wider boundary.
    EXPECT_NEAR(
        LocalX(rows[0]->FindChild("description")) - LocalX(rows[1]->FindChild("description")),
        0.45f, 1e-4f);
    auto wide = rows[1]->FindChildAs<KXGUIAtlasImage>("description_boundary");
    auto plain = rows[0]->FindChildAs<KXGUIAtlasImage>("description_boundary");
    EXPECT_NEAR(LocalX(rows[0]->FindChild("description_boundary")) -
                    LocalX(rows[1]->FindChild("description_boundary")),
                0.45f, 1e-4f);
    EXPECT_FLOAT_EQ(wide->Size().x - plain->Size().x, 45.0f);
    // Four 740 x 100 rows overlapping by 10 pixels.
    EXPECT_NEAR(dialog->scrollSize.x, 29.2f, 1e-4f);
    EXPECT_NEAR(dialog->scrollSize.y, 3.6f, 1e-4f);

    // The find button runs the handler, then its own action.
    rows[3]->FindChildAs<KXGUIButton>("find_button")->MockClick();
    EXPECT_EQ(ran_, std::vector<std::string>{"find"});
    EXPECT_EQ(game_->selected, Resident(202));

    // Shown again from the HUD, the cached dialog rebuilds its rows.
    auto again =
        Status(quest, {Step(1, 5, false), Step(0, 1, false), Step(2, 2, true), Step(3, 3, true)});
    // The same dialog with new rows, so the rows fetched earlier must not be used from here on.
    EXPECT_EQ(again, dialog);
    const auto rebuilt = Rows(*dialog);
    ASSERT_EQ(rebuilt.size(), 4u);
    // With 1 of 5 the first row is below its target again and gets back the find button it had
    // hidden at 7 of 5.
    EXPECT_EQ(Text(*rebuilt[0], "count"), "1 / 5");
    EXPECT_TRUE(Shown(*rebuilt[0], "find_button"));
    EXPECT_NE(rebuilt[3]->FindChild("tick"), nullptr);
}

// Unlike the status form, this one gives a passed step the same row as an open step, without a
// tick. Its find button is still hidden, since 3 of 3 is not below the required count.
TEST_F(KXGUIChunkQuestDialogTest, TheStartFormBuildsEveryRowFromTheOpenStepOnceItHasSlidIn) {
    auto quest = Quest(9407, TaskChunk(1, TaskOf(201)) + "," + TaskChunk(2, TaskOf(202)));
    auto dialog = KXUIBuilder::MakeAndAddQuestChunkStartDialog(
        nullptr, nullptr, TheSession(), {}, quest, {Step(3, 3, true), Step(0, 3, false)},
        [this] { ran_.push_back("queue find"); });
    ASSERT_NE(dialog, nullptr);
    // The region has no marker before the slide ends, so Rows is empty here; the ten frames bring
    // the rows.
    EXPECT_TRUE(Rows(*dialog).empty());
    Frames(10);
    const auto rows = Rows(*dialog);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->FindChild("tick"), nullptr);  // passed, yet the start form's row
    EXPECT_FALSE(Shown(*rows[0], "find_button"));
    rows[1]->FindChildAs<KXGUIButton>("find_button")->MockClick();
    EXPECT_EQ(ran_, std::vector<std::string>{"queue find"});
}

// Guards against buttons that share one target. The rows are built one after another through the
// same dialog fields, so a button reading those fields only when pressed would go to the last
// row's resident.
TEST_F(KXGUIChunkQuestDialogTest, EachFindButtonPansToItsOwnRowsResident) {
    auto quest = Quest(9401, TaskChunk(1, TaskOf(201)) + "," + TaskChunk(2, TaskOf(202)));
    const Steps steps = {Step(0, 3, false), Step(0, 3, false)};
    ASSERT_NE(Status(quest, steps), nullptr);
    // The gardener walks to its task; shown again, the cached dialog rebuilds its rows at once.
    Walking(201, platform::Vector2(300, 400));
    auto dialog = Status(quest, steps);
    const auto rows = Rows(*dialog);
    ASSERT_EQ(rows.size(), 2u);
    // The fields hold what the last row wrote: the idle baker, to be found where it stands.
    EXPECT_EQ(dialog->residentPosX, -1.0);

    struct Case {
        const char* what;
        Simulated* selected;
        platform::Vector2 pan;
        std::vector<std::string> requested;
    };
    const std::vector<Case> cases = {
        {"the gardener walking to its task: its target",
         Resident(201),
         platform::Vector2(300, 400),
         {"UnitBusy"}},
        {"the idle baker: the baker itself",
         Resident(202),
         Resident(202)->PositionCenter(),
         {"UnitIdle"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        rows[i]->FindChildAs<KXGUIButton>("find_button")->MockClick();
        EXPECT_EQ(game_->selected, c.selected);
        EXPECT_NEAR(PanTarget().x, c.pan.x, 1e-3f);
        EXPECT_NEAR(PanTarget().y, c.pan.y, 1e-3f);
        EXPECT_EQ(Requested(), c.requested);
        // Empties the queue so that the next case sees only what its own press requests; the
        // selection is cleared for the same reason.
        TheSession()->ProcessStateChanges();
        game_->selected = nullptr;
    }
}

TEST_F(KXGUIChunkQuestDialogTest, StoreButtonsOpenTheBuildingThatMakesTheGoodOrTheHudsMarket) {
    // A recipe of the bakery, the first one that makes its product.
    Simulated* bakery = game_->simulation->FindSimulated(std::optional<int32_t>(20));
    ASSERT_NE(bakery, nullptr);
    int32_t product = 0;
    // Two conditions are needed: the recipe belongs to the bakery, and looking the product up also
    // leads to a bakery recipe. If another building made the same good and came first in that
    // lookup, the store button would open that building.
    for (const auto& [did, recipe] : game_->craftManager->Recipes())
        if (recipe->buildingId == 20 &&
            game_->craftManager->GetRecipeByProductId(recipe->productId)->buildingId == 20) {
            product = recipe->productId;
            break;
        }
    ASSERT_NE(product, 0);
    int applied = 0;
    auto transition = std::make_shared<BaseTransitionBinding>();
    // Counts how often it is applied in place of opening a window, so the press can be checked
    // without the crafting screen.
    transition->Initialize([&applied](Session&) { ++applied; });

    auto quest =
        Quest(9406, Chunk("Bake", R"({"type":"craft_collect","id":1,"resource_id":)" +
                                      std::to_string(product) + R"(,"count":2})") +
                        "," + Chunk("Buy", R"({"type":"place","id":2,"simulated_id":10})"));
    const Steps steps = {Step(0, 2, false), Step(0, 1, false)};
    auto dialog = Status(quest, steps);
    ASSERT_NE(dialog, nullptr);
    // A HUD whose market button notes its presses.
    platform::SceneObjectPtr hudObject = platform::SceneObject::Create("hud");
    // A bare screen with a single child, named as the button the action is attached to. The child
    // is put under the HUD before the attaching, so that the name can be found.
    auto hud = hudObject->AddComponent<KXGUIScreen>();
    platform::SceneObjectPtr market = platform::SceneObject::Create("marketplace");
    market->AddComponent<TapButton>();
    market->AddComponent<KXGUIButton>();
    market->SetParent(hudObject.get());
    int marketPresses = 0;
    hud->AttachActionToButton("marketplace", [&marketPresses] { ++marketPresses; });
    // Builds the rows anew with this HUD, so its market button is the one the store buttons know.
    // The rows have to be fetched after this call.
    dialog->CreateScrollRegionUI(hud.get(), quest->End().Chunks, steps, nullptr, "");
    const auto rows = Rows(*dialog);
    ASSERT_EQ(rows.size(), 2u);

    // The bakery's own transition would open the crafting window.
    bakery->InteractionState().SetSelectedTransition(transition);
    rows[0]->FindChildAs<KXGUIButton>("store_button")->MockClick();
    EXPECT_EQ(game_->selected, bakery);
    EXPECT_EQ(applied, 1);
    // Each press may move only its own counter: the good that a building makes must not open the
    // market, and the thing to buy must not open the bakery.
    EXPECT_EQ(marketPresses, 0);
    rows[1]->FindChildAs<KXGUIButton>("store_button")->MockClick();
    EXPECT_EQ(marketPresses, 1);
    EXPECT_EQ(applied, 1);
    // Neither closes the dialog.
    Frames(1);
    EXPECT_FALSE(dialog->IsDestroyed());
    // The HUD was created by this test and not by the town, so the test removes it too.
    platform::SceneObject::DestroyImmediate(hudObject.get());
}

// The cases run on one dialog and each starts from what the last one left, so their order matters:
// shrink, shrink again, restore.
TEST_F(KXGUIChunkQuestDialogTest, NoQuestLineShrinksTheCachedDialogOnceAndALineRestoresIt) {
    auto lineless = Quest(9402, TaskChunk(1, TaskOf(201)));
    auto lined = Quest(9403, TaskChunk(1, TaskOf(201)),
                       R"("quest_line":{"name":"garden","icon":"GiftBox.png"},)");
    // Opened with a quest line first, so the sizes read next are the full ones that the cases are
    // measured against.
    auto dialog = Status(lined, {Step(0, 3, false)});
    ASSERT_NE(dialog, nullptr);
    const platform::Vector2 size = dialog->window->Size();
    const float okay = dialog->okayButton->tform()->localPosition().y;
    EXPECT_EQ(dialog->originalWindowSize.value(), size);

    struct Case {
        QuestDefinition::Ptr quest;
        bool bar;
        float lower;   // pixels the window lost
        float higher;  // units "okay" went up
    };
    // A window that shrank from its current size would have lost 142 pixels after the second case.
    // The button rises by the same amount in units, 71 x 0.01 = 0.71, to stay at the window's
    // lower edge.
    const std::vector<Case> cases = {
        {lineless, false, 71.0f, 0.71f},
        {lineless, false, 71.0f, 0.71f},  // only from the remembered size, so once
        {lined, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest->Did());
        ASSERT_EQ(Status(c.quest, {Step(0, 3, false)}), dialog);
        EXPECT_EQ(dialog->progressbar_group->sceneObject()->activeSelf(), c.bar);
        EXPECT_NEAR(size.y - dialog->window->Size().y, c.lower, 1e-3f);
        EXPECT_NEAR(dialog->okayButton->tform()->localPosition().y - okay, c.higher, 1e-4f);
    }
}

// The bar runs from 0.25 to 0.5 at 0.1 a second on the fixture's fake time, so the expected values
// follow from the number of frames alone.
TEST_F(KXGUIChunkQuestDialogTest, TheCompleteFormFillsItsBarAtATenthASecondWithTheSparkleAtItsEnd) {
    auto quest = Quest(9404, TaskChunk(1, TaskOf(201)));
    auto dialog = KXUIBuilder::MakeAndAddQuestChunkCompleteDialog(nullptr, nullptr, TheSession(),
                                                                  {}, quest, {});
    ASSERT_NE(dialog, nullptr);
    dialog->SetQuestLineInfo(QuestLineInfo("garden", "GiftBox.png", true), 0.25f, 0.5f, false);
    ASSERT_NE(dialog->particleInstance, nullptr);
    auto* sparkle = dialog->particleInstance->GetComponent<platform::ParticleSystem>().get();
    ASSERT_NE(sparkle, nullptr);
    // Being a child of the fill, the sparkle is positioned relative to the bar and moves with it.
    EXPECT_EQ(dialog->particleInstance->parent().get(), dialog->progressMeter->fill->sceneObject());
    const float width = dialog->progressMeter->meter->Size().x;

    struct Case {
        int frames;  // 0.1 s each, from the start
        float progress;
        bool playing;
    };
    // After 10 frames 1 s has passed: 0.25 + 0.1 = 0.35. After 26 frames it is 2.6 s, past the end
    // at 2.5 s, so the bar stands at 0.5 instead of 0.51 and the sparkle has stopped.
    const std::vector<Case> cases = {
        {10, 0.35f, true}, {20, 0.45f, true}, {26, 0.5f, false},  // 2.5 s: (0.5 - 0.25) / 0.1
    };
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // The cases count frames from the start, so only the difference is run: 10, 10 and then 6.
        Frames(c.frames - done);
        done = c.frames;
        // One frame moves the bar by 0.1 x 0.1 = 0.01, so the tolerance allows for being a single
        // frame off.
        EXPECT_NEAR(dialog->progressMeter->Progress(), c.progress, 0.011f);
        EXPECT_EQ(sparkle->isPlaying(), c.playing);
        if (c.playing) {
            // The full width times the progress is the filled length in pixels; 0.01 turns it into
            // units.
            EXPECT_NEAR(dialog->particleInstance->transform().localPosition().x,
                        width * dialog->progressMeter->Progress() * 0.01f, 0.05f);
        }
    }
}

// The shipped quests' line icon must be in an atlas: the complete form shows it by the bar.
TEST_F(KXGUIChunkQuestDialogTest, TheShippedQuestLinesIconOpensOnTheBar) {
    for (uint32_t did : {1001u, 1002u, 1003u}) {
        SCOPED_TRACE(did);
        const auto shipped = game_->questManager->GetQuestDefinition(did);
        ASSERT_NE(shipped, nullptr);
        ASSERT_TRUE(shipped->QuestLine().has_value());
        // This quest has no line of its own, so the icon can come only from the shipped line
        // passed in below.
        auto dialog = KXUIBuilder::MakeAndAddQuestChunkCompleteDialog(
            nullptr, nullptr, TheSession(), {}, Quest(9410 + did, TaskChunk(1, TaskOf(201))), {});
        ASSERT_NE(dialog, nullptr);
        EXPECT_NO_THROW(dialog->SetQuestLineInfo(shipped->QuestLine(), 0.0f, 0.5f, true));
        // A width above 0 shows that a sprite was really found, beyond the call not throwing.
        EXPECT_GT(dialog->questlineRewardIcon->Width(), 0);
    }
}

TEST_F(KXGUIChunkQuestDialogTest, TheRewardRowShowsTheLastPresentRewardAndHalvesFromFour) {
    // Only resources with a texture will do, because an item without one gets no widget and the
    // counts below would be off.
    std::vector<int32_t> textured;
    for (const auto& [did, resource] : game_->resourceManager->Resources())
        if (resource && !resource->GetResourceTexture().value_or("").empty())
            textured.push_back(did);
    ASSERT_GE(textured.size(), 4u);
    // Turns pairs of did and amount into a reward by way of JSON; {{5, 2}, {6, 3}} becomes
    // {"resources":{"5":2,"6":3}}.
    auto reward = [](const std::vector<std::pair<int32_t, int32_t>>& amounts) {
        std::string json;
        for (const auto& [did, amount] : amounts)
            json += (json.empty() ? "" : ",") + ("\"" + std::to_string(did) + "\":") +
                    std::to_string(amount);
        return Reward::FromDict(Json::Parse(R"({"resources":{)" + json + "}}").AsDictionary());
    };
    auto quest = Quest(9405, TaskChunk(1, TaskOf(201)));
    auto dialog = KXUIBuilder::MakeAndAddQuestChunkCompleteDialog(nullptr, nullptr, TheSession(),
                                                                  {}, quest, {});
    ASSERT_NE(dialog, nullptr);

    struct Case {
        const char* what;
        std::vector<RewardPtr> rewards;
        size_t widgets;
        float scale;
        float y;
    };
    // The rewards are not added together: the last one that is not null replaces those before it,
    // so the first case ends with 2 widgets and not 3. At four widgets the scale drops to a half.
    const std::vector<Case> cases = {
        {"two rewards around a missing one: the second's items",
         {reward({{textured[0], 5}}), nullptr, reward({{textured[1], 2}, {textured[2], 3}})},
         2,
         1.0f,
         0.0f},
        {"four widgets: half scale, 0.1 higher",
         {reward({{textured[0], 1}, {textured[1], 2}, {textured[2], 3}, {textured[3], 4}})},
         4,
         0.5f,
         0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called on the same dialog for each case, so the exact count also shows that the widgets
        // of the case before were dropped.
        dialog->SetRewardIcons(TheSession(), c.rewards, "");
        ASSERT_EQ(dialog->rewards.size(), c.widgets);
        float x = 0.0f;
        for (const auto& entry : dialog->rewards) {
            // The list holds weak pointers and does not keep the widgets alive; a successful lock
            // shows that they still exist in the scene.
            auto widget = entry.lock();
            ASSERT_NE(widget, nullptr);
            EXPECT_FLOAT_EQ(widget->tform()->localScale().x, c.scale);
            EXPECT_FLOAT_EQ(widget->tform()->localPosition().y, c.y);
            EXPECT_NEAR(widget->tform()->localPosition().x, x, 1e-4f);
            // The next widget starts after this one and a gap of 10 pixels, both scaled. A width
            // of 90 at half scale moves it by 0.5 x 100 x 0.01 = 0.5 units.
            x += c.scale * static_cast<float>(widget->Width() + 10) * 0.01f;
        }
    }
    LogCapture log;
    // An amount of 0 and a blank texture name are both refused with a log line, so the row keeps
    // the four widgets of the last case. A name made of spaces counts as no texture.
    dialog->AddItem("RecipeIcon.png", 0, "");
    dialog->AddItem("  ", 3, "");
    EXPECT_EQ(dialog->rewards.size(), 4u);
    EXPECT_TRUE(Logged(log, "rewarding 0 of :RecipeIcon.png"));
    EXPECT_TRUE(Logged(log, "resource has no texture"));
}

}  // namespace
}  // namespace town::test
