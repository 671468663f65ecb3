// The dialog queue mode's quest records over the demo town with three small quests (plain,
// chunked, auto): the dialog each prompt type opens, the random quest's rebuilt records, the
// quest-line reward read from the prompt, the failed records, the back-button entries and the
// ways out that advance the queue before anything else runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/CraftingRecipe.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/ExplanationDialogInputData.h"
#include "gui/screens/QuestDialogInputData.h"
#include "gui/screens/quests/KXGUIAutoQuestCompleteDialog.h"
#include "gui/screens/quests/KXGUIAutoQuestStatusDialog.h"
#include "gui/screens/quests/KXGUIChunkQuestDialog.h"
#include "gui/screens/quests/KXGUIQuestDialog.h"
#include "gui/screens/quests/KXGUIQuestLineDialog.h"
#include "gui/screens/smalldialogs/KXGUIExplanationDialog.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Folders.h"
#include "quests/GeneratedQuestActions.h"
#include "quests/Quest.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "session/AndroidBack.h"
#include "session/Session.h"
#include "session/modes/ShowingDialog.h"
#include "session/modes/ShowingDialogQuestExits.h"
#include "support/ComponentBelow.h"
#include "support/LogCapture.h"
#include "support/NewGameTest.h"
#include "support/RecordingLogDumps.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "support/StandInTemplates.h"
#include "support/TempFolder.h"
#include "world/simulation/Simulation.h"

namespace town::test {
namespace {

namespace fs = std::filesystem;
using Mode = Session::ShowingDialog;
using Strings = std::vector<std::string>;

constexpr uint32_t kPlain = 9101;
constexpr uint32_t kChunked = 9102;
// The data built for this quest is chunked like kChunked's. It counts as the auto quest only
// because SetUp writes its did into QuestDefinition::LastAutoQuestId, so the two must stay in
// step.
constexpr uint32_t kAuto = 9103;

// Stand-ins for the quest dialogs' templates, used only where the shipped content has none.
const Strings kTitled = {"b:TouchableBackground", "b:okay", "l:title_label", "s:icon",
                         "e:reward_marker"};
// These names must cover what the tests press: "TouchableBackground" and "okay" on every quest
// dialog, and "done" on the auto status dialog. Press fails on a name the screen does not have.
const Strings kChunk = {"b:TouchableBackground", "b:okay",
                        "e:reward_marker",       "l:dialog_heading",
                        "l:dialog_body",         "e:dialog_body_boundary",
                        "l:description",         "s:portrait",
                        "s:portrait_shadow",     "e:window",
                        "e:steps_marker"};
const Strings kAutoStatus = {
    "b:TouchableBackground",  "b:okay",     "b:done",   "l:dialog_heading", "l:dialog_body",
    "e:dialog_body_boundary", "s:portrait", "e:window", "e:steps_marker"};
const Strings kLine = {"b:TouchableBackground", "b:okay",          "l:dialog_heading",
                       "l:banner_label",        "l:dialog_body",   "s:portrait",
                       "s:reward_icon",         "e:reward_window", "e:reward_marker"};
// clang-format off
const struct {
    // The file name without ".template". The same text is the prefix the tests expect in the shown
    // screen's scene object name.
    const char* asset;
    const char* type;
    // A reference, so rows share one list without copying it. The lists are constants at namespace
    // scope and live as long as the table.
    const Strings& children;
} kStandIns[] = {
    {"QuestStart",              "KXGUIQuestDialog",             kTitled},
    {"QuestComplete",           "KXGUIQuestDialog",             kTitled},
    {"BootyQuestComplete",      "KXGUIQuestDialog",             kTitled},
    {"QuestStatusChunk",        "KXGUIChunkQuestDialog",        kChunk},
    {"QuestCompleteChunk",      "KXGUIChunkQuestDialog",        kChunk},
    {"AutoQuestStatus",         "KXGUIAutoQuestStatusDialog",   kAutoStatus},
    {"AutoQuestCompleteScreen", "KXGUIAutoQuestCompleteDialog", kAutoStatus},
    {"QuestLineStart",          "KXGUIQuestLineDialog",         kLine},
    {"QuestLineComplete",       "KXGUIQuestLineDialog",         kLine},
};
// clang-format on

// The shipped content folder seen through links, with the stand-in templates the shipped
// screens lack; the screens' folder alone is a real folder.
void MirrorContent(const fs::path& shipped, const fs::path& mirror) {
    // Relative on purpose: the same path is joined to the shipped root and to the mirror root, and
    // compared with the relative paths built in the loop.
    const fs::path screens = fs::path("Resources") / "Prefabs" / "GUI" / "Screens";
    // The root has to exist before the first links go in. Deeper folders are made by the pass
    // above them, so each pass finds its target folder ready. The mirror must start out empty,
    // since create_symlink throws when the name is taken.
    fs::create_directories(mirror);
    fs::path at;
    // Walks down one level per pass. With "at" empty it handles the content root, then
    // "Resources", then "Resources/Prefabs", then "Resources/Prefabs/GUI". At each level the one
    // folder leading to the screens becomes real and its siblings become links.
    for (const fs::path& part : fs::path("") / screens) {
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped / at)) {
            const fs::path inside = at / entry.path().filename();
            // True for a folder that leads to the screens folder or is that folder. The prefix
            // alone is not enough: an entry named "Res" would match the start of
            // "Resources/Prefabs/GUI/Screens", but the next character is 'o' and not '/'. The
            // equality test comes first, so the index is used only when characters remain after
            // the prefix.
            const bool onTheWay =
                screens.string().rfind(inside.string(), 0) == 0 &&
                (inside == screens || screens.string()[inside.string().size()] == '/');
            // A folder on the way cannot be a link, because anything created below it would then
            // land in the shipped content.
            if (onTheWay)
                fs::create_directories(mirror / inside);
            else
                fs::create_symlink(entry.path(), mirror / inside);
        }
        // Moves down to the level just turned into a real folder. After the fourth pass "at"
        // equals the screens path and the loop ends, leaving that folder's own entries to the loop
        // below.
        at /= part;
        if (at == screens) break;
    }
    // Each screen file is linked on its own into the real folder, so new files can sit beside the
    // links. The link targets are the paths as passed in, so "shipped" has to be absolute: a
    // relative target would be resolved from the link's folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped / screens))
        fs::create_symlink(entry.path(), mirror / screens / entry.path().filename());
}

