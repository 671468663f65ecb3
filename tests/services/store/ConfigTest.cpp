// The content path registry as the manifest refresh fills it.
#include <gtest/gtest.h>

#include "services/store/Config.h"
#include "support/ContentFolders.h"

namespace town {
namespace {

// Writes a manifest into the shipped content folder, runs the refresh and checks which of Config's
// static path lists it fills. The lists are shared by the whole process and outlast a single
// refresh, which the second test relies on.
class ConfigTest : public test::ContentFoldersTest {};

TEST_F(ConfigTest, OnlyTheManifestCategoriesAreFilled) {
    Shipped("sa_file.json", R"({"Features": "f.json", "Video": "v.json", "Quests": "q.json",
        "Tasks": "t.json", "Blueprints": "b.json", "Terrain": "t.json", "Crafting": "c.json",
        "Dialogs": "d.json", "Notifications": "n.json", "BonusPaytables": "p.json",
        "Treasure": "t.json", "Vending": "v.json"})");
    MVUtils::RefreshSAFiles();
    const std::pair<const char*, PathList*> filled[] = {
        {Config::FEATURE_DATA_PATH_SA, &Config::FEATURE_DATA_PATH},
        {Config::MOVIE_PATH_SA, &Config::MOVIE_PATH},
        {Config::QUESTS_PATH_SA, &Config::QUESTS_PATH},
        {Config::TASKS_PATH_SA, &Config::TASKS_PATH},
        {Config::BLUEPRINT_DIRECTORY_PATH_SA, &Config::BLUEPRINT_DIRECTORY_PATH},
        {Config::TERRAIN_PATH_SA, &Config::TERRAIN_PATH}};
    // The list is tested for a value before its first entry is read. Only the category's folder is
    // compared, not the file name behind it.
    for (const auto& [category, list] : filled)
        EXPECT_TRUE(list->has_value() && (*list)->at(0).starts_with(ShippedPath(category)))
            << category;
    // The manifest above names files for these categories too, yet their lists must stay unset,
    // which is not the same as empty.
    for (PathList* list :
         {&Config::CRAFTING_PATH, &Config::DIALOG_PACKAGES_PATH, &Config::NOTIFICATIONS_PATH,
          &Config::BONUS_PAYTABLES, &Config::TREASURE_PATH, &Config::VENDING_PATH})
        EXPECT_EQ(*list, std::nullopt);
}

TEST_F(ConfigTest, AManifestWithoutACategoryLeavesItsList) {
    Shipped("sa_file.json", R"({"Blueprints": "b.json"})");
    MVUtils::RefreshSAFiles();
    // Overwrites the first manifest. Blueprints is now absent from it, and its list must keep the
    // earlier entry instead of being cleared.
    Shipped("sa_file.json", R"({"Terrain": "t.json"})");
    MVUtils::RefreshSAFiles();
    EXPECT_EQ(Config::BLUEPRINT_DIRECTORY_PATH,
              (std::vector<std::string>{ShippedPath("Blueprints/b.json")}));
    EXPECT_EQ(Config::TERRAIN_PATH, (std::vector<std::string>{ShippedPath("Terrain/t.json")}));
}

}  // namespace
}  // namespace town
