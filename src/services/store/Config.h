// The content file lists by category, filled from the content manifest and read by the loaders.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace town {

class Config {
  public:
    // Category names as the manifest writes them; each is also the folder of its files.
    static constexpr const char* CRAFTING_PATH_SA = "Crafting";
    static constexpr const char* DIALOG_PACKAGES_PATH_SA = "Dialogs";
    static constexpr const char* FEATURE_DATA_PATH_SA = "Features";
    static constexpr const char* MOVIE_PATH_SA = "Video";
    static constexpr const char* NOTIFICATIONS_PATH_SA = "Notifications";
    static constexpr const char* QUESTS_PATH_SA = "Quests";
    static constexpr const char* BONUS_PAYTABLES_SA = "BonusPaytables";
    static constexpr const char* TASKS_PATH_SA = "Tasks";
    static constexpr const char* TREASURE_PATH_SA = "Treasure";
    static constexpr const char* VENDING_PATH_SA = "Vending";
    static constexpr const char* BLUEPRINT_DIRECTORY_PATH_SA = "Blueprints";
    static constexpr const char* TERRAIN_PATH_SA = "Terrain";

    // Full paths of each category's files; empty until the manifest refresh fills them.
    static std::optional<std::vector<std::string>> CRAFTING_PATH;
    static std::optional<std::vector<std::string>> DIALOG_PACKAGES_PATH;
    static std::optional<std::vector<std::string>> FEATURE_DATA_PATH;
    static std::optional<std::vector<std::string>> MOVIE_PATH;
    static std::optional<std::vector<std::string>> NOTIFICATIONS_PATH;
    static std::optional<std::vector<std::string>> QUESTS_PATH;
    static std::optional<std::vector<std::string>> BONUS_PAYTABLES;
    static std::optional<std::vector<std::string>> TASKS_PATH;
    static std::optional<std::vector<std::string>> TREASURE_PATH;
    static std::optional<std::vector<std::string>> VENDING_PATH;
    static std::optional<std::vector<std::string>> BLUEPRINT_DIRECTORY_PATH;
    static std::optional<std::vector<std::string>> TERRAIN_PATH;

    // The categories the manifest fills, in the order they are read.
    static constexpr std::array<std::string_view, 6> SA_FILES = {
        FEATURE_DATA_PATH_SA,        MOVIE_PATH_SA,  QUESTS_PATH_SA, TASKS_PATH_SA,
        BLUEPRINT_DIRECTORY_PATH_SA, TERRAIN_PATH_SA};
};

}  // namespace town