// Builds a quest definition as JSON. Condition id 1 starts the quest, id 2 ends a plain one, and
// ids 2 and 3 end the two steps of a chunked one. For 9102 with chunk set, the name is "Quest
// 9102" and "end" holds an array of two named steps.
std::string QuestJson(uint32_t did, bool chunk) {
    const std::string condition = R"({"type": "constant", "id": 2, "value": 0})";
    const std::string end =
        chunk
            ? R"({"array": [{"conditions": )" + condition +
                  R"(, "name": "a", "icon": ""}, {"conditions": {"type": "constant", "id": 3, "value": 0}, "name": "b", "icon": ""}], "dialog_sequence_id": null})"
            : R"({"conditions": )" + condition + R"(, "dialog_sequence_id": null})";
    // The concatenation relies on std::to_string giving a std::string early on, since two bare
    // literals cannot be added. The chunk fields end with their own comma, so leaving them out
    // still gives valid JSON.
    return R"({"did": )" + std::to_string(did) + R"(, "name": "Quest )" + std::to_string(did) +
           R"(", "icon": "HudQuest.png", "dialog_package_did": 1, )" +
           (chunk
                ? R"("chunk": true, "dialog_heading": "h", "dialog_body": "b", "portrait": "portrait_mayor.png", )"
                : "") +
           R"("start": {"conditions": {"type": "constant", "id": 1, "value": 0}, "dialog_sequence_id": null}, "end": )" +
           end + R"(, "reward": {"resources": {"3": 5}}})";
}

DictPtr Dict(const std::string& json) { return Json::Parse(json).AsDictionary(); }

