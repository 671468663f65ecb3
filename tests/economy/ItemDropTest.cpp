// Item drops on the demo town: falling, landing, resting, taps and collection on engine time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/ResourceManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/rewards/ItemDropCtor.h"
#include "economy/rewards/ItemDropManager.h"
#include "economy/rewards/RewardDropManager.h"
#include "economy/rewards/RewardManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/Json.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Player.h"
#include "gamestate/PlayerInventory.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/toolkit/localization/Language.h"
#include "guidance/RestrictInteraction.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/NullAudioOutput.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Random.h"
#include "presentation/BasicSprite.h"
#include "presentation/QuadHitObject.h"
#include "presentation/SoundEffectManager.h"
#include "services/analytics/KXAnalytics.h"
#include "support/LogCapture.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingDropParticles.h"
#include "support/RecordingSounds.h"
#include "support/RecordingTouchBlocks.h"
#include "support/ScopedService.h"
#include "support/TestTown.h"

namespace town {
namespace {

using platform::Vector2;
using platform::Vector3;

// Picks the drop constructor that Make builds; the amount argument counts for Resource alone, and
// the other kinds ignore it.
enum class Kind { Resource, Building, Recipe, Movie };

// Seeds the shared source so that the next drop split is n.
void NextSplitIs(int32_t n);

// Fixture that drives a single drop by hand. Make builds it, Step moves engine time on and updates
// it, and the recorders swapped in by SetUp turn sounds, effects, touch blocks and dialogs into
// vectors that a test can compare.
class ItemDropTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Screen::SetResolution(1280, 720);
        const std::string player = "dropper";
        // The directory and the saved game have to be in place before LoadGame below, which is
        // given just the player name.
        platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + player);
        platform::FileSystem::WriteFileAtomic(
            *Player::PlayerCacheFile(player, "game.json"),
            *platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) +
                                               "/tests/economy/fixtures/craft_game.json"));
        game = &town.LoadGame(player);
        // An orthographic eye below the ground looking up: one pixel per world unit, the
        // world origin at the screen centre, height only changes the depth.
        eye = platform::SceneObject::Create("eye");
        camera = eye->AddComponent<platform::Camera>();
        camera->orthographic = true;
        // Half the 720-pixel screen height, which is what makes one world unit one pixel. A change
        // to the resolution above needs a matching change here.
        camera->orthographicSize = 360;
        eye->transform().SetPosition({0, 0, -100});

        // The swaps come after LoadGame because they replace entries in the services of the loaded
        // game. The callbacks capture this, so the vectors they fill must outlive the swapped-in
        // recorders.
        sounds_swap.emplace(game->services.sounds,
                            std::make_unique<test::RecordingSounds>(
                                [this](const std::string& s, float) { sounds.push_back(s); }));
        particles_swap.emplace(std::make_unique<test::RecordingDropParticles>(
            [this](const std::string& fx) { effects.push_back(fx); }));
        touches_swap.emplace(game->services.touchBlocks,
                             std::make_unique<test::RecordingTouchBlocks>(
                                 [this](bool block) { blocks.push_back(block); }));
        // The second callback reports how many lines have been recorded so far, so the dialog
        // count and the vector cannot drift apart.
        dialogs_swap.emplace(
            game->services.dialogs,
            std::make_unique<test::RecordingDialogs>(
                *game, [this](const std::string& line) { dialogs.push_back(line); },
                [this] { return dialogs.size(); }));
    }
    // Puts the services back while the game and the recording vectors still exist, then destroys
    // the sprites made by the test. The screen size is global state, so it is reset for whatever
    // runs next.
    void TearDown() override {
        sounds_swap.reset();
        dialogs_swap.reset();
        particles_swap.reset();
        touches_swap.reset();
        for (auto& sprite : sprites) sprite->Destroy();
        platform::Screen::Reset();
    }

    // Builds a drop at the world origin without going through the manager, so nothing but the test
    // updates it. The default direction has length 1 (0.36 + 0.64), which lets a test read the
    // throw speed straight from the velocity.
    ItemDropPtr Make(Kind kind, int32_t did, int32_t amount = 1, bool tapOnly = false,
                     Vector2 destination = {1000, 600}, Vector3 direction = {0.6f, 0, 0.8f}) {
        // The hit area is 32 wide and the sprite 16, so a test can tell which of the two a piece
        // of code used.
        auto sprite =
            std::make_shared<BasicSprite>(std::nullopt, std::nullopt, Vector2(0, 0), 16, 16,
                                          std::make_shared<QuadHitObject>(Vector2(0, 0), 32, 32));
        sprite->PublicInitialize();
        sprite->UpdateMaterialOrTexture(std::string("Materials/unique/footprint"));
        sprite->SetAlpha(1.0f);
        // Kept so that TearDown can destroy the sprite even after the drop itself has gone.
        sprites.push_back(sprite);
        ItemDropDefinition definition(did, sprite, destination, tapOnly);
        std::shared_ptr<ItemDropCtor> ctor;
        switch (kind) {
            case Kind::Resource:
                ctor = std::make_shared<ResourceDropCtor>(definition, 100, amount);
                break;
            case Kind::Building:
                // The identity is fixed, so the inventory can be asked for "b1" once the drop is
                // collected.
                ctor = std::make_shared<BuildingDropCtor>(definition, 100, Identity("b1"));
                break;
            case Kind::Recipe:
                ctor = std::make_shared<RecipeDropCtor>(definition, 100);
                break;
            case Kind::Movie:
                ctor = std::make_shared<MovieDropCtor>(definition, 100);
                break;
        }
        // The last argument is the drop's cleanup callback; counting its calls shows that a
        // finished drop cleans up once and not twice.
        return ctor->CreateItemDrop({0, 0, 0}, {0, 0, 0}, direction, [this] { ++cleanupCalls; });
    }
    // One frame, then the drop's update.
    bool Step(ItemDrop& drop, bool updateCollectionTimer = true) {
        // The frame comes first so that the drop's update sees the new engine time. The result is
        // false on the update that ends the drop.
        town.Frame();
        return drop.OnUpdate(town.TheSession(), camera.get(), updateCollectionTimer);
    }
    // Gives up after 1000 frames, which is 20 s of engine time. A failed ASSERT returns from this
    // helper and not from the calling test, and it needs the void return type.
    void StepUntilResting(ItemDrop& drop) {
        for (int i = 0; i < 1000 && !drop.CleanupTimerStarted(); ++i) Step(drop);
        ASSERT_TRUE(drop.CleanupTimerStarted());
    }
    // Steps until the drop ends; the number of steps, or -1 when it never does.
    int StepUntilDone(ItemDrop& drop) {
        // Counting starts at 1, so a drop that ends on its first update gives 1 and callers can
        // check for a result above 0. The limit is 1999 steps, about 40 s of engine time.
        for (int i = 1; i < 2000; ++i)
            if (!Step(drop)) return i;
        return -1;
    }
    float Now() const { return static_cast<float>(platform::Engine::Current()->time()); }
    // Projects the sprite's position to the screen and back into a ray, so the ray passes through
    // the sprite wherever the drop has come to lie.
    platform::Ray RayAt(const ItemDrop& drop) const {
        return camera->ScreenPointToRay(
            camera->WorldToScreenPoint(drop.Definition().DisplayController()->Position()));
    }
    int32_t Amount(int32_t did) const { return game->resourceManager->Query(did); }

    // Frames last 0.02 s, and the step counts and tolerances below rest on that: 300 steps are 6
    // s, and a tolerance of 0.03 s leaves room for one frame.
    test::TestTown town{0.02};
    // Not owned; it points at the game that town loaded in SetUp.
    Game* game = nullptr;
    std::shared_ptr<platform::SceneObject> eye;
    std::shared_ptr<platform::Camera> camera;
    std::vector<std::shared_ptr<BasicSprite>> sprites;
    std::vector<std::string> sounds, effects, dialogs;
    std::vector<bool> blocks;
    // Counts across all drops that Make built in the test, not per drop.
    int cleanupCalls = 0;
    // Declared after the town, so it is put back before the game goes.
    std::optional<test::ScopedService<SoundService>> sounds_swap;
    std::optional<test::ScopedService<DialogService>> dialogs_swap;
    std::optional<test::ScopedService<DropDisplayService>> particles_swap;
    std::optional<test::ScopedService<TouchBlockService>> touches_swap;
};

