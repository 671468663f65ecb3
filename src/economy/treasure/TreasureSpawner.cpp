/*
 * Keeps a limited number of buried chests in the town by scheduling, posting and placing them.
 * Start recounts the chests in the world and then either posts a number of chests to the mailbox,
 * or draws a time if needed and arms the one-shot timer, whose tick posts as well. The treasure
 * manager takes the post and calls PlaceTreasure, which in the own town schedules the next chest
 * through MarkComplete. The friend town uses the same path, but its interval and limit also depend
 * on a collection period kept in the backend profile.
 */
#include "economy/treasure/TreasureSpawner.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantTime.h"
#include "backend/core/Cirrant.h"
#include "content/EntityManager.h"
#include "economy/features/FeatureManager.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/RunningGameService.h"
#include "gamestate/actions/TreasureCooldownAction.h"
#include "gamestate/actions/TreasureSpawnAction.h"
#include "services/sync/KXJTCirrant.h"
#include "session/MailboxService.h"
#include "world/behaviours/SimulatedTreasure.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/TreasureEntity.h"

namespace town {

namespace {

constexpr int kLocationTries = 10;

}  // namespace

// Members are initialised in the order the class declares them: spawnMessage comes before
// persistName, so the parameter is still intact when "_spawn" is appended. Declaring persistName
// first would build the message from a moved-from string.
TreasureSpawner::TreasureSpawner(std::vector<int32_t> didsToSpawn, std::string persistName,
                                 std::string featureLockName, int32_t spawnLimit, int32_t minTime,
                                 int32_t maxTime, bool isWendleSpawner, Session* session)
    : spawnLimit(spawnLimit),
      didsToSpawn(std::move(didsToSpawn)),
      spawnMessage(persistName + "_spawn"),
      featureLockName(std::move(featureLockName)),
      persistName(std::move(persistName)),
      minTime(minTime),
      maxTime(maxTime),
      session(session),
      isWendleSpawner(isWendleSpawner),
      tickSpawnCount(isWendleSpawner ? spawnLimit : 1),
      timer(std::make_unique<platform::Timer>()) {
    // One tick per arming; a further chest needs ArmTimer to run again.
    timer->SetAutoReset(false);
    timer->SetElapsed([this] { TimerTick(*this); });
    if (!rand) {
        // Seeded with what the shared source would draw next, without drawing it: making the
        // spawners at content load leaves every other random draw of the game as it was.
        platform::Random peek = platform::Random::Shared();
        rand = std::make_unique<platform::Random>(
            static_cast<uint64_t>(static_cast<int64_t>(peek.Next(-100000, 100000))));
    }
}

// Looked up on each call instead of being stored, so the callers have to handle null: there may be
// no session, no game service or no game.
Game* TreasureSpawner::TheGame() const {
    const RunningGameService* games = ServiceRegistry<RunningGameService>::Installed();
    return session && games ? games->GameOf(*session) : nullptr;
}

// With no game or no feature manager the feature counts as unlocked.
bool TreasureSpawner::CheckFeature() const {
    const Game* game = TheGame();
    return !game || !game->featureManager || game->featureManager->CheckFeature(featureLockName);
}

void TreasureSpawner::RecalculateCount() {
    count = 0;
    const Game* game = TheGame();
    if (!game || !game->simulation) return;
    // The set drops repeated ids, whose chests would otherwise be counted twice and fill the limit
    // too early.
    for (const int32_t did : std::set<int32_t>(didsToSpawn.begin(), didsToSpawn.end()))
        count += static_cast<int32_t>(
            game->simulation->FindAllSimulateds(did, EntityType::TREASURE).size());
}

void TreasureSpawner::Stop() {
    nextTreasureTime.reset();
    timer->Stop();
}

void TreasureSpawner::Reset(std::optional<uint64_t> time) {
    Stop();
    // Set after Stop, which clears the time.
    nextTreasureTime = time;
    Start();
}

void TreasureSpawner::Start() {
    featureUnlocked = CheckFeature();
    RecalculateCount();
    StartCounted();
}

void TreasureSpawner::StartCounted() {
    // A full or locked spawner draws no time. MarkCollected tries again when a chest is claimed,
    // and UpdateFeatureLock when the feature opens.
    if (count >= spawnLimit || !featureUnlocked) return;
    const uint64_t now = MVUtils::EpochTime();
    if (nextTreasureTime && now >= *nextTreasureTime) {
        // Own town: one chest for the time that came due and one for each average delay since,
        // no more than there are free places. The friend town fills every free place.
        const int32_t free = spawnLimit - count;
        // With delays of 100 to 300 the average is 200. A time that passed 450 seconds ago gives
        // floor(2.25) + 1 = 3 chests, cut to 2 if only two places are free. If the average is 0
        // the division is skipped and every free place is filled.
        const double average = (minTime + maxTime) * 0.5;
        int64_t due = free;
        if (isWendleSpawner)
            tickSpawnCount = spawnLimit;
        else if (average > 0)
            due = static_cast<int64_t>(
                      std::floor(static_cast<double>(now - *nextTreasureTime) / average)) +
                  1;
        MailboxService* mailbox = ServiceRegistry<MailboxService>::Installed();
        if (session && mailbox)
            mailbox->Post(*session, spawnMessage,
                          Value(static_cast<int32_t>(std::min<int64_t>(due, free))), true);
        // No timer is armed here. In the own town, placing the posted chest calls MarkComplete,
        // which clears the past time and draws the next.
        return;
    }
    if (!nextTreasureTime) {
        Stop();
        // The lower bound of 0 keeps a negative draw from turning into a huge unsigned delay.
        nextTreasureTime = now + static_cast<uint64_t>(std::max(0, rand->Next(minTime, maxTime)));
        Game* game = TheGame();
        // The friend town's treasure times are not saved.
        if (!isWendleSpawner && game && game->simulation && game->simulation->ModifyGameState)
            game->simulation->ModifyGameState(
                std::make_shared<TreasureCooldownAction>(*nextTreasureTime, persistName));
    }
    ArmTimer(now);
}

void TreasureSpawner::ArmTimer(uint64_t now) {
    timer->Stop();
    // The caller ensures the time is not before now, so the unsigned subtraction cannot wrap. 30
    // seconds become 30000 ms, and a delay of 0 is raised to 1 ms by the clamp below.
    double ms = static_cast<double>(*nextTreasureTime - now) * 1000.0;
    if (isWendleSpawner) ms = FriendTownInterval();
    timer->SetInterval(std::clamp(ms, 1.0, MAX_INTERVAL_MS));
    timer->Start();
}

// More than a query despite being const: when the period is over it rewrites the shared period end
// and collected count. The stored end is compared with server time, not with the local clock used
// for nextTreasureTime.
double TreasureSpawner::FriendTownInterval() const {
    const int64_t serverNow = CirrantTime::AdjustedServerTime();
    const int64_t periodEnd = KXJTCirrant::WendTownTreasureSpawnTimestamp();
    if (periodEnd >= 1 && periodEnd > serverNow) {
        // The seconds left in the period, taken as milliseconds: the tick comes almost at once
        // and the visitor's collected count then limits the placing.
        return static_cast<double>(periodEnd - serverNow);
    }
    // A new collection period: the counters reset and sent with the profile.
    KXJTCirrant::WendTownTreasureSpawnTimestamp(serverNow + maxTime);
    KXJTCirrant::WendTownTreasureCollected(0);
    if (const std::shared_ptr<CirrantPlayer> player = Cirrant::Player())
        Cirrant::UpdateUserProfile(player->CustomData(), nullptr);
    return 1.0;
}

void TreasureSpawner::MarkComplete() {
    Stop();
    RecalculateCount();
    if (count < spawnLimit) Start();
}

void TreasureSpawner::MarkCollected() {
    featureUnlocked = CheckFeature();
    RecalculateCount();
    // The claimed chest is still found in the world by the recount. With a limit of 3 and 3 chests
    // found, the count becomes 2 and a new delay can start. Calling Start here would recount and
    // lose this correction.
    count -= 1;
    StartCounted();
}

void TreasureSpawner::UpdateFeatureLock() {
    // featureUnlocked holds the answer from the last Start or claim, so once it is true this costs
    // nothing per update, and a feature locked again later goes unnoticed here.
    if (featureUnlocked) return;
    if (CheckFeature()) Start();
}

// Leaves the count and the world alone, since those belong to the main thread.
void TreasureSpawner::TimerTick(TreasureSpawner& spawner) {
    MailboxService* mailbox = ServiceRegistry<MailboxService>::Installed();
    if (spawner.session && mailbox)
        mailbox->Post(*spawner.session, spawner.spawnMessage, Value(spawner.tickSpawnCount), true);
}

// Tries points on the xmin or ymin edge and accepts one when the cell just inside it is bought
// land. For an xmin of 10 the candidate has x = 10 and the test x = 11. Without a terrain no test
// can pass, and the last candidate is returned.
platform::Vector2 TreasureSpawner::GenerateLocation() {
    const Game* game = TheGame();
    const Terrain* terrain = game ? game->terrain.get() : nullptr;
    AlignedBox extent;
    if (terrain && terrain->PurchasedExtent()) extent = *terrain->PurchasedExtent();
    const auto xmin = static_cast<int32_t>(std::lround(extent.xmin));
    const auto xmax = static_cast<int32_t>(std::lround(extent.xmax));
    const auto ymin = static_cast<int32_t>(std::lround(extent.ymin));
    const auto ymax = static_cast<int32_t>(std::lround(extent.ymax));
    platform::Vector2 candidate;
    for (int attempt = 0; attempt < kLocationTries; ++attempt) {
        const int32_t x = rand->Next(xmin, xmax);
        const int32_t y = rand->Next(ymin, ymax);
        const int32_t side = rand->Next(0, 2);
        platform::Vector2 test;
        if (side == 1) {
            candidate = platform::Vector2(static_cast<float>(xmin), static_cast<float>(y));
            test = platform::Vector2(static_cast<float>(xmin + 1), static_cast<float>(y));
        } else {
            candidate = platform::Vector2(static_cast<float>(x), static_cast<float>(ymin));
            test = platform::Vector2(static_cast<float>(x), static_cast<float>(ymin + 1));
        }
        if (terrain && terrain->CheckIsPurchasedArea(test)) break;
    }
    return candidate;
}

bool TreasureSpawner::PlaceTreasure() {
    // In the friend town the chests the visitor collected this period take places too.
    const int32_t taken = isWendleSpawner ? KXJTCirrant::WendTownTreasureCollected() : 0;
    // With a friend-town limit of 5, 2 collected and 1 in the world, 3 places are taken, so two
    // more chests fit and further calls return false.
    if (taken + count >= spawnLimit || didsToSpawn.empty()) return false;
    Game* game = TheGame();
    if (!game || !game->simulation || !game->entities) return false;
    Simulation& simulation = *game->simulation;
    // The upper bound is exclusive, so three ids give an index of 0 to 2.
    const int32_t did =
        didsToSpawn[static_cast<size_t>(rand->Next(0, static_cast<int32_t>(didsToSpawn.size())))];
    const EntityPtr entity = game->entities->Create(EntityType::TREASURE, did, true);
    // This link is how a later claim finds its spawner. shared_from_this requires the spawner to
    // be owned by a shared_ptr, as the manager's list does.
    entity->GetDecorator<TreasureEntity>()->SetTreasureTiming(shared_from_this());
    const std::shared_ptr<Simulated> chest =
        Simulated::Treasure::Load(entity, simulation, GenerateLocation(), MVUtils::EpochTime());
    chest->SetDisplayOffsetWorld(simulation);
    // In the own town this replaces the used time with a new one, or with none when the limit is
    // reached. The friend town only recounts, leaving its timer as it is.
    if (!isWendleSpawner)
        MarkComplete();
    else
        RecalculateCount();
    MVUtils::DebugLog("Placing Treasure:" + std::to_string(did) + "  how many spawned:" +
                      std::to_string(count) + " limit is" + std::to_string(spawnLimit));
    // Recorded after MarkComplete so that the entry carries the next time and not the one just
    // used.
    if (!isWendleSpawner && simulation.ModifyGameStateSimulated)
        simulation.ModifyGameStateSimulated(
            *chest, std::make_shared<TreasureSpawnAction>(*chest, persistName, nextTreasureTime));
    return true;
}

}  // namespace town
