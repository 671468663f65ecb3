// The friend-town visit on the start-up road with the loopback peer, on fake time: the town from
// the reply (which replaces the cache), from the cache, or the failure dialog; one step a frame
// with its label; the visit's private data; a friend town that never changes or saves; home.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gui/screens/smalldialogs/KXGUIConfirmationDialog.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/ZNEvent.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/states/VisitGameStarting.h"
#include "support/RoadBackend.h"
#include "support/TempFolder.h"
#include "support/TestTown.h"

namespace town::test {
namespace {

using Visit = Session::VisitGameStarting;
using Json = RoadBackend::Json;

// Plays a visit from an own town to a friend's. The friend's state is the own state plus a marker;
// a test puts it in the peer's reply, in the cache file or in both, runs the visit, and reads the
// marker from the game shown to learn which source built it. The own save file is compared with
// its text from set-up to show that the visit left it alone.
class VisitGameStartingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RoadBackend::Tables tables;
        tables.accounts = {{"town1", "pw-1", "u-town1", "tok-1", RoadBackend::kDeviceID}};
        // No start-up dialogs: the bonus collected, no live event.
        tables.dailyBonus = {
            {"days", RoadBackend::Json::array()}, {"currentDay", 1}, {"alreadyCollected", true}};
        tables.liveEvents = RoadBackend::Json::object();
        town_ = std::make_unique<TestTown>(0.1, 1577836800, 1, nullptr, std::vector<std::string>{},
                                           std::string(), true, tables);
        own_ = &town_->PlayTown();
        // The friend's town: the own town's saved state with a marker of its own.
        friendState_ = Json::parse(*own_->SaveLocally(0, true, true, false));
        // The own town has no such key, so an empty marker means that the friend's state is not
        // the one on show.
        friendState_["farm"]["friend_marker"] = "neighbour";
        ownPath_ = *own_->player->CacheFile(Game::GAME_FILE);
        // Read after the save above, so that later comparisons start from the file as set-up
        // leaves it.
        ownFile_ = OwnGameFile();
    }

