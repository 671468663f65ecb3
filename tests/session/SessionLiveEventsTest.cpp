// Live events through the session's frame: banner requirements, contained errors, the rewards
// of actions with their instance limits and unlocks, and the seasonal games dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/services/CirrantEvent.h"
#include "backend/services/CirrantEvents.h"
#include "content/AmountDictionary.h"
#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/MovieManager.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/events/CommunityEventManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/LogDumpService.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/QuibblyGamesDialogInputData.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/ManualTimerScheduler.h"
#include "session/Session.h"
#include "support/LogCapture.h"
#include "support/ScopedService.h"
#include "support/TownScript.h"
#include "world/simulation/ITriggerObserver.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/EntityCtor.h"

namespace town::test {
namespace {

// Building did of the House. It matches the "building_10" reward values and the "value":"10" of
// the has_item and has_no_item requirements in the cases below.
constexpr int32_t kHouse = 10;
// Building did of the arena. It has no blueprint until AddArenaBlueprint() registers one, so that
// must run before an arena is created or stored.
constexpr int32_t kArena = 20410;
// Only the start of the error line. The cases append the number and " has been reached!" to look
// for one exact limit, and search this part alone to show that no limit was reported.
constexpr const char* kLimitLine =
    "Cannot add another instance of this building since instance limit of ";

// Stands in for the dump service and keeps just the tag of each dump, so a case can compare the
// contained errors as a plain list of strings.
class JournalDumps : public LogDumpService {
  public:
    explicit JournalDumps(std::vector<std::string>& tags) : tags_(tags) {}
    // The exception, the detail callback and the dictionary are ignored; the callback is never
    // called, so nothing it would gather affects a case.
    void Send(std::string_view tag, const Exception* ex,
              const std::function<std::optional<std::string>()>&,
              const std::shared_ptr<CirrantDictionary>&) override {
        tags_.emplace_back(tag);
    }

  private:
    // Borrowed from the fixture, so the vector must outlive this service.
    std::vector<std::string>& tags_;
};

// The redemption offer of every "rra" the game routes, and the building dids it names.
class RewardRecords : public ITriggerObserver {
  public:
    void ProcessTrigger(const TriggerPtr& trigger, Game&) override {
        if (trigger->Type() != "rra") return;
        // A missing id is recorded as "?" and not as an empty string, because "" is itself an
        // expected offer in the seasonal games test.
        offers.push_back(MVUtils::LoadString(trigger->Data(), "redemption_id").value_or("?"));
        // Kept as JSON text so that a case can compare it directly: a reward whose recipes were
        // all dropped reads "[]". Each trigger adds one entry here and one to offers, so equal
        // indexes belong to the same reward.
        recipes.push_back(Json::Write(trigger->Data()->Get("recipes")));
    }
    std::vector<std::string> offers;
    std::vector<std::string> recipes;
};

// Both tests loop over a table and call Start() for each row, so the fixture has to be restartable
// within one test and not merely set up once per test.
class SessionLiveEventsTest : public ::testing::Test {
  public:
    void SetUp() override { platform::TimerScheduler::SetCurrent(timers_); }
    // The town is torn down while the scheduler is still installed; clearing it first would leave
    // the teardown without a current scheduler.
    void TearDown() override {
        Stop();
        platform::TimerScheduler::SetCurrent(nullptr);
    }

