// The real-money store over a game's resources: the transaction log, its events, recording a
// platform purchase and the backend's judgement of its receipt.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/store/RmtStoreFixture.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

using platform::LogLevel;

// These tests drive the store by direct calls and by messages through the session, then compare
// what it holds in memory with the lines of its log file and, where credit matters, with the
// purchased totals in the game and its save. The usual path is to prepare or remove the log, open
// a store over it, record a purchase, and then judge, clear or resend it. The purchasing flag is
// static, so its value outlives a store and a test sets it itself where it matters. Handlers are
// added before the call that should raise them, because events are not replayed.
class RmtStoreTest : public RmtStoreFixture {};

// Each row gives the file's text before loading, the ids and warnings expected from it, and its
// text afterwards. Loading leaves the text as it was, except that a last line without a newline
// gets one.
TEST_F(RmtStoreTest, LoadingTheLogKeysItsRecordsAndSkipsUnreadableLines) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        Lines pending;
        Lines warnings;
        std::string fileAfter;
    };
    // Both records have the id A and differ in n alone, so n tells which of the two a load kept.
    const std::string a = R"({"transactionId":"A","productId":"gems_small","n":1})";
    const std::string a2 = R"({"transactionId":"A","productId":"gems_small","n":2})";
    const std::string b = R"({"transactionId":"B","productId":"gems_small"})";
    // clang-format off
    const Case cases[] = {
        {"missing", std::nullopt, {}, {}, ""},
        {"empty", "", {}, {}, ""},
        {"two records", a + "\n" + b + "\n", {"A", "B"}, {}, a + "\n" + b + "\n"},
        {"one id twice keeps the last", a + "\n" + b + "\n" + a2 + "\n", {"A", "B"}, {}, a + "\n" + b + "\n" + a2 + "\n"},
        {"unreadable lines", "\n" + a + "\n[1]\n{\"productId\":\"x\"}\n" + b + "\n", {"A", "B"},
         {"Skipping unreadable transaction log line 1", "Skipping unreadable transaction log line 3",
          "Skipping unreadable transaction log line 4"},
         "\n" + a + "\n[1]\n{\"productId\":\"x\"}\n" + b + "\n"},
        // A kill in the middle of an append: the cut line is kept and ended, so the next record
        // gets a line of its own.
        {"a cut last line", a + "\n{\"transac", {"A"}, {"Skipping unreadable transaction log line 2"},
         a + "\n{\"transac\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "missing" row needs the file to be absent, and no row may load the records of the
        // row before it.
        std::filesystem::remove(LogPath());
        if (c.file) temp_.Write("store/txn.json", *c.file);
        LogCapture log;
        store_ = RmtStore::LoadFromFilesystem(true);
        EXPECT_EQ(PendingIds(), c.pending);
        EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings);
        EXPECT_EQ(LogText(), c.fileAfter);
    }
    // The store here is the one from the last row, whose file held the first A record and a cut
    // line, so n is 1.
    EXPECT_EQ(store_->pendingTransactions->Get("A").AsDictionary()->Get("n").NumberAsDouble(), 1);
    // The table compares ids and not contents, so the duplicate is loaded once more to look at the
    // record itself: the later line for A replaces the earlier one and n becomes 2.
    temp_.Write("store/txn.json", a + "\n" + b + "\n" + a2 + "\n");
    store_ = RmtStore::LoadFromFilesystem(true);
    EXPECT_EQ(store_->pendingTransactions->Get("A").AsDictionary()->Get("n").NumberAsDouble(), 2);
}

// The marker in the bundle identifier counts when a dot follows it: "com.example.devbuild.town"
// and "com.example.qabuild." switch selling off, while "com.example.devbuild" at the very end does
// not. A bundle without a marker leaves the requested flag as it is, and an empty one does too.
TEST_F(RmtStoreTest, ADeveloperBuildNeverSells) {
    struct Case {
        const char* bundle;
        bool enabled;
        bool expected;
    };
    const Case cases[] = {
        {"com.kesto.kxappstore", true, true},       {"com.kesto.kxappstore", false, false},
        {"com.example.devbuild.town", true, false}, {"com.example.qabuild.", true, false},
        {"com.example.devbuild", true, true},       {"", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundle);
        // RestoreState takes a whole state, so the current one is copied and its bundle identifier
        // alone is changed.
        KXSettings::State state = KXSettings::SaveState();
        state.bundleIdentifier = c.bundle;
        KXSettings::RestoreState(state);
        // The flag is read straight after construction, so the settings have to be in place before
        // the store is built.
        EXPECT_EQ(RmtStore(c.enabled).rmtEnabled, c.expected);
    }
}