    Session& TheSession() { return town_->TheSession(); }
    // The state object stays registered between visits, so whatever a test sets on it, such as
    // shippedTownRoot or writeCacheAtomic, holds until it is set back.
    static Visit& Pipeline() {
        return *dynamic_cast<Visit*>(Session::FindState("visit_friend")->state);
    }
    bool In(const char* name) { return TheSession().TheState() == Session::FindState(name)->state; }
    // A millisecond of real time a frame; past the frame limit the run goes on for up to 30 s of
    // wall time, so that a loaded machine's loopback peer still answers.
    static bool WithinLimit(int frame, int limit, std::chrono::steady_clock::time_point start) {
        // Either bound is enough to go on. With a limit of 600, frame 599 runs without a look at
        // the clock, while frame 600 runs only if fewer than 30 seconds have passed.
        return frame < limit || std::chrono::steady_clock::now() - start < std::chrono::seconds(30);
    }
    // The condition is tested before each frame, so one that already holds costs no frame. It is
    // asked once more after the loop and must therefore have no side effects. The sleep gives the
    // peer real time to answer, which the fake clock cannot.
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; WithinLimit(i, limit, start) && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            town_->Frame();
        }
        return done();
    }
    std::string CachePath() const {
        return platform::Folders::PersistentDataPath() + "/" + Visit::kFriendTownFile;
    }
    // A file that cannot be read counts as empty text, which then differs from any real save.
    std::string OwnGameFile() const {
        return platform::FileSystem::ReadAllText(ownPath_).value_or("");
    }
    // The peer serves the friend's session by its id, or none.
    void ServeFriend(bool serve) {
        // The friend's state is copied when this is called. A later change to friendState_ reaches
        // the peer only through another call.
        Json session{{"gameSessionId", "gs-neighbour"},
                     {"label", "neighbour"},
                     {"sessionType", "PersistantOneWay"},
                     {"custom", friendState_}};
        // Without serving, the peer still answers, with an empty list of sessions: the retrieval
        // fails for want of a session, not for want of a connection. Identifiers that carry no
        // gameSessionId are passed over.
        town_->BackendPeer()->On("retrieveGameSession", [serve, session](const auto& request) {
            Json found = Json::array();
            for (const Json& id : request.data.value("identifiers", Json::array()))
                if (serve && id.contains("gameSessionId")) found.push_back(session);
            return Json{{"sessions", found}};
        });
    }
    // What was posted is handed back under the same key once read, so looking at the label leaves
    // the screen there for the next reader. Gives "" when no screen is posted or it has no
    // progress label.
    std::string Label() {
        Value posted = TheSession().CheckAsyncRequest(Visit::VISIT_STARTING_PROGRESS);
        auto screen = posted.AsObject<KXGUIScreen>();
        if (!screen) return "";
        TheSession().AddAsyncResponse(Visit::VISIT_STARTING_PROGRESS, posted, false);
        auto label = screen->dynamicLabels.find("progress");
        return label == screen->dynamicLabels.end() ? "" : label->second->Text();
    }
    // The visit as the friend-town button asks for it, run until the session leaves the
    // pipeline or stops in its failure dialog; the labels seen and the largest step of a frame.
    void VisitFriend() {
        // An assertion failing here returns from this helper only, and the calling test carries
        // on, which is why callers check the outcome themselves.
        own_->RequestLoadFriendPark(std::string());
        ASSERT_TRUE(RunUntil([&] { return In("visit_friend"); }));
        int32_t before = Pipeline().currentState;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0;
             WithinLimit(i, 600, start) && In("visit_friend") && !Pipeline().blockUpdates; ++i) {
            // The label is read before the frame runs, so the first one is caught too. Repeats in
            // a row are dropped: "6%", "6%", "100%" leaves two entries.
            const std::string label = Label();
            if (!label.empty() && (labels_.empty() || labels_.back() != label))
                labels_.push_back(label);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            town_->Frame();
            // Measured only while the visit is still the current state, so a value that changes on
            // leaving does not count as a step. Going from 3 to 4 counts 1; a drop counts below
            // zero and never raises the maximum.
            if (In("visit_friend")) {
                maxStep_ = std::max(maxStep_, Pipeline().currentState - before);
                before = Pipeline().currentState;
            }
        }
    }
    // Null also when the top screen is of another kind, so a non-null result means that the dialog
    // is on top.
    static KXGUIConfirmationDialog* Dialog() {
        KXGUI* gui = KXGUI::GetInstance();
        return gui ? dynamic_cast<KXGUIConfirmationDialog*>(gui->PeekGUIScreen()) : nullptr;
    }
    // Hands the tap event straight to the button, so neither screen positions nor input frames are
    // involved. Only the top screen is searched.
    static void Press(const char* name) {
        KXGUIScreen* top = KXGUI::GetInstance()->PeekGUIScreen();
        ASSERT_NE(top, nullptr);
        std::shared_ptr<KXGUIElement> child = top->FindChild(name);
        ASSERT_NE(child, nullptr) << name;
        auto tap = child->sceneObject()->GetComponent<TapButton>();
        ASSERT_NE(tap, nullptr) << name;
        Quen::ZNEvent tapEvent;
        tapEvent.type = Quen::ZNEvent::TAP;
        tap->TouchEventHandler(tapEvent);
    }
    static std::shared_ptr<CirrantDictionary> PrivateData() {
        return Cirrant::Player() ? Cirrant::Player()->PrivateData_Safe() : nullptr;
    }
    // A missing key and a value that is not an array both give an empty list. The player must be
    // signed in, since the private data is used unchecked.
    static std::vector<int32_t> Ids(const char* key) {
        std::vector<int32_t> ids;
        auto list = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(
            PrivateData()->objectWithKey(key));
        if (!list) return ids;
        for (int32_t i = 0; i < list->count(); ++i)
            ids.push_back(CirrantValue::ToInt(
                std::dynamic_pointer_cast<CirrantValue>(list->objectAtIndex(i))));
        return ids;
    }
    std::string FriendMarker() {
        Game* game = town_->TheGame();
        // A game without a marker, or with one that is not a string, gives "", the same as no game
        // at all. A game that is present must already have its state loaded.
        const Value* marker =
            game ? game->gameState->Find("farm")->AsDictionary()->Find("friend_marker") : nullptr;
        return marker && marker->IsString() ? marker->AsString() : "";
    }

    // The label of the first saved building of the game shown; "" without one.
    std::string HallLabel() {
        Game* game = town_->TheGame();
        const ListPtr buildings =
            game ? MVUtils::TryLoadList(MVUtils::LoadDict(game->gameState, "farm"), "buildings",
                                        ListKind::Any)
                 : nullptr;
        if (!buildings || buildings->Count() == 0) return "";
        return MVUtils::LoadString(buildings->Get(0).AsDictionary(), "label").value_or("");
    }

    std::unique_ptr<TestTown> town_;
    // Not owned. Going home loads the town anew, so a test that makes several visits has to fetch
    // this pointer again after each one.
    Game* own_ = nullptr;
    Json friendState_;
    std::string ownPath_;
    std::string ownFile_;
    std::vector<std::string> labels_;
    // Kept across visits and not cleared with labels_.
    int32_t maxStep_ = 0;
};