class ShowingDialogQuestsTest : public NewGameTest {
  protected:
    void SetUp() override {
        // The game starts on the shipped content. The mirror is built afterwards and takes over
        // only once its templates are complete.
        StartNewGame("quests", R"({"do": "chat"})");
        Frames(3);
        MirrorContent(std::string(TOWN_SOURCE_DIR) + "/content", temp_.Join("content"));
        for (const auto& s : kStandIns) {
            const std::string file =
                temp_.Join("content/Resources/Prefabs/GUI/Screens/") + s.asset + ".template";
            // fs::exists follows links, so a template that was linked in from the shipped folder
            // counts as present and is kept. Writing without this test would go through the link
            // and change the shipped file.
            if (!fs::exists(file))
                temp_.Write(fs::relative(file, temp_.Path()).string(),
                            StandInTemplate(s.asset, s.type, s.children));
        }
        // From here on, templates are looked up in the mirror. This has to come after the loop
        // above and before the first quest dialog opens.
        platform::Folders::SetContentFolder(temp_.Join("content"));
        // Both callbacks add to the same list, so sounds_ holds the names in the order they were
        // played, whichever of the two was used.
        TheGame().services.sounds = std::make_unique<RecordingSounds>(
            [this](const std::string& sound, float) { sounds_.push_back(sound); },
            [this](const std::string& sound, float) { sounds_.push_back(sound); });
        QuestManager& quests = *TheGame().questManager;
        // The auto quest gets chunked data too. A definition that is refused comes back as null
        // and stops the setup, because the tests would otherwise fail later for a less obvious
        // reason.
        for (auto [did, chunk] : {std::pair{kPlain, false}, {kChunked, true}, {kAuto, true}})
            ASSERT_NE(
                quests.AddQuestDefinition(QuestDefinition::FromDict(Dict(QuestJson(did, chunk)))),
                nullptr);
        // These ids are static members and outlive the test, so the old values are kept for
        // TearDown. They are read before kAuto is written over one of them.
        lastAuto_ = QuestDefinition::LastAutoQuestId;
        lastRandom_ = QuestDefinition::LastRandomQuestId;
        QuestDefinition::LastAutoQuestId = kAuto;
        // The tests compare exact queue lengths, so anything queued while the game started has to
        // go first.
        Queue().ClearDialogs(TheGame());
    }
    void TearDown() override {
        QuestDefinition::LastAutoQuestId = lastAuto_;
        QuestDefinition::LastRandomQuestId = lastRandom_;
        // The mirror lives in temp_, which ends with the fixture, so the content folder has to
        // point back to the shipped one before that.
        platform::Folders::SetContentFolder(std::string(TOWN_SOURCE_DIR) + "/content");
    }
    DialogPackageManager& Queue() { return *TheGame().dialogPackageManager; }
    std::string State() { return TheSession().TheState()->ToString(); }
    // Puts each record in a batch of its own, in the given order. The ASSERT inside leaves only
    // this helper, so a refused record marks the test as failed but does not stop it.
    void Enqueue(std::vector<std::shared_ptr<DialogInputData>> records) {
        for (auto& record : records)
            ASSERT_TRUE(Queue().AddDialogInputBatch(TheGame(), {record}, DialogInputData::NO_ID));
    }
    // A harmless record to queue behind a quest record. It shows that the queue moved on by
    // exactly one, and SkipNote can recognise its dialog by type.
    static std::shared_ptr<DialogInputData> Note() {
        return std::make_shared<ExplanationDialogInputData>("!!EXPLAIN", std::nullopt);
    }
    // Enters the mode as play would and runs one frame so that the first record's dialog is up.
    // The sounds are cleared first, so the list covers this visit only.
    void Visit() {
        sounds_.clear();
        TheSession().ChangeState("ShowingDialog", true);
        Frames(1);
    }
    // The screen shown under the scratch layer.
    std::shared_ptr<KXGUIScreen> Shown() {
        // Null means no screen at all, which callers treat as a failed ASSERT.
        KXGUIScreen* top = KXGUI::GetInstance()->PeekGUIScreen();
        if (!top || !top->sceneObject()) return nullptr;
        // The newest first: a closed dialog may linger until the frame's end.
        const auto& children = top->sceneObject()->children();
        // A child without a screen, or whose screen is destroyed or switched off, is passed over
        // and the next older one is tried. If none qualifies the result is null.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if (auto found = ComponentBelow<KXGUIScreen>(child->get());
                found && !found->IsDestroyed() && found->IsActive())
                return found;
        return nullptr;
    }
    static std::string NameOf(const KXGUIScreen& screen) {
        return screen.sceneObject() ? screen.sceneObject()->name() : "";
    }
    static void Press(KXGUIElement& screen, const char* button) {
        // The cast gives null both when no child has this name and when the child is not a button,
        // so the ASSERT covers both and prints the name looked for.
        auto pressed = std::dynamic_pointer_cast<KXGUIButton>(screen.FindChild(button));
        ASSERT_NE(pressed, nullptr) << button;
        pressed->MockClick();
    }
    static size_t BackHeight() { return AndroidBack::getInstance()->Height(); }
    // Play after the note that follows each quest record.
    void SkipNote() {
        std::shared_ptr<KXGUIExplanationDialog> note =
            std::dynamic_pointer_cast<KXGUIExplanationDialog>(Shown());
        ASSERT_NE(note, nullptr);
        Press(*note, "skip_button");
        // The return to play takes a frame. The note is the last record, so the queue is empty by
        // then and the mode hands over to Session+Playing, which also leaves a clean start for the
        // next case of a loop.
        Frames(1);
        EXPECT_EQ(State(), "Session+Playing");
    }

    TempFolder temp_;
    // Names of played sounds, oldest first. The tests look at the front entry, so they clear the
    // list just before the press they want to measure.
    Strings sounds_;
    uint32_t lastAuto_ = 0;
    uint32_t lastRandom_ = 0;
};