TEST_F(RmtStoreTest, EventsRunTheirHandlersInOrderAndComplainOnlyForFourWithout) {
    RmtStore store(true);
    struct Case {
        // Member pointers pair each raising method with the event it should run, so one loop body
        // serves all the rows. A null error means that raising the event without a handler is
        // silent.
        void (RmtStore::*raise)(const DictPtr&, const Value&);
        RmtStore::StoreEvent RmtStore::*event;
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {&RmtStore::OnProductInfoReceived, &RmtStore::ProductInfoReceived, "RMTStore Error: No ProductInfoReceived Function"},
        {&RmtStore::OnPurchaseUpdateReceived, &RmtStore::PurchaseUpdateReceived, "RMTStore Error: No OnPurchaseUpdateReceived Function"},
        {&RmtStore::OnPurchaseReceiptReceived, &RmtStore::PurchaseReceiptReceived, "RMTStore Error: No OnPurchaseReceiptReceived Function"},
        {&RmtStore::OnPurchaseResponseReceived, &RmtStore::PurchaseResponseReceived, "RMTStore Error: No OnPurchaseResponseReceived Function"},
        {&RmtStore::OnGetProductInfoResponseReceived, &RmtStore::GetProductInfoResponseReceived, nullptr},
        {&RmtStore::OnPurchaseInfoReceived, &RmtStore::PurchaseInfoReceived, nullptr},
        {&RmtStore::OnPurchaseError, &RmtStore::PurchaseError, nullptr},
        {&RmtStore::OnPurchaseDefered, &RmtStore::PurchaseDefered, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error ? c.error : "silent");
        LogCapture log;
        (store.*c.raise)(Info(R"({"k":1})"), Value());
        // Nothing has been added to this event yet, so this first raise shows what happens with no
        // handlers: the row's exact error, or no error at all.
        EXPECT_EQ(log.Texts(LogLevel::Error), c.error ? Lines{c.error} : Lines{});

        Lines heard;
        // The handler is kept in a variable because it is removed later through a copy. A copy
        // must therefore still count as the same handler, or "first" would be heard again on the
        // third raise.
        auto first = RmtStore::StoreEventHandler(
            [&](RmtStore& sender, const RmtStore::StoreEventArgs& args) {
                EXPECT_EQ(&sender, &store);
                heard.push_back("first " + Json::Write(Value(args.results)));
            });
        auto second = RmtStore::StoreEventHandler(
            [&](RmtStore&, const RmtStore::StoreEventArgs&) { heard.push_back("second"); });
        (store.*c.event).add(first);
        (store.*c.event).add(second);
        (store.*c.raise)(Info(R"({"k":2})"), Value());
        (store.*c.event).remove(RmtStore::StoreEventHandler(first));
        (store.*c.raise)(Info(R"({"k":3})"), Value());
        // The raise with k 2 reaches both handlers in the order they were added. The raise with k
        // 3 comes after the first was removed and reaches the second alone, which makes three
        // entries.
        EXPECT_EQ(heard, (Lines{"first {\"k\":2}", "second", "second"}));
        (store.*c.event).Clear();
    }
}