    // A fresh demo town with its game, the games' follow-up sequence in the dialog package and
    // an empty banner queue.
    void Start() {
        // Undoes the previous row, including a parked inventory and the replaced banner events. On
        // the first call there is nothing to undo and it does no harm.
        Stop();
        DictPtr script = Json::Parse(R"({"player":"p","steps":[{"at":0,"do":"game"}],
            "files":{"game.json":"tests/gamestate/fixtures/game.json"},
            "patch_sheets":["tests/session/fixtures/live_events/Dialogs.csv"]})")
                             .AsDictionary();
        script_ = std::make_unique<TownScript>(script);
        script_->Run();
        log_ = std::make_unique<LogCapture>();  // after the town's own capture
        // A new object per row gives an empty banner queue; Stop() puts the original back.
        CirrantInternal::instance()->Events(std::make_shared<CirrantEvents>());
        records_ = std::make_shared<RewardRecords>();
        // The router shares ownership of the recorder, while records_ lets the case read it.
        // Registering after Run() leaves out any triggers of the town's own start.
        TheGame().triggerRouter->Observers().push_back(records_);
        // Cleared after the town has started, so that the comparison with the expected tags covers
        // the event alone.
        dumps_.clear();
        TheSession().gameInitialized = true;
        // Gives the texts known values to check against: "{0} cheered" with the Gardener becomes
        // "Gardener cheered", and "You can now make {0}." with the Arena becomes "You can now make
        // Arena."
        Language::SetCurrentSheet({{"!!QUEST_ID2304_TEXT1", "{0} cheered"},
                                   {"!!QUEST_ID2304_TEXT2", "No place to party"},
                                   {"!!QUEST_ID2304_TEXT3", "Build this"},
                                   {"!!RECIPE_UNLOCKED_DIALOG", "You can now make {0}."}});
    }
    void Stop() {
        // This must come before script_.reset(), since TheGame() goes through script_. The move
        // leaves the parked pointer null, so a second Stop() skips this line and does not touch a
        // town that is gone.
        if (parkedInventory_) TheGame().inventory = std::move(parkedInventory_);
        // The capture was made after the town's own, so it is released first, in reverse order of
        // creation.
        log_.reset();
        script_.reset();
        CirrantInternal::instance()->Events(savedEvents_);
        // This pointer is static and outlives the town; clearing it keeps one row's status from
        // showing up in the next.
        CommunityEventManager::_pEventStatusDialogData = nullptr;
        Language::Reset();
    }

