// The world steps that change the town for a scripted moment, over the demo town with its
// residents and fixture wanderers: each decides inside one handling call, what it changes in the
// world and the mailbox, what it records, and that what it writes reads back as the same step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "economy/crafting/CraftingInstance.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/tasks/Task.h"
#include "foundation/Json.h"
#include "gamestate/actions/PersistedTriggerableAction.h"
#include "guidance/SessionActionFactory.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionSequence.h"
#include "guidance/SessionActionSimulationHelper.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/definitions/ForceCraftingInstanceSlot.h"
#include "guidance/definitions/ForceResidentHunger.h"
#include "platform/services/LogSink.h"
#include "quests/ConstantCondition.h"
#include "quests/MicroEvent.h"
#include "quests/MicroEventManager.h"
#include "services/store/PlayHavenController.h"
#include "services/store/UpsightContentListener.h"
#include "session/modes/Placing.h"
#include "world/behaviours/ResidentTownFixture.h"
#include "world/behaviours/SimulatedWanderer.h"
#include "world/simulation/commands/CraftedCommand.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"

namespace town::test {
namespace {

using Status = SessionActionTracker::StatusCode;

// Adds a house, a gardener and wanderer blueprints to the resident town, and listens in on the
// actions the world submits. The tests can then check a step's effect on the world and what it
// records for the saved game separately.
class WorldStepsTest : public ResidentTownFixture {
  protected:
    // The bench and the cottage form a pair for the rent cases: the cottage has a
    // PeriodicProductionDecorator and the bench has none. The visitor's did comes from the
    // wanderer fixture file loaded in SetUp, so the two have to agree.
    static constexpr int32_t kCottage = 30;
    static constexpr int32_t kVisitor = 901;
    static constexpr int32_t kBench = 40;
    // A building the town never has.
    static constexpr int32_t kBakery = 20;

    // The base fixture has to come first, since it makes the game and world used here. The house
    // and the gardener are in place before the action callback is wrapped, so nothing submitted
    // while they are made ends up in records_.
    void SetUp() override {
        ResidentTownFixture::SetUp();
        TheGame().entities->LoadBlueprintsFromFile(
            std::string(TOWN_SOURCE_DIR) +
            "/tests/world/behaviours/fixtures/wanderers/wanderers.json");
        TheGame().entities->LoadBlueprintResources();
        House();
        gardener_ = Resident(kGardener, "gardener", Now() + 3600).get();
        // The existing callback is copied before it is replaced, and the wrapper captures the
        // copy. Reading World().ModifyGameState inside the wrapper instead would make it call
        // itself without end.
        const auto submit = World().ModifyGameState;
        World().ModifyGameState = [this,
                                   submit](const std::shared_ptr<PersistedTriggerableAction>& r) {
            // The record is turned into a dictionary before it is passed on, so the test sees it
            // as it was when submitted. The original callback may be empty, and calling an empty
            // std::function throws, hence the check that follows.
            records_.push_back(r->ToDict());
            if (submit) submit(r);
        };
    }