TEST_F(RmtStoreTest, ARecordIsOnTheDiskBeforeItIsAnnouncedAndItsReceiptIsNotReadable) {
    Open(false);
    // A starting total other than zero tells the amount bought from the total to be set: the offer
    // adds 100 to the 40 already purchased, so the record carries data 100 and cost 140.
    resources_->SetPurchasedResources(Cost::FromDict(Info(R"({"2":40})")));
    Lines heard;
    // The handler counts the log's lines at the moment the event runs. A count of 1 inside it
    // proves that the line was written before the announcement, which a check after the call could
    // not show.
    auto onDisk = [&](const char* name) {
        return RmtStore::StoreEventHandler(
            [&, name](RmtStore&, const RmtStore::StoreEventArgs& args) {
                heard.push_back(std::string(name) + " " +
                                args.results->Get("transactionId").AsString() + " lines " +
                                std::to_string(LogLines().size()));
            });
    };
    store_->PurchaseResponseReceived.add(onDisk("response"));
    store_->PurchaseReceiptReceived.add(onDisk("receipt"));
    LogCapture log;
    EXPECT_TRUE(store_->RecordPurchaseCompleted(
        Info(
            R"({"transactionId":"GPA.1","productId":"gems_small","receipt":"tok\nen-1","pro_signiture":"sig","pro_data":"{}"})"),
        session_));
    // One recording raises the response first and the receipt second, and both find the line in
    // the file.
    EXPECT_EQ(heard, (Lines{"response GPA.1 lines 1", "receipt GPA.1 lines 1"}));
    // The record as it is kept in memory, entries in order, with the totals it will set.
    EXPECT_EQ(
        Json::Write(store_->pendingTransactions->Get("GPA.1")),
        R"({"transactionId":"GPA.1","productId":"gems_small","playerId":"","receipt":"tok\nen-1",)"
        R"("data":{"2":100},"type":"2","cost":{"2":140}})");
    // The line holds the same record with the receipt protected.
    const Lines lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    // The search is made in the raw line, before any decoding, so a receipt written in plain text
    // would be found here.
    EXPECT_EQ(lines[0].find("tok"), std::string::npos);
    const DictPtr line = Json::Parse(lines[0]).AsDictionary();
    EXPECT_EQ(platform::SecureKeyStore::Unprotect(line->Get("receipt").AsString()), "tok\nen-1");
    // The record's own fields are written in a fixed order. The pro_signiture and pro_data passed
    // in with the purchase are not among them.
    EXPECT_EQ(line->Keys(),
              (Lines{"transactionId", "productId", "playerId", "receipt", "data", "type", "cost"}));
    // Every captured log line is searched, whatever its level, because the purchase is also
    // printed as JSON; that print shows a placeholder where the receipt would be.
    for (const auto& l : log.Lines()) EXPECT_EQ(l.text.find("tok"), std::string::npos) << l.text;
    EXPECT_TRUE(log.Contains(
        LogLevel::Info,
        R"(json for purchase: {"transactionId":"GPA.1","productId":"gems_small",)"
        R"("playerId":"","receipt":"<hidden>","data":{"2":100},"type":"2","cost":{"2":140}})"));
    // Loading gives the receipt back readable.
    EXPECT_EQ(RmtStore::LoadFromFilesystem(true)
                  ->pendingTransactions->Get("GPA.1")
                  .AsDictionary()
                  ->Get("receipt")
                  .AsString(),
              "tok\nen-1");
}

// Without a transactionId the receipt serves as the record's key, so two purchases of the same
// product by the same user do not overwrite each other.
TEST_F(RmtStoreTest, PurchasesWithoutTheirOwnIdAreKeptApartAndUnknownOnesAreNotRecorded) {
    Open(false);
    LogCapture log;
    // Two purchases of one product without a transaction id (as Amazon reports them).
    EXPECT_TRUE(store_->RecordPurchaseCompleted(
        Info(R"({"productId":"gems_small","receipt":"rcpt-1","userId":"amz-7"})"), session_));
    EXPECT_TRUE(store_->RecordPurchaseCompleted(
        Info(R"({"productId":"gems_small","receipt":"rcpt-2","userId":"amz-7"})"), session_));
    // No offer is known for gems_gold, so the call returns false and leaves no record, even though
    // the purchase has an id and a receipt.
    EXPECT_FALSE(store_->RecordPurchaseCompleted(
        Info(R"({"transactionId":"GPA.9","productId":"gems_gold","receipt":"r"})"), session_));
    EXPECT_EQ(PendingIds(), (Lines{"rcpt-1", "rcpt-2"}));
    EXPECT_EQ(store_->pendingTransactions->Get("rcpt-1").AsDictionary()->Get("userId").AsString(),
              "amz-7");
    // Nothing listens to these recordings but the test: only the unknown one was refused.
    EXPECT_EQ(log.Texts(LogLevel::Error).back(), "missing offer gems_gold");
    // Each accepted recording raises the response and the receipt events with no handler on them,
    // and each of those logs an error. Two recordings give four errors, and the missing offer is
    // the fifth.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 5u);
    // Clearing one leaves the other's line.
    store_->ClearTransaction("rcpt-1");
    EXPECT_EQ(PendingIds(), Lines{"rcpt-2"});
    EXPECT_EQ(LogIds(), Lines{"rcpt-2"});
}

