/*
 * Counts play time from the gaps between player-caused records, in the live registrar during Apply
 * and in the saved "playtime" during Confirm. Records not caused by the player leave both clocks
 * alone.
 */
#include "gamestate/actions/PersistedTriggerableAction.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "services/analytics/PlaytimeRegistrar.h"

namespace town {

PersistedTriggerableAction::PersistedTriggerableAction(std::string type, Identity target)
    : PersistedAction(std::move(type), std::move(target)) {}

void PersistedTriggerableAction::Process(Game& /*game*/) {}

void PersistedTriggerableAction::Apply(Game& game, uint64_t /*utcNow*/) {
    if (!IsUserInitiated() || !game.playtimeRegistrar) return;
    PlaytimeRegistrar& registrar = *game.playtimeRegistrar;
    const uint64_t t = GetTime();
    // The subtraction is unsigned, so a record older than the last check-in wraps to a huge gap
    // and adds nothing. After a check-in at 1000, a record at 1200 adds 200, while one at 1400
    // adds nothing but still becomes the new check-in.
    const uint64_t gap = t - registrar.LastPlaytimeCheckin();
    if (gap <= PLAY_GAP_SECONDS) registrar.AddPlaytimeAtLevel(gap);
    registrar.SetLastPlaytimeCheckin(t);
}

void PersistedTriggerableAction::Confirm(const DictPtr& gameState) {
    if (IsUserInitiated()) {
        DictPtr playtime = MVUtils::LoadDict(gameState, "playtime");
        const uint64_t at = MVUtils::LoadUlong(playtime, "time_at", 0);
        const uint64_t last = MVUtils::LoadUlong(playtime, "last", 0);
        const uint64_t now = GetTime();
        const uint64_t gap = now - last;
        // A gap of exactly 300 still counts.
        if (gap <= PLAY_GAP_SECONDS) playtime->Set("time_at", at + gap);
        playtime->Set("last", now);
    }
    PersistedAction::Confirm(gameState);
}

TriggerPtr PersistedTriggerableAction::CreateTrigger(const DictPtr& /*data*/) {
    return Trigger::Null();
}

TriggerPtr PersistedTriggerableAction::CreateTriggerOfType(const std::string& /*triggerType*/) {
    return Trigger::Null();
}

}  // namespace town