    Game& TheGame() { return script_->TheGame(); }
    Session& TheSession() { return script_->Town().TheSession(); }
    // Resource 2 is the balance that a hard_currency action raises.
    int32_t Gems() { return TheGame().resourceManager->Query(2); }
    // Counts placed and stored buildings together, so a case need not care where a reward lands.
    // With one House placed and two more given, the result is 3 whether those two are on the map
    // or in the inventory.
    int32_t Owned(int32_t did) {
        return static_cast<int32_t>(
                   TheGame().simulation->FindAllSimulateds(did, EntityType::BUILDING).size()) +
               TheGame().inventory->GetNumItems(did);
    }
    // A banner may already have left the queue to be shown, so the active one is added to those
    // still waiting.
    int32_t Banners() {
        const auto& events = CirrantInternal::instance()->Events();
        return events->QueuedBanners() + (events->BannerActive() ? 1 : 0);
    }
    // Looks in the error log as well as in the lines captured since Start(), and matches any part
    // of a line.
    bool Logged(const std::string& text) {
        if (LogCapture::ErrorLog().find(text) != std::string::npos) return true;
        for (const LogCapture::Line& line : log_->Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    // The level is resource 4. Loading it with the level as the amount earned and nothing spent or
    // purchased makes SetLevel(5) stand at exactly 5.
    void SetLevel(int32_t level) {
        TheGame().resourceManager->LoadResources(
            Json::Parse(R"([{"did":4,"amount_earned":)" + std::to_string(level) +
                        R"(,"amount_spent":0,"amount_purchased":0}])")
                .AsList());
    }
    void PlaceHouse() {
        TheGame().simulation->CreateSimulated(EntityType::BUILDING, kHouse,
                                              platform::Vector2(200, 200));
    }
    // Creates the building and puts it straight into the inventory, so it is owned without being
    // placed in the simulation.
    void Stash(int32_t did) {
        TheGame().inventory->AddItem(TheGame().entities->Create(EntityType::BUILDING, did, false),
                                     std::nullopt);
    }
    // Changes the blueprint shared by the Houses and not a single building. The new map replaces
    // the whole former limit and has one entry, under key 1.
    void SetHouseLimit(int32_t limit) {
        auto limits = std::make_shared<AmountMap>();
        (*limits)[1] = limit;
        EntityManager::GetBlueprint(EntityType::BUILDING, kHouse)
            ->Invariable()
            .SetItem("instance_limit", Value::FromObject(limits));
    }
    // The games' reward building, which the demo content lacks: a House under its did.
    void AddArenaBlueprint() {
        auto house = EntityManager::GetBlueprint(EntityType::BUILDING, kHouse);
        // A separate blueprint object, so that the items set below stay out of the House's own
        // tables.
        auto arena = std::make_shared<Blueprint>();
        // The property tables may be made on each call: keep them alive over the loops.
        const auto invariable = house->InvariableProperties();
        for (const auto& [key, value] : *invariable) arena->Invariable().SetItem(key, value);
        const auto variable = house->VariableProperties();
        for (const auto& [key, value] : *variable) arena->Variable().SetItem(key, value);
        // The arena's own values are set after the copying loops; set before them, they would be
        // overwritten by the House's did, name, portrait and blueprint.
        arena->Invariable().SetItem("did", kArena);
        arena->Invariable().SetItem("name", "Arena");
        arena->Invariable().SetItem("portrait", "arena.png");
        // Gives "building_20410". The same name is used for the blueprint item, the blueprint
        // table and the entity factory, and the three have to agree.
        const std::string name = "building_" + std::to_string(kArena);
        arena->Invariable().SetItem("blueprint", name);
        EntityManager::Blueprints()[name] = arena;
        // The table entry makes the blueprint available for lookup, the factory entry makes it
        // possible to create the entity; Stash(kArena) relies on Create().
        TheGame().entities->factory.Register(name, std::make_shared<EntityCtor>(arena));
    }
    CostumeManager::CostumePtr Costume() { return TheGame().costumeManager->GetCostume(301); }

    static std::shared_ptr<CirrantEvent> Event(const std::string& json) {
        return std::make_shared<CirrantEvent>(
            CirrantJSON::jsonDecode(std::optional<std::string_view>(json), nullptr));
    }

    std::shared_ptr<platform::ManualTimerScheduler> timers_ =
        std::make_shared<platform::ManualTimerScheduler>();
    // Read when the fixture is constructed, before Start() replaces the events, so it holds the
    // object to restore.
    std::shared_ptr<CirrantEvents> savedEvents_ = CirrantInternal::instance()->Events();
    // Declared before dumpService_, which takes a reference to it: members are constructed in this
    // order and destroyed in reverse, so the service goes first.
    std::vector<std::string> dumps_;
    ScopedService<LogDumpService> dumpService_{std::make_unique<JournalDumps>(dumps_)};
    std::unique_ptr<TownScript> script_;
    std::unique_ptr<LogCapture> log_;
    std::shared_ptr<RewardRecords> records_;
    // The game's inventory while a case runs without one.
    std::unique_ptr<PlayerInventory> parkedInventory_;
};

// An event of one action "key" with that value and quantity, and the custom "unlock_type" when
// given.
std::string Action(const std::string& key, const std::string& value, int32_t quantity,
                   const std::string& unlockType = "") {
    // Without an unlock type the whole "custom" object is left out, not written with an empty
    // value. For "add" the text is ,"custom":{"unlock_type":"add"} with its leading comma, ready
    // to follow the quantity.
    std::string custom =
        unlockType.empty() ? "" : R"(,"custom":{"unlock_type":")" + unlockType + "\"}";
    // The arguments are pasted in unescaped, so they must not contain quotes or backslashes.
    return R"({"event_name":"e","actions":[{"key":")" + key + R"(","value":")" + value +
           R"(","quantity":)" + std::to_string(quantity) + custom + "}]}";
}

// A banner event with these requirements.
std::string Banner(const std::string& requirements) {
    // Takes JSON objects already joined by commas, without the surrounding brackets.
    return R"({"event_name":"b","actions":[{"key":"display_banner","value":"banner_b",)"
           R"("display":true}],"client_requires":[)" +
           requirements + "]}";
}

using Step = std::function<void(SessionLiveEventsTest&)>;