TEST_F(RmtStoreTest, ClearingRewritesTheLogWithTheOtherLinesInOrder) {
    // The id A stands on two lines with an unreadable line and B between them. Clearing A has to
    // drop both of its lines and still keep the unreadable one in its place.
    temp_.Write("store/txn.json",
                "{\"transactionId\":\"A\"}\nnot json\n{\"transactionId\":\"B\"}\n"
                "{\"transactionId\":\"A\"}\n{\"transactionId\":\"C\"}\n");
    Open(false);
    // Set by hand so that the check below can see that clearing a transaction also forgets the
    // product being bought.
    store_->txProductId = "gems_small";
    LogCapture log;
    store_->ClearTransaction("A");
    EXPECT_EQ(LogIds(), (Lines{"<not json>", "B", "C"}));
    EXPECT_EQ(PendingIds(), (Lines{"B", "C"}));
    EXPECT_EQ(store_->txProductId, std::nullopt);
    // B is taken out of memory while its line stays in the file. Clearing it then reports the
    // missing record but still removes the line, whereas Z is in neither place and gets both
    // messages.
    store_->pendingTransactions->Remove("B");
    store_->ClearTransaction("B");
    store_->ClearTransaction("Z");
    EXPECT_EQ(
        log.Texts(LogLevel::Info),
        (Lines{"InternalCompleteRmtPurchase----------------------", "Closed transaction for A",
               "Did not find transaction for id: B in in-memory log",
               "InternalCompleteRmtPurchase----------------------", "Closed transaction for B",
               "Did not find transaction for id: Z in in-memory log",
               "Did not find transaction for id: Z in on-disk log",
               "InternalCompleteRmtPurchase----------------------", "Closed transaction for Z"}));
    store_->ClearTransaction("C");
    EXPECT_EQ(LogIds(), (Lines{"<not json>"}));
    // C was cleared from memory just before, so this line exists in the file alone. Removing the
    // last line leaves an empty text.
    temp_.Write("store/txn.json", "{\"transactionId\":\"C\"}\n");
    store_->ClearTransaction("C");
    EXPECT_EQ(LogText(), "");
}