template <class T>
bool IsA(const KXGUIScreen& screen) {
    // The pointer form of dynamic_cast yields null instead of throwing, and a class derived from T
    // passes as well. As a plain function template it can be stored as a function pointer in a
    // case table.
    return dynamic_cast<const T*>(&screen) != nullptr;
}

// Each prompt type and quest kind opens its dialog; "okay" closes it with "CloseQuestDialog" and
// shows the next record; a tap beside a quest-line dialog does nothing; no back-button entry is
// left behind.
TEST_F(ShowingDialogQuestsTest, EachPromptTypeOpensItsDialogWhoseOkayAdvancesTheQueue) {
    using Start = QuestStartDialogInputData;
    using Complete = QuestCompleteDialogInputData;
    const std::string line = R"("heading": "!!H", "body": "!!B", "portrait": "portrait_mayor.png",
        "reward": {"resources": {"3": 50}})";
    // Builds a prompt and adds further fields after a comma only when there are some, so the JSON
    // stays valid either way. The quest-line cases pass "line" here for their heading, body,
    // portrait and reward.
    auto prompt = [](const std::string& type, const std::string& more = "") {
        return Dict(R"({"type": ")" + type + R"(", "title": "!!T", "icon": "HudQuest.png")" +
                    (more.empty() ? "" : ", " + more) + "}");
    };
    const struct {
        const char* name;
        std::shared_ptr<DialogInputData> record;
        const char* asset;
        bool (*is)(const KXGUIScreen&);
        // False for the two quest-line dialogs, where a tap on the background must leave both
        // records queued.
        bool backgroundCloses;
    } cases[] = {
        {"plain start", std::make_shared<Start>(1, prompt("quest_start"), nullptr, kPlain),
         "QuestStart", &IsA<KXGUIQuestDialog>, true},
        {"chunked start", std::make_shared<Start>(1, prompt("quest_start"), nullptr, kChunked),
         "QuestStatusChunk", &IsA<KXGUIChunkQuestDialog>, true},
        {"auto start", std::make_shared<Start>(1, prompt("quest_start"), nullptr, kAuto),
         "AutoQuestStatus", &IsA<KXGUIAutoQuestStatusDialog>, true},
        {"plain complete", std::make_shared<Complete>(1, prompt("quest_complete"), nullptr, kPlain),
         "QuestComplete", &IsA<KXGUIQuestDialog>, true},
        {"chunked complete",
         std::make_shared<Complete>(1, prompt("quest_complete"), nullptr, kChunked),
         "QuestCompleteChunk", &IsA<KXGUIChunkQuestDialog>, true},
        {"auto complete", std::make_shared<Complete>(1, prompt("quest_complete"), nullptr, kAuto),
         "AutoQuestCompleteScreen", &IsA<KXGUIAutoQuestCompleteDialog>, true},
        {"booty complete",
         std::make_shared<BootyQuestCompleteDialogInputData>(1, prompt("booty_quest_complete"),
                                                             nullptr, kPlain),
         "BootyQuestComplete", &IsA<KXGUIQuestDialog>, true},
        {"line start",
         std::make_shared<QuestLineStartDialogInputData>(1, prompt("quest_line_start", line),
                                                         nullptr),
         "QuestLineStart", &IsA<KXGUIQuestLineDialog>, false},
        {"line complete",
         std::make_shared<QuestLineCompleteDialogInputData>(1, prompt("quest_line_complete", line),
                                                            nullptr),
         "QuestLineComplete", &IsA<KXGUIQuestLineDialog>, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Measured anew for each case, so an entry left behind is reported under the case that
        // caused it.
        const size_t before = BackHeight();
        // Made inside the loop so that the log searched below belongs to this case.
        LogCapture log;
        Enqueue({c.record, Note()});
        Visit();
        std::shared_ptr<KXGUIScreen> dialog = Shown();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(c.is(*dialog));
        // rfind with position 0 is a prefix test: the scene object's name has to begin with the
        // asset name, and whatever follows is accepted.
        EXPECT_EQ(NameOf(*dialog).rfind(c.asset, 0), 0u) << NameOf(*dialog);
        // The cast is unchecked, so every record in the table has to derive from
        // QuestDialogInputData.
        const std::string type = static_cast<const QuestDialogInputData&>(*c.record)
                                     .PromptData()
                                     ->Get("type")
                                     .AsString();
        EXPECT_NE(LogCapture::ConsoleLog().find(
                      "SessionShowingDialog.CreateQuestDialog - deciding which quest dialog to "
                      "create. Type is: " +
                      type),
                  std::string::npos);
        EXPECT_EQ(BackHeight(), before + 1);
        EXPECT_EQ(AndroidBack::getInstance()->getTopObject(), dialog.get());

        // Drops sounds played while the dialog opened, so that the front entry is the one made by
        // closing it.
        sounds_.clear();
        Press(*dialog, "TouchableBackground");
        // Two records are queued at this point. A background tap that closes leaves 1, the note;
        // one that does nothing leaves 2, and "okay" then brings it down to 1.
        EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), c.backgroundCloses ? 1u : 2u);
        if (!c.backgroundCloses) Press(*dialog, "okay");
        EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 1u);
        ASSERT_FALSE(sounds_.empty());
        EXPECT_EQ(sounds_.front(), "CloseQuestDialog");
        // A second press on the closing dialog takes no further record.
        Press(*dialog, "okay");
        EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 1u);
        // The closed dialog has taken its entry off the stack. The note is already on screen and
        // adds none, so the height is exactly the starting one.
        EXPECT_EQ(BackHeight(), before);
        SkipNote();
    }
}