// Steps a thrown drop through its landings and works out the bounce from the velocities on both
// sides of a landing, since the damping factor itself is not read from the drop.
TEST_F(ItemDropTest, FallsBouncesFourTimesWithTheDidsSoundThenRests) {
    struct Case {
        int32_t did;
        const char* sound;
    };
    for (const Case& c : {Case{5, "happiness_star_bounce"}, Case{1, "ItemDropBounce"},
                          Case{3, "ItemDropBounce"}, Case{33, "special_item_bounce"}}) {
        SCOPED_TRACE(c.did);
        sounds.clear();
        ItemDropPtr drop = Make(Kind::Resource, c.did, 2);
        // Thrown with the direction times a speed of 50 to 70, plus 150 upwards.
        const float speed = drop->Velocity().x / 0.6f;
        // The sideways part of the velocity has no extra term, so dividing it by 0.6 gives the
        // speed. A speed of 60 means 36 sideways and 0.8 * 60 + 150 = 198 upwards.
        EXPECT_GE(speed, 50.0f);
        EXPECT_LE(speed, 70.0f);
        EXPECT_NEAR(drop->Velocity().z, 0.8f * speed + 150.0f, 1e-3);
        // A negative value stands for no landing yet, so the first ratio has nothing to be
        // compared with.
        float damping = -1;
        while (drop->NumLandings() < ItemDrop::MAX_LANDINGS) {
            // Taken before the step because a landing overwrites the velocity.
            const Vector3 before = drop->Velocity();
            const int landings = drop->NumLandings();
            ASSERT_TRUE(Step(*drop));
            EXPECT_GE(drop->Position().z, 0.0f);
            // Steps without a landing say nothing about damping and are skipped.
            if (drop->NumLandings() == landings) continue;
            // Gravity of 800 acts for one 0.02 s frame before the impact, which takes 16 off the
            // velocity. With -184 before the step the drop hits at -200, and a rebound of 100
            // gives a ratio of 0.5.
            const float ratio = drop->Velocity().z / -(before.z - 800.0f * 0.02f);
            EXPECT_GE(ratio, 0.4f);
            EXPECT_LE(ratio, 0.65f);
            // One damping factor per drop.
            if (damping >= 0) {
                EXPECT_NEAR(ratio, damping, 1e-3);
            }
            damping = ratio;
        }
        EXPECT_EQ(sounds, std::vector<std::string>(4, c.sound));
        // The fourth landing does not start the timer by itself; the update after it does, so
        // resting begins one frame later.
        EXPECT_FALSE(drop->CleanupTimerStarted());
        ASSERT_TRUE(Step(*drop));
        EXPECT_TRUE(drop->CleanupTimerStarted());
        // The cleanup time is a point in engine time, not a remaining duration.
        EXPECT_NEAR(drop->CleanupTime(), Now() + ItemDrop::CLEANUP_DELAY, 1e-4);
    }
}

