/*
 * Connects the screens layer to its callers in two scopes: one function fills the bundle of a
 * single game, the other the shared registries, which take no game.
 */
#include "gui/screens/ScreenServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gui/screens/GameDialogs.h"
#include "gui/screens/ScreenDialogMatchers.h"
#include "gui/screens/ScreenHooks.h"
#include "gui/screens/ScreenRewardRows.h"
#include "gui/screens/ScreenWorldBars.h"

namespace town {

void InstallScreenServices(Game& game) {
    // The dialogs work on the same game whose bundle holds them; installing again replaces the
    // earlier object.
    game.services.dialogs = std::make_unique<GameDialogs>(game);
}

void InstallScreenRegistries() {
    ServiceRegistry<RewardRowService>::Install(std::make_unique<ScreenRewardRows>());
    ServiceRegistry<DialogMatcherService>::Install(std::make_unique<ScreenDialogMatchers>());
    InstallScreenHooks();
    ScreenWorldBars::Install();
}

}  // namespace town
