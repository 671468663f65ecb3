// The dialog queue: batches with their character runs merged, the stored "dialogs", restoring
// and clearing.
#include <gtest/gtest.h>

#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/DialogPackageManager.h"
#include "support/LogCapture.h"
#include "support/RecordingObserver.h"
#include "support/StaticStateGuard.h"
#include "world/simulation/Trigger.h"
#include "world/simulation/TriggerRouter.h"

namespace town {
namespace {

using platform::LogLevel;

// A stored kind other than a character chat, standing for the kinds of the screens.
class NoteDialog : public PersistedDialogInputData {
  public:
    // The type goes to the base class and is also kept in type_, because ToPersistenceDict needs
    // it again. Both sounds are left empty.
    explicit NoteDialog(uint32_t sequenceId, const char* type = "note")
        : PersistedDialogInputData(sequenceId, type, std::nullopt, std::nullopt), type_(type) {}
    // Adds nothing beyond what the base writes, so the stored form is just {"type":"note"}. A
    // sequence given to the constructor does not appear in it: a note made with 1 is stored the
    // same way as one made with NO_ID.
    DictPtr ToPersistenceDict() const override {
        DictPtr dict = Dictionary::Create();
        BuildPersistenceDict(dict, type_);
        return dict;
    }

  private:
    // Not owned. The text must outlive the record, which holds for the string literals the tests
    // pass, directly or through a case table.
    const char* type_;
};

// The text is spliced into the JSON without escaping, so it must hold no quote or backslash. The
// record gets sequence 7, which no batch here uses, so a 2305 or NO_ID seen later must have come
// from the batch.
std::shared_ptr<CharacterDialogInputData> Chat(const char* text) {
    return std::make_shared<CharacterDialogInputData>(
        7,
        Json::Parse(std::string(R"({"type":"character","text":")") + text + "\"}").AsDictionary());
}

// Members are built in the order they are declared and destroyed in reverse, so the guard and the
// log capture are in place before the game exists and outlast it. The manager comes last because
// SetUp makes it from the game's state.
class DialogPackageManagerTest : public ::testing::Test {
  protected:
    // The state starts without a "dialogs" key, so the manager restores nothing and the first
    // stored batch has to create the list.
    void SetUp() override {
        game.gameState = Json::Parse(R"({"farm":{}})").AsDictionary();
        dialogs = std::make_unique<DialogPackageManager>(game.gameState);
    }
    // Compares as text, so expectations built on it fix the order of the keys as well as their
    // values.
    std::string Stored() const { return Json::Write(game.gameState->Get("dialogs")); }