// Follows two coin drops through rest, automatic flight and arrival, and checks what the arrivals
// leave behind: the balance, the request value, the pickup trigger and the sounds.
TEST_F(ItemDropTest, ARestingDropFliesAfterFourSecondsAndItsCoinsReachTheHud) {
    const int32_t coins = Amount(ResourceManager::SOFT_CURRENCY);
    auto trigger = Json::Parse(R"({"type":"CraftPickup","utcTimeStamp":0,"data":{},)"
                               R"("target":"bakery"})")
                       .AsDictionary();
    ItemDropPtr first = Make(Kind::Resource, ResourceManager::SOFT_CURRENCY, 5);
    ItemDropPtr second = Make(Kind::Resource, ResourceManager::SOFT_CURRENCY, 3);
    // Ties the trigger to the first drop by its identity, so collecting the second must not run
    // it.
    trigger->Set("dropID", town::Value(first->DropID().Describe()));
    game->dropManager->AddPickupTrigger(trigger);
    for (const ItemDropPtr& drop : {first, second}) {
        StepUntilResting(*drop);
        // Time of the first resting frame. The flight is expected one CLEANUP_DELAY later, give or
        // take a frame.
        const float rested = Now();
        while (!drop->IsFlying()) ASSERT_TRUE(Step(*drop));
        EXPECT_NEAR(Now() - rested, ItemDrop::CLEANUP_DELAY, 0.03);
        EXPECT_GT(StepUntilDone(*drop), 0);
        // A finished drop hides its sprite but does not destroy it, so the sprite can still be
        // asked here.
        EXPECT_FALSE(drop->Definition().DisplayController()->Visible());
    }
    EXPECT_EQ(Amount(ResourceManager::SOFT_CURRENCY), coins + 8);
    // Both arrivals share one request key, and their amounts add up, 5 + 3 = 8, instead of the
    // second replacing the first.
    EXPECT_EQ(town.TheSession().CheckAsyncRequest("ItemDropReachedHud_3").AsInt64(), 8);
    // The first drop's trigger ran once, on its collection.
    EXPECT_EQ(game->dropManager->PickupTriggerCount(), 0u);
    EXPECT_EQ(std::count(town.Observer().types.begin(), town.Observer().types.end(), "CraftPickup"),
              1);
    // Coins without a collected sound of their own.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ItemCollected"), 2);
}

TEST_F(ItemDropTest, OnlyARestingDropUnderTheRayTakesATap) {
    ItemDropPtr drop = Make(Kind::Resource, ResourceManager::SOFT_CURRENCY, 4);
    // One step is far too few for the four landings, so the drop is still in the air when it is
    // tapped.
    Step(*drop);
    EXPECT_FALSE(drop->HandleTap(town.TheSession(), RayAt(*drop)));  // still falling
    StepUntilResting(*drop);
    // A pixel near the screen corner, hundreds of units from a drop that was thrown from the
    // screen centre.
    const platform::Ray miss = camera->ScreenPointToRay({10, 10, 0});
    EXPECT_FALSE(drop->HandleTap(town.TheSession(), miss));
    // Drops the bounce sounds, so that the list below holds what the tap itself played.
    sounds.clear();
    EXPECT_TRUE(drop->HandleTap(town.TheSession(), RayAt(*drop)));
    EXPECT_EQ(sounds, std::vector<std::string>{"TapFallenItem"});
    EXPECT_EQ(effects, std::vector<std::string>{"Prefabs/FX/Fx_Coin_Shower"});
    // The tap just releases the drop; the flight starts in the drop's own update, so one more step
    // is needed before it can be seen.
    ASSERT_TRUE(Step(*drop));
    EXPECT_TRUE(drop->IsFlying());  // collected at the next update, not 4 s later
}

// Collects 8 and then 7 coins to pin both sides of the limit: 8 gives the big sound and 7 the
// single one.
TEST_F(ItemDropTest, ACollectedSoundMakesCoinsBigAboveSeven) {
    // Coins with a collected sound of their own.
    auto& table = const_cast<ResourceTable&>(game->resourceManager->Resources());
    // The table belongs to the loaded game, so the plain entry is kept and put back at the end.
    const ResourcePtr plain = table.at(ResourceManager::SOFT_CURRENCY);
    // A copy of the coins that names a collected sound, "coins_in". The sound heard is not that
    // name: having one makes the drop choose between "coin_big" and "coin_single" by amount, where
    // plain coins play "ItemCollected".
    table[ResourceManager::SOFT_CURRENCY] = std::make_shared<Resource>(
        "Coins", "Coins", "coins", 1, 1, -1, std::nullopt, "coins_in", std::nullopt, std::nullopt,
        nullptr, 0, -1, false, false, false, false, ResourceManager::SOFT_CURRENCY, -1, false);
    for (const auto& [amount, sound] :
         std::vector<std::pair<int32_t, std::string>>{{8, "coin_big"}, {7, "coin_single"}}) {
        ItemDropPtr drop = Make(Kind::Resource, ResourceManager::SOFT_CURRENCY, amount);
        sounds.clear();
        // Collects the drop straight away, without the wait for it to rest or a tap.
        drop->Pickup();
        ASSERT_GT(StepUntilDone(*drop), 0);
        // Sounds may come before it on the way, so the last one is compared.
        EXPECT_EQ(sounds.back(), sound) << amount;
    }
    table[ResourceManager::SOFT_CURRENCY] = plain;
}

// A single drop of 260 XP passes both thresholds in one collection. The level must rise by two,
// while the player sees one dialog, for the level reached at the end.
TEST_F(ItemDropTest, XpAcrossTwoLevelsGivesTwoLevelUpsAndOneDialog) {
    const int32_t level = Amount(ResourceManager::LEVEL);
    ItemDropPtr drop = Make(Kind::Resource, ResourceManager::XP, 260);  // thresholds 100, 250
    drop->Pickup();
    ASSERT_GT(StepUntilDone(*drop), 0);
    EXPECT_EQ(Amount(ResourceManager::LEVEL), level + 2);
    EXPECT_EQ(dialogs,
              std::vector<std::string>{"level " + std::to_string(level + 2) + " rewards 2"});
    EXPECT_EQ(cleanupCalls, 1);
    // Each level-up was recorded: the saved playtime starts the new level.
    EXPECT_EQ(Json::Write(game->gameState->Get("playtime").AsDictionary()->Get("level")),
              std::to_string(level + 2));
}

