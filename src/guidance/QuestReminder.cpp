/*
 * Shows a banner on a quest's tracker button, once for each quest, and decides what a tap on it
 * does. Create ties the step to the quest it came from, both for its target and for the later
 * lookup. Handle checks the run, the quest and the target, builds the tap handler, marks the quest
 * as reminded and only then spawns the banner from the template.
 */
#include "guidance/QuestReminder.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "guidance/QuestReminderBanner.h"
#include "guidance/SessionActionTracker.h"
#include "quests/Quest.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "session/Session.h"

namespace town {

QuestReminder::QuestReminder() : banner(std::make_shared<QuestReminderBanner>()) {}

std::shared_ptr<QuestReminder> QuestReminder::Create(const DictPtr& data, uint32_t id,
                                                     ConditionPtr startingConditions,
                                                     uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<QuestReminder>(new QuestReminder());
    step->Parse(data, id, std::move(startingConditions), originatedFromQuest,
                QuestDefinition::GenerateSessionActionId(originatedFromQuest));
    // Kept as an id rather than a pointer, so Handle looks the quest up afresh and simply leaves
    // when the manager no longer holds it.
    step->questID = originatedFromQuest;
    step->barTexture = MVUtils::TryLoadString(data, "bar_texture");
    step->circleTexture = MVUtils::TryLoadString(data, "circle_texture");
    return step;
}

DictPtr QuestReminder::ToDict() const {
    DictPtr dict = UiTargetingSessionActionDefinition::ToDict();
    banner->AddToDict(dict);
    return dict;
}

void QuestReminder::Handle(Session& session, SessionActionTracker& action,
                           const std::shared_ptr<KXGUIElement>& target,
                           KXGUIScreen* containingScreen) const {
    if (action.Status() != SessionActionTracker::StatusCode::REQUESTED) return;
    const std::shared_ptr<Game>& game = session.TheGame();
    Quest* quest = game && game->questManager ? game->questManager->GetQuest(questID) : nullptr;
    if (!quest || !target) return;
    // Looked at, then posted back for the others that wait on it.
    const Value posted = session.CheckAsyncRequest("standard_screen");
    if (!posted.IsNull()) session.AddAsyncResponse("standard_screen", posted);
    // Screen and run are captured weakly, so a banner still holding the handler keeps neither
    // alive.
    const std::weak_ptr<KXGUIStandardScreen> hud = posted.AsObject<KXGUIStandardScreen>();
    const std::weak_ptr<SessionActionTracker> held = action.shared_from_this();
    Session* at = &session;
    // A local copy lets the handler capture the number alone; naming the member there would
    // capture the step itself.
    const uint32_t did = questID;
    // With no HUD to tell, the tap still ends the step.
    const auto clickHandler = [hud, held, at, did] {
        if (std::shared_ptr<KXGUIStandardScreen> screen = hud.lock()) {
            screen->TryFireQuestStatusEvent(at, did);
        } else if (auto run = SessionActionTracker::Running(held)) {
            run->MarkSucceeded(false);
        }
    };
    // The mark sits on the quest, not on the run, so another run for the same quest stops here. It
    // is set only after the target check above, so a call made without a tracker button does not
    // use up the one showing.
    if (quest->TriggeredReminder()) return;
    quest->SetTriggeredReminder(true);
    // The banner wants shared ownership of a KXGUIScreen, while shared_from_this hands back a base
    // type, hence the cast down. No containing screen is passed on as null.
    std::shared_ptr<KXGUIScreen> screen =
        containingScreen
            ? std::static_pointer_cast<KXGUIScreen>(containingScreen->shared_from_this())
            : nullptr;
    banner->Spawn(*game, action.shared_from_this(), target, screen, clickHandler, barTexture,
                  circleTexture);
}

}  // namespace town
