// The services a game owns for the layers below the ones that answer them; each answering
// layer's installer fills its members when the game is made.
#pragma once

#include <memory>

#include "economy/costumes/CostumeService.h"
#include "economy/crafting/CraftingService.h"
#include "economy/features/UnlockService.h"
#include "economy/leveling/LevelingService.h"
#include "economy/tasks/TaskService.h"
#include "gui/screens/DialogService.h"
#include "guidance/GuidanceService.h"
#include "presentation/BuildingLookService.h"
#include "presentation/SoundService.h"
#include "quests/MicroEventStatusService.h"
#include "quests/QuestStatusService.h"
#include "services/analytics/ReportService.h"
#include "services/store/PlacementService.h"

namespace town {

struct GameServices {
    std::unique_ptr<SoundService> sounds;
    std::unique_ptr<MicroEventStatusService> microEvents;
    std::unique_ptr<UnlockService> unlocks;
    std::unique_ptr<DialogService> dialogs;
    std::unique_ptr<QuestStatusService> quests;
    std::unique_ptr<GuidanceService> guidance;
    std::unique_ptr<CraftingService> crafting;
    std::unique_ptr<TaskService> tasks;
    std::unique_ptr<CostumeService> costumes;
    std::unique_ptr<LevelingService> leveling;
    std::unique_ptr<ReportService> reports;
    std::unique_ptr<PlacementService> placements;
    std::unique_ptr<BuildingLookService> buildingLooks;
};

}  // namespace town