// Passes false for updateCollectionTimer to both a resting and a falling drop, to show that the
// flag holds back collection and not the physics.
TEST_F(ItemDropTest, AFrozenCollectionTimerStopsRestingDropsButNotFallingOnes) {
    ItemDropPtr resting = Make(Kind::Resource, ResourceManager::SOFT_CURRENCY, 1);
    StepUntilResting(*resting);
    const Vector3 at = resting->Definition().DisplayController()->Position();
    // Longer than the 4 s after which a resting drop would fly off with the timer running.
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(Step(*resting, false));  // 6 s
    EXPECT_FALSE(resting->IsFlying());
    // The sprite must not have moved at all, so the positions are compared exactly.
    EXPECT_EQ(resting->Definition().DisplayController()->Position(), at);

    ItemDropPtr falling = Make(Kind::Resource, ResourceManager::SOFT_CURRENCY, 1);
    for (int i = 0; i < 1000 && falling->NumLandings() < 4; ++i) Step(*falling, false);
    EXPECT_EQ(falling->NumLandings(), 4);
}

// Follows a tap-only drop through its stages: rest without a time limit, fade after the tap, burst
// with touches blocked, a pause of POP_DELAY, and then the dialog and the unlocked recipe.
TEST_F(ItemDropTest, ATappedRecipeFadesBurstsBlocksTouchesForASecondThenQueuesItsDialog) {
    ItemDropPtr drop = Make(Kind::Recipe, 1001, 1, true);
    StepUntilResting(*drop);
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(Step(*drop));  // waits for a tap
    ASSERT_TRUE(drop->HandleTap(town.TheSession(), RayAt(*drop)));
    IDisplayController& sprite = *drop->Definition().DisplayController();
    // Each fading step is compared with the one before it, so the check does not depend on the
    // alpha at the start.
    float alpha = sprite.Alpha();
    while (!drop->PopTimerStarted()) {
        ASSERT_TRUE(Step(*drop));
        // The step that starts the pop timer is left out of the fade check, as it ends the fade at
        // exactly 0 and need not take off a full 0.1. The alpha is checked after the loop instead.
        if (drop->PopTimerStarted()) break;
        EXPECT_NEAR(sprite.Alpha(), alpha - 0.1f, 1e-4);
        EXPECT_GT(sprite.Scale().x, 1.0f);
        alpha = sprite.Alpha();
    }
    EXPECT_EQ(sprite.Alpha(), 0.0f);
    // Touches are blocked at the burst and not at the tap or during the fade; the matching release
    // is recorded when the drop ends.
    EXPECT_EQ(blocks, std::vector<bool>{true});
    EXPECT_EQ(sounds.back(), "RecipeDropExplodeInPlace");
    EXPECT_EQ(effects, std::vector<std::string>{"Prefabs/FX/Fx_Glass_Break"});
    // The pause is measured from the burst. No dialog may show up in any step before the one that
    // ends the drop.
    const float burst = Now();
    while (Step(*drop)) EXPECT_TRUE(dialogs.empty());
    EXPECT_NEAR(Now() - burst, ItemDrop::POP_DELAY, 0.03);
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
    ASSERT_EQ(dialogs.size(), 1u);
    // The recorded line has its fields joined by '|', and the part before the first one is the
    // title.
    EXPECT_EQ(dialogs[0].substr(0, dialogs[0].find('|')), Language::Get("!!RECIPE_UNLOCKED_TITLE"));
    EXPECT_NE(dialogs[0].find("|IconBread.png|Beat_FoundRecipe"), std::string::npos);
    EXPECT_TRUE(game->craftManager->IsRecipeUnlocked(1001));
    EXPECT_EQ(cleanupCalls, 1);
}

// Runs the same recipe drop with the recorders taken out, so the game's own services do the work
// and their effects are read from the world, the audio log and the dialog queue.
TEST_F(ItemDropTest, WithTheGamesHooksARecipeSoundsBlocksEverythingAndQueuesItsDialog) {
    // Resetting a swap puts the game's own service back. TearDown resets them again, which does
    // nothing on an empty optional.
    sounds_swap.reset();
    particles_swap.reset();
    touches_swap.reset();
    dialogs_swap.reset();
    // Takes the audio in place of a device and keeps a log of what was started. It is local to the
    // test, so the audio source must let go of it before the test returns.
    platform::NullAudioOutput output;
    platform::AudioSource::SetOutput(&output);
    // Starts from a new sound effect manager, so that state left over from an earlier one cannot
    // affect the log.
    SoundEffectManager::Shutdown();
    SoundEffectManager::CreateSoundEffectManager().SetEnabled(true);
    Simulation& world = *town.World();
    using R = RestrictInteraction;
    // Gathers the three places where a touch block shows: the world's whitelist, expansion 7 being
    // refused, and the entry for the whole UI. They must switch on together and off together.
    auto blocked = [&world] {
        return std::vector<bool>{world.Whitelisted(), !world.CheckExpansionAllowed(7),
                                 R::ContainsWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT())};
    };
    // The loaded game may already have dialogs waiting, so the check below is for one more than
    // this.
    const size_t queued = game->dialogPackageManager->GetNumQueuedDialogInputs();

    ItemDropPtr drop = Make(Kind::Recipe, 1001, 1, true);
    StepUntilResting(*drop);
    ASSERT_TRUE(drop->HandleTap(town.TheSession(), RayAt(*drop)));
    while (!drop->PopTimerStarted()) ASSERT_TRUE(Step(*drop));
    EXPECT_EQ(blocked(), std::vector<bool>(3, true));
    // The burst asks the world's particle manager for its effect where the drop stands.
    const auto& glass = world.particleSystemManager->waitingRequests["Prefabs/FX/Fx_Glass_Break"];
    // The lookup by key creates an empty list when nothing asked for the effect, so the size is
    // checked before the first element is used.
    ASSERT_EQ(glass.size(), 1u);
    EXPECT_EQ(glass[0]->clientDelegate->Position(), drop->Position());
    while (Step(*drop)) {
    }
    EXPECT_EQ(blocked(), std::vector<bool>(3, false));

    std::vector<std::string> started;
    // Picks the clip names out of the log, in order. In the line start "abc" the quotes are at 6
    // and 10, so 10 - 6 - 1 = 3 characters are taken after the first quote, which gives abc.
    for (const std::string& line : output.Log()) {
        if (line.rfind("start ", 0) != 0) continue;
        const size_t open = line.find('"');
        started.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
    }
    // Four bounces, the tap, the burst and the collection, with nothing else started in between.
    // An extra or repeated sound fails the comparison too.
    EXPECT_EQ(started, (std::vector<std::string>{
                           "Sound/special_item_bounce", "Sound/special_item_bounce",
                           "Sound/special_item_bounce", "Sound/special_item_bounce",
                           "Sound/TapFallenRecipeItem", "Sound/RecipeDropExplodeInPlace",
                           "Sound/RecipeCollected"}));
    const auto& queue = game->dialogPackageManager->DialogInputs();
    ASSERT_EQ(queue.size(), queued + 1);
    // New dialogs join at the back of the queue, so the last entry is the one from this drop.
    auto found = std::dynamic_pointer_cast<FoundItemDialogInputData>(queue.back());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Title(), Language::Get("!!RECIPE_UNLOCKED_TITLE"));
    EXPECT_EQ(found->Icon(), "IconBread.png");
    EXPECT_EQ(found->SoundBeat(), "Beat_FoundRecipe");
    EXPECT_EQ(found->SequenceId(), DialogInputData::NO_ID);
    // The manager is shut down first, and then the audio source is detached from the local output.
    SoundEffectManager::Shutdown();
    platform::AudioSource::SetOutput(nullptr);
}