TEST_F(VisitGameStartingTest, TheReplyBuildsTheTownReplacesTheCacheAndHomeFindsTheOwnTownWhole) {
    platform::FileSystem::CreateDirectory(platform::Folders::PersistentDataPath() + "/WendleTown");
    // The old cache has an empty farm and no marker, so a marker found there later must have come
    // from the reply.
    platform::FileSystem::WriteFileAtomic(CachePath(), std::string("{\"farm\": {}}"));
    ServeFriend(true);
    // The dialog's id is planted first; without it, the empty list checked after the visit would
    // prove nothing.
    auto visits = std::make_shared<CirrantArray<CirrantObjectBase>>();
    visits->addObject(std::make_shared<CirrantValue>(Visit::VISIT_FRIEND_DIALOG_ID));
    PrivateData()->addValue(visits, "KXJT_fdk");

    VisitFriend();
    // The visit may end in plain play or with a dialog over it, and both count as arrived.
    ASSERT_TRUE(RunUntil([&] { return In("Playing") || In("ShowingDialog"); }));
    EXPECT_TRUE(Session::InFriendsGame());
    EXPECT_EQ(FriendMarker(), "neighbour");
    EXPECT_FALSE(town_->TheGame()->CanSave);
    EXPECT_EQ(labels_.front(), "6%");
    EXPECT_EQ(labels_.back(), "100%");
    // Exactly 1 says two things: the pipeline did advance while watched, and no frame took it more
    // than one step.
    EXPECT_EQ(maxStep_, 1);
    // The cache holds the reply now.
    const Json cached = Json::parse(platform::FileSystem::ReadAllText(CachePath()).value_or("{}"));
    EXPECT_EQ(cached["farm"].value("friend_marker", ""), "neighbour");
    EXPECT_TRUE(Ids("KXJT_fdk").empty());
    EXPECT_EQ(Ids("KXJT_completed_quest_key"), std::vector<int32_t>{Visit::VISIT_FRIEND_QUEST_ID});

    // The friend town's world runs on: its state and the own save stay as they were.
    const std::string before = town::Json::Write(Value(town_->TheGame()->gameState));
    for (int i = 0; i < 100; ++i) town_->Frame();
    EXPECT_EQ(town::Json::Write(Value(town_->TheGame()->gameState)), before);
    EXPECT_EQ(OwnGameFile(), ownFile_);

    // The friend flag is cleared before the reload is requested, so that the reload brings back
    // the own town.
    Session::InFriendsGame(false);
    town_->TheGame()->RequestReload();
    ASSERT_TRUE(RunUntil([&] {
        // The order of these conditions matters: FriendMarker() reads through the game state, so
        // the state has to be known to exist first.
        return In("Playing") && town_->TheGame() && town_->TheGame()->gameState != nullptr &&
               FriendMarker().empty() && !Session::InFriendsGame();
    }));
    EXPECT_EQ(OwnGameFile(), ownFile_);
}

