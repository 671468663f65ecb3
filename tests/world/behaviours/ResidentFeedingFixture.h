// A town of the demo content with bread (101) and apples (102) in the pantry and a Gardener
// (201) put straight into a resident state; sounds, mailbox posts and records are kept, and the
// wish tables and foods a test needs are added.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/EntityManager.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "economy/paytables/PaytableManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "support/LogCapture.h"
#include "support/MappedWishTables.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "support/ServiceDouble.h"
#include "support/StubFeatures.h"
#include "support/StubMailbox.h"
#include "support/TownScript.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/Command.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {

// Starts a game from a one-step script, replaces several of its services with doubles that record
// calls or answer from the fixture's own data, and adds foods and wish tables. A test places a
// resident with Gardener, passes it commands with Send and lets time run with Frames, since Send
// does not step the town itself. Results are then read through StateOf, Amount, Codes and KeysOf,
// or straight from the public containers that the callbacks set in SetUp fill. Those callbacks
// hold a pointer to the fixture, so they see changes a test makes to its members.
class ResidentFeedingFixture : public ::testing::Test {
  protected:
    static constexpr int32_t kBread = 101;
    static constexpr int32_t kApple = 102;
    // Foods added by the fixture: eaten only as the wished good; never paying; paying with
    // odds that may draw nothing.
    static constexpr int32_t kPie = 103;
    static constexpr int32_t kGruel = 104;
    static constexpr int32_t kPlum = 105;
    // Wish tables of the fixture: the gross and the forbidden goods.
    static constexpr int32_t kGrossTable = 70;
    static constexpr int32_t kForbiddenTable = 71;

    void SetUp() override {
        script_ = std::make_unique<TownScript>(
            Json::Parse(R"({"player":"p","files":{"game.json":)"
                        R"("tests/world/behaviours/fixtures/residents/pantry_game.json"},)"
                        R"("steps":[{"at":0,"do":"game"}]})")
                .AsDictionary());
        // The script's single step starts the game, and everything below works on that game and
        // its services, so this has to come first.
        script_->Run();
        log_ = std::make_unique<LogCapture>();
        // Keeps the sound ids in the order they are played and drops the float argument.
        sounds_swap_.emplace(TheGame().services.sounds,
                             std::make_unique<RecordingSounds>(
                                 [this](const std::string& id, float) { sounds.push_back(id); }));
        PutDouble<StubMailbox>(TheGame().services.mailbox)->post =
            [this](Session&, const std::string& key, Value value, bool) {
                // Each post becomes one string, key=value; the session and the flag are not kept.
                mailbox.push_back(key + "=" + value.ToString());
            };
        // A feature counts as unlocked unless its name is in the locked set. The set is read on
        // each check, so a test can lock a feature after SetUp.
        PutDouble<StubFeatures>(TheGame().services.unlocks, TheGame())->check =
            [this](std::string_view feature) { return locked.count(std::string(feature)) == 0; };
        // Table 70 offers apples and pie at 0.5 each; table 71 offers apples alone at 1.0.
        tables[kGrossTable] = Table({kApple, kPie});
        tables[kForbiddenTable] = Table({kApple});
        // The arguments are evaluated before the swap happens, so get() still yields the service
        // that was in place until now, and the double receives it along with the fixture's tables.
        wishes_swap_.emplace(
            TheGame().services.wishTables,
            std::make_unique<MappedWishTables>(tables, TheGame().services.wishTables.get()));
        // A copy of the present hook, captured by value, because the hook itself is overwritten
        // next; calling it by reference would make the new one call itself.
        const auto submit = World().ModifyGameStateSimulated;
        World().ModifyGameStateSimulated =
            [this, submit](Simulated& object, const std::shared_ptr<PersistedSimulatedAction>& r) {
                // Stored before the earlier hook runs, so the list shows the record as it was
                // submitted. The earlier hook is then called if there is one, so the town still
                // handles the record.
                records.push_back(r->ToDict());
                if (submit) submit(object, r);
            };
        AddFood(kPie, "Pie", true, false, PaysCoins());
        // Gruel has the same 3 coin reward as pie, so when it pays nothing, that is due to its
        // noPayout flag and not to a missing reward.
        AddFood(kGruel, "Gruel", false, true, PaysCoins());
        // Plum does have a reward definition, but one built from two nulls, which differs from
        // having no reward at all.
        AddFood(kPlum, "Plum", false, false, std::make_shared<RewardDefinition>(nullptr, nullptr));
    }
    // The swaps end in the reverse order of their making, while the script and its game are still
    // alive.
    void TearDown() override {
        wishes_swap_.reset();
        sounds_swap_.reset();
    }

    Game& TheGame() { return script_->TheGame(); }
    Simulation& World() { return *TheGame().simulation; }

