// The services a game owns for the layers below the ones that answer them; each answering
// layer's installer fills its members when the game is made.
#pragma once

#include <memory>

#include "economy/costumes/CostumeService.h"
#include "economy/crafting/CraftingService.h"
#include "economy/events/CommunityEventService.h"
#include "economy/features/UnlockService.h"
#include "economy/leveling/LevelingService.h"
#include "economy/paytables/PaytableService.h"
#include "economy/rewards/PickupTriggerService.h"
#include "economy/rewards/RewardCapService.h"
#include "economy/rewards/RewardDropService.h"
#include "economy/swarm/SwarmService.h"
#include "economy/tasks/TaskService.h"
#include "economy/treasure/TreasureService.h"
#include "economy/treasure/TreasureSpawnerService.h"
#include "economy/vending/VendingService.h"
#include "economy/wishes/WishTableService.h"
#include "gamestate/BuildingRecordService.h"
#include "gamestate/RealtySignService.h"
#include "gamestate/WorldObjectService.h"
#include "gamestate/actions/ResidentRecordService.h"
#include "gui/screens/DialogService.h"
#include "guidance/GuidanceService.h"
#include "guidance/TouchBlockService.h"
#include "presentation/BuildingLookService.h"
#include "presentation/SoundService.h"
#include "quests/MicroEventStatusService.h"
#include "quests/QuestStatusService.h"
#include "services/analytics/ReportService.h"
#include "services/store/NotificationService.h"
#include "services/store/PlacementService.h"
#include "session/MailboxService.h"
#include "session/debug/DebugSwitchService.h"
#include "session/modes/AmountLabelService.h"
#include "session/modes/PlayModeService.h"
#include "session/modes/SelectionService.h"
#include "session/modes/TransitionService.h"
#include "world/behaviours/ResidentTaskAccess.h"
#include "world/grid/LandService.h"

namespace town {

// Gathers one owning pointer per service, so code in a lower layer can call a service through its
// base type without knowing the class behind it. A new bundle holds null in every member, and a
// member stays null until an installer assigns it, so nothing may call through it before then.
// Assigning a member again destroys the service it held. Because the members are unique pointers,
// a bundle can be moved but not copied.
struct GameServices {
    // Declared first and so destroyed last: members go in reverse order, and this one is still
    // alive while the others are torn down. Reordering the lines changes which services outlive
    // which.
    std::unique_ptr<SoundService> sounds;
    std::unique_ptr<MicroEventStatusService> microEvents;
    std::unique_ptr<UnlockService> unlocks;
    std::unique_ptr<DialogService> dialogs;
    std::unique_ptr<CraftingService> crafting;
    std::unique_ptr<TaskService> tasks;
    std::unique_ptr<MailboxService> mailbox;
    std::unique_ptr<TransitionService> transitions;
    std::unique_ptr<SelectionService> selection;
    // InstallGameStateServices makes this one without handing it the game, as it does
    // residentRecords.
    std::unique_ptr<BuildingRecordService> buildingRecords;
    std::unique_ptr<RewardDropService> rewardDrops;
    // Made from a reference to the game, like placements and land, so the game object has to exist
    // before InstallGameStateServices can fill it.
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<DebugSwitchService> debugSwitches;
    std::unique_ptr<BuildingLookService> buildingLooks;
    std::unique_ptr<SwarmService> swarm;
    std::unique_ptr<TreasureSpawnerService> treasureSpawners;
    std::unique_ptr<WorldObjectService> worldObjects;
    std::unique_ptr<CostumeService> costumes;
    std::unique_ptr<PickupTriggerService> pickupTriggers;
    std::unique_ptr<RewardCapService> rewardCaps;
    std::unique_ptr<VendingService> vending;
    std::unique_ptr<CommunityEventService> communityEvents;
    std::unique_ptr<RealtySignService> realtySigns;
    std::unique_ptr<TouchBlockService> touchBlocks;
    std::unique_ptr<AmountLabelService> amountLabels;
    std::unique_ptr<QuestStatusService> quests;
    std::unique_ptr<GuidanceService> guidance;
    std::unique_ptr<LevelingService> leveling;
    std::unique_ptr<ReportService> reports;
    std::unique_ptr<PlacementService> placements;
    std::unique_ptr<LandService> land;
    std::unique_ptr<ResidentRecordService> residentRecords;
    std::unique_ptr<TreasureService> treasure;
    std::unique_ptr<PaytableService> paytables;
    std::unique_ptr<WishTableService> wishTables;
    std::unique_ptr<ResidentTaskAccess> residentTasks;
    // Declared last and so destroyed first, while every other service in the bundle still exists.
    std::unique_ptr<PlayModeService> playModes;
};

// A declaration is enough, since ServicesOf takes the game by reference; including the full header
// would hand it to the very layers that must not have it.
class Game;

// A game's bundle, for the layers that hold a game but may not include its header (world/grid).
const GameServices& ServicesOf(const Game& game);

}  // namespace town
