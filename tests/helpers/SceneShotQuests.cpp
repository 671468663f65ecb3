#include "SceneShotQuests.h"

#include <memory>
#include <string>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "foundation/Value.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/ScreenRowSteps.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/Language.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "session/Session.h"
#include "support/QuestDialogQuests.h"

namespace town::shot {

namespace {

// The demo's first quest on the "settling_in" line ("First rent"), for the plain dialogs and
// the rewards of the quest-line dialogs.
constexpr uint32_t kFirstRent = 1001;
constexpr int32_t kBread = 101;
constexpr int32_t kBreadOwned = 3;

// What the rows build over: the session, its game and the HUD the play mode posted (null when
// the shot has none).
struct Scene {
    Session& session;
    Game& game;
    KXGUIStandardScreen* hud;
    // The layer a queued dialog is added under, made when a row asks for it.
    std::shared_ptr<KXGUIScreen> layer;

    KXGUIElement* Layer() {
        if (!layer) layer = KXUIBuilder::MakeAndPushScratchLayer(&session);
        return layer.get();
    }
    QuestManager::DefinitionPtr FirstRent() const {
        return game.questManager ? game.questManager->GetQuestDefinition(kFirstRent) : nullptr;
    }
    KXUIBuilder::Rewards FirstRentReward() const {
        const auto quest = FirstRent();
        return quest ? ScreenRowSteps::QuestReward(*quest) : KXUIBuilder::Rewards{};
    }
    // One more completed quest on the line, as a completion counts it.
    void AdvanceLine() const {
        if (!game.questManager) return;
        if (const Quest* quest = game.questManager->GetQuest(kFirstRent))
            game.questManager->UpdateQuestLineProgress(*quest);
    }
};

bool PlainStart(Scene& s) {
    const auto quest = s.FirstRent();
    return quest && KXUIBuilder::MakeAndAddQuestStartDialog(
                        s.Layer(), &s.session, s.FirstRentReward(),
                        Language::Get(quest->Name().value_or("")), quest->Icon()) != nullptr;
}

bool PlainComplete(Scene& s) {
    const auto quest = s.FirstRent();
    return quest && KXUIBuilder::MakeAndAddQuestCompleteDialog(
                        s.Layer(), &s.session, s.FirstRentReward(),
                        Language::Get(quest->Name().value_or("")), quest->Icon()) != nullptr;
}

// Three rows (a good to bake, a cottage to buy, the gardener's task) and the line's bar.
bool ChunkStart(Scene& s) {
    const test::QuestDialogQuest quest = test::ChunkedQuest(9100, 3, true);
    s.AdvanceLine();
    return KXUIBuilder::MakeAndAddQuestChunkStartDialog(
               s.Layer(), s.hud, &s.session, ScreenRowSteps::QuestReward(*quest.definition),
               quest.definition, quest.steps, [] {}) != nullptr;
}

// The bar fills from the line's share before this completion to the share after it.
bool ChunkComplete(Scene& s) {
    const test::QuestDialogQuest quest = test::ChunkedQuest(9101, 3, true);
    s.AdvanceLine();
    return KXUIBuilder::MakeAndAddQuestChunkCompleteDialog(
               s.Layer(), s.hud, &s.session, ScreenRowSteps::QuestReward(*quest.definition),
               quest.definition, quest.steps) != nullptr;
}

// The tracker's status form of a chunked quest on no line: no bar, the window lower.
bool ChunkStatusWithoutLine(Scene& s) {
    const test::QuestDialogQuest quest = test::ChunkedQuest(9102, 3, false);
    return KXUIBuilder::MakeAndPushChunkQuestStatusDialog(
               s.hud, &s.session, quest.definition, quest.steps, [] {}, [] {}) != nullptr;
}

// Bread owned in full (its collect button), apples to make, sweet buns handed in.
bool AutoStatus(Scene& s) {
    if (s.game.resourceManager) {
        const auto& resources = s.game.resourceManager->Resources();
        if (auto bread = resources.find(kBread); bread != resources.end())
            bread->second->SetAmounts(kBreadOwned, 0);
    }
    const test::QuestDialogQuest quest = test::AutoQuest(500100, 3);
    return KXUIBuilder::MakeAndPushAutoQuestStatusDialog(
               s.hud, &s.session, quest.definition, quest.steps, [] {}, [] {}, nullptr) != nullptr;
}

bool AutoComplete(Scene& s) {
    const test::QuestDialogQuest quest = test::AutoQuest(500101, 3);
    return KXUIBuilder::MakeAndAddAutoQuestCompleteDialog(
               s.Layer(), s.hud, &s.session, ScreenRowSteps::QuestReward(*quest.definition),
               quest.definition) != nullptr;
}

// The start banner promises the line's reward; the complete one names it.
bool LineStart(Scene& s) {
    return KXUIBuilder::MakeAndAddQuestLineStartDialog(
               s.Layer(), &s.session, s.FirstRentReward(), "Settling in",
               "Help the town settle in and a cottage of your own is waiting at the end.",
               "portrait_mayor.png", "portrait_cottage.png") != nullptr;
}

bool LineComplete(Scene& s) {
    return KXUIBuilder::MakeAndAddQuestLineCompleteDialog(
               s.Layer(), &s.session, s.FirstRentReward(), "Settled in",
               "The town has settled in nicely. The cottage is yours to place.",
               "portrait_mayor.png", "portrait_cottage.png", "Cottage") != nullptr;
}

struct QuestShot {
    const char* name;
    bool (*push)(Scene&);
};

// clang-format off
constexpr QuestShot kQuestShots[] = {
    {"quest_start",            PlainStart},
    {"quest_complete",         PlainComplete},
    {"quest_chunk_start",      ChunkStart},
    {"quest_chunk_complete",   ChunkComplete},
    {"quest_status_no_line",   ChunkStatusWithoutLine},
    {"auto_quest_status",      AutoStatus},
    {"auto_quest_complete",    AutoComplete},
    {"quest_line_start",       LineStart},
    {"quest_line_complete",    LineComplete},
};
// clang-format on

}  // namespace

bool PushQuestDialog(Session& session, std::string_view name) {
    const QuestShot* row = nullptr;
    for (const QuestShot& r : kQuestShots)
        if (name == r.name) row = &r;
    Game* game = session.TheGame().get();
    if (!row || !game) return false;
    // The HUD posted by the play mode, put back for the dialogs that look for it.
    Value posted = session.CheckAsyncRequest("standard_screen");
    std::shared_ptr<KXGUIStandardScreen> hud = posted.AsObject<KXGUIStandardScreen>();
    if (posted.Kind() != ValueKind::Null)
        session.AddAsyncResponse("standard_screen", posted, false);
    // The queue and the tracker both slide the HUD out while a quest dialog is up.
    KXUIBuilder::TurnHudOff(&session);
    Scene scene{session, *game, hud.get(), nullptr};
    return row->push(scene);
}

}  // namespace town::shot
