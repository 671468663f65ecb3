#include "gui/screens/GameDialogs.h"

#include <utility>

#include "gamestate/Game.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/FoundMovieDialogInputData.h"
#include "gui/screens/LevelUpDialogInputData.h"

namespace town {

DialogService::DialogPtr GameDialogs::FoundItemDialog(const std::string& title,
                                                      const std::string& message,
                                                      const std::optional<std::string>& icon,
                                                      const std::optional<std::string>& soundBeat) {
    return std::make_shared<FoundItemDialogInputData>(title, message, icon, soundBeat);
}

DialogService::DialogPtr GameDialogs::FoundMovieDialog(const std::string& title,
                                                       const std::string& message,
                                                       const std::string& icon,
                                                       const std::string& movie,
                                                       const std::string& soundBeat) {
    return std::make_shared<FoundMovieDialogInputData>(title, message, icon, movie, soundBeat);
}

DialogService::DialogPtr GameDialogs::LevelUpDialog(
    int32_t newLevel, const std::vector<std::shared_ptr<Reward>>& rewards) {
    return std::make_shared<LevelUpDialogInputData>(newLevel, rewards);
}

void GameDialogs::Queue(DialogPtr dialog) {
    if (!game_.dialogPackageManager) return;
    game_.dialogPackageManager->AddDialogInputBatch(
        game_, DialogPackageManager::DialogInputList{std::move(dialog)}, DialogInputData::NO_ID);
}

size_t GameDialogs::NumQueued() {
    return game_.dialogPackageManager ? game_.dialogPackageManager->GetNumQueuedDialogInputs() : 0;
}

}  // namespace town
