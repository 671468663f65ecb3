#include "session/modes/Shopping.h"

#include <memory>

#include "backend/core/Cirrant.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "content/ResourceManager.h"
#include "gamestate/Game.h"
#include "services/sync/KXSettings.h"

namespace town {

void Session::Shopping::FireFinishShoppingEvent(Session& session) {
    const std::shared_ptr<Game> game = session.TheGame();
    auto custom = std::make_shared<CirrantDictionary>();
    custom->setValue(std::make_shared<CirrantValue>(game && game->resourceManager
                                                        ? game->resourceManager->PlayerLevelAmount()
                                                        : 0),
                     "level");
    custom->setValue(std::make_shared<CirrantValue>(KXSettings::BundleVersion()), "client_version");
    Cirrant::FireEvent("LeaveStore", custom);
}

}  // namespace town
