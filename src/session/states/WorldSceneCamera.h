// What a loading pipeline hands the world it builds: the scene camera the session's world camera
// drives (shared with the world seen through it; none without one), and the session's parts.
#pragma once

#include <memory>

#include "content/StaticContentLoader.h"
#include "gamestate/Game.h"
#include "platform/engine/Camera.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"

namespace town {

inline std::shared_ptr<platform::Camera> ViewOfWorld(const Session& session) {
    platform::Camera* camera = session.TheCamera ? session.TheCamera->SceneCamera() : nullptr;
    if (camera == nullptr) return nullptr;
    return std::static_pointer_cast<platform::Camera>(camera->shared_from_this());
}

// The world's screen points are those of the world camera, its sounds the session's player, its
// bars on the session's scratch screen, and the content's enclosure manager places its
// scaffolding and fences; the game's resource calculators and features go with it.
inline Game::WorldParts WorldPartsOf(Session& session, StaticContentLoader* contentLoader) {
    Game::WorldParts parts;
    parts.camera = ViewOfWorld(session);
    parts.sounds = session.TheSoundEffectManager;
    parts.analytics = session.Analytics.get();
    parts.scratchScreen = session.simulationScratchScreen.get();
    parts.enclosures = contentLoader ? contentLoader->TheEnclosureManager().get() : nullptr;
    if (const std::shared_ptr<Game> game = session.TheGame()) {
        parts.resourceCalculators = game->resourceCalculatorManager.get();
        parts.features = game->featureManager.get();
    }
    return parts;
}

}  // namespace town
