// Brings a saved game and its recorded actions up to the current save format, step by step.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "services/sync/Migration.h"

namespace town {

class Player;
class StaticContentLoader;

// The format number is the game state's "protocol_version" (0 when absent). Each later format
// has one registered step; Migrate runs them in order and says what it did.
class GamestateMigrator {
  public:
    // The save formats, in order; each but INITIAL is produced by one step.
    enum class MigrationTypes : int32_t {
        INITIAL = 0,
        RESOURCE_AMOUNTS_MIGRATION = 1,
        CIRRANT_SAVE_MIGRATION = 2,
    };

    static constexpr int32_t STATUS_NO_MIGRATION_PERFORMED = 1;
    static constexpr int32_t STATUS_MIGRATION_PERFORMED = 2;
    static constexpr int32_t STATUS_CANNOT_MIGRATE_NEWER_PROTOCOL = 3;

    // The last format; its first use logs "Current protocol version is 2 (CIRRANT_SAVE_MIGRATION)".
    static int32_t CURRENT_VERSION();

    GamestateMigrator() = default;

    // Runs every step after the saved format, in order, over the game state and the actions
    // (changed in place), raising "protocol_version" after each even when the step stops
    // early. performedMigration: STATUS_MIGRATION_PERFORMED when the format was raised,
    // STATUS_NO_MIGRATION_PERFORMED when it was current, STATUS_CANNOT_MIGRATE_NEWER_PROTOCOL
    // (nothing changed) when it is newer than this build. An action without "type" raises a
    // KeyNotFoundException after its step, as does a format below 0 (no step makes 0).
    void Migrate(const DictPtr& gamestate, const std::vector<DictPtr>& actionList,
                 const StaticContentLoader* contentLoader, const Player* p,
                 int32_t& performedMigration);

    // "protocol_version" as a required int, 0 when absent.
    static int32_t GetProtocolVersion(const DictPtr& gamestate);
    // Adds (or replaces) the step that produces the format.
    static void RegisterMigration(int32_t migrationType, std::shared_ptr<Migration> migration);
    // The format's name ("CIRRANT_SAVE_MIGRATION"); empty for a number that has none.
    static std::string NameOf(int32_t migrationType);

  private:
    static std::map<int32_t, std::shared_ptr<Migration>>& migrationTypeToMigration();
};

}  // namespace town
