// Small steps the screen builder's rows share: placing a screen, the quest's reward list, the
// player's level, showing a child and rewiring a button.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "gui/screens/KXUIBuilder.h"

namespace town {

class KXGUIScreen;

class ScreenRowSteps {
  public:
    // Under the parent (null: the main GUI view) at its local origin.
    static void PlaceUnder(KXGUIElement& screen, KXGUIElement* parent);
    // The quest's reward as a one-element list; empty without one.
    static KXUIBuilder::Rewards QuestReward(const QuestDefinition& quest);
    // The player's level; 0 without a game.
    static int32_t PlayerLevel(const Session* session);
    // Shows or hides the named child when there is one.
    static void ShowChild(const KXGUIElement& screen, std::string_view name, bool shown);
    // The button's tap listeners removed, then the handler attached (when given).
    static void Rewire(KXGUIElement& screen, std::string_view name,
                       const KXUIBuilder::Handler& handler);
};

}  // namespace town
