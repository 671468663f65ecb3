/*
 * Holds the storage of the static path lists, one copy shared by the whole process. Each starts as
 * nullopt, which differs from a filled list with no files, so a reader has to test a list before
 * dereferencing it.
 */
#include "services/store/Config.h"

namespace town {

std::optional<std::vector<std::string>> Config::CRAFTING_PATH;
std::optional<std::vector<std::string>> Config::DIALOG_PACKAGES_PATH;
std::optional<std::vector<std::string>> Config::FEATURE_DATA_PATH;
std::optional<std::vector<std::string>> Config::MOVIE_PATH;
std::optional<std::vector<std::string>> Config::NOTIFICATIONS_PATH;
std::optional<std::vector<std::string>> Config::QUESTS_PATH;
std::optional<std::vector<std::string>> Config::BONUS_PAYTABLES;
std::optional<std::vector<std::string>> Config::TASKS_PATH;
std::optional<std::vector<std::string>> Config::TREASURE_PATH;
std::optional<std::vector<std::string>> Config::VENDING_PATH;
std::optional<std::vector<std::string>> Config::BLUEPRINT_DIRECTORY_PATH;
std::optional<std::vector<std::string>> Config::TERRAIN_PATH;

}  // namespace town