    // The step gets a start condition that is constantly true, so conditions play no part in these
    // tests. A null result means that the step was not built, which the read-back test relies on.
    static SessionActionDefinitionPtr Step(const std::string& json) {
        return SessionActionFactory::Create(Json::Parse(json).AsDictionary(),
                                            std::make_shared<ConstantCondition>(0, true), 0, 0);
    }
    // One handling call of the world handler for a new run of the step; its status after.
    Status Handle(const std::string& json) {
        const SessionActionDefinitionPtr step = Step(json);
        if (!step) {
            // A step that is not built is reported as a failure with its JSON, and INITIAL is
            // returned so that a table of cases can carry on. An ASSERT is not possible here
            // because the function returns a value.
            ADD_FAILURE() << "not built: " << json;
            return Status::INITIAL;
        }
        auto run = std::make_shared<SessionActionTracker>(step);
        SessionActionSimulationHelper::HandleCommonSessionActions(TheSession(), {}, *run);
        // Keeping the run lets a test compare it with a tracker that the step has posted to the
        // mailbox.
        last_ = run;
        return run->Status();
    }
    // The result is null when nothing in the town has this identity; the callers that dereference
    // it look up objects placed earlier.
    Simulated* Find(const char* id) { return World().FindSimulated(Identity(id)); }
    // The label becomes the building's identity, so a step can name it in its JSON, as with
    // "building_identity":"cottage". The activation time is set on the entity before loading and
    // lies 100 seconds back, so the building loads as one that is already active.
    Simulated& Building(int32_t did, const char* label) {
        const Identity id(label);
        EntityPtr entity = TheGame().entities->Create(EntityType::BUILDING, did, &id, true);
        entity->Variable().SetItem("activatedTime", Now() - 100);
        return *Simulated::Building::Load(entity, World(), platform::Vector2(300, 200), false,
                                          Now());
    }
    Simulated& Visitor(std::optional<uint64_t> hideUntil) {
        const Identity id("visitor");
        EntityPtr entity = TheGame().entities->Create(EntityType::WANDERER, kVisitor, &id, true);
        return *Simulated::Wanderer::Load(entity, hideUntil, std::nullopt, World(), Now());
    }
    static std::string BuildingState(const Simulated& simulated) {
        for (const auto& [name, state] : *EntityManager::BuildingActions)
            if (state.get() == simulated.Action()) return name;
        return "<none>";
    }
    static std::string WandererState(const Simulated& simulated) {
        for (const auto& [name, state] : *EntityManager::WandererActions)
            if (state.get() == simulated.Action()) return name;
        return "<none>";
    }
    // The queued CRAFTED commands of the building to itself for the slot (taken out to count).
    int QueuedCrafted(Simulated& building, int32_t slot) {
        // The slot in the data limits the match, so commands queued for another slot stay.
        // Counting also empties the queue for that slot: a second call right after the first would
        // return 0.
        DictPtr data = Dictionary::Create();
        data->Set(Command::SLOT_ID, slot);
        return World().Router().CancelMatching(Command::TYPE::CRAFTED, building.Id(), building.Id(),
                                               data);
    }
    // The codes of the records made since the last look, then forgotten.
    std::string Records() {
        // The records are joined as JSON text with a space between them, so that a case can look
        // for fragments such as "type":"lr". Forgetting them afterwards keeps one case's records
        // out of the next.
        std::string codes;
        for (const DictPtr& record : records_)
            codes += (codes.empty() ? "" : " ") + Json::Write(Value(record));
        records_.clear();
        return codes;
    }

