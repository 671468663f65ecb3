// The services a game owns for the layers below the ones that answer them; each answering
// layer's installer fills its members when the game is made.
#pragma once

#include <memory>

#include "economy/features/UnlockService.h"
#include "economy/rewards/RewardDropService.h"
#include "economy/treasure/TreasureService.h"
#include "gamestate/actions/ResidentRecordService.h"
#include "gui/screens/DialogService.h"
#include "presentation/SoundService.h"
#include "quests/MicroEventStatusService.h"
#include "session/modes/TransitionService.h"
#include "world/behaviours/WorldLoadService.h"

namespace town {

struct GameServices {
    std::unique_ptr<SoundService> sounds;
    std::unique_ptr<MicroEventStatusService> microEvents;
    std::unique_ptr<UnlockService> unlocks;
    std::unique_ptr<DialogService> dialogs;
    std::unique_ptr<WorldLoadService> loaders;
    std::unique_ptr<ResidentRecordService> residentRecords;
    std::unique_ptr<RewardDropService> rewardDrops;
    std::unique_ptr<TreasureService> treasure;
    std::unique_ptr<TransitionService> transitions;
};

}  // namespace town
