/*
 * Raises a saved game one format at a time, using a table of names for the current format number
 * and a map of steps for the work. Migrate compares the saved number with the last name's index,
 * then looks up and runs the step for each number in between. The map is shared by the whole
 * process, so a step registered once serves later Migrate calls of any instance.
 */
#include "services/sync/GamestateMigrator.h"

#include <array>
#include <utility>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "services/sync/CirrantSaveMigration.h"
#include "services/sync/ResourceAmountsMigration.h"

namespace town {
namespace {

// clang-format off
constexpr std::array<const char*, 3> kFormatNames = {
    "INITIAL",                     // 0
    "RESOURCE_AMOUNTS_MIGRATION",  // 1
    "CIRRANT_SAVE_MIGRATION",      // 2
};
// clang-format on

}  // namespace

int32_t GamestateMigrator::CURRENT_VERSION() {
    // Worked out once, on first use. The format is the last index of kFormatNames, 3 - 1 = 2, so a
    // name added there raises it and needs a step in the map too.
    static const int32_t current = [] {
        const auto last = static_cast<int32_t>(kFormatNames.size()) - 1;
        MVUtils::DebugLog("Current protocol version is " + std::to_string(last) + " (" +
                          NameOf(last) + ")");
        return last;
    }();
    return current;
}

std::string GamestateMigrator::NameOf(int32_t migrationType) {
    // Migrate also passes the number of a save from a newer build, such as 3, so the range is
    // checked before indexing.
    if (migrationType < 0 || migrationType >= static_cast<int32_t>(kFormatNames.size())) return "";
    return kFormatNames[static_cast<size_t>(migrationType)];
}

std::map<int32_t, std::shared_ptr<Migration>>& GamestateMigrator::migrationTypeToMigration() {
    static std::map<int32_t, std::shared_ptr<Migration>> steps = {
        {static_cast<int32_t>(MigrationTypes::RESOURCE_AMOUNTS_MIGRATION),
         std::make_shared<ResourceAmountsMigration>()},
        {static_cast<int32_t>(MigrationTypes::CIRRANT_SAVE_MIGRATION),
         std::make_shared<CirrantSaveMigration>()},
    };
    return steps;
}

void GamestateMigrator::RegisterMigration(int32_t migrationType,
                                          std::shared_ptr<Migration> migration) {
    migrationTypeToMigration()[migrationType] = std::move(migration);
}

int32_t GamestateMigrator::GetProtocolVersion(const DictPtr& gamestate) {
    if (!gamestate->ContainsKey("protocol_version")) return 0;
    return MVUtils::LoadInt(gamestate, "protocol_version");
}

void GamestateMigrator::Migrate(const DictPtr& gamestate, const std::vector<DictPtr>& actionList,
                                const StaticContentLoader* contentLoader, const Player* /*p*/,
                                int32_t& performedMigration) {
    const int32_t current = CURRENT_VERSION();
    const int32_t saved = GetProtocolVersion(gamestate);
    // Set first, as the return for an already current save relies on it.
    performedMigration = STATUS_NO_MIGRATION_PERFORMED;
    MVUtils::DebugLog("Gamestate is currently running protocol version " + NameOf(saved));
    if (saved > current) {
        performedMigration = STATUS_CANNOT_MIGRATE_NEWER_PROTOCOL;
        return;
    }
    if (saved == current) return;
    // A save at 0 runs steps 1 and 2; one at 1 runs step 2 alone.
    for (int32_t next = saved + 1; next <= current; ++next) {
        MVUtils::DebugLog("Migrating gamestate to protocol version " + NameOf(next));
        auto found = migrationTypeToMigration().find(next);
        if (found == migrationTypeToMigration().end())
            throw KeyNotFoundException("No migration step makes protocol version " +
                                       std::to_string(next));
        found->second->MigrateGamestate(gamestate, contentLoader);
        found->second->MigrateActions(actionList, contentLoader);
        // Written inside the loop: if step 2 throws on a save that began at 0, the number stays at
        // 1 and a retry starts with step 2.
        gamestate->Set("protocol_version", next);
    }
    if (GetProtocolVersion(gamestate) != saved) performedMigration = STATUS_MIGRATION_PERFORMED;
}

}  // namespace town