    test::StaticStateGuard guard;
    test::LogCapture log;
    Game game;
    std::unique_ptr<DialogPackageManager> dialogs;
};

// Four records go in and three come out: A and B are neighbours and merge, the note breaks the
// run, and D forms a second run of its own.
TEST_F(DialogPackageManagerTest, EachRunOfCharacterRecordsBecomesOneRecordOfTheBatch) {
    auto note = std::make_shared<NoteDialog>(DialogInputData::NO_ID);
    ASSERT_TRUE(dialogs->AddDialogInputBatch(game, {Chat("A"), Chat("B"), note, Chat("D")}, 2305));

    // A reference to the live queue rather than a copy, so it is read before the next batch is
    // added.
    const auto& queued = dialogs->DialogInputs();
    ASSERT_EQ(queued.size(), 3u);
    // The very same object is queued: a record that is not a character chat passes through without
    // being rebuilt.
    EXPECT_EQ(queued[1], note);
    // Both character records carry the batch's 2305 instead of the 7 they were made with, and each
    // holds its prompts in the order given.
    EXPECT_EQ(Stored(), R"([{"type":"character","sequence_id":2305,"prompts":[)"
                        R"({"type":"character","text":"A"},{"type":"character","text":"B"}]},)"
                        R"({"type":"note"},)"
                        R"({"type":"character","sequence_id":2305,"prompts":[)"
                        R"({"type":"character","text":"D"}]}])");
    EXPECT_TRUE(dialogs->IsSequenceQueued(2305));

    // A run of one is a new record too, carrying the batch's sequence.
    auto single = Chat("E");
    ASSERT_TRUE(dialogs->AddDialogInputBatch(game, {single}, DialogInputData::NO_ID));
    // The three records from the first batch plus this one, which therefore sits at index 3.
    ASSERT_EQ(dialogs->GetNumQueuedDialogInputs(), 4u);
    // Compares pointers: even a lone chat is replaced by a new object, so a producer must not
    // expect to find its own instance in the queue.
    EXPECT_NE(dialogs->DialogInputs()[3], single);
    EXPECT_EQ(dialogs->DialogInputs()[3]->SequenceId(), DialogInputData::NO_ID);
}

// A sequence may be queued once at a time, while NO_ID marks records outside a sequence and may be
// added repeatedly.
TEST_F(DialogPackageManagerTest, AQueuedSequenceIsRefusedButNoSequenceNeverIs) {
    ASSERT_TRUE(dialogs->AddDialogInputBatch(game, {Chat("A")}, 2305));
    // Taken before the refused batch, to show that a refusal leaves the stored list untouched as
    // well as the queue.
    const std::string before = Stored();

    // Refused as a whole: the return value is false, an error is logged, and B reaches neither the
    // queue nor the stored list.
    EXPECT_FALSE(dialogs->AddDialogInputBatch(game, {Chat("B")}, 2305));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Adding a sequence that is already active!? Is this ok?"));
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(dialogs->GetNumQueuedDialogInputs(), 1u);

    // Two more batches of NO_ID are both accepted, which brings the count from 1 to 3.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(dialogs->AddDialogInputBatch(game, {Chat("C")}, DialogInputData::NO_ID));
    EXPECT_EQ(dialogs->GetNumQueuedDialogInputs(), 3u);
}

TEST_F(DialogPackageManagerTest, QueuedRecordsComeBackAfterARestart) {
    ASSERT_TRUE(dialogs->AddDialogInputBatch(game, {Chat("A")}, 2305));
    // The note and the chat are separate records, so together with the first batch the stored list
    // has three entries.
    ASSERT_TRUE(dialogs->AddDialogInputBatch(game, {std::make_shared<NoteDialog>(9), Chat("B")},
                                             DialogInputData::NO_ID));

    // The note kind has no reader here: it restores to nothing and stays stored.
    DialogPackageManager restored(game.gameState);
    ASSERT_EQ(restored.GetNumQueuedDialogInputs(), 2u);
    auto* first = dynamic_cast<const CharacterDialogInputData*>(restored.DialogInputs()[0].get());
    ASSERT_NE(first, nullptr);
    // The sequence is read back from the stored entry, and the restored queue also counts it as
    // queued, so a second batch of 2305 would be refused after a restart.
    EXPECT_EQ(first->SequenceId(), 2305u);
    EXPECT_EQ(Json::Write(Value(first->PromptsData())), R"([{"type":"character","text":"A"}])");
    // Index 1 is chat B, because the note between the two chats was left out of the restored
    // queue.
    EXPECT_EQ(restored.DialogInputs()[1]->SequenceId(), DialogInputData::NO_ID);
    EXPECT_TRUE(restored.IsSequenceQueued(2305));
    // Restoring reads the list without rewriting it. The stored list therefore holds three entries
    // while the queue holds two, and positions in one do not match positions in the other.
    EXPECT_EQ(game.gameState->Get("dialogs").AsList()->Count(), 3u);
}

// An absent key and a null value are treated alike: both give an empty queue, and the first stored
// batch puts a real list in place.
TEST_F(DialogPackageManagerTest, AbsentOrNullDialogsRestoreNothingAndGetTheList) {
    for (const char* state : {R"({"farm":{}})", R"({"farm":{},"dialogs":null})"}) {
        SCOPED_TRACE(state);
        game.gameState = Json::Parse(state).AsDictionary();
        DialogPackageManager fresh(game.gameState);
        EXPECT_EQ(fresh.GetNumQueuedDialogInputs(), 0u);
        // Two records of one sequence are fine inside a single batch, since the refusal concerns a
        // sequence queued by an earlier batch. Notes are not merged, so both are stored.
        ASSERT_TRUE(fresh.AddDialogInputBatch(
            game, {std::make_shared<NoteDialog>(1), std::make_shared<NoteDialog>(1)}, 1));
        EXPECT_EQ(Stored(), R"([{"type":"note"},{"type":"note"}])");
    }
}

// Clearing differs from removing records one by one: it raises no trigger for the sequences it
// drops.
TEST_F(DialogPackageManagerTest, ClearingDropsTheQueueTheStoredListAndTheSequencesSilently) {
    auto routed = std::make_shared<test::RecordingObserver>();
    game.triggerRouter->Observers().push_back(routed);
    ASSERT_TRUE(
        dialogs->AddDialogInputBatch(game, {Chat("A"), std::make_shared<NoteDialog>(1)}, 2305));
    ASSERT_TRUE(dialogs->AddDialogInputBatch(game, {Chat("B")}, DialogInputData::NO_ID));
    ASSERT_EQ(dialogs->GetNumQueuedDialogInputs(), 3u);
    // Holds on to the list itself, so that the comparison below can tell emptying it from
    // replacing it.
    const ListPtr stored = game.gameState->Get("dialogs").AsList();

    dialogs->ClearDialogs(game);
    EXPECT_EQ(dialogs->GetNumQueuedDialogInputs(), 0u);
    EXPECT_EQ(Stored(), "[]");
    // The list is emptied in place, so code that already holds it sees the cleared state too.
    EXPECT_EQ(game.gameState->Get("dialogs").AsList(), stored);
    EXPECT_FALSE(dialogs->IsSequenceQueued(2305));
    // One of the dropped records had no sequence, so the NO_ID entry must be gone as well.
    EXPECT_FALSE(dialogs->IsSequenceQueued(DialogInputData::NO_ID));
    EXPECT_TRUE(routed->triggers.empty());
    // A manager built from the cleared state finds nothing, so the dropped records do not return
    // on a restart.
    EXPECT_EQ(DialogPackageManager(game.gameState).GetNumQueuedDialogInputs(), 0u);

    // The sequence may be queued again once cleared.
    EXPECT_TRUE(dialogs->AddDialogInputBatch(game, {Chat("C")}, 2305));
}

// Clearing creates no list and does not turn null into one. It works on the state of the game
// passed in: the manager was made in SetUp from an earlier dictionary.
TEST_F(DialogPackageManagerTest, ClearingLeavesAGameStateWithoutTheStoredListAsItIs) {
    for (const char* state : {R"({"farm":{}})", R"({"farm":{},"dialogs":null})"}) {
        SCOPED_TRACE(state);
        game.gameState = Json::Parse(state).AsDictionary();
        dialogs->ClearDialogs(game);
        EXPECT_EQ(Json::Write(Value(game.gameState)), state);
    }
}

// The trigger marks the end of a sequence, not the closing of each dialog. It is held back while a
// record of the same sequence is still queued, and it names the kind of the record that ended it.
TEST_F(DialogPackageManagerTest, RemovingTheHeadRaisesItsTriggerOnlyWhenItsSequenceEnds) {
    constexpr uint32_t kNone = DialogInputData::NO_ID;
    struct Record {
        const char* type;
        uint32_t sequence;
    };
    struct Case {
        const char* name;
        std::vector<Record> queue;  // each record queued as a batch of its own sequence
        // After each removal: the trigger raised ("" for none) and the sequence still queued.
        std::vector<std::pair<const char*, bool>> removals;
    };
    // In the first case, removing x raises nothing because y still holds 2305; removing y ends the
    // sequence. The lone z then raises its own trigger with NO_ID written as 4294967295. In the
    // second case NO_ID behaves like a shared sequence: level_up raises nothing while rate_me
    // waits behind it.
    const Case cases[] = {
        {"two of a sequence, then one of none",
         {{"x", 2305}, {"y", 2305}, {"z", kNone}},
         {{"", true},
          {R"(dialogtrigger_y {"sequence_id":2305})", false},
          {R"(dialogtrigger_z {"sequence_id":4294967295})", false}}},
        {"two of no sequence in a row",
         {{"level_up", kNone}, {"rate_me", kNone}},
         {{"", true}, {R"(dialogtrigger_rate_me {"sequence_id":4294967295})", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.gameState = Json::Parse(R"({"farm":{}})").AsDictionary();
        // Drops the observer of the previous case, so each case records into its own.
        game.triggerRouter->Observers().clear();
        auto routed = std::make_shared<test::RecordingObserver>();
        game.triggerRouter->Observers().push_back(routed);
        DialogPackageManager queue(game.gameState);
        // One batch per sequence, as producers hand them over.
        for (size_t i = 0; i < c.queue.size();) {
            // Neighbours of equal sequence must share one batch, since a second batch of 2305
            // would be refused. The first case becomes {x, y} and {z}.
            DialogPackageManager::DialogInputList batch;
            const uint32_t sequence = c.queue[i].sequence;
            // Advances the outer loop's index, which has no step of its own. Each pass takes at
            // least one record, so the outer loop ends.
            for (; i < c.queue.size() && c.queue[i].sequence == sequence; ++i)
                batch.push_back(std::make_shared<NoteDialog>(sequence, c.queue[i].type));
            ASSERT_TRUE(queue.AddDialogInputBatch(game, batch, sequence));
        }
        for (size_t i = 0; i < c.removals.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(queue.PeekCurrentDialogInput()->Type(), c.queue[i].type);
            // Forgets the triggers of earlier removals, so the count below concerns this one
            // alone.
            routed->triggers.clear();
            queue.RemoveCurrentDialogInput(game);
            const auto& [trigger, stillQueued] = c.removals[i];
            // An empty text begins with the terminating zero, so *trigger is false for the
            // removals that must raise nothing.
            ASSERT_EQ(routed->triggers.size(), *trigger ? 1u : 0u);
            if (*trigger) {
                EXPECT_EQ(routed->triggers[0]->Type() + " " +
                              Json::Write(Value(routed->triggers[0]->Data())),
                          trigger);
            }
            EXPECT_EQ(queue.IsSequenceQueued(c.queue[i].sequence), stillQueued);
            EXPECT_EQ(queue.GetNumQueuedDialogInputs(), c.queue.size() - i - 1);
            // The stored list shrinks together with the queue: of three records, two remain in
            // both after the first removal (3 - 0 - 1).
            EXPECT_EQ(game.gameState->Get("dialogs").AsList()->Count(), c.queue.size() - i - 1);
        }
        EXPECT_EQ(queue.PeekCurrentDialogInput(), nullptr);
    }
}

// Removal has to cope with an empty queue and with a stored list that has vanished, and must not
// create a "dialogs" key in either case.
TEST_F(DialogPackageManagerTest, RemovingFromAnEmptyQueueOrWithoutTheStoredListChangesNoState) {
    auto routed = std::make_shared<test::RecordingObserver>();
    game.triggerRouter->Observers().push_back(routed);
    dialogs->RemoveCurrentDialogInput(game);
    EXPECT_EQ(Json::Write(Value(game.gameState)), R"({"farm":{}})");

    // A queued record whose stored list went meanwhile: the game state stays without one.
    ASSERT_TRUE(dialogs->AddDialogInputBatch(game, {Chat("A")}, 2305));
    game.gameState->Remove("dialogs");
    dialogs->RemoveCurrentDialogInput(game);
    EXPECT_EQ(Json::Write(Value(game.gameState)), R"({"farm":{}})");
    // The observer was never cleared, so a count of one also shows that the removal from the empty
    // queue raised nothing.
    ASSERT_EQ(routed->triggers.size(), 1u);
    EXPECT_EQ(routed->triggers[0]->Type(), "dialogtrigger_character");
    EXPECT_FALSE(dialogs->IsSequenceQueued(2305));
    // The sequence may be queued again once its last record is gone.
    EXPECT_TRUE(dialogs->AddDialogInputBatch(game, {Chat("B")}, 2305));
}

TEST_F(DialogPackageManagerTest, ClosingARecordShownOnceKeepsTheStoredOnes) {
    // Shown once and never stored (as the daily bonus is), queued ahead of a stored record.
    auto once = std::make_shared<DialogInputData>(DialogInputData::NO_ID, "once", std::nullopt,
                                                  std::nullopt);
    // A plain DialogInputData has no stored form, so it takes a place in the queue but none in the
    // stored list.
    ASSERT_TRUE(dialogs->AddDialogInputBatch(game, {once}, DialogInputData::NO_ID));
    ASSERT_TRUE(dialogs->AddDialogInputBatch(game, {std::make_shared<NoteDialog>(2306)}, 2306));
    const std::string stored = Stored();
    // The head of the queue is the unstored record here. Dropping the first stored entry along
    // with it would lose the note, which is still waiting.
    dialogs->RemoveCurrentDialogInput(game);
    EXPECT_EQ(Stored(), stored);
    dialogs->RemoveCurrentDialogInput(game);
    EXPECT_EQ(Stored(), "[]");
}

// The trigger's type is "dialogtrigger_" followed by the record's type, and its time stamp is the
// value passed in. NO_ID is written into the data as a number instead of being left out.
TEST(DialogInputDataTest, TheTriggerCarriesTheSequenceUnderItsKind) {
    struct Case {
        uint32_t sequence;
        const char* data;
    };
    for (const Case& c : {Case{2305, R"({"sequence_id":2305})"},
                          Case{DialogInputData::NO_ID, R"({"sequence_id":4294967295})"}}) {
        TriggerPtr trigger =
            CharacterDialogInputData(c.sequence, ListPtr(List::Create())).CreateTrigger(1234);
        EXPECT_EQ(trigger->Type(), "dialogtrigger_character");
        EXPECT_EQ(Json::Write(Value(trigger->Data())), c.data);
        EXPECT_EQ(trigger->TimeStamp(), 1234u);
    }
}

}  // namespace
}  // namespace town
