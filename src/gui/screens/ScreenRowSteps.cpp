/*
 * Helpers without state of their own, which check for a missing transform, reward, session or
 * child before using it.
 */
#include "gui/screens/ScreenRowSteps.h"

#include "content/ResourceManager.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Transform.h"
#include "quests/QuestDefinition.h"
#include "session/Session.h"

namespace town {

void ScreenRowSteps::PlaceUnder(KXGUIElement& screen, KXGUIElement* parent) {
    screen.SetParent(parent);
    // Set after the parenting, since a local position counts from the current parent.
    if (platform::Transform* node = screen.tform()) node->SetLocalPosition(platform::Vector3());
}

KXUIBuilder::Rewards ScreenRowSteps::QuestReward(const QuestDefinition& quest) {
    KXUIBuilder::Rewards rewards;
    // A null reward is not added, so the list holds no null entry.
    if (RewardPtr reward = quest.Reward()) rewards.push_back(std::move(reward));
    return rewards;
}

int32_t ScreenRowSteps::PlayerLevel(const Session* session) {
    const Game* game = session ? session->TheGame().get() : nullptr;
    // Also 0 when the session is null or the game has no resource manager.
    return game && game->resourceManager ? game->resourceManager->PlayerLevelAmount() : 0;
}

void ScreenRowSteps::ShowChild(const KXGUIElement& screen, std::string_view name, bool shown) {
    if (std::shared_ptr<KXGUIElement> child = screen.FindChild(name)) child->SetActive(shown);
}

void ScreenRowSteps::Rewire(KXGUIElement& screen, std::string_view name,
                            const KXUIBuilder::Handler& handler) {
    // Clearing first keeps an earlier handler from firing along with the new one; an empty handler
    // leaves the button cleared.
    screen.ClearButtonActions(name);
    if (handler) screen.AttachActionToButton(name, handler);
}

}  // namespace town