    static WishTableService::WishTablePtr Table(const std::vector<int32_t>& goods) {
        auto table = std::make_shared<CdfDictionary<int32_t>>();
        // Equal shares that add up to 1: two goods get 0.5 each, four get 0.25. An empty list
        // gives an empty table, and the division is never reached.
        for (int32_t good : goods) table->Add(good, 1.0 / static_cast<double>(goods.size()));
        return table;
    }
    // Pays 3 coins.
    static RewardDefinitionPtr PaysCoins() {
        return RewardDefinition::FromDict(
            Json::Parse(R"({"resources":{"3":{"3":1}}})").AsDictionary());
    }
    // A food like bread with its own flags and reward; the player holds two.
    void AddFood(int32_t did, const std::string& name, bool forceWishMatch, bool noPayout,
                 RewardDefinitionPtr reward, bool ignoreWishDuration = false) {
        // Bread lends its size, texture, sounds and conversion, so the added food differs from it
        // mainly in flags and reward. The at() call throws if bread is not loaded, so foods can be
        // added only after the game has started. Adding a did that already exists replaces its
        // entry.
        const Resource& bread = *ResourceManager::internal_resources->at(kBread);
        auto food = std::make_shared<Resource>(
            name, name, name, bread.Width(), bread.Height(), bread.MaxAmount(),
            bread.GetResourceTexture(), bread.CollectedSound(), bread.TapSound(), std::nullopt,
            std::move(reward), bread.HardCurrencyConversion(), 200, false, forceWishMatch,
            ignoreWishDuration, noPayout, did, -1, true);
        food->SetAmounts(2, 0);
        (*ResourceManager::internal_resources)[did] = food;
    }
    // Throws for a did the resource manager does not list, so a mistyped id fails loudly instead
    // of reading as zero.
    int32_t Amount(int32_t did) { return TheGame().resourceManager->Resources().at(did)->Amount(); }

    // The Gardener, listed in the saved game, in the named state with that wish.
    Simulated& Gardener(const char* state, std::optional<int32_t> wish, const char* label = "g1") {
        // One label serves as the entity's identity and as the key of its saved entry, so the two
        // match. A second Gardener in the same test needs another label.
        const Identity id(label);
        EntityPtr entity = TheGame().entities->Create(EntityType::RESIDENT, 201, &id, true);
        DictPtr entry = Dictionary::Create();
        entry->Set("label", label);
        entry->Set("did", 201);
        entry->Set("residence", "h1");
        entry->Set("feed_ready_time", 1);
        MVUtils::LoadList(MVUtils::LoadDict(TheGame().gameState, "farm"), "units", ListKind::Any)
            ->Add(entry);
        // Created in idle whatever state was asked for; the requested one is entered at the end,
        // once the entity is filled in.
        Simulated& gardener = *World().CreateSimulated(
            entity, EntityManager::ResidentActions->at("idle").get(), platform::Vector2(60, 60));
        // What the resident loader sets.
        auto resident = gardener.GetEntity<ResidentEntity>();
        resident->SetHungerResourceId(wish);
        resident->SetPreviousResourceId(std::nullopt);
        resident->SetWishExpiresAt(std::nullopt);
        resident->SetMatchBonus(nullptr);
        resident->SetHungryAt(MVUtils::EpochTime());
        resident->SetFullnessLength(600);
        // Worked out from the same 600 as the fullness length above, so change the two together.
        resident->SetFullnessRushCostFull(ResourceManager::CalculateFullnessRushCost(600));
        auto paytables = std::make_shared<ResidentEntity::PaytableArray>();
        // Without a paytable manager the list stays empty instead of holding a null entry.
        if (TheGame().paytableManager) paytables->push_back(TheGame().paytableManager->Get(2));
        resident->SetBonusPaytables(paytables);
        // Must come after the setters, so that whatever the state does on entry finds the wish,
        // the hunger time and the paytables in place. An unknown state name throws here.
        gardener.EnterInitialState(EntityManager::ResidentActions->at(state).get(), World());
        return gardener;
    }
    void Send(const Simulated& to, Command::TYPE type, std::optional<int32_t> product) {
        auto command = std::make_shared<Command>(type, Identity::Null(), to.Id());
        // With no product the key is left off the command altogether.
        if (product) command->SetItem(Command::PRODUCT_ID, *product);
        World().Router().Send(command);
    }
    // Frames of 0.1 s on the town's clock.
    void Frames(int count) {
        // Frames(10) moves the town on by one second.
        for (int i = 0; i < count; ++i) script_->Town().Frame();
    }
    static std::string StateOf(const Simulated& simulated) {
        for (const auto& [name, state] : *EntityManager::ResidentActions)
            if (state.get() == simulated.Action()) return name;
        return "<none>";
    }
    // The type codes of the records made, in order.
    std::string Codes() const {
        // Joined by single spaces, so codes a, b and a give "a b a"; no records give an empty
        // string.
        std::string out;
        for (const DictPtr& record : records)
            out += (out.empty() ? "" : " ") + record->Get("type").AsString();
        return out;
    }
    // The keys of the record of that code besides its envelope; "-" when none was made.
    std::string KeysOf(const std::string& code) const {
        // Only the first record with the code is looked at; later ones of the same code are
        // ignored.
        for (const DictPtr& record : records) {
            if (record->Get("type").AsString() != code) continue;
            std::string out;
            for (const auto& [key, value] : *record)
                if (key != "ts" && key != "type" && key != "target" && key != "tag")
                    out += (out.empty() ? "" : ",") + key;
            // A record with nothing but envelope keys gives an empty string, which keeps it apart
            // from the "-" for no record.
            return out;
        }
        return "-";
    }

    std::unique_ptr<TownScript> script_;
    std::unique_ptr<LogCapture> log_;
    std::vector<std::string> sounds;
    std::vector<std::string> mailbox;
    std::vector<DictPtr> records;
    std::set<std::string> locked;
    std::map<int32_t, WishTableService::WishTablePtr> tables;

  private:
    // Declared after script_, so even without TearDown these would be destroyed before the game
    // whose services they replace.
    std::optional<ScopedService<SoundService>> sounds_swap_;
    std::optional<ScopedService<WishTableService>> wishes_swap_;
};

}  // namespace town::test