TEST_F(ShowingDialogQuestsTest, TwoQuestDialogsInARowLeaveTheBackButtonStackAsItWas) {
    const size_t before = BackHeight();
    auto start = [](uint32_t did) {
        return std::make_shared<QuestStartDialogInputData>(
            1, Dict(R"({"type": "quest_start", "title": "!!T", "icon": "HudQuest.png"})"), nullptr,
            did);
    };
    // No note follows here, so closing the second dialog empties the queue and leads back to play.
    Enqueue({start(kPlain), start(kChunked)});
    Visit();
    // No frame runs between the rounds: the second dialog opens within the click that closes the
    // first. Had the first one's entry stayed, the second round would find before + 2.
    for (int shown = 0; shown < 2; ++shown) {
        std::shared_ptr<KXGUIScreen> dialog = Shown();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(BackHeight(), before + 1) << "one entry, the shown dialog's";
        Press(*dialog, "okay");
    }
    Frames(1);
    EXPECT_EQ(State(), "Session+Playing");
    EXPECT_EQ(BackHeight(), before);
}

// Without an id the start shows the newest running quest and the completion the newest
// completed one; the record's id wins; an unregistered quest shows nothing and goes once.
TEST_F(ShowingDialogQuestsTest, ARecordWithoutQuestIdShowsTheNewestQuestOfItsSet) {
    QuestManager& quests = *TheGame().questManager;
    // The completion time puts the quest among the completed ones, and the met start condition id
    // 1 is the one QuestJson gives the start. The ASSERT below confirms it is the newest of that
    // set.
    quests.RegisterQuest(
        TheGame(),
        Quest::FromDict(Dict(
            R"({"did": 9102, "conditions": {"met_start_condition_ids": [1]}, "start_time": 5, "completion_time": 6})")));
    ASSERT_EQ(quests.CompletedQuestDids().Last(), kChunked);
    const DictPtr complete = Dict(R"({"type": "quest_complete", "title": "!!T", "icon": ""})");
    LogCapture log;
    // The first record names no quest and so falls back to 9102, whose chunked data selects
    // QuestCompleteChunk. The second names 9999, which is not registered. One "okay" therefore
    // takes the queue from three records to one.
    Enqueue({std::make_shared<QuestCompleteDialogInputData>(1, complete, nullptr),
             std::make_shared<QuestCompleteDialogInputData>(1, complete, nullptr, 9999u), Note()});
    Visit();
    std::shared_ptr<KXGUIScreen> dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(NameOf(*dialog).rfind("QuestCompleteChunk", 0), 0u) << NameOf(*dialog);
    Press(*dialog, "okay");
    // The unknown quest's record went without a screen, once.
    EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 1u);
    // The text has to match the logged message letter for letter, odd spelling included.
    EXPECT_NE(LogCapture::ConsoleLog().find(
                  "SessionShowingDialog.CreateQuestDialog - Is QuestCompleteDialogInputData, tried "
                  "gettings questDefinition but null was returned when questDid: 9999 was passed "
                  "to RetriveQuestDefinition."),
              std::string::npos);
    SkipNote();
}

