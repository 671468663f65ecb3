// A bare game and session over the shipped settings, with an engine on a fixed 60 Hz step and
// saves going to a fresh folder: the set-up of the benches that drive one manager of the game.
#pragma once

#include <memory>
#include <string>

#include "TempGameFolder.h"
#include "gamestate/Game.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/services/Folders.h"
#include "session/Session.h"

namespace town::bench {

struct ShippedGame {
    // prefix names the save folder ("town-guidance" -> /tmp/town-guidance-XXXXXX).
    explicit ShippedGame(const std::string& prefix) : folder(prefix) {}

    TempGameFolder folder;
    // The folder made itself the content folder; the session made below reads the shipped one,
    // so it is set back before the members that follow.
    bool shipped = [] {
        platform::Folders::SetContentFolder(std::string(TOWN_SOURCE_DIR) + "/content");
        return true;
    }();
    std::unique_ptr<platform::Engine> engine =
        std::make_unique<platform::Engine>(std::make_shared<platform::FixedStepClock>(1.0 / 60.0));
    Game game;
    Session session;
};

}  // namespace town::bench
