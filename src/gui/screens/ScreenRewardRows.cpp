/*
 * Answers the toolkit's questions about rewards from game content. Amounts come from the reward
 * itself, textures from the resource table of the session's game, and portraits from the building
 * blueprints. A texture or portrait that is not found comes back as an empty string.
 */
#include "gui/screens/ScreenRewardRows.h"

#include <optional>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "session/Session.h"

namespace town {

namespace {

// Entries are set, not summed, and the target is not cleared first: copying {5: 3} over {5: 10, 7:
// 1} leaves {5: 3, 7: 1}.
void CopyAmounts(const AmountMapPtr& from, RewardRowService::Amounts& to) {
    if (!from) return;
    for (const auto& [id, amount] : *from) to[id] = amount;
}

}  // namespace

std::shared_ptr<KXGUIImage> ScreenRewardRows::MakeRewardWidget(
    const std::shared_ptr<platform::ObjectTemplate>& widgetTemplate, KXGUIElement* parent,
    float xOffset, const std::string& texture, int32_t amount, const std::string& prefix) {
    return KXGUIRewardWidget::Create(widgetTemplate, parent, xOffset, texture, amount, prefix);
}

void ScreenRewardRows::ReadRewardAmounts(const Reward& reward, Amounts& resources,
                                         Amounts& buildings) {
    CopyAmounts(reward.ResourceAmounts(), resources);
    CopyAmounts(reward.BuildingAmounts(), buildings);
}

std::string ScreenRewardRows::ResourceTexture(Session& session, int32_t resourceDid) {
    Game* game = session.TheGame().get();
    ResourceManager* resources = game ? game->resourceManager.get() : nullptr;
    if (!resources) return "";
    auto found = resources->Resources().find(resourceDid);
    // Covers both an unknown did and a table entry that holds null, before the entry is
    // dereferenced below.
    if (found == resources->Resources().end() || !found->second) return "";
    return found->second->GetResourceTexture().value_or("");
}

std::string ScreenRewardRows::BuildingPortrait(Session&, int32_t buildingDid) {
    std::shared_ptr<Blueprint> blueprint =
        EntityManager::GetBlueprint(std::optional<std::string>("building"), buildingDid, true);
    Value portrait;
    // The type is checked before AsString, so a portrait that is absent or not a string gives the
    // empty result.
    if (!blueprint || !blueprint->Invariable().TryGetValue("portrait", portrait) ||
        !portrait.IsString())
        return "";
    return portrait.AsString();
}

}  // namespace town
