// The town-script verbs of quests: completing a running quest, and the "expect" of the level, of
// a queued level-up dialog, of how often a record stands in the player's action file and of a
// particle effect the game asked for.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "presentation/ParticleSystemManager.h"
#include "quests/Quest.h"
#include "quests/QuestManager.h"
#include "support/LogCapture.h"
#include "support/TownScript.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/Trigger.h"
#include "world/simulation/TriggerRouter.h"

namespace town::test {

namespace {

QuestManager& Quests(TownScript& script) {
    Game& game = script.TheGame();
    if (!game.questManager) throw InvalidOperationException("the game has no quest manager");
    return *game.questManager;
}

// {did}: the quest completed as when its end conditions pass, and the records it deferred
// routed as the end of a trigger pass routes them. An unknown or not running quest fails.
bool CompleteQuest(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    QuestManager& quests = Quests(script);
    const uint32_t did = MVUtils::LoadUint(step, "did");
    Quest* quest = quests.GetQuest(did);
    if (!quest || !quests.GetQuestDefinition(did))
        throw KeyNotFoundException("no quest " + std::to_string(did));
    if (!quests.IsQuestActivated(did))
        throw InvalidOperationException("quest " + std::to_string(did) + " is not running");
    quests.CompleteQuest(*quest, game);
    game.triggerRouter->RouteTrigger(Trigger::Null(), game);
    return true;
}

// {level_up_dialog: level}: a level-up dialog of that level is waiting, in the quest manager's
// postponed queue or already on the dialog queue, or the dialog mode has shown and closed it.
bool ExpectLevelUpDialog(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    const int32_t level = MVUtils::LoadInt(step, "level_up_dialog");
    for (const auto& entry : Quests(script).Postponed())
        if (entry.sequenceId == QuestManager::LEVEL_UP_SEQUENCE &&
            entry.packageId == static_cast<uint32_t>(level))
            return true;
    if (game.dialogPackageManager)
        for (const auto& input : game.dialogPackageManager->DialogInputs())
            if (auto levelUp = std::dynamic_pointer_cast<LevelUpDialogInputData>(input))
                if (levelUp->NewLevel() == level) return true;
    // The least dialog mode closes the head record in the frame it is shown; its log line names
    // the record type, and the level it was shown for is the player's.
    if (LogCapture::ConsoleLog().find("ShowingDialog: closed level_up ") != std::string::npos &&
        game.resourceManager && game.resourceManager->PlayerLevelAmount() == level)
        return true;
    throw std::runtime_error("no level-up dialog of level " + std::to_string(level) + " queued");
}

// {level}: the player's level now.
bool ExpectLevel(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    const int32_t expected = MVUtils::LoadInt(step, "level");
    const int32_t level = game.resourceManager ? game.resourceManager->PlayerLevelAmount() : 0;
    if (level != expected)
        throw std::runtime_error("the level is " + std::to_string(level) + ", not " +
                                 std::to_string(expected));
    return true;
}

// {records: type, count}: the records of that type in the player's "actions.json", as the game
// reads them back.
bool ExpectRecordCount(TownScript& script, const DictPtr& step) {
    const std::string type = MVUtils::LoadString(step, "records").value_or("");
    const int32_t expected = MVUtils::LoadInt(step, "count");
    int32_t count = 0;
    for (const DictPtr& record : PersistedActionBuffer::LoadActionList(Player(script.PlayerId())))
        if (MVUtils::LoadString(record, "type") == type) ++count;
    if (count != expected)
        throw std::runtime_error("actions.json holds " + std::to_string(count) + " \"" + type +
                                 "\", not " + std::to_string(expected));
    return true;
}

// {effect_asked: name}: the world's particle effects have had a request for the effect of that
// name: one waits for it, or a system of it plays.
bool ExpectEffectAsked(TownScript& script, const DictPtr& step) {
    const std::string name = MVUtils::LoadString(step, "effect_asked").value_or("");
    Simulation* world = script.TheGame().simulation.get();
    ParticleSystemManager* particles = world ? world->particleSystemManager.get() : nullptr;
    if (!particles) throw InvalidOperationException("the world has no particle effects");
    const auto waiting = particles->waitingRequests.find(name);
    const bool asked =
        (waiting != particles->waitingRequests.end() && !waiting->second.empty()) ||
        std::any_of(particles->servicingRequests.begin(), particles->servicingRequests.end(),
                    [&name](const ParticleSystemManager::RequestPtr& request) {
                        return request && request->effectsName && *request->effectsName == name;
                    });
    if (!asked) throw std::runtime_error("no request for the effect " + name);
    return true;
}

}  // namespace

void RegisterQuestVerbs() {
    TownScript::AddVerb("complete_quest", &CompleteQuest);
    TownScript::AddExpectation("level", &ExpectLevel);
    TownScript::AddExpectation("level_up_dialog", &ExpectLevelUpDialog);
    TownScript::AddExpectation("records", &ExpectRecordCount);
    TownScript::AddExpectation("effect_asked", &ExpectEffectAsked);
}

}  // namespace town::test
