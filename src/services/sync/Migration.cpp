/*
 * Applies per-type rewrites to recorded actions and gives migration steps checked access to the
 * farm part of a game state. Delegates are found by exact "type", so they must be registered
 * before MigrateActions runs. The farm helpers log and return null, which lets a step stop without
 * an exception.
 */
#include "services/sync/Migration.h"

#include <exception>
#include <utility>

#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

void Migration::RegisterActionMigrationDelegate(const std::string& actionType,
                                                ActionMigrationDelegate migrationDelegate) {
    // Registering the same type again replaces the earlier delegate.
    actionToMigrationDelegate[actionType] = std::move(migrationDelegate);
}

void Migration::MigrateActions(const std::vector<DictPtr>& actionList,
                               const StaticContentLoader* contentLoader) {
    std::exception_ptr failure;
    for (const DictPtr& action : actionList) {
        if (!action || !action->ContainsKey("type")) {
            MVUtils::DebugLog(
                "Attempting to migration an action from malformed data! This should not have "
                "occurred, locate the source and fix it.");
            // Only the first failure is kept for the throw. If the second of three actions lacks
            // "type", the first and third are still handled before the exception leaves.
            if (!failure)
                failure = std::make_exception_ptr(
                    KeyNotFoundException("The given key 'type' was not present in the action."));
            continue;
        }
        const std::string type = action->Get("type").AsString();
        auto found = actionToMigrationDelegate.find(type);
        // An action whose type has no delegate stays as it is. An exception from a delegate leaves
        // at once and ends the walk.
        if (found != actionToMigrationDelegate.end()) found->second(action, contentLoader);
    }
    if (failure) std::rethrow_exception(failure);
}

DictPtr Migration::FarmOf(const DictPtr& gamestate) {
    const Value* farm = gamestate->Find("farm");
    if (!farm) {
        MVUtils::ErrorLog("Unable to access farm");
        return nullptr;
    }
    if (!farm->IsDictionary()) {
        MVUtils::ErrorLog("Farm is not a dictionary");
        return nullptr;
    }
    return farm->AsDictionary();
}

// With "resources" and "Resources" the two lines read "Farm is missing resources" and "Resources
// is not a list".
ListPtr Migration::FarmList(const DictPtr& farm, const std::string& key, const std::string& what) {
    const Value* list = farm->Find(key);
    if (!list) {
        MVUtils::ErrorLog("Farm is missing " + key);
        return nullptr;
    }
    if (!list->IsList()) {
        MVUtils::ErrorLog(what + " is not a list");
        return nullptr;
    }
    return list->AsList();
}

}  // namespace town
