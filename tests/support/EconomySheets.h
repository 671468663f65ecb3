// Sheet fixtures of the resource economy ("Resources", "StoreOrder", "Conversions", "Leveling",
// "Recipes") and a small game around them with a recording trigger observer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/MovieManager.h"
#include "content/ResourceCalculatorManager.h"
#include "content/ResourceManager.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/leveling/LevelingManager.h"
#include "economy/rewards/RewardCap.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Rect.h"
#include "platform/services/AdService.h"
#include "platform/services/EventAnalyticsService.h"
#include "services/analytics/KXAnalytics.h"
#include "services/store/PlayHavenController.h"
#include "session/Session.h"
#include "support/DatabaseFixture.h"
#include "support/RecordingObserver.h"
#include "world/simulation/ITriggerObserver.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/TriggerRouter.h"

namespace town::test {

// One "Resources" row; the defaults are a plain good without icon, sounds, type or reward.
struct ResourceRow {
    // Rows are brace-initialised by position, so the field order is part of every row's meaning.
    // {102, "Jam"} sets did and name and leaves the rest at their defaults; a field inserted in
    // the middle would shift the longer rows.
    int did;
    std::string name;
    std::string type = "n/a";
    std::string texture = "n/a";
    std::string tag = "n/a";
    int consumable = 0;
    int maxAmount = -1;
    // Kept as text and pasted into the f_jelly conversion column as written, so a test chooses the
    // exact number format.
    std::string jellyConversion = "-1";
    int rewardGold = -1;
    int rewardXp = -1;
    int specialHud = 0;
    int fullnessTime = -1;
    int questTrigger = -1;
};

// One "Recipes" row: did = product did, ingredients as (did, amount) pairs.
struct RecipeRow {
    int did;
    std::string group;
    int groupOrder;
    // The sheet has six ingredient slots, so entries past the sixth are not written. {{100, 2},
    // {3, 5}} asks for 2 of did 100 and 5 of did 3.
    std::vector<std::pair<int, int>> ingredients;
    int minimumLevel = 1;
    int ignoreRecipeCap = 0;
};

// Builds the sheets as CSV text, loads them, then wires managers and a game over the result.
// LoadStandardSheets, or a test's own Add calls followed by Load, has to come before MakeGame,
// since the managers are constructed over db_.
class EconomySheetsFixture : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // The texture table is class-wide, so it is copied before being emptied. During a test it
        // then holds no frames left by earlier code, and TearDown can put the old ones back.
        savedTextures_ = ZNTextureLibrary::textures;
        ZNTextureLibrary::textures.clear();
        platform::AdService::Reset();
        platform::EventAnalyticsService::Reset();
    }
    // Undoes SetUp with the base fixture last, mirroring SetUp, where the base comes first.
    void TearDown() override {
        ZNTextureLibrary::textures = savedTextures_;
        platform::AdService::Reset();
        platform::EventAnalyticsService::Reset();
        DatabaseFixture::TearDown();
    }

    // Registers a sprite frame of that pixel size under its name without extension.
    static void AddFrame(const std::string& name, float width, float height) {
        auto coords = std::make_shared<Quen::AtlasCoords>();
        coords->name = name;
        coords->frame = platform::Rect(0, 0, width, height);
        // The key is the shortened name while coords->name keeps the full one. The entry has a
        // null atlas and carries only coordinates, which is enough for size lookups. Adding the
        // same name again replaces the earlier frame.
        ZNTextureLibrary::textures[ZNTextureLibrary::ActualName(name)] =
            ZNTextureLibrary::TextureTracker(Quen::AtlasAndCoords(nullptr, coords));
    }

    // The standard currencies (typed with their usual dids, so the class-wide ids stay as they
    // start) and three goods.
    static std::vector<ResourceRow> StandardResources() {
        // Values follow the field order of ResourceRow. Apple reads as type n/a, texture
        // apple.png, tag apple, consumable 1, maximum -1, jelly conversion 2, 10 gold, 2 XP, no
        // special HUD and fullness time 600. Pie is consumable with a maximum of 50.
        return {
            {2, "Glimmer", "hard_currency", "n/a", "jj"},
            {3, "Coins", "soft_currency", "IconMoney_1.png", "coins"},
            {4, "Level", "level"},
            {5, "XP", "xp", "IconXP_1.png"},
            {33, "Drops", "default_jj"},
            {100, "Apple", "n/a", "apple.png", "apple", 1, -1, "2", 10, 2, 0, 600},
            {101, "Pie", "n/a", "n/a", "n/a", 1, 50},
            {102, "Jam"},
            {103, "Tart"},
            {104, "Stone"},
        };
    }
    void AddResourcesSheet(const std::vector<ResourceRow>& rows) {
        // The header and the row text below must list the same 21 columns in the same order.
        // Apple, sixth in the standard list, becomes
        // "5,100,-1,Apple,apple,0,0,0,1,0,-1,600,-1,2,apple.png,n/a,n/a,n/a,n/a,10,2". Values are
        // joined without quoting, so a comma in a name would shift the columns after it.
        std::string text =
            "i_id,i_did,i_currency display quest trigger,s_name,s_tag,i_ignore wish duration,"
            "i_force wish match,i_force no wish payout,i_consumable,"
            "i_special currency hud display,i_expected order,i_fullness time,i_max amount,"
            "f_jelly conversion,s_texture,s_collected sound,s_eaten sound,s_type,s_tap sound,"
            "i_reward gold,i_reward xp\ncolumns\n";
        // The i_id column counts rows from 0 and is independent of did, so two rows with the same
        // did still get different ids.
        int key = 0;
        for (const ResourceRow& r : rows) {
            text += std::to_string(key++) + "," + std::to_string(r.did) + "," +
                    std::to_string(r.questTrigger) + "," + r.name + "," + r.tag + ",0,0,0," +
                    std::to_string(r.consumable) + "," + std::to_string(r.specialHud) + ",-1," +
                    std::to_string(r.fullnessTime) + "," + std::to_string(r.maxAmount) + "," +
                    r.jellyConversion + "," + r.texture + ",n/a,n/a," + r.type + ",n/a," +
                    std::to_string(r.rewardGold) + "," + std::to_string(r.rewardXp) + "\n";
        }
        AddSheet("Resources", text);
    }
    // The caller passes finished lines of six fields, each ending in a newline; they are appended
    // unchanged after the header.
    void AddStoreOrderSheet(const std::string& rows) {
        AddSheet("StoreOrder",
                 "i_id,i_num items,s_category,s_item 1,s_item 2,s_item 3\ncolumns\n" + rows);
    }
    void AddConversionsSheet() {
        // All six conversion types share time factor 0.1 and compression base 2, so the rows
        // differ only in id and type.
        AddSheet("Conversions",
                 "i_id,s_conversion type,f_time factor,f_compression base\ncolumns\n"
                 "0,resource,0.1,2\n1,rent,0.1,2\n2,fullness,0.1,2\n3,debris,0.1,2\n"
                 "4,construction,0.1,2\n5,task,0.1,2\n");
    }
    // Levels 1 to 6: XP 0, 100, 250, 500, 1000, 2000; level n pays 10 * n coins, level 5 also
    // 5 premium currency.
    void AddLevelingSheet() {
        // The coin reward starts at level 2, as level 1 has 0 gold. The row "4,5,1000,5,50" reads
        // as id 4, level 5, 1000 XP, 5 jelly and 50 gold.
        AddSheet("Leveling",
                 "i_id,i_level,i_xp,i_reward jelly,i_reward gold,i_reward special amount,"
                 "s_reward special type,i_reward special did,i_max autoquest length,s_headline,"
                 "s_texture,s_voice over\ncolumns\n"
                 "0,1,0,0,0,0,n/a,0,1,h1,t1,v1\n"
                 "1,2,100,0,20,0,n/a,0,1,h2,t2,v2\n"
                 "2,3,250,0,30,0,n/a,0,1,h3,t3,v3\n"
                 "3,4,500,0,40,0,n/a,0,1,h4,t4,v4\n"
                 "4,5,1000,5,50,0,n/a,0,1,h5,t5,v5\n"
                 "5,6,2000,0,60,0,n/a,0,1,h6,t6,v6\n");
    }
    static std::vector<RecipeRow> StandardRecipes() {
        // The products are goods from StandardResources and form a chain: 103 needs 101, which
        // needs 100, which costs 10 of did 3. The Fruit group has both order 5 and order 7,
        // "Nowhere" is in no standard store row, and 104 has no ingredients.
        return {
            {100, "Fruit", 5, {{3, 10}}},
            {101, "Baked", 5, {{100, 2}, {3, 5}}},
            {102, "Fruit", 5, {{100, 3}, {2, 1}}},
            {103, "Fruit", 7, {{101, 1}}},
            {104, "Nowhere", 1, {}},
        };
    }
    // Each did serves as both recipe and product id. Fields that RecipeRow lacks are fixed:
    // building 700, craft time 60, 3 XP and 1 item crafted. The 28 leading columns must stay
    // aligned with the row text, as the ingredient columns follow them.
    void AddRecipesSheet(const std::vector<RecipeRow>& rows) {
        std::string text =
            "i_id,i_did,i_product id,i_building id,i_craft time,i_minimum level,i_group order,"
            "i_ignore recipe cap,i_ignore random recipe quest,s_name,s_tag,s_craft  description,"
            "s_start sound,s_ready sound,s_start sound beat,s_ready sound beat,s_product group,"
            "s_garden display started,s_garden display half,s_garden display done,"
            "i_coral bits amount 1,i_coral bits amount 2,i_coral bits amount 3,"
            "f_coral bits odds 1,f_coral bits odds 2,f_coral bits odds 3,i_xp reward,"
            "i_amount crafted";
        // All six id columns come before the six amount columns, so the row loop also writes ids
        // and amounts in two passes.
        for (int i = 1; i <= 6; ++i) text += ",i_ingredient id " + std::to_string(i);
        for (int i = 1; i <= 6; ++i) text += ",i_ingredient amount " + std::to_string(i);
        text += "\ncolumns\n";
        int key = 0;
        for (const RecipeRow& r : rows) {
            const std::string did = std::to_string(r.did);
            text += std::to_string(key++) + "," + did + "," + did + ",700,60," +
                    std::to_string(r.minimumLevel) + "," + std::to_string(r.groupOrder) + "," +
                    std::to_string(r.ignoreRecipeCap) + ",0,recipe_" + did + ",tag_" + did +
                    ",n/a,n/a,n/a,n/a,n/a," + r.group + ",n/a,n/a,n/a,-1,-1,-1,0,0,0,3,1";
            // Unused slots are filled with id -1 and amount 0 to keep the row width constant. The
            // Baked recipe ends in "100,3,-1,-1,-1,-1" and then "2,5,0,0,0,0".
            for (size_t i = 0; i < 6; ++i) {
                text +=
                    "," + std::to_string(i < r.ingredients.size() ? r.ingredients[i].first : -1);
            }
            for (size_t i = 0; i < 6; ++i) {
                text +=
                    "," + std::to_string(i < r.ingredients.size() ? r.ingredients[i].second : 0);
            }
            text += "\n";
        }
        AddSheet("Recipes", text);
    }

    // Every sheet with its standard rows, the icon frames, and a loaded database.
    void LoadStandardSheets() {
        AddFrame("IconMoney_1.png", 20, 20);
        AddFrame("IconXP_1.png", 30, 30);
        AddFrame("apple.png", 100, 50);
        AddResourcesSheet(StandardResources());
        // The rows include awkward cases on purpose of lookup: Fruit twice in one row, Food as the
        // category of two rows, and an n/a slot between Juice and Tea.
        AddStoreOrderSheet(
            "0,3,Food,Fruit,Baked,Fruit\n"
            "1,0,Drinks,Juice,n/a,Tea\n"
            "2,0,Food,Other,n/a,n/a\n");
        AddConversionsSheet();
        AddLevelingSheet();
        AddRecipesSheet(StandardRecipes());
        // A failed ASSERT returns from this function only. A test that goes on to MakeGame can
        // check HasFatalFailure() first.
        ASSERT_TRUE(Load());
    }

    // The managers and a game over the loaded database; the session's game is initialised.
    void MakeGame() {
        session_.gameInitialized = true;
        session_.playHavenController = std::make_shared<PlayHavenController>();
        // These managers are kept as members and also shared with the game below, so a change a
        // test makes through resources_ or crafting_ is seen by the simulation.
        resources_ = std::make_shared<ResourceManager>(&session_, db_);
        crafting_ = std::make_shared<CraftingManager>(db_);
        leveling_ = std::make_shared<LevelingManager>(db_);
        observer_ = std::make_shared<RecordingObserver>();
        game_ = std::make_shared<Game>();
        // Records the economy makes (the reward cap's) are confirmed into it.
        game_->gameState = Json::Parse(R"({"farm":{}})").AsDictionary();
        // The router shares observer_ with the fixture, which is how RecordedAmounts can read the
        // triggers afterwards.
        game_->triggerRouter =
            std::make_shared<TriggerRouter>(TriggerRouter::ObserverList{observer_});
        game_->analytics = std::make_shared<KXAnalytics>();
        game_->levelingManager = leveling_;
        game_->costumeManager = std::make_shared<CostumeManager>();
        game_->simulation = std::make_shared<Simulation>();
        // A plain back pointer: the game owns the simulation, so game_ has to stay alive while the
        // simulation uses it.
        game_->simulation->game = game_.get();
        game_->simulation->resourceManager = resources_;
        game_->simulation->craftManager = crafting_;
        game_->simulation->movieManager = std::make_shared<MovieManager>(db_);
        game_->simulation->rewardCap = std::make_shared<RewardCap>();
        // Handed over last, so the session receives a game whose managers and simulation are
        // already in place.
        session_.SetTheGame(game_);
    }

    // The "resource_amounts" of each recorded trigger, as {did text: amount} JSON-free pairs.
    std::vector<std::pair<std::string, int>> RecordedAmounts() const {
        // A list rather than a map keeps the recorded order and repeats: two triggers of 10 for
        // did 3 give ("3", 10) twice, not one entry of 20.
        std::vector<std::pair<std::string, int>> out;
        for (const TriggerPtr& trigger : observer_->triggers) {
            // Other trigger types are skipped before their data is read, since only resource
            // updates are expected to carry amounts.
            if (trigger->Type() != ResourceManager::UPDATE_RESOURCE) continue;
            DictPtr amounts = trigger->Data()->Get(Resource::RESOURCE_AMOUNTS).AsDictionary();
            for (const auto& [key, value] : *amounts) out.emplace_back(key, value.AsInt32());
        }
        return out;
    }

    // Declared before resources_, whose manager is given its address, so the fixture's own
    // pointers are released before the session is destroyed.
    Session session_;
    std::shared_ptr<ResourceManager> resources_;
    std::shared_ptr<CraftingManager> crafting_;
    std::shared_ptr<LevelingManager> leveling_;
    std::shared_ptr<RecordingObserver> observer_;
    std::shared_ptr<Game> game_;

  private:
    ZNTextureLibrary::TextureMap savedTextures_;
};

}  // namespace town::test
