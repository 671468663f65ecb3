// The quest dialogs of the scene shots, each made through its screen-builder row over the demo
// content, as the dialog queue adds them or the HUD's quest tracker pushes them.
#pragma once

#include <string_view>

namespace town {

class Session;

namespace shot {

// The quest dialog of that name over the town (see kQuestShots in SceneShotQuests.cpp); false
// for another name or when the builder made no dialog (its template missing).
bool PushQuestDialog(Session& session, std::string_view name);

}  // namespace shot

}  // namespace town
