// A test with shipped and patched content folders in a temp folder, fresh logs and Config lists.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "foundation/MVUtils.h"
#include "services/store/Config.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {

// Shipped files lie in <temp>/content/StreamingAssets, patched ones in <temp>/data/Contents.
// Every Config list starts empty and is put back afterwards.
class ContentFoldersTest : public TempFolderTest {
  protected:
    using PathList = std::optional<std::vector<std::string>>;

    void SetUp() override {
        TempFolderTest::SetUp();
        // The lists are static in Config and shared by every test in the process, so each is
        // copied before it is emptied. The copy keeps an unset list distinct from one that is set
        // but has no entries.
        for (size_t i = 0; i < kLists.size(); ++i) {
            saved_[i] = *kLists[i];
            kLists[i]->reset();
        }
        MVUtils::Init();
    }
    void TearDown() override {
        // Undoes SetUp in reverse, the lists before the base class's own clean-up. A derived
        // fixture that overrides either method has to call this one.
        for (size_t i = 0; i < kLists.size(); ++i) *kLists[i] = saved_[i];
        TempFolderTest::TearDown();
    }

    // Only builds the path and creates nothing, so it can also name a file that is meant to be
    // absent.
    std::string ShippedPath(const std::string& relative) const {
        return temp_.Join("content/StreamingAssets/" + relative);
    }
    std::string PatchedPath(const std::string& relative) const {
        return temp_.Join("data/Contents/" + relative);
    }
    // The default content is an empty JSON object, enough where only the file's presence counts.
    void Shipped(const std::string& relative, const std::string& content = "{}") const {
        temp_.Write("content/StreamingAssets/" + relative, content);
    }
    void Patched(const std::string& relative, const std::string& content = "{}") const {
        temp_.Write("data/Contents/" + relative, content);
    }

    // Pointers to the Config members themselves, so a reset through them changes Config. The size
    // 12 is repeated in saved_, and both must grow with a new entry; a size larger than the list
    // would leave null pointers that SetUp dereferences.
    static constexpr std::array<PathList*, 12> kLists = {&Config::CRAFTING_PATH,
                                                         &Config::DIALOG_PACKAGES_PATH,
                                                         &Config::FEATURE_DATA_PATH,
                                                         &Config::MOVIE_PATH,
                                                         &Config::NOTIFICATIONS_PATH,
                                                         &Config::QUESTS_PATH,
                                                         &Config::BONUS_PAYTABLES,
                                                         &Config::TASKS_PATH,
                                                         &Config::TREASURE_PATH,
                                                         &Config::VENDING_PATH,
                                                         &Config::BLUEPRINT_DIRECTORY_PATH,
                                                         &Config::TERRAIN_PATH};

    // Constructed before SetUp runs and destroyed after TearDown, with the log going before the
    // guard.
    StaticStateGuard guard_;
    LogCapture log_;

  private:
    // Entry i belongs to kLists[i].
    std::array<PathList, 12> saved_;
};

}  // namespace town::test
