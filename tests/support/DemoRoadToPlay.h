// A mode test's start: a new player's demo town played through the real road into "Playing".
#pragma once

#include <memory>
#include <string>

#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "support/TownScript.h"

namespace town::test {

// The road with no daily bonus to collect; the opening chat or tutorial dialogs that may still
// come up as play begins are cleared, since the mode tests do without them. The caller checks
// that the session is in "Playing".
inline std::unique_ptr<TownScript> PlayDemoRoadToPlay(const std::string& player,
                                                      const std::string& deviceId) {
    const Value script = Json::Parse(R"({
      "seed": 7, "clock": 1577836770, "dt": 0.1, "player": ")" +
                                     player + R"(", "road": true,
      "backend": {
        "accounts": [{"tag": ")" + player +
                                     R"(", "password": "pw-)" + player + R"(", "userId": "u-)" +
                                     player + R"(",
                      "authToken": "tok-)" +
                                     player + R"(", "deviceId": ")" + deviceId +
                                     R"("}],
        "dailyBonus": {"days": [], "currentDay": 1, "alreadyCollected": true}
      },
      "steps": [{"at": 0.0, "do": "new_game"}, {"at": 0.0, "do": "start_dialogs"},
                {"at": 0.0, "do": "wait", "frames": 5}]})");
    auto road = std::make_unique<TownScript>(script.AsDictionary());
    road->Run();
    Session& session = road->Town().TheSession();
    for (int frame = 0;
         frame < 100 && std::string(session.TheState()->ToString()) != "Session+Playing"; ++frame) {
        if (std::string(session.TheState()->ToString()) == "Session+ShowingDialog") {
            session.TheGame()->dialogPackageManager->ClearDialogs(*session.TheGame());
            session.ChangeState("Playing", true);
        }
        road->Town().Frame();
    }
    return road;
}

}  // namespace town::test
