// A brand-new town's game state, generated from the four start sheets of the database.
#pragma once

#include <cstdint>
#include <string>

#include "content/DatabaseManager.h"
#include "foundation/Dictionary.h"

namespace town {

class EntityManager;
class ResourceManager;

// The sheets "InitialBlueprints", "InitialResources", "InitialPaths" and "InitialUnlocks" give
// the start data (a dictionary of "type": "init" and one list per kind of start row), which
// Generate turns into the saved form a game loads. Stateless.
class InitialGame {
  public:
    InitialGame() = delete;

    // The new game state, keys in order: "playtime" (level 1 started now), "farm", an empty
    // "dialogs" list and "protocol_version" (the current one). Every time in it is one reading
    // of the epoch clock. Registers one uncounted entity per start building under its label.
    // Start data without "buildings", "resources", "expansions", "recipes" or "movies", a
    // building or debris without "x" or "y", or a resident without "residence" is a
    // KeyNotFoundException; so is a start resource the resource table does not know.
    static DictPtr Generate(EntityManager& entityManager, const ResourceManager& resourceManager,
                            const DatabaseManager& database = DatabaseManager::Instance());
    // The same from start data already read.
    static DictPtr Generate(EntityManager& entityManager, const ResourceManager& resourceManager,
                            const DictPtr& start);

    // {"type": "init"} filled by the four sheet loaders in order.
    static DictPtr LoadInitialGameFromSpreads(
        const DatabaseManager& database = DatabaseManager::Instance());

    // Each loader walks its sheet's rows keyed 0, 1, 2, ... (NumberedRowWalk): integer cells
    // come from the row the walked row's "id" names, text cells from the walked row itself.
    // A database without data changes nothing; a missing or empty sheet is logged and adds
    // nothing.
    //
    // "InitialBlueprints": one element per row into the list its "type" names (created by its
    // first row; an empty type or "n/a" skips the row): {did, label (null when empty), flip,
    // x and y (each only when not negative), extensions (only when not negative), residence
    // (only when given and not "n/a")}.
    static void LoadInitialBlueprintsFromSpread(const DictPtr& data,
                                                const DatabaseManager& database);
    // "InitialResources": {id (the did), amount_earned, amount_purchased 0, amount_spent 0}
    // into "resources" (created before the walk).
    static void LoadInitialResourcesFromSpread(const DictPtr& data,
                                               const DatabaseManager& database);
    // "InitialPaths": {col, row} into "paths" (created before the walk).
    static void LoadInitialPathsFromSpread(const DictPtr& data, const DatabaseManager& database);
    // "InitialUnlocks": each row's did into the list its "type" names (as for blueprints).
    static void LoadInitialUnlocksFromSpread(const DictPtr& data, const DatabaseManager& database);

    // The saved resource entry {did, name, amount_earned, amount_spent, amount_purchased}.
    static DictPtr MakeResource(int32_t did, const std::string& name, int32_t amountEarned,
                                int32_t amountSpent, int32_t amountPurchased);
};

}  // namespace town