// A specific event comes before the general update in each row. A deferred purchase leaves the
// purchasing flag set, while a failed one clears it, and an unknown or absent state is handled
// like a failure.
TEST_F(RmtStoreTest, PurchaseUpdatesGoByTheirState) {
    struct Case {
        const char* message;
        Lines raised;
        bool purchasingAfter;
        Lines pending;
    };
    // clang-format off
    const Case cases[] = {
        {R"({"state":"started","productId":"gems_small"})", {"update"}, true, {}},
        {R"({"state":"completed","productId":"gems_small","transactionId":"T1","receipt":"r"})", {"response", "receipt", "update"}, true, {"T1"}},
        {R"({"state":"defered","productId":"gems_small"})", {"defered", "update"}, true, {}},
        {R"({"state":"failed","reason":"userCancelled"})", {"error", "update"}, false, {}},
        {R"({"state":"odd"})", {"error", "update"}, false, {}},
        {R"({"productId":"gems_small"})", {"error", "update"}, false, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::filesystem::remove(LogPath());
        // A new store over a removed log keeps the record T1 of the completed row out of the rows
        // after it.
        Open(true);
        Lines raised;
        auto note = [&](const char* name) {
            return RmtStore::StoreEventHandler(
                [&, name](RmtStore&, const RmtStore::StoreEventArgs&) { raised.push_back(name); });
        };
        // These handlers are added after opening, so they run behind those the store added for
        // itself.
        store_->PurchaseUpdateReceived.add(note("update"));
        store_->PurchaseResponseReceived.add(note("response"));
        store_->PurchaseReceiptReceived.add(note("receipt"));
        store_->PurchaseDefered.add(note("defered"));
        store_->PurchaseError.add(note("error"));
        // A purchase under way when the update comes; the record's own send clears the flag, so
        // it is set again after the store's handler ran.
        RmtStore::IsPurchasing = true;
        // The update enters as a message to the session, so the test also covers the way from the
        // requestId to the store's handling of the state.
        session_.onExternalMessage(std::string(R"({"requestId":"purchaseUpdate","data":)") +
                                   c.message + "}");
        EXPECT_EQ(raised, c.raised);
        if (c.pending.empty()) {
            EXPECT_EQ(RmtStore::IsPurchasing.load(), c.purchasingAfter);
        }
        EXPECT_EQ(PendingIds(), c.pending);
        // The session is shared by all rows. Reset detaches this store from it, so that the next
        // row's message is not handled by the old store as well.
        store_->Reset(session_);
    }
}

TEST_F(RmtStoreTest, ANativeProductListReplacesThePricesUnlessItIsEmpty) {
    Open(true);
    LogCapture log;
    store_->OnProductInfoReceived(
        Info(
            R"({"products":[{"productId":"a","price":1},{"productId":"b","localizedprice":"$2.00"},)"
            R"({"productId":"a","price":3}]})"),
        Value());
    EXPECT_TRUE(store_->receivedProductInfo);
    ASSERT_TRUE(store_->rmtProducts);
    // Three entries were sent but "a" appears twice, so two products remain and the later price of
    // 3 wins. The price of "b" is read from the text "$2.00".
    EXPECT_EQ(store_->rmtProducts->size(), 2u);
    EXPECT_DOUBLE_EQ(store_->rmtProducts->at("a").price, 3.0);
    EXPECT_DOUBLE_EQ(store_->rmtProducts->at("b").price, 2.0);
    // An empty list clears the received flag but keeps the two products of the previous answer, so
    // their prices stay available.
    store_->OnProductInfoReceived(Info(R"({"products":[]})"), Value());
    EXPECT_FALSE(store_->receivedProductInfo);
    EXPECT_EQ(store_->rmtProducts->size(), 2u);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              Lines{"Ignoring invalid response for product info with no products"});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Premium product info: 3"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Premium product info: 0"));
}

