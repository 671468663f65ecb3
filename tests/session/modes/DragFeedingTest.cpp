// The drag-feeding mode's touches on a small town of residents: which resident a dragged good
// tempts and in what order the commands go, what a release offers or sends back, and how the
// temptation ranking breaks ties.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/CdfDictionary.h"
#include "content/EntityManager.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "services/sync/KXSettings.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/DragFeeding.h"
#include "session/modes/TemptationPrioritizer.h"
#include "support/EntityManagerStateGuard.h"
#include "support/LogCapture.h"
#include "support/MappedWishTables.h"
#include "support/RecordingSounds.h"
#include "support/TestStates.h"
#include "support/WorldPickingFixture.h"
#include "world/behaviours/GoodReturnRequest.h"
#include "world/simulation/commands/CommandRouter.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {
namespace {

using Type = Quen::ZNEvent::TYPE;

constexpr int32_t kApple = 102;
// The one good listed in the forbidden table. Apples are not in it, so every resident here may eat
// them.
constexpr int32_t kBread = 101;
constexpr int32_t kNoBreadTable = 7;

class DragFeedingTest : public WorldPickingFixture {
  protected:
    // The order matters: the states must exist before Resident looks them up, and the residents
    // are placed before GameSession runs. The game's services are replaced only after that.
    void SetUp() override {
        WorldPickingFixture::SetUp();
        EntityManager::ResidentActions = std::make_shared<StateActionTable>();
        for (const char* name : {"wishing", "task_idle", "idle"}) {
            auto state = std::make_shared<WaitingState>(name);
            (*EntityManager::ResidentActions)[name] = state;
            states_[name] = state;
        }
        // Apart, so that a point is over one of them only; "picky" forbids bread.
        residents_["a"] = &Resident({300, 300}, "wishing");
        residents_["b"] = &Resident({600, 300}, "wishing");
        residents_["idle"] = &Resident({900, 300}, "idle");
        residents_["picky"] = &Resident({300, 700}, "wishing", kNoBreadTable);
        GameSession();
        auto noBread = std::make_shared<CdfDictionary<int32_t>>();
        noBread->Add(kBread, 1.0);
        tables_[kNoBreadTable] = noBread;
        session_.TheGame()->services.wishTables =
            std::make_unique<MappedWishTables>(tables_, nullptr);
        session_.TheGame()->services.sounds = std::make_unique<RecordingSounds>(
            [this](const std::string& sound, float) { sounds_.push_back(sound); });
        session_.properties->draggedGood.productId = kApple;
        // Sent() reads the commands from the log, so without both switches it would find none.
        // They are static and outlive the test, which is why TearDown turns them off again.
        KXSettings::ConsoleLoggingEnabled = true;
        CommandRouter::DEBUG_LOG_COMMANDS = true;
    }
    void TearDown() override {
        CommandRouter::DEBUG_LOG_COMMANDS = false;
        KXSettings::ConsoleLoggingEnabled = false;
        WorldPickingFixture::TearDown();
    }

    // The state must be one of the names put into states_ by SetUp; at() throws for another. The
    // default of -1 matches no table in tables_, so such a resident refuses nothing. The caller
    // gets a reference and does not own the resident.
    Simulated& Resident(Vector2 at, const std::string& state, int32_t forbiddenTable = -1) {
        Simulated& resident = Add(at, 40, 201, [&](ReadWriteIndexer& keys) {
            keys.SetItem(ResidentEntity::FORBIDDEN_ITEM_ID, forbiddenTable);
        });
        resident.LoadInitialState(states_.at(state).get());
        return resident;
    }
    // The ground under the named resident, or open ground.
    Vector2 Ground(const std::string& name) const {
        // Any name not in residents_ means open ground, so a misspelt name silently tests the
        // ground at (1200, 1200).
        if (residents_.contains(name)) return residents_.at(name)->Position();
        return {1200, 1200};
    }
    // The finger sits where the mode looks: 15 pixels left of and 45 below the point tested.
    void Touch(Type type, const std::string& over) {
        KXGUIEvent evt = TouchAt(Ground(over));
        // Cancels the shift the mode applies, so the point it tests lands on the named place. If
        // the resident's pixel is (400, 300), the finger goes to (385, 255).
        evt.position = evt.position + Session::DragFeeding::FINGER_OFFSET;
        evt.type = type;
        mode_.HandleKXGUIEvent(evt, session_);
    }
    // The commands sent so far, as "TYPE receiver", in sending order.
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const std::string& line : log_.Texts(platform::LogLevel::Info)) {
            if (line.rfind("Send Command(", 0) != 0) continue;
            const size_t comma = line.find(',');
            const size_t close = line.find("):");
            const std::string receiver = line.substr(comma + 1, close - comma - 1);
            sent.push_back(line.substr(close + 2) + " " + Name(receiver));
        }
        return sent;
    }
    // An id that belongs to no named resident comes back unchanged, so a command to an unexpected
    // receiver still shows in a failed comparison.
    std::string Name(const std::string& id) const {
        for (const auto& [name, resident] : residents_)
            if (resident->Id().Describe() == id) return name;
        return id;
    }
    // An empty string means that nobody is tempted, the same way the case tables write it.
    std::string Tempted() const {
        const Simulated* tempted = session_.properties->candidateSimulated.get();
        return tempted ? Name(tempted->Id().Describe()) : "";
    }

    EntityManagerStateGuard registry_;
    // Keeps the states alive for the residents, which are given plain pointers to them.
    std::map<std::string, std::shared_ptr<WaitingState>> states_;
    std::map<std::string, Simulated*> residents_;
    std::map<int32_t, WishTableService::WishTablePtr> tables_;
    std::vector<std::string> sounds_;
    LogCapture log_;
    Session::DragFeeding mode_;
};