TEST_F(ShowingDialogQuestsTest, TheRandomQuestsRecordsWithoutPromptAreRebuilt) {
    // Makes the plain quest the random one for this test; TearDown puts the old id back.
    QuestDefinition::LastRandomQuestId = kPlain;
    const struct {
        // The sequence id decides which dialog is rebuilt. Both cases use a start record with
        // neither prompt nor quest id, yet 10001 opens the completion dialog.
        uint32_t sequence;
        const char* asset;
    } cases[] = {{10000, "QuestStart"}, {10001, "QuestComplete"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        Enqueue(
            {std::make_shared<QuestStartDialogInputData>(c.sequence, nullptr, nullptr), Note()});
        Visit();
        std::shared_ptr<KXGUIScreen> dialog = Shown();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(NameOf(*dialog).rfind(c.asset, 0), 0u) << NameOf(*dialog);
        Press(*dialog, "okay");
        SkipNote();
    }
}

// Records that cannot be shown go through the failed-dialog road once each, and the queue goes
// on with the next record.
TEST_F(ShowingDialogQuestsTest, RecordsThatCannotBeShownFailOnceAndTheQueueGoesOn) {
    const struct {
        const char* name;
        std::shared_ptr<DialogInputData> record;
        // A part of the message expected in the dump, enough to tell the three causes apart.
        const char* error;
    } cases[] = {
        {"an unknown type",
         std::make_shared<QuestStartDialogInputData>(1, Dict(R"({"type": "quest_middle"})"),
                                                     nullptr, kPlain),
         "unknown prompt type 'quest_middle'"},
        {"no prompt outside the random quest's",
         std::make_shared<QuestStartDialogInputData>(7, nullptr, nullptr, kPlain), "has no prompt"},
        {"a building that does not exist",
         std::make_shared<QuestLineCompleteDialogInputData>(
             1, Dict(R"({"type": "quest_line_complete", "heading": "", "body": "",
                 "portrait": "", "reward": {"buildings": {"4242": 1}}})"),
             nullptr),
         "blueprint is null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the service that writes into it by reference, so it is destroyed after
        // that service.
        std::vector<std::string> dumps;
        ScopedService<LogDumpService> dumping(std::make_unique<RecordingLogDumps>(dumps));
        Enqueue({c.record, Note()});
        Visit();
        // Exactly one dump shows that the failed record was not tried again, and the length of 1
        // below shows that it left the queue while the note stayed.
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_EQ(dumps[0].rfind("failed_dialog: ", 0), 0u) << dumps[0];
        EXPECT_NE(dumps[0].find(c.error), std::string::npos) << dumps[0];
        EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 1u);
        SkipNote();
    }
}