// A valid verdict credits and clears the purchase. A refusal while online clears it without
// credit. The codes -6, -10 and -2, and a refusal in offline mode, keep it for another try, as
// does a valid verdict that arrives while the store is not ready.
TEST_F(RmtStoreTest, TheBackendsJudgementCreditsRefusesOrKeepsThePurchase) {
    struct Case {
        const char* name;
        bool success;
        std::optional<int32_t> error;
        bool offline;
        bool ready;
        int32_t purchased;
        Lines pending;
        const char* errorLine;
    };
    // clang-format off
    const Case cases[] = {
        {"valid", true, std::nullopt, false, true, 100, {}, "No Remote Product Found For Analytics: gems_small"},
        {"refused online", false, std::nullopt, false, true, 0, {}, "OnRecieptValidated: Unknown Error"},
        {"an error online", false, 5, false, true, 0, {}, "OnRecieptValidated: refused"},
        {"a transport failure", false, -6, false, true, 0, {"T1"}, "OnRecieptValidated: Critical Error: Reciept Valied To Validated, Offline Mode"},
        {"the last transport failure", false, -10, false, true, 0, {"T1"}, "OnRecieptValidated: Critical Error: Reciept Valied To Validated, Offline Mode"},
        {"not signed in", false, -2, false, true, 0, {"T1"}, "OnRecieptValidated: Critical Error: Reciept Valied To Validated, Offline Mode"},
        {"refused offline", false, 5, true, true, 0, {"T1"}, "OnRecieptValidated: Critical Error: Reciept Valied To Validated, Offline Mode"},
        {"valid while not ready", true, std::nullopt, false, false, 0, {"T1"}, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(LogPath());
        // The total is kept both in the resources and in the game state, so both go back to 0.
        // Otherwise the 100 credited in the first row would show up in the rows that expect
        // nothing.
        resources_->SetPurchasedResources(Cost::FromDict(Info(R"({"2":0})")));
        ResourceManager::ApplyPurchasesToGameState(Cost::FromDict(Info(R"({"2":0})")),
                                                   game_->gameState);
        Open(false);
        // The product map is emptied but still present, so the store counts as ready. The "valid"
        // row then credits the purchase and logs an error merely because analytics finds no
        // product.
        store_->rmtProducts->clear();
        ASSERT_TRUE(store_->RecordPurchaseCompleted(
            Info(R"({"transactionId":"T1","productId":"gems_small","receipt":"r"})"), session_));
        // Dropping the map altogether is what makes the store not ready. It happens after the
        // recording, so the purchase is already pending when the verdict comes.
        if (!c.ready) store_->rmtProducts.reset();
        // Offline mode belongs to a shared instance, so it is set just around the verdict and
        // switched off again before the next row.
        CirrantInternal::instance()->TriggerOfflineMode(c.offline);
        LogCapture log;
        Judge(c.success, c.error, "T1", 100);
        CirrantInternal::instance()->TriggerOfflineMode(false);
        EXPECT_EQ(Purchased(), c.purchased);
        // The save is compared as well as the running game, since a credit held in memory alone
        // would be lost on a restart.
        EXPECT_EQ(SavedPurchased(), c.purchased);
        EXPECT_EQ(PendingIds(), c.pending);
        EXPECT_EQ(LogIds(), c.pending);
        EXPECT_EQ(log.Texts(LogLevel::Error), c.errorLine ? Lines{c.errorLine} : Lines{});
        if (!c.ready) {
            EXPECT_EQ(log.Texts(LogLevel::Warning),
                      Lines{"Failed to apply premium purchase, since premium is not ready"});
        }
    }
    EXPECT_EQ(game_->gameState->Get("farm").AsDictionary()->Get("last_action").AsString(),
              "sale-7");
}

TEST_F(RmtStoreTest, RepliesAndResendsOfOnePurchaseCreditItOnce) {
    Open(false);
    ASSERT_TRUE(store_->RecordPurchaseCompleted(
        Info(R"({"transactionId":"T1","productId":"gems_small","receipt":"r"})"), session_));
    // Two replies to sends made before either was applied carry the same total.
    Judge(true, std::nullopt, "T1", 100);
    // The verdict carries a total to set and not an amount to add, so applying it a second time
    // leaves 100 and does not make 200.
    Judge(true, std::nullopt, "T1", 100);
    EXPECT_EQ(Purchased(), 100);

    // Killed after crediting and before clearing: the line is still there, and the credit too.
    ASSERT_TRUE(store_->RecordPurchaseCompleted(
        Info(R"({"transactionId":"T2","productId":"gems_small","receipt":"r2"})"), session_));
    // The verdict on T1 removed its line, so the first line now belongs to T2. It is copied before
    // the credit and written back afterwards, which rebuilds the file of a process killed between
    // the two steps.
    const std::string line = LogLines().at(0);
    store_->ApplyRmtPurchase(session_, Cost::FromDict(Info(R"({"2":200})")), "", "T2");
    temp_.Write("store/txn.json", line + "\n");
    EXPECT_EQ(Purchased(), 200);
    Open(false);
    // The resend carries the totals the first send fixed, not ones counted from the credit.
    EXPECT_EQ(Json::Write(store_->pendingTransactions->Get("T2").AsDictionary()->Get("cost")),
              R"({"2":200})");
    // An older line without its totals gets them at its first send, in memory and in the file.
    temp_.Write(
        "store/txn.json",
        R"({"transactionId":"T3","productId":"gems_small","playerId":"","receipt":"r3","data":{"2":100},"type":"2"})"
        "\n");
    // The check sends through the handlers the store adds when it is opened this way. The
    // purchased total is 200 at this point and the line's data adds 100, so the totals fixed at
    // this first send are 300.
    Open(true);
    store_->CheckPendingTransactions();
    EXPECT_EQ(Json::Write(store_->pendingTransactions->Get("T3").AsDictionary()->Get("cost")),
              R"({"2":300})");
    EXPECT_EQ(Json::Write(Json::Parse(LogLines().at(0)).AsDictionary()->Get("cost")),
              R"({"2":300})");
}

TEST_F(RmtStoreTest, ThePendingCheckSkipsUnknownProductsAndWaitsForAPurchase) {
    temp_.Write("store/txn.json",
                "{\"transactionId\":\"T1\",\"productId\":\"gems_old\",\"data\":{\"2\":5}}\n"
                "{\"transactionId\":\"T2\",\"productId\":\"gems_small\",\"data\":{\"2\":100}}\n");
    Open(true);
    Lines sent;
    // The check raises the response event once for each record it takes up, so the ids collected
    // here show which were taken and in what order.
    store_->PurchaseResponseReceived.add(
        RmtStore::StoreEventHandler([&](RmtStore&, const RmtStore::StoreEventArgs& args) {
            sent.push_back(args.results->Get("transactionId").AsString());
        }));
    // While a purchase is under way the check takes up nothing. The records stay pending, and the
    // same call works once the flag is cleared.
    RmtStore::IsPurchasing = true;
    store_->CheckPendingTransactions();
    EXPECT_EQ(sent, Lines{});
    RmtStore::IsPurchasing = false;
    LogCapture log;
    store_->CheckPendingTransactions();
    store_->CheckPendingTransactions();
    // Both checks take up both records, including the one whose product is unknown. That record is
    // kept, not dropped, because its product may be offered again.
    EXPECT_EQ(sent, (Lines{"T1", "T2", "T1", "T2"}));
    // T2 goes out each time (and, not signed in, stays); the unknown product is told once.
    Lines unknown;
    // Other errors may be logged during the checks, so the messages are filtered by their first
    // word before being counted.
    for (const std::string& line : log.Texts(LogLevel::Error))
        if (line.starts_with("Pending")) unknown.push_back(line);
    EXPECT_EQ(unknown, Lines{"Pending transaction for unknown product: gems_old"});
    EXPECT_EQ(PendingIds(), (Lines{"T1", "T2"}));
}

TEST_F(RmtStoreTest, ResetForgetsTheRunButNotTheLog) {
    temp_.Write("store/txn.json", "{\"transactionId\":\"T1\",\"productId\":\"gems_small\"}\n");
    Open(true);
    int receipts = 0;
    store_->PurchaseReceiptReceived.add(RmtStore::StoreEventHandler(
        [&](RmtStore&, const RmtStore::StoreEventArgs&) { ++receipts; }));
    // Opening a transaction puts the store in the middle of a purchase, so that Reset has a flag
    // and a product id to clear.
    store_->OpenTransaction("gems_small");
    store_->receivedProductInfo = store_->receivedPurchaseInfo = true;
    store_->Reset(session_);
    EXPECT_FALSE(RmtStore::IsPurchasing);
    EXPECT_EQ(store_->txProductId, std::nullopt);
    EXPECT_FALSE(store_->receivedProductInfo || store_->receivedPurchaseInfo);
    EXPECT_EQ(PendingIds(), Lines{});
    EXPECT_FALSE(store_->ProductInfoReceived.HasHandlers());
    EXPECT_FALSE(store_->PurchaseResponseReceived.HasHandlers());
    // Reset takes away the store's handlers on the two events above, but the one the test added to
    // this event stays.
    EXPECT_TRUE(store_->PurchaseReceiptReceived.HasHandlers());
    LogCapture log;
    // The message would set the received flag if the store were still attached to the session, so
    // the flag staying false shows that Reset detached it.
    session_.onExternalMessage(
        R"({"requestId":"productInfo","data":{"products":[{"productId":"a"}]}})");
    EXPECT_FALSE(store_->receivedProductInfo);
    // Reset emptied the records in memory without touching the file, so a new load finds T1 again
    // and the purchase can still be settled.
    EXPECT_EQ(RmtStore::LoadFromFilesystem(true)->pendingTransactions->Count(), 1u);
}

}  // namespace
}  // namespace town::test