// Each row starts a new town, queues one event, runs a frame and compares everything the event
// could have changed. Values left at their defaults are checked too: a row that names no reward or
// dump expects none.
TEST_F(SessionLiveEventsTest, EventsPassTheirRequirementsAndGiveTheirRewards) {
    // The rows use designated initializers, which must follow the order of these fields; a new
    // field needs a default so that the existing rows keep compiling without mentioning it.
    struct Case {
        const char* name = "";
        // Runs after Start() and before the gems are counted, so what it changes is not taken for
        // a reward.
        Step setup = nullptr;
        std::string event = "";
        int32_t banners = 0;
        int32_t gems = 0;
        // Compared whole and in order. An action is recorded even when it gives nothing, as with a
        // House at its limit or the unknown prefix in "gizmo_7".
        std::vector<std::string> offers = {};
        // The Houses owned afterwards; -1: not checked.
        int32_t houses = -1;
        // The limit named by the error line; 0: no such line.
        int32_t limitLogged = 0;
        // Tags of errors that were contained. With the inventory parked, has_item raises; the
        // check ends with its result still true, so level 99 is not tested, the banner is queued
        // and "Event_Error_Banners" is dumped.
        std::vector<std::string> dumps = {};
        Step check = nullptr;
        // Changes are refused on the first frame, as while loading.
        bool refusedFirst = false;
    };
    // Combined with the version below, both must hold: level 4 alone, or version 9.99.99 alone,
    // keeps the banner away.
    const std::string level5 = R"({"key":"level","value":"5","test":"greaterThenEquals"})";
    const std::string version = R"({"key":"client_version","value":"0.00.00"})";
    // clang-format off
    const Case cases[] = {
        {.name = "a banner for level 5 and this version at level 5",
         .setup = [](auto& t) { t.SetLevel(5); }, .event = Banner(level5 + "," + version),
         .banners = 1},
        {.name = "the same banner at level 4",
         .setup = [](auto& t) { t.SetLevel(4); }, .event = Banner(level5 + "," + version)},
        {.name = "a banner for another version",
         .setup = [](auto& t) { t.SetLevel(5); },
         .event = Banner(level5 + R"(,{"key":"client_version","value":"9.99.99"})")},
        {.name = "a level that is no number fails",
         .event = Banner(R"({"key":"level","value":"five"},{"key":"moon","value":"full"})")},
        {.name = "an unknown key passes",
         .event = Banner(R"({"key":"moon","value":"full"})"), .banners = 1},
        {.name = "has_no_item with the House only in the inventory",
         .setup = [](auto& t) { t.Stash(kHouse); },
         .event = Banner(R"({"key":"has_no_item","value":"10"})")},
        {.name = "has_item with the House placed",
         .setup = [](auto& t) { t.PlaceHouse(); },
         .event = Banner(R"({"key":"has_item","value":"10"})"), .banners = 1},
        {.name = "a requirement that raises ends the check with the result so far",
         .setup = [](auto& t) { t.parkedInventory_ = std::move(t.TheGame().inventory); },
         .event = Banner(R"({"key":"has_item","value":"10"},{"key":"level","value":"99"})"),
         .banners = 1, .dumps = {"Event_Error_Banners"}},
        {.name = "a banner action without requirements is skipped",
         .event = R"({"event_name":"e","actions":[{"key":"display_banner","value":"banner_b",)"
                  R"("display":true},{"key":"hard_currency","value":"","quantity":50}]})",
         .gems = 50, .offers = {"hard_currency"}},
        {.name = "hard currency 50", .event = Action("hard_currency", "", 50), .gems = 50,
         .offers = {"hard_currency"}},
        {.name = "hard currency 50 received while changes are refused",
         .event = Action("hard_currency", "", 50), .gems = 50, .offers = {"hard_currency"},
         .refusedFirst = true},
        {.name = "a House at its limit, placed",
         .setup = [](auto& t) { t.PlaceHouse(); }, .event = Action("item", "building_10", 1),
         .offers = {"building_10"}, .houses = 1, .limitLogged = 1},
        {.name = "a House at its limit, stored",
         .setup = [](auto& t) { t.Stash(kHouse); }, .event = Action("item", "building_10", 1),
         .offers = {"building_10"}, .houses = 1, .limitLogged = 1},
        {.name = "a House below its limit", .event = Action("item", "building_10", 1),
         .offers = {"building_10"}, .houses = 1},
        {.name = "five Houses with a limit of 3 and one placed give two",
         .setup = [](auto& t) { t.SetHouseLimit(3); t.PlaceHouse(); },
         .event = Action("item", "building_10", 5), .offers = {"building_10"}, .houses = 3,
         .limitLogged = 3},
        {.name = "a costume added",
         .setup = [](auto& t) { t.TheGame().costumeManager->RemoveCostume(301); },
         .event = Action("item", "costume_301", 1, "add"), .offers = {"costume_301"},
         .check = [](auto& t) { EXPECT_TRUE(t.TheGame().costumeManager->IsCostumeUnlocked(301)); }},
        {.name = "a costume removed", .event = Action("item", "costume_301", 1, "remove"),
         .offers = {"costume_301"},
         .check = [](auto& t) { EXPECT_FALSE(t.TheGame().costumeManager->IsCostumeUnlocked(301)); }},
        {.name = "a costume locked in the store", .event = Action("item", "costume_301", 1, "lock_store"),
         .offers = {"costume_301"},
         .check = [](auto& t) {
             EXPECT_TRUE(t.Costume()->m_bLockedViaCSpanel);
             // The store lock is separate from ownership: the costume is locked in the store yet
             // stays unlocked for the player.
             EXPECT_TRUE(t.TheGame().costumeManager->IsCostumeUnlocked(301));
         }},
        {.name = "a costume unlocked in the store",
         .setup = [](auto& t) { t.TheGame().costumeManager->LockCostumeInStore(301); },
         .event = Action("item", "costume_301", 1, "unlock_store"), .offers = {"costume_301"},
         .check = [](auto& t) { EXPECT_FALSE(t.Costume()->m_bLockedViaCSpanel); }},
        {.name = "a costume without an unlock type changes nothing",
         .setup = [](auto& t) { t.TheGame().costumeManager->RemoveCostume(301); },
         .event = Action("item", "costume_301", 1), .offers = {"costume_301"},
         .check = [](auto& t) {
             // The setup removed the costume, so an action that unlocked it by default would show
             // here.
             EXPECT_FALSE(t.TheGame().costumeManager->IsCostumeUnlocked(301));
             EXPECT_FALSE(t.Costume()->m_bLockedViaCSpanel);
         }},
        {.name = "a movie with the unlock type remove is granted and unlocked",
         .event = Action("item", "movie_1", 1, "remove"), .offers = {"movie_1"},
         .check = [](auto& t) {
             EXPECT_TRUE(t.TheGame().movieManager->UnlockedMovies().contains(1));
             // The grant has to reach the saved game state as well as the movie manager, or it
             // would be missing from the farm data.
             EXPECT_EQ(Json::Write(MVUtils::LoadDict(t.TheGame().gameState, "farm")->Get("movies")),
                       "[1]");
         }},
        // Bread needs apples, which no recipe unlocks: the roll keeps no recipe.
        {.name = "a recipe the roll does not keep", .event = Action("item", "recipe_1001", 1),
         .offers = {"recipe_1001"},
         .check = [](auto& t) { EXPECT_EQ(t.records_->recipes, std::vector<std::string>{"[]"}); }},
        {.name = "a recipe reaches the roll", .event = Action("item", "recipe_9999", 1),
         .offers = {"recipe_9999"},
         .check = [](auto& t) { EXPECT_TRUE(t.Logged("missing recipe: 9999")); }},
        {.name = "an unknown prefix gives an empty reward, still recorded",
         .event = Action("item", "gizmo_7", 3), .offers = {"gizmo_7"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        if (c.setup) c.setup(*this);
        // Read once, before any frame. In the refused case the later difference therefore spans
        // both frames, and a reward given twice would show as 100, not 50.
        const int32_t gems = Gems();
        Session& session = TheSession();
        session.canChangeState = !c.refusedFirst;
        // Adding only puts the event in the session's list; OnUpdate() is what handles it.
        session.AddCirrantEvent(Event(c.event));
        session.OnUpdate();
        if (c.refusedFirst) {
            EXPECT_EQ(Gems(), gems);
            // The refused event has to stay in the list, as the second frame has nothing else to
            // take it from.
            EXPECT_EQ(session.CirrantEventList().size(), 1u);
            session.canChangeState = true;
            session.OnUpdate();
        }
        // Holds for failed requirements and contained errors too: a handled event is dropped and
        // not tried again on the next frame.
        EXPECT_TRUE(session.CirrantEventList().empty());
        EXPECT_EQ(Banners(), c.banners);
        EXPECT_EQ(Gems() - gems, c.gems);
        EXPECT_EQ(records_->offers, c.offers);
        if (c.houses >= 0) {
            EXPECT_EQ(Owned(kHouse), c.houses);
        }
        // For a limit of 3 with one House placed and five offered, two are given, three are owned
        // and the line must name 3.
        const std::string limitLine =
            kLimitLine + std::to_string(c.limitLogged) + " has been reached!";
        // When no limit is expected both sides are false and this check says nothing; the next one
        // then requires that no limit line was logged at all.
        EXPECT_EQ(c.limitLogged > 0 && Logged(limitLine), c.limitLogged > 0);
        EXPECT_EQ(Logged(kLimitLine), c.limitLogged > 0);
        EXPECT_EQ(dumps_, c.dumps);
        if (c.check) c.check(*this);
    }
}

// The seasonal games action: its dialogs, the reward building on the last day, the status the
// HUD keeps, and how the dialogs are shown from the current state.
TEST_F(SessionLiveEventsTest, TheSeasonalGamesActionQueuesItsDialogsAndShowsThem) {
    // Filled by position, so the order of these fields is the order of the values in each row.
    struct Case {
        const char* name;
        // Measured against the event_days of 3 in the event below: day 3 is the last day, day 2 is
        // not.
        int32_t day;
        bool hasArena;
        bool inCommunityEvent;
        // Dialog types in the order they were queued.
        std::vector<std::string> records;
        // On the last day without the arena there are two rewards: the arena's, with an empty id,
        // and then the event's own "games". With an arena already stored only "games" is left.
        std::vector<std::string> offers;
        int32_t arenas;
        bool statusKept;
    };
    // clang-format off
    const Case cases[] = {
        {"the last day without the arena", 3, false, false,
         {"quibbly_games", "character", "found_item", "character"}, {"", "games"}, 1, false},
        {"the last day with the arena stored", 3, true, false, {"quibbly_games"}, {"games"}, 1,
         false},
        {"another day", 2, false, false, {"quibbly_games"}, {"games"}, 0, true},
        {"another day in the community event", 2, false, true, {"quibbly_games"}, {"games"}, 0,
         true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // Has to follow Start(), which builds a new town with its own entity factory, and precede
        // Stash(), which creates the arena from this blueprint.
        AddArenaBlueprint();
        if (c.hasArena) Stash(kArena);
        // A value that is neither null nor the event's data, so that both outcomes prove
        // something: the last day must clear it and another day must replace it.
        CommunityEventManager::_pEventStatusDialogData = Dictionary::Create();
        Session::RegisteredState* communityEvent = Session::FindState("CommunityEvent");
        Session::State* const saved = communityEvent->state;
        // Makes the session's current state count as the community event by registering it under
        // that name, without a real change of state.
        if (c.inCommunityEvent) communityEvent->state = TheSession().TheState();
        // Handled directly and not through a frame, so the posted request and the queued state
        // change are still there to be read below.
        TheSession().HandleCirrantEvent(Event(
            R"({"event_name":"games","actions":[{"key":"quibbly_games_banner","value":"games",)"
            R"("custom":{"characters":[201],"event_name":"Games","event_days":3,"day":)" +
            std::to_string(c.day) + R"(,"title":"The games"}}]})"));
        // The registration is reached through a static lookup and is not part of the town, so a
        // changed entry would carry over into later rows.
        communityEvent->state = saved;

        std::vector<std::string> records;
        for (const auto& record : TheGame().dialogPackageManager->DialogInputs())
            records.push_back(record->Type());
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(records_->offers, c.offers);
        EXPECT_EQ(Owned(kArena), c.arenas);
        // Only the last day without the arena queues more than the games dialog: the chat at index
        // 1, the found arena at 2 and a second character dialog at 3.
        if (records.size() > 1) {
            // The three lines of the last day, the first character named; then the arena.
            const auto& queue = TheGame().dialogPackageManager->DialogInputs();
            const auto chat = std::dynamic_pointer_cast<CharacterDialogInputData>(queue.at(1));
            // A failed ASSERT leaves the whole test, not just this row; it is used where the
            // following lines would dereference a null pointer.
            ASSERT_NE(chat, nullptr);
            std::vector<std::string> icons;
            for (const Value& prompt : *chat->PromptsData())
                icons.push_back(
                    MVUtils::LoadString(prompt.AsDictionary(), "character_icon").value_or(""));
            EXPECT_EQ(icons,
                      (std::vector<std::string>{"portrait_games_happy", "portrait_games_annoyed",
                                                "portrait_games_happy"}));
            const std::string text =
                MVUtils::LoadString(chat->PromptsData()->Get(0).AsDictionary(), "text")
                    .value_or("");
            // The name comes from character 201, the first and only entry of the event's
            // "characters".
            EXPECT_EQ(text, "Gardener cheered");
            const auto found = std::dynamic_pointer_cast<FoundItemDialogInputData>(queue.at(2));
            ASSERT_NE(found, nullptr);
            // The icon and the name in the message are the portrait and name set in
            // AddArenaBlueprint(), which shows that the dialog reads the blueprint of the building
            // given.
            EXPECT_EQ(found->Icon(), "arena.png");
            EXPECT_EQ(found->Message(), "You can now make Arena.");
            EXPECT_EQ(found->SoundBeat(), "Beat_FoundRecipe");
        }
        // The games dialog comes first in every row, before any dialogs about the reward building.
        const auto games = std::dynamic_pointer_cast<QuibblyGamesDialogInputData>(
            TheGame().dialogPackageManager->DialogInputs().at(0));
        ASSERT_NE(games, nullptr);
        // The custom data comes through with the absent descriptions and portrait filled in as
        // empty strings. The comparison is on text, so the order of the keys counts as well.
        EXPECT_EQ(Json::Write(Value(games->EventData())),
                  R"({"characters":[201],"event_name":"Games","event_days":3,"day":)" +
                      std::to_string(c.day) +
                      R"(,"title":"The games","description_one":"","description_two":"",)"
                      R"("event_portrait":""})");
        // Compares pointers, not contents: the status kept must be the very dictionary that the
        // dialog holds.
        if (c.statusKept)
            EXPECT_EQ(CommunityEventManager::_pEventStatusDialogData, games->EventData());
        else
            EXPECT_EQ(CommunityEventManager::_pEventStatusDialogData, nullptr);
        // The dialogs are announced in one of two ways. Within the community event a
        // "dialogs_to_show" request is posted and the state stays; elsewhere nothing is posted and
        // one change to "ShowingDialog" is queued.
        const Value posted = TheSession().CheckAsyncRequest("dialogs_to_show");
        const auto queued = TheSession().QueuedStateChanges();
        if (c.inCommunityEvent) {
            EXPECT_EQ(Json::Write(posted), "true");
            EXPECT_TRUE(queued.empty());
        } else {
            EXPECT_TRUE(posted.IsNull());
            // Must stop the test on a mismatch, since the next lines index the first element.
            ASSERT_EQ(queued.size(), 1u);
            EXPECT_EQ(queued[0].state, "ShowingDialog");
            EXPECT_TRUE(queued[0].changeContext);
        }
        EXPECT_TRUE(dumps_.empty());
    }
}

}  // namespace
}  // namespace town::test
