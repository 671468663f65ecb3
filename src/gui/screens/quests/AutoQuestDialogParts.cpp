/*
 * Fills the parts that the auto-quest dialogs have in common, finding the widgets by name in
 * whichever dialog is passed in. Fill is the entry point: it totals the rewards with SumRewards,
 * gets the body from BodyText and writes the results into the dialog's labels and images. No state
 * is kept between calls.
 */
#include "gui/screens/quests/AutoQuestDialogParts.h"

#include <exception>

#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/residents/ResidentScreenParts.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "quests/QuestDefinition.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

constexpr const char* kPlaceholder = "{0}";

// A reward without an amounts map, or without an entry for the resource, counts as 0.
int32_t AmountOf(const Reward& reward, int32_t resource) {
    if (!reward.ResourceAmounts()) return 0;
    const auto found = reward.ResourceAmounts()->find(resource);
    return found == reward.ResourceAmounts()->end() ? 0 : found->second;
}

void Write(const KXGUIElement& dialog, const char* name, const std::string& text) {
    ResidentScreenParts::Write(dialog.FindChildAs<KXGUILabel>(name), text);
}

}  // namespace

// Null rewards are skipped. Gold 50 with experience 10, a null, then experience 5 gives 50 and 15;
// an empty list gives 0 and 0.
AutoQuestDialogParts::RewardSums AutoQuestDialogParts::SumRewards(
    const std::vector<RewardPtr>& rewards) {
    RewardSums sums;
    for (const RewardPtr& reward : rewards) {
        if (!reward) continue;
        sums.gold += AmountOf(*reward, ResourceManager::SOFT_CURRENCY);
        sums.experience += AmountOf(*reward, ResourceManager::XP);
    }
    return sums;
}

std::string AutoQuestDialogParts::BodyText(Session* session, const std::string& body,
                                           const QuestDefinition* quest) {
    std::string text = Language::Get(body);
    // Texts without the placeholder return before the game is touched; a negative character id
    // means the quest names nobody.
    if (text.find(kPlaceholder) == std::string::npos || !quest || quest->AutoQuestCharacterID() < 0)
        return text;
    Game* game = ResidentScreenParts::GameOf(session);
    const Simulated* character =
        game && game->simulation
            ? game->simulation->FindSimulated(std::optional<int32_t>(quest->AutoQuestCharacterID()))
            : nullptr;
    // The id may belong to something that is not a resident; the placeholder then stays in the
    // text.
    if (!character || !character->HasEntity<ResidentEntity>()) return text;
    const std::string name = ResidentScreenParts::ResidentName(character);
    // The search resumes behind the inserted name, so a name that itself contained "{0}" could not
    // loop forever. In "Hi {0}, {0}!" with "Ann" the first hit is at 3 and the next search starts
    // at 6.
    for (size_t at = text.find(kPlaceholder); at != std::string::npos;
         at = text.find(kPlaceholder, at + name.size()))
        text.replace(at, std::char_traits<char>::length(kPlaceholder), name);
    return text;
}

void AutoQuestDialogParts::Fill(KXGUIElement& dialog, Session* session,
                                const std::optional<std::string>& heading,
                                const std::optional<std::string>& body,
                                const std::optional<std::string>& portrait,
                                const std::vector<RewardPtr>& rewards,
                                const QuestDefinition* quest) {
    const RewardSums sums = SumRewards(rewards);
    Write(dialog, "reward_gold_label", std::to_string(sums.gold));
    Write(dialog, "reward_xp_label", std::to_string(sums.experience));
    Write(dialog, "dialog_heading", Language::Get(heading.value_or("")));
    auto* bodyLabel = dialog.FindChildAs<KXGUILabel>("dialog_body");
    if (bodyLabel) {
        bodyLabel->SetText(BodyText(session, body.value_or(""), quest));
        if (auto* boundary = dialog.FindChildAs<KXGUIAtlasImage>("dialog_body_boundary")) {
            // A failure while fitting the body is logged and goes no further, so the reward title,
            // portrait and shadow below are still filled.
            try {
                bodyLabel->AdjustText(boundary);
            } catch (const std::exception& error) {
                MVUtils::ErrorLog(Value(std::string(error.what())));
            }
        }
    }
    Write(dialog, "reward_label", Language::Get("!!PREFAB_REWARD") + ":");
    // Without a portrait name the picture keeps what the template gave it.
    if (auto* picture = dialog.FindChildAs<KXGUIAtlasImage>("portrait"); picture && portrait)
        picture->SetTextureFromAtlas(*portrait, true, false, false, false, false, 0.0f);
    // Black at a fifth of full opacity, set whether or not a portrait was given.
    if (auto* shadow = dialog.FindChildAs<KXGUIImage>("portrait_shadow"))
        shadow->SetColor(platform::Color(0.0f, 0.0f, 0.0f, 0.2f));
}

}  // namespace town
