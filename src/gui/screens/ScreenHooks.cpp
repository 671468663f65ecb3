#include "gui/screens/ScreenHooks.h"

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "services/analytics/KXAnalytics.h"
#include "session/Session.h"

namespace town {

namespace {

ResourceManager* ResourcesOf(Session& session) {
    Game* game = session.TheGame().get();
    return game ? game->resourceManager.get() : nullptr;
}

void CopyAmounts(const AmountMapPtr& from, KXGUIModalDialog::Amounts& to) {
    if (!from) return;
    for (const auto& [id, amount] : *from) to[id] = amount;
}

}  // namespace

void InstallScreenHooks() {
    KXGUIRewardWidget::RegisterComponentType();
    KXGUIScreen::LogDialog = [](Session& session, const std::string& dialogName,
                                const std::string& buttonName, double elapsedMs) {
        ResourceManager* resources = ResourcesOf(session);
        const int32_t level = resources ? resources->Query(ResourceManager::LEVEL) : -1;
        if (session.Analytics)
            session.Analytics->LogDialog(dialogName, buttonName, elapsedMs, level);
    };
    KXGUIModalDialog::CreateRewardWidget =
        [](const std::shared_ptr<platform::ObjectTemplate>& widgetTemplate, KXGUIElement* parent,
           float xOffset, const std::string& texture, int32_t amount,
           const std::string& prefix) -> std::shared_ptr<KXGUIImage> {
        return KXGUIRewardWidget::Create(widgetTemplate, parent, xOffset, texture, amount, prefix);
    };
    KXGUIModalDialog::ReadRewardAmounts = [](const Reward& reward,
                                             KXGUIModalDialog::Amounts& resources,
                                             KXGUIModalDialog::Amounts& buildings) {
        CopyAmounts(reward.ResourceAmounts(), resources);
        CopyAmounts(reward.BuildingAmounts(), buildings);
    };
    KXGUIModalDialog::ResourceTexture = [](Session& session, int32_t did) -> std::string {
        ResourceManager* resources = ResourcesOf(session);
        if (!resources) return "";
        auto found = resources->Resources().find(did);
        if (found == resources->Resources().end() || !found->second) return "";
        return found->second->GetResourceTexture().value_or("");
    };
    KXGUIModalDialog::BuildingPortrait = [](Session&, int32_t did) -> std::string {
        std::shared_ptr<Blueprint> blueprint =
            EntityManager::GetBlueprint(std::optional<std::string>("building"), did, true);
        Value portrait;
        if (!blueprint || !blueprint->Invariable().TryGetValue("portrait", portrait) ||
            !portrait.IsString())
            return "";
        return portrait.AsString();
    };
}

}  // namespace town
