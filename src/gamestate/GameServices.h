// The services a game owns for the layers below the ones that answer them; each answering
// layer's installer fills its members when the game is made.
#pragma once

#include <memory>

#include "economy/costumes/CostumeService.h"
#include "economy/crafting/CraftingService.h"
#include "economy/features/UnlockService.h"
#include "economy/paytables/PaytableService.h"
#include "economy/rewards/RewardDropService.h"
#include "economy/swarm/SwarmService.h"
#include "economy/tasks/TaskService.h"
#include "economy/treasure/TreasureService.h"
#include "economy/wishes/WishTableService.h"
#include "gamestate/actions/ResidentRecordService.h"
#include "gui/screens/DialogService.h"
#include "presentation/SoundService.h"
#include "quests/MicroEventStatusService.h"
#include "services/analytics/ReportService.h"
#include "session/MailboxService.h"
#include "session/modes/PlayModeService.h"
#include "session/modes/TransitionService.h"
#include "world/behaviours/ResidentTaskAccess.h"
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
    std::unique_ptr<TaskService> tasks;
    std::unique_ptr<PaytableService> paytables;
    std::unique_ptr<WishTableService> wishTables;
    std::unique_ptr<CostumeService> costumes;
    std::unique_ptr<CraftingService> crafting;
    std::unique_ptr<SwarmService> swarm;
    std::unique_ptr<MailboxService> mailbox;
    std::unique_ptr<ReportService> reports;
    std::unique_ptr<ResidentTaskAccess> residentTasks;
    std::unique_ptr<PlayModeService> playModes;
};

}  // namespace town