    // This is a plain pointer that does not own the gardener; it holds good as long as he stays in
    // the world.
    Simulated* gardener_ = nullptr;
    // This is the run of the latest Handle call whose step was built; a step that is not built
    // leaves the earlier run in place.
    std::shared_ptr<SessionActionTracker> last_;
    std::vector<DictPtr> records_;
};

// A task the gardener is busy with: it blocks on nothing by itself.
TaskPtr BusyTask() {
    // The source did is 201, the gardener's own. The wish case assigns this task straight to the
    // resident entity, without going through any task manager, and takes it away again afterwards.
    return std::make_shared<Task>(
        nullptr,
        Json::Parse(R"({"did":77,"name":"Task 77","source_did":201,"target_did":-1,
            "partner_did":-1,"micro_event_did":-1,"active_quest_did":-1,"quest_unlock_did":-1,
            "min_level":0,"target_type":"building","source_unit_required_costume":-1,
            "partner_unit_required_costume":-1,"task_type":2,"quest_relock_did":-1,
            "quest_re_unlock_did":-1,"upgrade_building_did":-1,"duration":600,"repeatable":true,
            "paytable_reward_icon":"n/a","sort_order":0,"start_time":0,"complete_time":600})")
            .AsDictionary(),
        true);
}

// The cases run in order over one town and build on each other. The micro event has to be started
// before it can be found running, then completed, then found completed; the wanderer spawned by
// one case is hidden by the next and used again for the flee lock. Moving or removing a case can
// break those after it.
TEST_F(WorldStepsTest, EachStepDecidesInOneCallAndChangesTheTownAsItSays) {
    // A case runs in the order before, one handling call, after. The expected status belongs to
    // that single call, so a step that needs a second pass would fail here.
    struct Case {
        const char* what;
        std::string json;
        std::function<void()> before;
        Status status;
        std::function<void()> after;
        // Parts of the records made, as written to the saved game; none: nothing recorded.
        std::vector<std::string> records;
    };
    // The time is read once, before the table, because some expected records are built from it as
    // text along with the table. The comparisons hold because the cases do not advance the clock.
    const uint64_t now = Now();
    const std::vector<Case> cases = {
        // Forced wishes.
        {"a wish without a target",
         R"({"type":"force_wish","resource_id":9100})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        {"a wish for an object not in the town",
         R"({"type":"force_wish","identity":"ghost","resource_id":9100})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        {"a wish of an idle resident",
         R"({"type":"force_wish","identity":"gardener","resource_id":9100})",
         [&] { gardener_->GetEntity<ResidentEntity>()->SetHungerResourceId(5); },
         Status::FINISHED_SUCCESS,
         [&] {
             // The resident wanted 5 before the step. The forced wish moves that to the previous
             // resource and puts 9100 in its place, and an idle resident starts wishing within the
             // same call.
             auto resident = gardener_->GetEntity<ResidentEntity>();
             EXPECT_EQ(gardener_->forcedWish, 9100);
             EXPECT_EQ(resident->HungerResourceId(), 9100);
             EXPECT_EQ(resident->PreviousResourceId(), 5);
             // The expiry is one below the largest 64-bit value, so the wish does not run out in
             // any game time a player could reach.
             EXPECT_EQ(resident->WishExpiresAt(), UINT64_MAX - 1);
             EXPECT_EQ(StateOf(*gardener_), "wishing");
         },
         {}},
        {"a wish of a busy resident, by did",
         R"({"type":"force_wish","definition_id":201,"resource_id":9100})",
         [&] {
             // The task and the wander_full state together make the gardener busy. The step must
             // then change what he wants without pulling him out of what he is doing.
             gardener_->GetEntity<ResidentEntity>()->m_pTask = BusyTask();
             gardener_->EnterInitialState(EntityManager::ResidentActions->at("wander_full").get(),
                                          World());
         },
         Status::FINISHED_SUCCESS,
         [&] {
             EXPECT_EQ(gardener_->GetEntity<ResidentEntity>()->HungerResourceId(), 9100);
             // This is the difference from the idle case: the wish is set, but the state is not
             // switched to wishing.
             EXPECT_EQ(StateOf(*gardener_), "wander_full");
             // The task is taken away again because the later cases use the same gardener.
             gardener_->GetEntity<ResidentEntity>()->m_pTask = nullptr;
         },
         {}},
        // Bonus rewards.
        {"a bonus without a target",
         R"({"type":"force_bonus_reward"})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        {"a bonus for a resident",
         R"({"type":"force_bonus_reward","identity":"gardener","reward":{"resources":{"3":7}}})",
         [] {},
         Status::FINISHED_SUCCESS,
         [&] { EXPECT_NE(gardener_->GetEntity<ResidentEntity>()->ForcedBonusReward(), nullptr); },
         {}},
        {"a bonus without a reward clears the forced one",
         R"({"type":"force_bonus_reward","definition_id":201})",
         [] {},
         Status::FINISHED_SUCCESS,
         [&] { EXPECT_EQ(gardener_->GetEntity<ResidentEntity>()->ForcedBonusReward(), nullptr); },
         {}},
        // Ready crafts: never a failure.
        {"a ready craft without a target",
         R"({"type":"force_crafting_instance_ready","slot_id":0})",
         [] {},
         Status::FINISHED_SUCCESS,
         [] {},
         {}},
        {"a ready craft where nothing crafts",
         R"({"type":"force_crafting_instance_ready","slot_id":0,"building_identity":"house"})",
         [&] {
             // A CRAFTED command is queued although nothing crafts in the house. The step must
             // leave it alone, so exactly one is counted afterwards, and the counting takes it out
             // before the next case queues its own.
             World().Router().Send(CraftedCommand::Create(Identity("house"), Identity("house"), 0),
                                   600);
         },
         Status::FINISHED_SUCCESS,
         [&] { EXPECT_EQ(QueuedCrafted(*Find("house"), 0), 1); },
         {}},
        {"a ready craft in the slot",
         R"({"type":"force_crafting_instance_ready","slot_id":0,"building_did":10})",
         [&] {
             // The craft in slot 0 is due in 600 seconds, so a ready time of 0 after the call can
             // only come from the step.
             TheGame().craftManager->AddCraftingInstance(std::make_shared<CraftingInstance>(
                 Identity("house"), 0, now + 600, 1001, nullptr));
             // Slot 0 gets two commands and slot 1 gets one. After the step slot 0 should hold
             // just the new command: 2 cancelled, 1 sent. Slot 1 still has its 1, which shows that
             // the cancelling looks at the slot.
             for (int32_t slot : {0, 0, 1})
                 World().Router().Send(
                     CraftedCommand::Create(Identity("house"), Identity("house"), slot), 600);
         },
         Status::FINISHED_SUCCESS,
         [&] {
             auto craft = TheGame().craftManager->GetCraftingInstance(Identity("house"), 0);
             // Inside a lambda an ASSERT leaves just the lambda. That is enough to avoid the null
             // pointer here, and the loop still goes on to check the records.
             ASSERT_NE(craft, nullptr);
             EXPECT_EQ(craft->ReadyTimeFromNow(), 0);
             // The two queued for the slot are gone, the new one waits; the other slot's stays.
             EXPECT_EQ(QueuedCrafted(*Find("house"), 0), 1);
             EXPECT_EQ(QueuedCrafted(*Find("house"), 1), 1);
         },
         {}},
        // Ready rent: never a failure.
        {"ready rent without a target",
         R"({"type":"force_rent_ready"})",
         [] {},
         Status::FINISHED_SUCCESS,
         [] {},
         {}},
        {"ready rent of a rent building",
         R"({"type":"force_rent_ready","building_identity":"cottage"})",
         [&] {
             // The cottage is placed by this case, with a COMPLETE command to itself 600 seconds
             // ahead standing for the rent it is waiting for.
             Simulated& cottage = Building(kCottage, "cottage");
             World().Router().Send(
                 std::make_shared<Command>(Command::TYPE::COMPLETE, cottage.Id(), cottage.Id()),
                 600);
         },
         Status::FINISHED_SUCCESS,
         [&] {
             Simulated& cottage = *Find("cottage");
             // The building is already in the produced state when the handling call returns, with
             // no simulation step in between.
             EXPECT_EQ(BuildingState(cottage), "produced");
             EXPECT_EQ(cottage.GetEntity<PeriodicProductionDecorator>()->ProductReadyTime(), now);
             // A count of 0 shows that the waiting COMPLETE was taken out. If it stayed, it would
             // reach the cottage 600 seconds later, after the rent had already been made ready.
             EXPECT_EQ(World().Router().CancelMatching(Command::TYPE::COMPLETE, cottage.Id(),
                                                       cottage.Id(), nullptr),
                       0);
         },
         {}},
        {"ready rent of a building without rent",
         R"({"type":"force_rent_ready","building_identity":"bench"})",
         [&] { Building(kBench, "bench"); },
         Status::FINISHED_SUCCESS,
         [&] {
             // The first check guards the case itself: should the bench's content ever gain rent,
             // the case would no longer test what it is named for. The step is done all the same,
             // and the building stays active.
             EXPECT_FALSE(Find("bench")->HasEntity<PeriodicProductionDecorator>());
             EXPECT_EQ(BuildingState(*Find("bench")), "active");
         },
         {}},
        // Produce.
        {"produce without a target",
         R"({"type":"force_produce"})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        {"produce of an object not in the town",
         R"({"type":"force_produce","definition_id":20})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        {"produce",
         R"({"type":"force_produce","identity":"house"})",
         [] {},
         Status::FINISHED_SUCCESS,
         [&] { EXPECT_EQ(BuildingState(*Find("house")), "produced"); },
         {}},
        // Treasure.
        {"treasure of no spawner, succeeding on failure",
         R"({"type":"force_treasure_spawn","persist_name":"nowhere","succeed_on_failure":true})",
         [] {},
         Status::FINISHED_SUCCESS,
         [&] { EXPECT_EQ(World().FindSimulated(std::optional<int32_t>(501)), nullptr); },
         {}},
        {"treasure of no spawner",
         R"({"type":"force_treasure_spawn","persist_name":"nowhere"})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        // Recipes.
        {"a recipe lock without a did",
         R"({"type":"lock_recipe","id":-1})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        {"a recipe lock of a locked recipe",
         R"({"type":"lock_recipe","id":1001})",
         [&] { TheGame().craftManager->LockRecipe(1001); },
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        {"a recipe lock",
         R"({"type":"lock_recipe","id":1001})",
         [&] { TheGame().craftManager->UnlockRecipe(1001, TheGame()); },
         Status::FINISHED_SUCCESS,
         [&] { EXPECT_FALSE(TheGame().craftManager->IsRecipeUnlocked(1001)); },
         {R"("type":"lr")", R"("did":1001})"}},
        // Micro events.
        {"a micro event without data",
         R"({"type":"start_micro_event","id":99})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        {"a micro event start",
         R"({"type":"start_micro_event","id":1})",
         [] {},
         Status::FINISHED_SUCCESS,
         [&] {
             // The event did not exist before this case and stays in the manager afterwards. The
             // next case relies on that to be refused, and the completion case to find something
             // to complete.
             auto event = TheGame().microEventManager->GetMicroEvent(1);
             ASSERT_NE(event, nullptr);
             EXPECT_EQ(event->m_ulStartTime, now);
         },
         {R"("type":"msa")", R"("micro_event_invariable":{"did":1,"start_time":)" +
                                 std::to_string(now) + R"(,"closed":false})"}},
        {"a micro event already running",
         R"({"type":"start_micro_event","id":1})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        {"a completion of an event not running",
         R"({"type":"complete_micro_event","id":2})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        {"a micro event completion",
         R"({"type":"complete_micro_event","id":1})",
         [] {},
         Status::FINISHED_SUCCESS,
         [&] { EXPECT_EQ(TheGame().microEventManager->GetMicroEvent(1)->m_ulCompleteTime, now); },
         {R"("type":"mca")", R"("complete_time":)" + std::to_string(now)}},
        {"a completion of a completed event",
         R"({"type":"complete_micro_event","id":1})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        // Spawns.
        {"a resident without a home did",
         R"({"type":"spawn_resident","resident_id":202})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        {"a resident whose home is not in the town",
         R"({"type":"spawn_resident","resident_id":202,"building_id":20})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        // Downloaded steps may name what the content lacks: the step fails, the frame goes on.
        {"a resident the content lacks",
         R"({"type":"spawn_resident","resident_id":777,"building_id":10})",
         [] {},
         Status::FINISHED_FAILURE,
         [&] { EXPECT_EQ(World().FindSimulated(std::optional<int32_t>(777)), nullptr); },
         {}},
        {"a wanderer the content lacks",
         R"({"type":"spawn_wanderer","id":777})",
         [] {},
         Status::FINISHED_FAILURE,
         [&] { EXPECT_EQ(World().FindSimulated(std::optional<int32_t>(777)), nullptr); },
         {}},
        {"a resident spawned",
         R"({"type":"spawn_resident","resident_id":202,"building_id":10})",
         [] {},
         Status::FINISHED_SUCCESS,
         [&] { EXPECT_NE(World().FindSimulated(std::optional<int32_t>(kBaker)), nullptr); },
         {R"("type":"sr")", R"("resident_did":202)", R"("building_did":10,"building_id":"house")"}},
        {"a resident spawned twice",
         R"({"type":"spawn_resident","resident_id":202,"building_id":10})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        {"a wanderer without a did",
         R"({"type":"spawn_wanderer","id":-1})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        {"a new wanderer",
         R"({"type":"spawn_wanderer","id":901})",
         [] {},
         Status::FINISHED_SUCCESS,
         [&] {
             // The wanderer is looked up by its did because the step makes the object and the test
             // does not know its identity. The ASSERT stops the lambda before a null pointer is
             // used.
             Simulated* wanderer = World().FindSimulated(std::optional<int32_t>(kVisitor));
             ASSERT_NE(wanderer, nullptr);
             // The hiding time ends at the present moment, so a wanderer spawned by the step does
             // not start out with a time of hiding ahead of it.
             EXPECT_EQ(wanderer->GetEntity<ResidentEntity>()->HideExpiresAt(), now);
         },
         {R"("type":"sw")", R"("did":901)"}},
        {"a wanderer that is hiding comes out",
         R"({"type":"spawn_wanderer","id":901})",
         [&] {
             // This is the wanderer from the case before, put into hiding by hand. The step meets
             // one that is already in the town and has to bring it out.
             Simulated& visitor = *World().FindSimulated(std::optional<int32_t>(kVisitor));
             visitor.EnterInitialState(EntityManager::WandererActions->at("hidden").get(), World());
         },
         Status::FINISHED_SUCCESS,
         [&] {
             // The wanderer goes from hidden to the spawn state in the same call, and the step is
             // recorded just as for a new one.
             EXPECT_EQ(WandererState(*World().FindSimulated(std::optional<int32_t>(kVisitor))),
                       "spawn");
         },
         {R"("type":"sw")", R"("did":901)"}},
        // The flee lock.
        {"a flee lock without a did",
         R"({"type":"disable_flee"})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        {"a flee lock of a did not in the town",
         R"({"type":"disable_flee","id":902})",
         [] {},
         Status::FINISHED_FAILURE,
         [] {},
         {}},
        {"a flee lock",
         R"({"type":"disable_flee","id":901})",
         [] {},
         Status::FINISHED_SUCCESS,
         [&] {
             // The flag is kept on the entity, not on the simulated object. The fragment "id":" in
             // the expected record shows that the wanderer's identity is saved along with its did.
             EXPECT_TRUE(World()
                             .FindSimulated(std::optional<int32_t>(kVisitor))
                             ->GetEntity<ResidentEntity>()
                             ->DisableFlee());
         },
         {R"("type":"df")", R"("did":901,"id":")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An exception in one case is reported under the name of that case and the loop goes on.
        // Otherwise it would end the test and hide the results of all later cases.
        try {
            c.before();
            EXPECT_EQ(Handle(c.json), c.status);
            c.after();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        // The records are fetched for every case, even one that expects none, since fetching is
        // also what clears them. They include anything that before and after caused.
        const std::string made = Records();
        // An empty list is strict: nothing at all may be recorded. A filled list is looser, as
        // each part has to occur somewhere in the text, but further records do not fail the case.
        if (c.records.empty()) {
            EXPECT_EQ(made, "");
        }
        for (const std::string& part : c.records)
            EXPECT_NE(made.find(part), std::string::npos) << part << " not in " << made;
    }
}

TEST_F(WorldStepsTest, TheManagerEndsEachAsItsKindSaysAndRetriesAFailedOneEveryPass) {
    Session& session = TheSession();
    Game& game = TheGame();
    SessionActionManager& manager = *game.sessionActionManager;
    // Here the steps reach the world handler through the manager's passes and not through a direct
    // call as in Handle, so the handler has to be switched on first.
    SessionActionSimulationHelper::EnableHandler(session, true);
    if (!game.playHavenController)
        game.playHavenController = std::make_shared<PlayHavenController>();
    // The listener is a single shared instance, so a scope left by an earlier test could make the
    // check on the ad placement pass without the step doing anything.
    UpsightContentListener::Instance().customScope.reset();
    // Only hands the run to the manager; nothing is expected of it until the first pass.
    const auto request = [&](const std::string& json) {
        auto run = std::make_shared<SessionActionTracker>(Step(json));
        manager.Request(run, game);
        return run;
    };
    // One pass asks for processing and then updates the manager, in that order, so the update has
    // a request to work on.
    const auto pass = [&] {
        manager.RequestProcess(game);
        manager.OnUpdate(game);
    };
    // Counting goes by type and not by one run, because a failed step is asked for again and the
    // first tracker need not be the one still waiting. Finished runs are left out, so 1 means that
    // a single attempt is open and retries do not pile up.
    const auto pending = [&](const char* type) {
        int count = 0;
        for (const auto& run : manager.AllActions())
            if (run->Definition()->Type() == type &&
                !SessionActionTracker::IsFinished(run->Status()))
                ++count;
        return count;
    };

    auto achievement = request(R"({"type":"achievement_unlock","achievement_id":"first_bread"})");
    auto placement = request(R"({"type":"call_playhaven","placement":"tutorial_end"})");
    // No object called shed is in the town yet, so this step keeps failing until one is built
    // further down.
    auto produce = request(R"({"type":"force_produce","identity":"shed"})");
    pass();
    // The ad placement is asked for and done in the pass that activates it.
    EXPECT_EQ(placement->Status(), Status::FINISHED_SUCCESS);
    EXPECT_EQ(UpsightContentListener::Instance().customScope, "tutorial_end");
    // With the pass above this makes four passes, enough to show both a step that just waits and
    // one that fails again and again.
    for (int frame = 0; frame < 3; ++frame) pass();
    // No handler takes the achievement: it waits until its quest or conditions end it.
    EXPECT_EQ(achievement->Status(), Status::REQUESTED);
    // The produce step failed on every pass and was asked for again each time.
    EXPECT_EQ(pending("force_produce"), 1);
    // The cottage blueprint is reused under the label shed, the identity the waiting step names.
    // One more pass is enough for the retry to find it.
    Simulated& shed = Building(kCottage, "shed");
    pass();
    EXPECT_EQ(BuildingState(shed), "produced");
    // Success ends the retries, so no attempt is left open, while the achievement is still
    // waiting.
    EXPECT_EQ(pending("force_produce"), 0);
    EXPECT_EQ(pending("achievement_unlock"), 1);
    // The achievement has no handler to finish it, so it is ended through the manager, after which
    // it no longer counts as pending.
    manager.Obliterate(achievement, game);
    EXPECT_EQ(pending("achievement_unlock"), 0);
}

TEST_F(WorldStepsTest, TheMailboxStepsPostWhatTheModesTake) {
    Session& session = TheSession();
    using Requests = Session::Placing::PreplaceRequests;
    // The entry is read afresh on each call, so the same lambda shows the mailbox before and after
    // every step.
    const auto mockClick = [&] { return session.PeekAsyncRequest("mock_click_sessionaction"); };

    // A tap on an object not in the town is posted as nothing, and the step is done all the same.
    EXPECT_EQ(Handle(R"({"type":"mock_click_simulated","instance_id":"ghost"})"),
              Status::FINISHED_SUCCESS);
    // Done does not mean that a tap is waiting: the status is success although the entry is null.
    EXPECT_TRUE(mockClick().IsNull());
    // Without an object named the step waits untouched.
    EXPECT_EQ(Handle(R"({"type":"mock_click_simulated"})"), Status::INITIAL);
    EXPECT_EQ(Handle(R"({"type":"mock_click_simulated","definition_id":201})"),
              Status::FINISHED_SUCCESS);
    // The gardener was named by definition this time, and the mailbox holds the very object in the
    // world, not its identity or a copy.
    EXPECT_EQ(mockClick().AsObject<Simulated>().get(), gardener_);
    EXPECT_EQ(Handle(R"({"type":"mock_click_simulated_cancel"})"), Status::FINISHED_SUCCESS);
    EXPECT_TRUE(mockClick().IsNull());
    // A cancel with nothing pending changes nothing.
    EXPECT_EQ(Handle(R"({"type":"mock_click_simulated_cancel"})"), Status::FINISHED_SUCCESS);
    EXPECT_TRUE(mockClick().IsNull());

    // Two preplacements keep both points; the second warns though it replaces nothing.
    const std::string clobber = "We're clobbering another preplacement request on definition: ";
    EXPECT_EQ(Handle(R"({"type":"preplace_simulated_request","definition_id":30,
                         "position":{"x":120,"y":160}})"),
              Status::FINISHED_SUCCESS);
    // The first request finds no earlier one, so there is nothing to warn about yet.
    EXPECT_FALSE(log_->Contains(platform::LogLevel::Warning, clobber));
    EXPECT_EQ(Handle(R"({"type":"preplace_simulated_request","definition_id":10,
                         "position":{"x":40,"y":80}})"),
              Status::FINISHED_SUCCESS);
    // The warning names 10, the definition being added, although the waiting request is for 30. It
    // comes from there being a request already, not from a clash of definitions.
    EXPECT_TRUE(log_->Contains(platform::LogLevel::Warning, clobber + "10"));
    const auto requests = session.PeekAsyncRequest("preplace_request_dict").AsObject<Requests>();
    // The pointer is dereferenced just below, so a missing dictionary has to end the test here.
    ASSERT_NE(requests, nullptr);
    EXPECT_EQ(requests->size(), 2u);
    EXPECT_EQ(requests->at(30), platform::Vector2(120, 160));
    EXPECT_EQ(requests->at(10), platform::Vector2(40, 80));

    // The crafting mode's slot: a second post keeps only the second run, with the warning.
    Handle(R"({"type":"force_crafting_instance_slot","slot_id":1})");
    // The preplacement warning from above is still in the log and would satisfy the check at the
    // end, which accepts any warning.
    log_->ClearLines();
    EXPECT_EQ(Handle(R"({"type":"force_crafting_instance_slot","slot_id":2})"),
              Status::FINISHED_SUCCESS);
    const auto posted = session.PeekAsyncRequest("force_crafting_instance_slot_sessionaction")
                            .AsObject<SessionActionTracker>();
    // What is posted is the run itself, not the slot number. It has to be the tracker of the
    // second Handle call, whose definition holds slot 2.
    EXPECT_EQ(posted, last_);
    EXPECT_EQ(posted->GetDefinition<ForceCraftingInstanceSlot>()->SlotID(), 2);
    EXPECT_FALSE(log_->Texts(platform::LogLevel::Warning).empty());
}

TEST_F(WorldStepsTest, AForcedWishOutlastsADayOfFakeTime) {
    ASSERT_EQ(Handle(R"({"type":"force_wish","identity":"gardener","resource_id":9100})"),
              Status::FINISHED_SUCCESS);
    // The day is taken as 24 steps of 3600 seconds, 86400 in all, with a few simulation steps
    // after each. The resident thus gets the chance to drop the wish at every hour and not just at
    // the end.
    for (int hour = 0; hour < 24; ++hour) {
        Advance(3600);
        Steps(3);
    }
    auto resident = gardener_->GetEntity<ResidentEntity>();
    EXPECT_EQ(resident->HungerResourceId(), 9100);
    // The expiry is unchanged after the day, so the wish was kept and not renewed with a later
    // time.
    EXPECT_EQ(resident->WishExpiresAt(), ForceResidentHunger::kForcedWishExpiry);
    EXPECT_EQ(StateOf(*gardener_), "wishing");
    // The expiry is saved as it is, not wrapped.
    const Value saved = Json::Parse(Json::Write(Value(ForceResidentHunger::kForcedWishExpiry)));
    // The value lies above the largest signed 64-bit number and cannot be held exactly by a
    // double, so going through either on the way to JSON and back would change it.
    EXPECT_EQ(saved.AsUInt64(), ForceResidentHunger::kForcedWishExpiry);
}

// Every step written reads back as the same step, and one missing a key it needs is left out
// with an error naming the key.
TEST_F(WorldStepsTest, WrittenStepsReadBackAndStepsMissingAKeyAreLeftOut) {
    // Two rows leave the id out on purpose: lock_recipe and spawn_wanderer are built without one.
    // The steps here are read and written but not handled, so the objects they name need not be in
    // the town.
    const char* steps[] = {
        R"({"type":"force_wish","identity":"gardener","definition_id":201,"resource_id":9100})",
        R"({"type":"force_bonus_reward","identity":"gardener","reward":{"resources":{"3":7}}})",
        R"({"type":"force_crafting_instance_ready","slot_id":1,"building_identity":"house"})",
        R"({"type":"force_crafting_instance_slot","slot_id":2})",
        R"({"type":"force_rent_ready","building_did":30})",
        R"({"type":"force_produce","identity":"house"})",
        R"({"type":"force_treasure_spawn","persist_name":"time_to_spawn"})",
        R"({"type":"force_treasure_spawn","persist_name":"p","succeed_on_failure":false})",
        R"({"type":"lock_recipe","id":1001})",
        R"({"type":"lock_recipe"})",
        R"({"type":"start_micro_event","id":1,"failproof":1})",
        R"({"type":"complete_micro_event","id":1,"postpone":2})",
        R"({"type":"disable_flee","id":901})",
        R"({"type":"achievement_unlock","achievement_id":"first_bread"})",
        R"({"type":"call_playhaven","placement":"tutorial_end"})",
        R"({"type":"spawn_resident","resident_id":202,"building_id":10})",
        R"({"type":"spawn_wanderer"})",
        R"({"type":"preplace_simulated_request","definition_id":30,"position":{"x":1,"y":2}})",
        R"({"type":"mock_click_simulated","instance_id":"gardener","definition_id":201})",
        R"({"type":"mock_click_simulated_cancel","sound":"Accept"})",
    };
    for (const char* json : steps) {
        SCOPED_TRACE(json);
        const SessionActionDefinitionPtr first = Step(json);
        ASSERT_NE(first, nullptr);
        // The first written form is the yardstick, not the input, since writing may order the keys
        // differently or add defaults. Reading it and writing it again has to give exactly the
        // same text.
        const std::string written = Json::Write(Value(first->ToDict()));
        const SessionActionDefinitionPtr again = Step(written);
        ASSERT_NE(again, nullptr) << written;
        // Equal text alone would not show that the second step is of the same class, so the
        // dynamic types are compared as well.
        EXPECT_EQ(typeid(*again), typeid(*first));
        EXPECT_EQ(Json::Write(Value(again->ToDict())), written);
    }

    struct Missing {
        const char* json;
        const char* key;
    };
    // Each row lacks one required key and names the one the error must mention. The two
    // preplacement rows each leave out a different key, which shows that both are checked.
    const Missing missing[] = {
        {R"({"type":"force_wish","identity":"gardener"})", "resource_id"},
        {R"({"type":"force_crafting_instance_ready","building_did":20})", "slot_id"},
        {R"({"type":"force_crafting_instance_slot"})", "slot_id"},
        {R"({"type":"force_treasure_spawn","succeed_on_failure":true})", "persist_name"},
        {R"({"type":"preplace_simulated_request","position":{"x":1,"y":2}})", "definition_id"},
        {R"({"type":"preplace_simulated_request","definition_id":30})", "position"},
        {R"({"type":"achievement_unlock"})", "achievement_id"},
    };
    for (const Missing& m : missing) {
        SCOPED_TRACE(m.json);
        // The log is cleared for each row because exactly one error is expected; those of earlier
        // rows would add up.
        log_->ClearLines();
        // In a sequence, the step is left out and the rest is kept.
        const std::string sequence = std::string(R"({"type":"sequence","actions":[)") + m.json +
                                     R"(,{"type":"lock_input"}]})";
        // The faulty step is placed before a good one, so the sequence must skip it and still read
        // on.
        auto built = std::dynamic_pointer_cast<const SessionActionSequence>(Step(sequence));
        ASSERT_NE(built, nullptr);
        // Of the two actions just lock_input is left. The ASSERT also protects the access to the
        // first member on the next line.
        ASSERT_EQ(built->Collection().size(), 1u);
        EXPECT_EQ(built->Collection()[0]->Type(), "lock_input");
        const std::vector<std::string> errors = log_->Texts(platform::LogLevel::Error);
        // The count guards errors[0] and shows that leaving out one member causes no further
        // errors from the sequence.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string(": missing key ") + m.key), std::string::npos)
            << errors[0];
    }

    // An ad step without a placement is built, says so, and asks for nothing.
    log_->ClearLines();
    // Unlike the steps in the table above, a missing key does not stop this one from being built;
    // the error is logged and the step is kept.
    const SessionActionDefinitionPtr placement = Step(R"({"type":"call_playhaven"})");
    ASSERT_NE(placement, nullptr);
    EXPECT_TRUE(log_->Contains(platform::LogLevel::Error,
                               "Error defining playhaven placement. No placement defined"));
    // The shared scope is cleared so that a value found after PreActivate could only come from
    // this step.
    UpsightContentListener::Instance().customScope.reset();
    auto run = std::make_shared<SessionActionTracker>(placement);
    // PreActivate is called directly because that is the point at which an ad step asks for its
    // placement; no manager pass is needed. With an empty placement the scope must stay unset, not
    // become an empty string.
    placement->PreActivate(TheGame(), *run);
    EXPECT_FALSE(UpsightContentListener::Instance().customScope.has_value());
    EXPECT_NE(placement->ToString().find("FirePlayHavenPlacement:(placement=)"), std::string::npos);
}

}  // namespace
}  // namespace town::test