// With no session from the peer, the cache comes first and the shipped copy second. The cases show
// where that fallback stops: an oversized cache is passed over for the shipped copy, but a
// malformed one ends in the dialog even though a shipped copy is there.
TEST_F(VisitGameStartingTest, AFailedRetrievalBuildsFromTheCacheOrTheShippedCopyOrFails) {
    struct Case {
        const char* name;
        std::optional<std::string> cache;
        bool shipped;
        // The town built: "neighbour" (the cache), "shipped" or none (the failure dialog).
        const char* built;
    };
    // Well-formed JSON whose farm is a number: it gets through the parser and is refused for its
    // shape.
    const std::string bad = std::string("{\"farm\": 5, \"playtime\": {}}");
    // The padding alone is as long as the limit, and the text around it puts the file 23 bytes
    // over.
    const std::string huge =
        "{\"farm\": {}, \"pad\": \"" + std::string(Visit::kMaxFriendTownBytes, 'x') + "\"}";
    // clang-format off
    const std::vector<Case> cases = {
        {"cache",                    friendState_.dump(), true,  "neighbour"},
        {"shipped copy",             std::nullopt,        true,  "shipped"},
        {"oversized cache, shipped", huge,                true,  "shipped"},
        {"malformed cache",          bad,                 true,  nullptr},
        {"oversized cache",          huge,                false, nullptr},
        {"no copy",                  std::nullopt,        false, nullptr},
    };
    // clang-format on
    ServeFriend(false);
    // An empty folder to look in for the shipped copy, which makes that copy missing. It has to
    // outlive the loop that hands out its path.
    const TempFolder nowhere;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the file the case before may have left, so those with no cache
        // really have none.
        platform::FileSystem::DeleteFile(CachePath());
        if (c.cache) {
            platform::FileSystem::CreateDirectory(platform::Folders::PersistentDataPath() +
                                                  "/WendleTown");
            platform::FileSystem::WriteFileAtomic(CachePath(), *c.cache);
        }
        Pipeline().shippedTownRoot = c.shipped ? std::string() : nowhere.Path();
        labels_.clear();
        VisitFriend();
        if (c.built) {
            ASSERT_TRUE(RunUntil([&] { return In("Playing"); }));
            EXPECT_TRUE(Session::InFriendsGame());
            const std::string marker = FriendMarker();
            // No marker is taken as the shipped copy, but the own town has none either, so the
            // label of the first building settles which of the two it is.
            EXPECT_EQ(marker.empty() ? "shipped" : marker, std::string(c.built));
            if (marker.empty()) {
                EXPECT_EQ(HallLabel(), "0f0f0f0f-0000-4000-8000-000000000010");
            }
            // Home again for the next case.
            Session::InFriendsGame(false);
            town_->TheGame()->RequestReload();
        } else {
            // The block is what ended the wait in VisitFriend. These assertions stop the test
            // before the dialog is read through a null pointer.
            ASSERT_TRUE(Pipeline().blockUpdates);
            ASSERT_NE(Dialog(), nullptr);
            EXPECT_EQ(Dialog()->ChildText("message_label"),
                      "Opps, We were unable to load Wendle Town\nAt this time.\nCome Back Later.");
            EXPECT_EQ(Dialog()->ChildText("title_label"), "Error");
            // Shown once: the blocked pipeline runs no step and shows nothing more.
            const KXGUIScreen* shown = Dialog();
            for (int i = 0; i < 5; ++i) town_->Frame();
            EXPECT_EQ(Dialog(), shown);
            // No reload is requested in this branch: the button alone has to bring the own town
            // back, which the wait below confirms.
            Press("okay_button");
        }
        // After the shipped town, the flag is already down and the marker was never there, so only
        // the building's label keeps this wait from ending at once with the friend's town still on
        // show.
        ASSERT_TRUE(RunUntil([&] {
            return In("Playing") && !Session::InFriendsGame() && town_->TheGame() &&
                   FriendMarker().empty() && HallLabel() != "0f0f0f0f-0000-4000-8000-000000000010";
        }));
        // The next visit is requested through this pointer, so it must name the game now in play.
        own_ = town_->TheGame();
        EXPECT_EQ(OwnGameFile(), ownFile_);
    }
    // The state outlives this test, while the folder its root may name does not.
    Pipeline().shippedTownRoot.clear();
}

// Another player's save: a failed cache write keeps the cache whole, and its debug times move
// no clock of ours.
TEST_F(VisitGameStartingTest, AFailedCacheWriteKeepsTheOldCacheAndTheFriendsDebugTimesMoveNoClock) {
    // A day and an hour, in seconds. They are set before the cache text and the reply are made, so
    // both sources carry them.
    friendState_["playtime"]["debug_add_time"] = 86400;
    friendState_["playtime"]["adjusted_debug_time"] = 3600;
    platform::FileSystem::CreateDirectory(platform::Folders::PersistentDataPath() + "/WendleTown");
    const std::string old = friendState_.dump();
    platform::FileSystem::WriteFileAtomic(CachePath(), old);
    // Reports failure without touching the file, so the old text can survive only if the pipeline
    // writes the cache no other way.
    Pipeline().writeCacheAtomic = [](const std::string&, std::string_view) { return false; };
    // Changed after the old cache was written and before the peer takes its copy: the cache says
    // "neighbour" and the reply "replied", which tells the two apart.
    friendState_["farm"]["friend_marker"] = "replied";
    ServeFriend(true);
    VisitFriend();
    // Set back before the next assertion, which could otherwise leave the test with the failing
    // write still in place.
    Pipeline().writeCacheAtomic = nullptr;
    ASSERT_TRUE(RunUntil([&] { return In("Playing"); }));
    // The town comes from the reply although it could not be cached: a failed write does not fail
    // the visit.
    EXPECT_EQ(FriendMarker(), "replied");
    EXPECT_EQ(platform::FileSystem::ReadAllText(CachePath()), old);
    // Both offsets belong to the whole process, so a friend's value taken over here would shift
    // the own town's time as well.
    EXPECT_EQ(MVUtils::AddTimeOffset, 0u);
    EXPECT_EQ(MVUtils::DebugTimeOffset, 0u);
}

}  // namespace
}  // namespace town::test