// Asks the installed display service for an outline of a drop's sprite and checks that its size
// comes from the hit object, while the material is the sprite's own.
TEST_F(ItemDropTest, TheDebugOutlineCoversTheHitAreaInFaintBlue) {
    ItemDropPtr drop = Make(Kind::Resource, ResourceManager::SOFT_CURRENCY);
    auto outline = std::dynamic_pointer_cast<BasicSprite>(
        ServiceRegistry<DropDisplayService>::Installed()->MakeDebugSprite(
            *drop->Definition().DisplayController(), "RewardDropDebug_d"));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->sceneObject->name(), "RewardDropDebug_d");
    EXPECT_EQ(outline->Width(), 32.0f);  // the hit area, not the 16 of the sprite
    EXPECT_EQ(outline->MaterialName(), "Materials/unique/footprint");
    EXPECT_TRUE(outline->Visible());
    EXPECT_NEAR(outline->Alpha(), 0.2f, 1e-5);
    EXPECT_EQ(outline->Color().b, 1.0f);
    // The outline was not made by Make and is not in sprites, so TearDown would not destroy it.
    outline->Destroy();
}

// Generates drops from a simulated object instead of from a position, and checks that the start
// point is worked out from the object's thought bubble.
TEST_F(ItemDropTest, DropsFromAnObjectStartAtItsBubbleMovedLeftByHalfItsWidth) {
    ItemDropManager& drops = *game->dropManager;
    // The demo house has a thought bubble.
    Identity houseId("house_with_bubble");
    auto house = std::make_shared<Simulated>(
        *town.World(), game->entities->Create(EntityType::BUILDING, 10, &houseId, true),
        Vector2(40, 40));
    Simulated* withBubble = house.get();
    ASSERT_NE(withBubble, nullptr);
    const IDisplayController& bubble = *withBubble->ThoughtDisplayController();
    // With a width of zero the shift to the left would vanish and the position check would prove
    // nothing.
    ASSERT_GT(bubble.Width(), 0.0f);
    const Vector3 left = bubble.Position() - Vector3(bubble.Width() / 2, 0, 0);
    const RewardPtr reward =
        Reward::FromDict(Json::Parse(R"({"resources":{"3":4}})").AsDictionary());
    // Seeded right before the drops are generated, because another draw from the shared source in
    // between would use up the chosen split. Here 4 coins in 2 drops give 2 each.
    NextSplitIs(2);
    auto results =
        RewardManager::GenerateRewardDrops(reward, *town.World(), *withBubble, 100, false);
    ASSERT_TRUE(results);
    ASSERT_EQ(drops.PendingItemDrops().size(), 2u);
    for (const ItemDropPtr& drop : drops.PendingItemDrops()) {
        EXPECT_EQ(drop->Position(), left);
        EXPECT_EQ(drop->Value(), 2);
    }
    // A null reward is answered with null in the object overload as well.
    EXPECT_EQ(RewardManager::GenerateRewardDrops(nullptr, *town.World(), *withBubble, 0, false),
              nullptr);
}

TEST_F(ItemDropTest, ACollectedBuildingDropShrunkOnItsWayLandsInTheInventory) {
    ItemDropPtr drop = Make(Kind::Building, 30);
    // The shrinking happens when the drop is created, before it has been picked up or moved.
    EXPECT_EQ(drop->Definition().DisplayController()->Scale(), Vector3(0.7f, 0.7f, 0.7f));
    drop->Pickup();
    ASSERT_GT(StepUntilDone(*drop), 0);
    EXPECT_EQ(sounds.back(), "BuildingCollected");
    EXPECT_TRUE(game->inventory->HasItem(Identity("b1")));
}

TEST_F(ItemDropTest, APickedUpMovieBurstsWithItsOwnLookAndQueuesTheMovieDialog) {
    std::string queued;
    // Laid over the fixture's dialog recorder to add a third callback, the one for movie dialogs.
    // It goes at the end of the test body, before TearDown removes the fixture's own, so the swaps
    // unwind in reverse order; queued is declared earlier and outlives it.
    const test::ScopedService<DialogService> movies(
        game->services.dialogs,
        std::make_unique<test::RecordingDialogs>(
            *game, [this](const std::string& line) { dialogs.push_back(line); },
            [this] { return dialogs.size(); },
            [&queued](const std::string& line) { queued = line; }));
    ItemDropPtr drop = Make(Kind::Movie, 1);
    drop->Pickup();
    ASSERT_GT(StepUntilDone(*drop), 0);
    // Icon, film file and sound beat, joined by '|'.
    EXPECT_EQ(queued, "MovieIcon.png|opening.mp4|Beat_FoundMovie");
    EXPECT_EQ(effects, std::vector<std::string>{"Prefabs/FX/Fx_Film_Roll"});
    EXPECT_EQ(sounds.back(), "MovieCollected");
    EXPECT_EQ(cleanupCalls, 1);
}