// The quest line's big reward: the prompt's icon, else the named building's portrait or the
// recipe's product, with the rest of the reward in the row; a missing field gives empty texts.
TEST_F(ShowingDialogQuestsTest, AQuestLinePromptNamesItsBigRewardAndRowsTheRest) {
    const std::shared_ptr<Blueprint> house =
        EntityManager::GetBlueprint(std::string("building"), 10);
    ASSERT_NE(house, nullptr);
    // The blueprint is shared and is changed in place, so its earlier portrait, or the fact that
    // it had none, is kept for the end of the test.
    Value old;
    const bool hadPortrait = house->Invariable().TryGetValue("portrait", old);
    house->Invariable().SetItem("portrait", Value("portrait_house.png"));
    // The expected picture and name are looked up from the recipe's product instead of written
    // out, so the case follows the content data.
    const int32_t product = TheGame().craftManager->GetRecipeById(1001)->productId;
    const auto& bread = TheGame().resourceManager->Resources().at(product);

    const struct {
        const char* name;
        std::string fields;
        std::string texture;
        std::string rewardName;
        // Entries expected in the row after the big reward is taken out: building 10 with 50 of
        // resource 3 leaves one entry, building 10 alone leaves none.
        size_t rewards;
        const char* error;
    } cases[] = {
        {"a building and resources, no icon",
         R"("heading": "!!H", "body": "!!B", "portrait": "portrait_mayor.png",
            "reward": {"buildings": {"10": 1}, "resources": {"3": 50}})",
         "portrait_house.png", Language::Get("House"), 1, nullptr},
        {"the prompt's icon wins",
         R"("icon": "HudQuest.png", "heading": "", "body": "", "portrait": "",
            "reward": {"buildings": {"10": 1}})",
         "HudQuest.png", Language::Get("House"), 0, nullptr},
        {"a recipe",
         R"("heading": "", "body": "", "portrait": "", "reward": {"recipes": {"1001": 1}})",
         bread->GetResourceTexture().value_or(""), Language::Get(bread->Name()), 0, nullptr},
        {"neither",
         R"("heading": "", "body": "", "portrait": "", "reward": {"resources": {"3": 1}})", "", "",
         1, nullptr},
        {"no portrait", R"("icon": "HudQuest.png", "heading": "!!H", "body": "!!B", "reward": {})",
         "HudQuest.png", "", 0,
         "Dialog sequenceId 4 prompt type 'quest_line_complete' needs to contain all of the "
         "following fields: 'heading', 'body', 'portrait', 'reward'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const QuestLineCompleteDialogInputData record(
            4, Dict(R"({"type": "quest_line_complete", )" + c.fields + "}"), nullptr);
        // Called directly on a record that was never queued, so only the reading of the prompt is
        // tested and no dialog opens.
        const Mode::QuestLinePrompt read =
            Mode::ReadQuestLinePrompt(TheSession(), record, "quest_line_complete");
        EXPECT_EQ(read.rewardTexture, c.texture);
        EXPECT_EQ(read.rewardName, c.rewardName);
        // An ASSERT, because the block below reads element 0.
        ASSERT_EQ(read.rewards.size(), c.rewards);
        if (c.rewards) {
            ASSERT_NE(read.rewards[0], nullptr);
            EXPECT_TRUE(read.rewards[0]->BuildingAmounts()->empty())
                << "the building shows only as the big reward";
            EXPECT_FALSE(read.rewards[0]->ResourceAmounts()->empty());
        }
        if (c.error) {
            EXPECT_NE(LogCapture::ErrorLog().find(c.error), std::string::npos);
            // The prompt does carry "!!H" and "!!B", but the missing portrait blanks all three
            // texts. The icon is still read, as the texture check above shows.
            EXPECT_EQ(read.heading + read.body + read.portrait, "");
        } else if (std::string(c.name) == "a building and resources, no icon") {
            EXPECT_EQ(read.heading, "!!H");
            EXPECT_EQ(read.portrait, "portrait_mayor.png");
        }
    }
    // Names that are no number, or a recipe that does not exist, fail the record.
    for (const char* reward : {R"({"buildings": {"house": 1}})", R"({"recipes": {"bread": 1}})",
                               R"({"recipes": {"777": 1}})"}) {
        SCOPED_TRACE(reward);
        const QuestLineStartDialogInputData record(
            4,
            Dict(std::string(R"({"type": "quest_line_start", "heading": "", "body": "",
                 "portrait": "", "reward": )") +
                 reward + "}"),
            nullptr);
        // Unlike a missing field, which is only logged, a bad reward name or id throws out of the
        // call.
        EXPECT_THROW(Mode::ReadQuestLinePrompt(TheSession(), record, "quest_line_start"),
                     Exception);
    }
    // Puts back the old portrait, or removes the key if there was none, so that later users of the
    // shared blueprint see it unchanged.
    if (hadPortrait)
        house->Invariable().SetItem("portrait", old);
    else
        house->Invariable().Remove("portrait");
}

