// Saves the game's process-wide settings and logging state and puts them back afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/MVUtils.h"
#include "quests/QuestDefinition.h"
#include "services/sync/KXSettings.h"

namespace town::test {

// Covers KXSettings (the three flags and the whole settings state, action file included), the
// MVUtils log level, filter, in-memory logs and cached device facts, the debug clock offsets and
// fast-forward flag (its seed goes back to unset) and whether the backend library counts as
// started. Tests may change any of them freely. Also the quest definitions' generated ids and
// prompts and the quest file list, and whether the game shown is a friend's town.
class StaticStateGuard {
  public:
    StaticStateGuard();
    ~StaticStateGuard();
    StaticStateGuard(const StaticStateGuard&) = delete;
    StaticStateGuard& operator=(const StaticStateGuard&) = delete;

    // Switches the action-file setting until the guard ends.
    static void UseActionFile(bool on) {
        KXSettings::State settings = KXSettings::SaveState();
        settings.useActionFile = on;
        KXSettings::RestoreState(settings);
    }

  private:
    bool assertDataValidity_;
    KXSettings::State settings_;
    bool dumpLogOnAssert_;
    bool consoleLoggingEnabled_;
    bool cirrantInitialized_;
    MVUtils::LogState logState_;
    std::string applicationDataPath_;
    std::string applicationPersistentDataPath_;
    std::string deviceId_;
    std::string deviceName_;
    uint64_t debugTimeOffset_;
    uint64_t fastForwardOffset_;
    uint64_t addTimeOffset_;
    bool isFastForwarding_;
    uint32_t lastRandomQuestId_;
    uint32_t lastAutoQuestId_;
    QuestDefinition::Prompts startInputPrompts_;
    QuestDefinition::Prompts completeInputPrompts_;
    std::optional<std::vector<std::string>> questsPath_;
    bool inFriendsGame_;
};

}  // namespace town::test