// The target lies at x 5000 on a screen 1280 wide. The flight has to end once the drop is past the
// edge, since the rest of the way cannot be seen.
TEST_F(ItemDropTest, AFlightTowardsAPointOffTheScreenEndsAtTheEdge) {
    ItemDropPtr drop = Make(Kind::Resource, ResourceManager::SOFT_CURRENCY, 1, false, {5000, 360});
    drop->Pickup();
    ASSERT_GT(StepUntilDone(*drop), 0);
    EXPECT_GT(camera->WorldToScreenPoint(drop->Position()).x, 1280.0f);
}

// The manager's side: releases, pick-up-all and taps over drops thrown by AddDrops.
class ItemDropManagerDropsTest : public ItemDropTest {
  protected:
    // The base comes first, as it loads the town and creates the camera that is handed to the
    // world here.
    void SetUp() override {
        ItemDropTest::SetUp();
        town.World()->camera = camera;
    }
    // The world lets go of the camera before the base class takes the rest of the setup down.
    void TearDown() override {
        town.World()->camera.reset();
        ItemDropTest::TearDown();
    }
    // Throws one resource drop of amount 1 for each pair of did and tap-only flag. The identities
    // come back in the order of the pairs, which is how a test recognises a drop after its
    // release.
    std::vector<Identity> Add(const std::vector<std::pair<int32_t, bool>>& dropsOfDid) {
        std::vector<ItemDropCtorPtr> ctors;
        for (const auto& [did, tapOnly] : dropsOfDid) {
            auto sprite = std::make_shared<BasicSprite>(std::string("Materials/unique/footprint"),
                                                        std::nullopt, Vector2(0, 0), 16, 16);
            sprite->PublicInitialize();
            sprites.push_back(sprite);
            ctors.push_back(std::make_shared<ResourceDropCtor>(
                ItemDropDefinition(did, sprite, {1000, 600}, tapOnly), 100, 1));
        }
        std::vector<Identity> ids;
        manager().AddDrops({0, 0, 0}, ctors, ids, *town.World());
        return ids;
    }
    ItemDropManager& manager() { return *game->dropManager; }
    // One frame and one manager update. The release countdown moves with these calls, so tests
    // count updates and not seconds.
    void Update(bool updateCollectionTimer = true) {
        town.Frame();
        manager().OnUpdate(town.TheSession(), camera.get(), updateCollectionTimer);
    }
};

// Adds three drops at once and notes the update at which each one moves from the pending list to
// the active one.
TEST_F(ItemDropManagerDropsTest, ReleasesTheNewestPendingDropFirstOneEveryPeriod) {
    const float period = manager().DelayBetweenItemDrop();
    EXPECT_GE(period, 4.0f);
    EXPECT_LE(period, 7.0f);
    const std::vector<Identity> ids = Add({{3, false}, {3, false}, {3, false}});
    ASSERT_EQ(ids.size(), 3u);
    std::vector<std::string> released;
    std::vector<int> at;
    // Two gaps of at most 7 updates fit well within 30, and 30 updates are 0.6 s, too short for a
    // released drop to be collected and shrink the list.
    for (int update = 0; update < 30 && released.size() < 3; ++update) {
        const size_t before = manager().ItemDrops().size();
        Update();
        // A longer list means a release, and the newly released drop is at the back.
        if (manager().ItemDrops().size() > before) {
            released.push_back(manager().ItemDrops().back()->DropID().Describe());
            at.push_back(update);
        }
    }
    // The pending list is emptied from its end, so the identities appear in the reverse of the
    // order they were added in.
    EXPECT_EQ(released,
              (std::vector<std::string>{ids[2].Describe(), ids[1].Describe(), ids[0].Describe()}));
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0], 0);  // a fresh manager's countdown is out
    // The countdown drops by 1 per update, so a fractional period is rounded up: 4.3 means a
    // release every 5 updates.
    EXPECT_EQ(at[1] - at[0], static_cast<int>(std::ceil(period)));
    EXPECT_EQ(at[2] - at[1], static_cast<int>(std::ceil(period)));
}

TEST_F(ItemDropManagerDropsTest, PickUpAllReleasesAndCollectsAllButTapOnlyDrops) {
    // This drop is brought to rest first, so that it could be collected if its tap-only flag did
    // not hold it back.
    Add({{33, true}});
    for (int i = 0; i < 1000 && !(manager().ItemDrops().size() == 1 &&
                                  manager().ItemDrops()[0]->CleanupTimerStarted());
         ++i)
        Update();
    const ItemDropPtr tapOnly = manager().ItemDrops().at(0);
    Add({{3, false}, {3, false}});
    // Also takes in the two drops still pending. They are released without waiting for the usual
    // period and are in flight two updates later.
    manager().MarkForClearCurrentDrops();
    Update();
    Update();
    ASSERT_EQ(manager().ItemDrops().size(), 3u);
    EXPECT_TRUE(manager().PendingItemDrops().empty());
    for (const ItemDropPtr& drop : manager().ItemDrops())
        EXPECT_EQ(drop->IsFlying(), drop != tapOnly);
    // These 200 updates are 4 s, time enough for both flights to finish and leave the tap-only
    // drop behind.
    for (int i = 0; i < 200; ++i) Update();
    ASSERT_EQ(manager().ItemDrops().size(), 1u);
    EXPECT_EQ(manager().ItemDrops()[0], tapOnly);
}