// "done" on the auto quest's dialog advances the queue first, then records the all-done action.
TEST_F(ShowingDialogQuestsTest, DoneAdvancesTheQueueThenRecordsTheAllDoneAction) {
    Simulation& world = *TheGame().simulation;
    const Simulation::ModifyGameStateFunction original = world.ModifyGameState;
    std::vector<std::string> recorded;
    // Stands in for the world's own function. Other actions pass on to the original; the all-done
    // action is only noted down and never reaches the world.
    world.ModifyGameState = [&](const std::shared_ptr<PersistedTriggerableAction>& action) {
        auto done = std::dynamic_pointer_cast<AutoQuestAllDoneAction>(action);
        if (!done) return original(action);
        // The queue length is read at the moment the action arrives, which is what proves the
        // order: 1 means the quest record had already left, 2 would mean the action ran first.
        recorded.push_back(std::string(AutoQuestAllDoneAction::TYPE) + " " +
                           std::to_string(done->QuestId()) + " with " +
                           std::to_string(Queue().GetNumQueuedDialogInputs()) + " queued");
    };
    Enqueue({std::make_shared<QuestStartDialogInputData>(1, Dict(R"({"type": "quest_start"})"),
                                                         nullptr, kAuto),
             Note()});
    Visit();
    std::shared_ptr<KXGUIScreen> dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(IsA<KXGUIAutoQuestStatusDialog>(*dialog));
    Press(*dialog, "done");
    // The replacement holds references to locals of this test, so it has to be taken out before
    // they go.
    world.ModifyGameState = original;
    EXPECT_EQ(recorded, (Strings{"aqad 9103 with 1 queued"}));
    EXPECT_NE(std::dynamic_pointer_cast<KXGUIExplanationDialog>(Shown()), nullptr);
    SkipNote();
}

// A row's find (or make) button runs the mode's handler before its own action: the queue has
// advanced and the dialog is gone when the row's action asks for its mode, which then wins over
// the return to play.
TEST_F(ShowingDialogQuestsTest, AFindButtonAdvancesTheQueueBeforeTheRowsOwnAction) {
    // The only record, so the queue is empty after the handler and the mode would by itself return
    // to play. That gives the row's request something to win against.
    Enqueue({std::make_shared<QuestStartDialogInputData>(1, Dict(R"({"type": "quest_start"})"),
                                                         nullptr, kChunked)});
    Visit();
    std::shared_ptr<KXGUIScreen> dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(IsA<KXGUIChunkQuestDialog>(*dialog));
    // The row's find button as the chunked dialog composes it, around the handler the mode gave
    // it (the one its back-button entry runs too).
    const AndroidBack::Action handler = AndroidBack::getInstance()->pop();
    ASSERT_NE(handler, nullptr);
    // A length the queue never has here, so the check for 0 can pass only if the action really ran
    // and read it.
    size_t queuedAtAction = 99;
    auto find = [&] {
        (*handler)();
        queuedAtAction = Queue().GetNumQueuedDialogInputs();
        TheSession().ChangeState("Inventory", true);
    };
    sounds_.clear();
    find();
    EXPECT_EQ(queuedAtAction, 0u);
    EXPECT_EQ(sounds_.front(), "CloseQuestDialog");
    // Gives both the return to play and the row's request time to take effect, so the state
    // checked is the one that lasts.
    Frames(2);
    EXPECT_EQ(State(), "Session+Inventory");
}

}  // namespace
}  // namespace town::test
