// The store's placement step and the sale and stash confirmations over the moving modes' small
// town: where a bought object starts, what an unaffordable one leaves behind, what a sale credits
// and removes (residents, obstacle flags) and where each answer of the dialogs leads.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Catalog.h"
#include "content/ResourceManager.h"
#include "economy/swarm/SwarmManager.h"
#include "foundation/Exception.h"
#include "gamestate/Features.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/actions/SellAction.h"
#include "platform/services/LogSink.h"
#include "session/modes/MoveBuildingFixture.h"
#include "session/modes/Placing.h"
#include "session/modes/SellBuildingConfirmation.h"
#include "session/modes/StashBuildingConfirmation.h"
#include "session/modes/StashControl.h"
#include "support/CatalogSheetRows.h"
#include "support/LogCapture.h"
#include "world/behaviours/SimulatedBuilding.h"

namespace town::test {
namespace {

using Placing = Session::Placing;

// Puts a one-item store and a premium currency balance on top of the move fixture, then calls the
// placing, selling and stashing code directly, without a running game loop. A test gets an object
// into the world with Bought, Add or Block, posts into the session's mailbox what the mode before
// would have left there, and makes one call. The outcome is read from the balance, the world, the
// selection, the recorded actions and sounds, and the last state change asked for.
class PlaceSellStashTest : public MoveBuildingFixture {
  protected:
    // Key of the premium currency in ResourceManager's resource table, which SetJelly and Jelly
    // both look up.
    static constexpr int32_t kJelly = 2;
    // The residents' dids, used to move them in and to look for them again after the sale.
    static constexpr int32_t kGardener = 201;
    static constexpr int32_t kBaker = 202;

    // The sheets have to be added before Load, because the catalog and the resource manager are
    // both built from the loaded database.
    void SetUp() override {
        MoveBuildingFixture::SetUp();
        // Every test object has the did 7: it costs 5 premium currency and sells for 3.
        ItemRow house{7};
        house.costGold = -1;
        house.costJelly = 5;
        house.sellJelly = 3;
        AddSheet("ItemCategories", CategoriesText({{"buildings"}}));
        AddSheet("ItemIdentities", ItemsText({house}));
        // Premium currency and the player's level, which every credit asks for.
        AddSheet("Resources",
                 std::string(kResourceColumns) + kJellyRow +
                     "1,4,-1,Level,n/a,0,0,0,0,0,-1,-1,-1,-1,n/a,n/a,n/a,level,n/a,-1,-1\n");
        // A failed load ends SetUp here and the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(Load());
        game_.catalog = std::make_shared<Catalog>(db_);
        // The world gets only a plain pointer; game_ owns the catalog, so the catalog must outlive
        // the world's use of it.
        world_->catalog = game_.catalog.get();
        game_.resourceManager = std::make_shared<ResourceManager>(&session_, db_);
        world_->resourceManager = game_.resourceManager;
        // Exactly the price of the one item, so a purchase is just affordable and a balance of 4
        // is one short.
        SetJelly(5);
    }
    // The world's plain pointer is cleared before the catalog it points to is released, and the
    // base fixture, which set up the session and world first, is torn down last.
    void TearDown() override {
        world_->catalog = nullptr;
        game_.catalog.reset();
        game_.resourceManager.reset();
        MoveBuildingFixture::TearDown();
    }

    // Writes the balance straight into the table, with no credit or action involved. The table is
    // static and not part of the fixture, so a test that loops over balances sets it again in each
    // row.
    static void SetJelly(int32_t amount) {
        (*ResourceManager::internal_resources)[kJelly]->SetAmounts(amount, 0);
    }
    static int32_t Jelly() { return ResourceManager::internal_resources->at(kJelly)->Amount(); }