TEST_F(ItemDropManagerDropsTest, ATapOnTwoOverlappingRestingDropsCollectsBoth) {
    // Tap-only, because the 2000 updates that follow are 40 s, long past the point where ordinary
    // drops would have collected themselves.
    Add({{3, true}, {3, true}});
    for (int i = 0; i < 2000; ++i) Update();
    ASSERT_EQ(manager().ItemDrops().size(), 2u);
    // Both rest where they landed; put them on one spot.
    const ItemDropPtr first = manager().ItemDrops()[0];
    const ItemDropPtr second = manager().ItemDrops()[1];
    // The drop and its sprite hold separate positions, so both are moved to keep them in
    // agreement.
    second->SetPosition(first->Position());
    second->Definition().DisplayController()->SetPosition(
        first->Definition().DisplayController()->Position());
    const platform::Ray ray = RayAt(*first);
    EXPECT_TRUE(manager().ProcessTap(town.TheSession(), ray));
    // A tap takes effect by lifting the auto-collect lock. Both locks are open after one tap, so
    // the manager does not stop at the first drop it hits.
    EXPECT_FALSE(first->AutoCollectLock());
    EXPECT_FALSE(second->AutoCollectLock());
    EXPECT_FALSE(manager().ProcessTap(town.TheSession(), camera->ScreenPointToRay({5, 5, 0})));
}

// Empties the pool, takes one sprite more, gives it back and takes it again, checking what a new
// sprite and a reused one look like.
TEST_F(ItemDropTest, AnEleventhDropSpriteIsNewAndJoinsThePoolWhenReleased) {
    RewardDropManager& pool = *town.World()->rewardDropManager;
    ASSERT_EQ(pool.FreeSprites(), RewardDropManager::START_POOL_SIZE);
    std::vector<RewardDropManager::DisplayPtr> taken;
    for (int i = 0; i < 10; ++i) taken.push_back(pool.CreateDrop("IconMoney_1.png"));
    EXPECT_EQ(pool.FreeSprites(), 0);
    // The counter is static and goes up when a sprite is created, not when one is handed out, so
    // the test works with the difference.
    const int32_t before = RewardDropManager::sDropId;
    auto eleventh = std::dynamic_pointer_cast<BasicSprite>(
        pool.CreateDrop(20, 10, std::nullopt, "IconXP_1.png"));
    ASSERT_TRUE(eleventh);
    EXPECT_EQ(eleventh->sceneObject->name(), "RewardDrop_" + std::to_string(before + 1));
    EXPECT_TRUE(eleventh->Visible());
    EXPECT_EQ(eleventh->Position(), Vector3(0, 0, -1));
    EXPECT_EQ(eleventh->Width(), 20.0f);
    // The hit area is twice as wide as the sprite: 40 for a width of 20.
    EXPECT_EQ(eleventh->HitObject()->Width(), 40.0f);
    EXPECT_TRUE(pool.ReleaseDrop(eleventh));
    EXPECT_FALSE(eleventh->Visible());
    EXPECT_FALSE(pool.ReleaseDrop(eleventh));  // already back
    // Make is not called in this test, so sprites is empty and null is passed, which the pool
    // turns down.
    EXPECT_FALSE(pool.ReleaseDrop(sprites.empty() ? nullptr : sprites[0]));
    // The ten sprites taken at first are still out; the released eleventh is the one free sprite.
    EXPECT_EQ(pool.FreeSprites(), 1);
    // Reused: back to scale 1, resized and showing the new texture.
    eleventh->SetScale({0.7f, 0.7f, 0.7f});
    auto again = pool.CreateDrop(16, 16, std::nullopt, "IconGems.png");
    EXPECT_EQ(again, eleventh);
    EXPECT_EQ(again->Scale(), Vector3(1, 1, 1));
    EXPECT_EQ(again->Width(), 16.0f);
    EXPECT_EQ(again->MaterialName(), "IconGems.png");
    // Reuse creates nothing, so the counter stays where the eleventh sprite left it.
    EXPECT_EQ(RewardDropManager::sDropId, before + 1);
}

// Seeds the shared source so that the next drop split is n.
void NextSplitIs(int32_t n) {
    // Tries seeds from 0 upwards on a throwaway generator until its first draw is n, then gives
    // that seed to the shared one. The value n must be one that Next(1, 6) can return, or the loop
    // does not end, and the split must be the first draw made afterwards.
    for (uint64_t seed = 0;; ++seed) {
        if (platform::Random(seed).Next(1, 6) != n) continue;
        platform::Random::Shared().Seed(seed);
        return;
    }
}

// Generates drops for a table of rewards and compares the amounts of the pending drops, in order,
// with the expected split.
TEST_F(ItemDropTest, GeneratedDropsSplitCurrenciesAndListEveryKindInOrder) {
    ItemDropManager& drops = *game->dropManager;
    // Reads the pending list, so it must run before an update releases drops from it.
    auto amounts = [&drops] {
        std::vector<int32_t> values;
        for (const ItemDropPtr& drop : drops.PendingItemDrops()) values.push_back(drop->Value());
        return values;
    };
    struct Case {
        const char* reward;
        // The split asked for through the seed. The number of drops can differ from it, as several
        // cases show.
        int32_t n;
        std::vector<int32_t> values;
        bool nonParticle = false;  // the split is then always one drop
    };
    // Amounts are divided in whole units and the last drop takes the remainder: 7 in 3 gives 2, 2
    // and 7 - 4 = 3, and 100 in 3 gives 33, 33 and 34. There are no more drops than units, so 3 in
    // 5 gives three drops of 1, and 0 gives none.
    const std::vector<Case> cases = {
        {R"({"resources":{"3":7}})", 3, {2, 2, 3}},
        {R"({"resources":{"3":100}})", 5, {20, 20, 20, 20, 20}},
        {R"({"resources":{"5":100}})", 3, {33, 33, 34}},
        {R"({"resources":{"3":3}})", 5, {1, 1, 1}},
        {R"({"resources":{"3":0}})", 2, {}},
        {R"({"resources":{"2":5}})", 1, {1, 1, 1, 1, 1}},  // gems: one a unit
        {R"({"resources":{"5":40}})", 4, {40}, true},
    };
    // CurrentLevels is global, so a copy is kept to undo the change made for a case.
    const CommonUtils::DeviceLevels levels = CommonUtils::CurrentLevels;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        // Clears the drops of the case before, which would otherwise still be counted among the
        // pending ones.
        drops.PickupAll();
        while (!drops.ItemDrops().empty()) {
            town.Frame();
            drops.OnUpdate(town.TheSession(), camera.get(), true);
        }
        // Has to follow the clearing loop, whose updates could draw from the shared source and use
        // up the seeded split.
        NextSplitIs(c.n);
        CommonUtils::CurrentLevels.isNonParticle = c.nonParticle;
        auto results = RewardManager::GenerateRewardDrops(
            Reward::FromDict(Json::Parse(c.reward).AsDictionary()), *town.World(), Vector3(0, 0, 0),
            100, false);
        // Put back before the ASSERT below, which may leave the test early.
        CommonUtils::CurrentLevels = levels;
        // A reward that yields no drops still gives a result, with an empty list of identities;
        // null is kept for a null reward.
        ASSERT_TRUE(results);
        EXPECT_EQ(amounts(), c.values);
        EXPECT_EQ(results->dropIdentities.size(), c.values.size());
    }
}