TEST_F(DragFeedingTest, MovingTheGoodTemptsOneResidentAtATime) {
    struct Case {
        std::string name;
        std::vector<std::string> path;  // the residents (or "" for ground) the finger moves over
        std::vector<std::string> sent;
        std::string tempted;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"over a wishing resident", {"a"}, {"TEMPT a"}, "a"},
        {"staying over it", {"a", "a", "a"}, {"TEMPT a"}, "a"},
        {"from one resident to another", {"a", "b"}, {"TEMPT a", "ABORT a", "TEMPT b"}, "b"},
        {"off onto the ground", {"a", ""}, {"TEMPT a", "ABORT a"}, ""},
        {"back again", {"a", "", "a"}, {"TEMPT a", "ABORT a", "TEMPT a"}, "a"},
        {"over a resident in no temptable state", {"idle"}, {}, ""},
        {"over the ground only", {"", ""}, {}, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the second row would start with "a" still tempted from the first, and
        // its "TEMPT a" would never be sent.
        session_.properties->candidateSimulated.reset();
        log_.ClearLines();
        for (const std::string& over : c.path) Touch(Type::TOUCH_MOVE, over);
        // The order counts as well as the content: between two residents the ABORT of the old one
        // goes out before the TEMPT of the new one.
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(Tempted(), c.tempted);
    }
}

TEST_F(DragFeedingTest, TheResidentIsLookedForRightOfAndAboveTheFinger) {
    // The resident's footprint reaches 40 pixels from its middle: 90 pixels off is beside it.
    struct Case {
        Vector2 finger;  // from the pixel over the resident, origin bottom left
        std::string tempted;
    };
    // The mode adds (15, 45) to the finger. The rows therefore test the points (0, 0), (30, 90)
    // and (0, 90) from the resident's middle, and only the first lies within 40 pixels.
    const Case cases[] = {
        {{-15, -45}, "a"},
        {{15, 45}, ""},
        {{-15, 45}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.finger.x << ", " << c.finger.y);
        session_.properties->candidateSimulated.reset();
        KXGUIEvent evt = TouchAt(Ground("a"));
        // The offsets are written out as numbers instead of using FINGER_OFFSET, so a changed
        // constant makes this test fail where Touch would follow it unnoticed.
        evt.position = evt.position + c.finger;
        evt.type = Type::TOUCH_STAY;
        mode_.HandleKXGUIEvent(evt, session_);
        EXPECT_EQ(Tempted(), c.tempted);
    }
}