    // A new object as the store leaves it: in the world at (0, 0), selected.
    Simulated& Bought(const std::string& id, int32_t did = 7) {
        auto print = BuildingPrint(60);
        // The did is what links the object to its price: 7 has a row in the item sheet, while 99
        // has none and stands for something the store cannot price.
        print->Invariable().SetItem("did", did);
        // None of the expected starting points is (0, 0), so a placement that never moved the
        // object would fail the position checks.
        Simulated& object = Add(print, id, Vector2(0, 0));
        // The modes work on and clear the game's selection, so it has to be set for the later null
        // checks to mean anything.
        game_.selected = &object;
        return object;
    }
    // The map goes into the mailbox as a shared object of exactly this type, the one
    // PostedRequests asks for when it reads the key back.
    void PostRequests(Placing::PreplaceRequests requests) {
        session_.AddAsyncResponse(
            Placing::PREPLACE_REQUEST_DICT,
            Value::FromObject(std::make_shared<Placing::PreplaceRequests>(std::move(requests))));
    }
    // Peeking leaves the mailbox as it is. An absent key gives nullopt and an empty map gives an
    // empty map, so the two compare as different: a used-up request must remove the key, not leave
    // an empty map under it.
    std::optional<Placing::PreplaceRequests> PostedRequests() {
        auto posted = session_.PeekAsyncRequest(Placing::PREPLACE_REQUEST_DICT)
                          .AsObject<Placing::PreplaceRequests>();
        return posted ? std::optional(*posted) : std::nullopt;
    }
    // What the controls post before they change to the confirmation.
    void PostPress(const char* prefix, Simulated& object, const char* reason,
                   std::optional<bool> inEdit) {
        // The key names are built from the prefix: "sell" gives "sell_error" and "to_sell". A null
        // reason or an empty inEdit posts nothing at all, which is how a row tests a missing key.
        const std::string kind(prefix);
        if (reason) session_.AddAsyncResponse(kind + "_error", Value(reason));
        session_.AddAsyncResponse("to_" + kind, Value::FromObject(object.shared_from_this()));
        if (inEdit) session_.AddAsyncResponse("in_state_move_in_edit", Value(*inEdit));
    }
    // Counts the recorded actions of type "s". The record keeps growing during a test, so the
    // table of sales clears it before each row.
    size_t Sales() const {
        size_t sales = 0;
        for (const auto& action : recorded_) sales += action->Type() == "s" ? 1 : 0;
        return sales;
    }
    // Gives an empty string when nothing was requested, since back() on an empty vector is
    // undefined; the comparison then simply fails.
    std::string LastRequest() const {
        const std::vector<std::string> all = Requested();
        return all.empty() ? "" : all.back();
    }
};

// Each row gives a fresh Placing a single update, so choosing the position, taking the request,
// setting the marketplace flag and asking for the move mode must all happen in that one call.
TEST_F(PlaceSellStashTest, ABoughtObjectStartsWhereGuidanceAsksOrAtTheMiddleOfTheView) {
    // The fixture's camera looks at the ground point (130, 130) through the middle of the view;
    // the object starts on the nearest tile lines, (120, 120), unless placement is free.
    const Vector2 centre(120, 120);
    // Here posted is what waits in the mailbox before the update and left is what must remain
    // after it. With requests for 7 and 9 waiting, the object with did 7 takes (60, 180) and the
    // map keeps only the entry for 9.
    struct Case {
        const char* name;
        std::optional<Placing::PreplaceRequests> posted;
        bool freePlacement;
        Vector2 start;
        std::optional<Placing::PreplaceRequests> left;
    };
    const Case cases[] = {
        {"nothing posted", std::nullopt, false, centre, std::nullopt},
        {"nothing posted, free placement", std::nullopt, true, {130, 130}, std::nullopt},
        {"a request for it, used up",
         Placing::PreplaceRequests{{7, {60, 180}}},
         false,
         {60, 180},
         std::nullopt},
        {"its request taken, another kept",
         Placing::PreplaceRequests{{7, {60, 180}}, {9, {1, 2}}},
         false,
         {60, 180},
         Placing::PreplaceRequests{{9, {1, 2}}}},
        {"only another's request", Placing::PreplaceRequests{{9, {1, 2}}}, false, centre,
         Placing::PreplaceRequests{{9, {1, 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows leave a request for did 9 behind, which would otherwise still be there for the
        // row after.
        session_.ClearAsyncRequests();
        // Set to false first, so that finding it true below proves this update set it.
        session_.properties->cameFromMarketplace = false;
        FreePlacement(c.freePlacement);
        Simulated& object = Bought(c.name);
        if (c.posted) PostRequests(*c.posted);
        Placing placing;
        placing.OnUpdate(session_);
        EXPECT_NEAR(object.Position().x, c.start.x, 0.01f);
        EXPECT_NEAR(object.Position().y, c.start.y, 0.01f);
        EXPECT_EQ(PostedRequests(), c.left);
        EXPECT_TRUE(session_.properties->cameFromMarketplace);
        EXPECT_EQ(LastRequest(), "MoveBuildingInPlacement");
        EXPECT_EQ(Jelly(), 5) << "paid only when the placement is accepted";
    }
    FreePlacement(false);
}

// The same bad value is met on two levels: StartPlace lets the cast error out, while the mode's
// update catches it, logs it and places the object at the middle of the view.
TEST_F(PlaceSellStashTest, AMalformedPlacementRequestIsReportedAndThePlacementGoesOn) {
    LogCapture log;
    Simulated& object = Bought("bought");
    session_.AddAsyncResponse(Placing::PREPLACE_REQUEST_DICT, Value("7:60,180"));
    EXPECT_THROW(Placing::StartPlace(session_, object), InvalidCastException);

    // Posted again so that the second half does not depend on whether the failed call took the
    // value.
    session_.AddAsyncResponse(Placing::PREPLACE_REQUEST_DICT, Value("7:60,180"));
    Placing().OnUpdate(session_);
    EXPECT_NEAR(object.Position().x, 120, 0.01f);
    EXPECT_NEAR(object.Position().y, 120, 0.01f);
    EXPECT_EQ(LastRequest(), "MoveBuildingInPlacement");
    // The bad value is gone as well, so a later placement does not trip over it.
    EXPECT_TRUE(session_.PeekAsyncRequest(Placing::PREPLACE_REQUEST_DICT).IsNull());
    bool reported = false;
    // Looks through all error lines, as the message need not be the first or only one.
    for (const std::string& line : log.Texts(platform::LogLevel::Error))
        reported |= line.find("preplace_request_dict is no map") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(PlaceSellStashTest, AnObjectThePlayerCannotPayIsUndoneAndTheStoreComesBack) {
    struct Case {
        const char* name;
        int32_t jelly;
        int32_t did;
    };
    // The first row is one short of the price of 5. The second has enough money but a did without
    // a catalog row, so a missing price counts as not payable and not as free.
    const Case cases[] = {
        {"the money spent meanwhile", 4, 7},
        {"no price in the store", 5, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetJelly(c.jelly);
        Bought(c.name, c.did);
        Placing().OnUpdate(session_);
        EXPECT_EQ(world_->FindSimulated(Identity(c.name)), nullptr);
        EXPECT_EQ(game_.selected, nullptr);
        EXPECT_EQ(LastRequest(), "Shopping");
        // Undoing the purchase gives nothing back, because nothing had been taken yet.
        EXPECT_EQ(Jelly(), c.jelly);
    }
}

TEST_F(PlaceSellStashTest, ASaleCreditsThePriceOnceAndTakesResidentsAndObstaclesAway) {
    // The gardener walks the town; the baker was kept indoors by the crowd.
    Simulated& home = Add(HousePrint({kGardener, kBaker}), "home", Vector2(100, 100));
    // Marks the house's tiles as obstacles, so that there is something for the sale to clear.
    home.SetFootprint(world_.get(), true);
    MoveIn(home, kGardener, kNow + 100);
    auto baker = MoveIn(home, kBaker, kNow + 100);
    // The baker is handed to the crowd and then stored, so the sale has to remove a resident who
    // is not out walking as well as one who is.
    SwarmManager::Instance()->SwitchResident(baker);
    SwarmManager::Instance()->StoreResident(*world_, baker);
    // An edit move that dragged the house away from where it stood.
    session_.properties->preMovePosition = home.Position();
    // The old position was noted before the Warp below. The sale has to free the tiles at (100,
    // 100) by this note, as the house itself is at (180, 20) by then.
    session_.properties->preMovePositionSet = true;
    game_.selected = &home;
    home.Warp(Vector2(180, 20), *world_);

    Session::SellBuildingConfirmation::SellSimulated(session_, home);
    // The balance of 5 plus the selling price of 3, credited once; a second credit would give 11.
    EXPECT_EQ(Jelly(), 8);
    EXPECT_EQ(Sales(), 1u);
    EXPECT_EQ(played_, std::vector<std::string>{"Sell"});
    EXPECT_EQ(world_->FindSimulated(Identity("home")), nullptr);
    EXPECT_EQ(world_->FindSimulated(std::optional<int32_t>(kGardener)), nullptr);
    EXPECT_EQ(world_->FindSimulated(std::optional<int32_t>(kBaker)), nullptr);
    // What remains are the flags at (20, 20) and (100, 20); those of the sold house at (100, 100)
    // are gone.
    EXPECT_EQ(Obstacles(), Expected({{20, 20}, {100, 20}}));
    EXPECT_EQ(game_.selected, nullptr);
    EXPECT_EQ(LastRequest(), "Editing");
}

TEST_F(PlaceSellStashTest, WhereASaleLeadsAndWhatItFreesDependOnWhereTheMoveBegan) {
    // A null fromInventory means the key is not posted, unpaid goes into cameFromMarketplace, and
    // obstacles lists what is still flagged after the sale.
    struct Case {
        const char* name;
        Value fromInventory;
        bool unpaid;
        int32_t jelly;
        size_t sales;
        const char* sound;
        const char* next;
        std::vector<Vector2> obstacles;
    };
    // The moved object stood on the house's tiles at (20, 20); an inventory or store object has
    // set no flags yet, so the house's stay.
    const Case cases[] = {
        {"an edit move", Value(), false, 8, 1, "Sell", "Editing", {{100, 20}}},
        {"placed from the inventory",
         Value(true),
         false,
         8,
         1,
         "Sell",
         "Playing",
         {{20, 20}, {100, 20}}},
        {"bought and not yet paid",
         Value(),
         true,
         5,
         0,
         "Cancel",
         "Shopping",
         {{20, 20}, {100, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session_.ClearAsyncRequests();
        // Sounds and actions pile up over the rows, and the checks below compare the whole list of
        // sounds and the total number of sales.
        played_.clear();
        recorded_.clear();
        SetJelly(5);
        // Every row stands a new object on the same tiles, so only the way the move began differs
        // between them.
        Simulated& moved = Block(c.name, {20, 20});
        if (!c.fromInventory.IsNull()) session_.AddAsyncResponse("FromInventory", c.fromInventory);
        session_.properties->cameFromMarketplace = c.unpaid;
        session_.properties->preMovePosition = moved.Position();
        session_.properties->preMovePositionSet = true;
        game_.selected = &moved;
        // Moved only after its position was noted, as in the sale above.
        moved.Warp(Vector2(180, 20), *world_);

        Session::SellBuildingConfirmation::SellSimulated(session_, moved);
        // A paid object takes the balance from 5 to 8. An unpaid one leaves it at 5, since
        // crediting 3 for something that never cost anything would create money.
        EXPECT_EQ(Jelly(), c.jelly);
        EXPECT_EQ(Sales(), c.sales);
        EXPECT_EQ(played_, std::vector<std::string>{c.sound});
        EXPECT_EQ(world_->FindSimulated(Identity(c.name)), nullptr);
        EXPECT_EQ(game_.selected, nullptr);
        EXPECT_EQ(LastRequest(), c.next);
        EXPECT_EQ(Obstacles(), Expected(c.obstacles));
        // Cleared whichever way the sale went, so the next object is not taken for an unpaid one.
        EXPECT_FALSE(session_.properties->cameFromMarketplace);
        // The inventory flag stays for the modes that follow.
        EXPECT_EQ(session_.CheckAsyncRequest("FromInventory").IsNull(), c.fromInventory.IsNull());
    }
}

TEST_F(PlaceSellStashTest, TheConfirmationsOfferTheSaleOrExplainAndReturnToTheSameMove) {
    // A null reason posts no error, and a null next means the confirmation stays open and asks for
    // no other mode.
    struct Case {
        const char* name;
        bool sell;
        const char* reason;
        std::optional<bool> inEdit;
        std::vector<std::string> sounds;
        const char* next;
    };
    // clang-format off
    const Case cases[] = {
        {"a sale offered",                   true,  nullptr,                       true,         {"OpenMenu"}, nullptr},
        {"a sale refused",                   true,  "!!CANNOT_SELL_TASK_BUILDING", false,        {},           nullptr},
        {"a stash without a reason",         false, nullptr,                       true,         {},           "MoveBuildingInEdit"},
        {"a stash without a reason or flag", false, nullptr,                       std::nullopt, {},           "MoveBuildingInPlacement"},
        {"a stash refused",                  false, "!!CANNOT_STOW_PRODUCTION",    true,         {"OpenMenu"}, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session_.ClearAsyncRequests();
        played_.clear();
        // The list of requests covers the whole test, so its length is noted here and only what
        // this row adds is compared.
        const size_t before = Requested().size();
        game_.selected = house_;
        PostPress(c.sell ? "sell" : "stash", *house_, c.reason, c.inEdit);
        // Without a reason the sale opens its dialog, but the stash has nothing to ask and goes
        // straight back to the move. When the edit flag is missing too, it returns to placement,
        // as if the flag were false.
        if (c.sell)
            Session::SellBuildingConfirmation().OnEnter(session_);
        else
            Session::StashBuildingConfirmation().OnEnter(session_);
        EXPECT_EQ(played_, c.sounds);
        const std::vector<std::string> requested = Requested();
        EXPECT_EQ(std::vector<std::string>(requested.begin() + before, requested.end()),
                  c.next ? std::vector<std::string>{c.next} : std::vector<std::string>{});
        // Entering only asks the question; nothing is sold or credited until it is answered.
        EXPECT_EQ(Sales(), 0u);
        EXPECT_EQ(Jelly(), 5);
        // Every posted key is taken.
        for (const char* key :
             {"sell_error", "to_sell", "stash_error", "to_stash", "in_state_move_in_edit"})
            EXPECT_TRUE(session_.PeekAsyncRequest(key).IsNull()) << key;
    }
    // Declining goes back with "CloseMenu" to the move the press came from.
    for (const bool inEdit : {true, false}) {
        played_.clear();
        // The edit flag is passed in as an argument, because entering the confirmation has already
        // taken it out of the mailbox.
        Session::SellBuildingConfirmation::BackToMove(session_, inEdit);
        EXPECT_EQ(played_, std::vector<std::string>{"CloseMenu"});
        EXPECT_EQ(LastRequest(), inEdit ? "MoveBuildingInEdit" : "MoveBuildingInPlacement");
    }
}

TEST_F(PlaceSellStashTest, AnUnpaidStoreObjectIsNotStashedForFree) {
    // Unlocked so that a locked feature cannot be the reason the inventory stays empty.
    Unlock(Features::FEATURE_STASHING_SOFT);
    game_.inventory = std::make_unique<PlayerInventory>();
    Simulated& object = Bought("bought");
    // This flag is what marks the object as not yet paid for.
    session_.properties->cameFromMarketplace = true;
    // Builds the control and runs its action at once, as a press would.
    Session::StashControl(object, true, "").Action()(session_);
    EXPECT_TRUE(game_.inventory->GetItems().empty());
    // The object is neither stored nor left standing: the purchase is undone and the player is
    // back in the store.
    EXPECT_EQ(world_->FindSimulated(Identity("bought")), nullptr);
    EXPECT_EQ(LastRequest(), "Shopping");
    game_.inventory.reset();
}

}  // namespace
}  // namespace town::test