// Keeps the movie drops it is told of.
class MovieDropAnalytics : public KXAnalytics {
  public:
    void LogMovieDrop(const std::string& name, int32_t level) override {
        movies.push_back(name + " at " + std::to_string(level));
    }
    std::vector<std::string> movies;
};

// Gives one reward with four kinds of content and checks the order, look and identities of the
// drops, along with the labels and the analytics call that go with them.
TEST_F(ItemDropTest, GeneratedDropsComeInTheOrderResourcesBuildingsRecipesMovies) {
    ItemDropManager& drops = *game->dropManager;
    MovieDropAnalytics analytics;
    // The world holds a plain pointer and analytics is local, so the former pointer is kept and
    // has to be put back before the test ends.
    KXAnalytics* installed = std::exchange(town.World()->analytics, &analytics);
    // One drop for the 4 coins, so the resource shows up as a single entry.
    NextSplitIs(1);
    auto results = RewardManager::GenerateRewardDrops(
        Reward::FromDict(Json::Parse(R"({"movies":[1],"recipes":[1001],"resources":{"3":4},)"
                                     R"("buildings":{"30":2},"building_labels":{"30":["a","b"]}})")
                             .AsDictionary()),
        *town.World(), Vector3(0, 0, 0), 100, false);
    ASSERT_TRUE(results);
    std::vector<std::string> kinds;
    for (const ItemDropPtr& drop : drops.PendingItemDrops()) {
        const IDisplayController& sprite = *drop->Definition().DisplayController();
        // The type of a drop tells its kind; what is left after the three casts is taken for a
        // resource.
        if (auto* building = dynamic_cast<BuildingDrop*>(drop.get())) {
            kinds.push_back("building " + building->Id().Describe());
            EXPECT_EQ(sprite.Scale(), Vector3(0.7f, 0.7f, 0.7f));
        } else if (dynamic_cast<RecipeDrop*>(drop.get())) {
            kinds.push_back("recipe " + sprite.MaterialName().value_or(""));
            EXPECT_EQ(sprite.Width(), 16.0f);
            // Generated recipe drops wait for a tap, although the reward says nothing about it.
            EXPECT_TRUE(drop->AutoCollectLock());
        } else if (dynamic_cast<MovieDrop*>(drop.get())) {
            kinds.push_back("movie " + sprite.MaterialName().value_or(""));
        } else {
            kinds.push_back("resource " + std::to_string(drop->Value()));
        }
    }
    // The JSON names movies and recipes first, so this order comes from the generator. The two
    // buildings become two drops, with their labels as identities.
    EXPECT_EQ(kinds, (std::vector<std::string>{"resource 4", "building a", "building b",
                                               "recipe RecipeIcon.png", "movie MovieIcon.png"}));
    EXPECT_EQ(results->dropIdentities.size(), 5u);
    // Identities are listed in the same order as the pending drops, so the last of one belongs to
    // the last of the other.
    EXPECT_EQ(results->dropIdentities.back(), drops.PendingItemDrops().back()->DropID());
    EXPECT_EQ(Json::Write(Value(results->buildingLabels)), R"({"30":["a","b"]})");
    town.World()->analytics = installed;
    EXPECT_EQ(analytics.movies,
              (std::vector<std::string>{"movie_0001 at " +
                                        std::to_string(Amount(ResourceManager::LEVEL))}));
    // Numbers are padded with zeros to four digits, and longer ones are kept whole.
    EXPECT_EQ(RewardManager::MovieDropName(7), "movie_0007");
    EXPECT_EQ(RewardManager::MovieDropName(12345), "movie_12345");

    // Created after the drops above, so the message it finds comes from the call with the null
    // reward.
    test::LogCapture log;
    EXPECT_EQ(RewardManager::GenerateRewardDrops(nullptr, *town.World(), Vector3(), 0, false),
              nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "RewardManager.GenerateRewardDrops - reward is null"));
}

// Needs no town, as the destinations are static functions of the screen size. On 1000 by 500 the
// fractions are easy to read: 912 / 1000 = 0.912 across and 478 / 500 = 0.956 up.
TEST(ItemDropDestinations, AreFractionsOfTheScreen) {
    platform::Screen::SetResolution(1000, 500);
    EXPECT_EQ(ResourceDrop::GetScreenCollectionDestination(3), Vector2(912, 478));
    EXPECT_EQ(ResourceDrop::GetScreenCollectionDestination(2), Vector2(912, 454.5f));
    EXPECT_EQ(ResourceDrop::GetScreenCollectionDestination(101), Vector2(950, 410));
    EXPECT_EQ(BuildingDrop::GetScreenCollectionDestination(), Vector2(854, 36.5f));
    EXPECT_EQ(ResourceDrop::MakeResourceKey(3), "ItemDropReachedHud_3");
    // There is no fixture here to do it, so the global screen size is reset by hand.
    platform::Screen::Reset();
}

}  // namespace
}  // namespace town