TEST_F(DragFeedingTest, ReleasingFeedsTheTemptedResidentOrSendsTheGoodBack) {
    struct Case {
        std::string name;
        int32_t good;
        std::string over;
        std::vector<std::string> sent;  // after the temptation
        bool returned;
        // A refusing resident gets its ABORT but stays the candidate until the mode is left; a fed
        // one is cleared at once.
        std::string tempted;  // still tempted after the release
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"a good it may eat", kApple, "a", {"FEED a"}, false, ""},
        {"over the ground", kApple, "", {}, true, ""},
        {"a good it forbids", kBread, "picky", {"ABORT picky"}, true, "picky"},
        {"a good another resident forbids", kBread, "a", {"FEED a"}, false, ""},
        {"an allowed good to the picky one", kApple, "picky", {"FEED picky"}, false, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session_.properties->candidateSimulated.reset();
        session_.properties->draggedGood.productId = c.good;
        // Requests and state changes of the row before must be gone, or the count of exactly one
        // queued change below would not hold.
        session_.ClearAsyncRequests();
        session_.ProcessStateChanges();
        sounds_.clear();
        // Stands for the event that began the drag. The last check of the row shows that the
        // release removes it, whether the good was eaten or not.
        session_.AddAsyncResponse("OriginalDragEvent", Value(true));
        Touch(Type::TOUCH_MOVE, c.over);
        // Drops the TEMPT that the move has just sent, so that Sent() holds the release's commands
        // alone. The sounds were cleared before the move, which must therefore be silent too.
        log_.ClearLines();
        Touch(Type::TOUCH_END, c.over);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(Tempted(), c.tempted);
        const auto goodReturn =
            session_.CheckAsyncRequest("GoodReturnRequest").AsObject<GoodReturnRequest>();
        EXPECT_EQ(goodReturn != nullptr, c.returned);
        if (goodReturn) {
            EXPECT_EQ(goodReturn->goodId, c.good);
        }
        EXPECT_EQ(sounds_, c.returned ? std::vector<std::string>{"FailDragFeed"}
                                      : std::vector<std::string>{});
        // A fatal check, because the lines after it index the first element.
        ASSERT_EQ(session_.QueuedStateChanges().size(), 1u);
        EXPECT_EQ(session_.QueuedStateChanges()[0].state, "Playing");
        EXPECT_TRUE(session_.QueuedStateChanges()[0].changeContext);
        EXPECT_TRUE(session_.PeekAsyncRequest("OriginalDragEvent").IsNull());
    }
}

TEST_F(DragFeedingTest, LeavingAbortsARefusingResidentOnceMore) {
    session_.properties->draggedGood.productId = kBread;
    Touch(Type::TOUCH_MOVE, "picky");
    Touch(Type::TOUCH_CANCEL, "picky");
    // The cancelled touch aborts "picky" but leaves it as the candidate, so leaving sends the
    // second ABORT. Leaving then clears both the candidate and the dragged product.
    mode_.OnLeave(session_);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"TEMPT picky", "ABORT picky", "ABORT picky"}));
    EXPECT_EQ(Tempted(), "");
    EXPECT_EQ(session_.properties->draggedGood.productId, 0);
}

TEST_F(DragFeedingTest, OtherTouchKindsChangeNothing) {
    for (Type type : {Type::TOUCH_BEGIN, Type::TAP, Type::HOLD, Type::PINCH, Type::DRAG}) {
        SCOPED_TRACE(static_cast<int>(type));
        // "a" would be tempted by a move to this same point, so the empty results come from the
        // kind of touch and not from the place.
        Touch(type, "a");
        EXPECT_EQ(Tempted(), "");
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(session_.QueuedStateChanges().empty());
    }
}

TEST_F(DragFeedingTest, TheRankingPrefersTheSmallerPriorityThenTheNearerThenTheFirst) {
    // The camera stands at (700, 700): (650, 650) is nearer than (300, 300).
    struct Case {
        std::string name;
        std::string firstState;
        Vector2 firstAt;
        std::string secondState;
        Vector2 secondAt;
        bool firstWins;
    };
    // "task_idle" ranks before "wishing" (-5 against -3); "idle" is not temptable (0).
    // clang-format off
    const std::vector<Case> cases = {
        {"smaller priority, though farther", "task_idle", {300, 300}, "wishing", {650, 650}, true},
        {"larger priority, though nearer", "wishing", {650, 650}, "task_idle", {300, 300}, false},
        {"equal priorities, the nearer", "wishing", {300, 300}, "wishing", {650, 650}, false},
        {"equal priorities, nearer first", "wishing", {650, 650}, "wishing", {300, 300}, true},
        {"equal in all, the first offered", "wishing", {500, 500}, "wishing", {500, 500}, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row adds two more residents to the world. Those of earlier rows do not disturb the
        // result, because the new prioritizer knows only the two offered to it.
        Simulated& first = Resident(c.firstAt, c.firstState);
        Simulated& second = Resident(c.secondAt, c.secondState);
        Session::TemptationPrioritizer prioritizer(sceneCamera_.get());
        // The order of the two calls is part of the case. A later resident must be strictly better
        // to replace the best so far, so in the last row, equal in priority and distance, the
        // first one stays.
        prioritizer.SelectBest(first);
        prioritizer.SelectBest(second);
        EXPECT_EQ(prioritizer.Best(), c.firstWins ? &first : &second);
    }
}

}  // namespace
}  // namespace town::test
