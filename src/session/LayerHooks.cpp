#include "session/LayerHooks.h"

#include <memory>
#include <optional>
#include <string>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/LogDumpSender.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/EconomyServices.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/crafting/CraftRecords.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/features/FeatureManager.h"
#include "economy/rewards/RewardManager.h"
#include "economy/swarm/SwarmManager.h"
#include "economy/tasks/TaskManager.h"
#include "economy/tasks/TaskRecords.h"
#include "economy/treasure/TreasureManager.h"
#include "economy/vending/VendingAction.h"
#include "foundation/CommonUtils.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gamestate/RecordReader.h"
#include "gamestate/actions/LevelUpAction.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/FoundMovieDialogInputData.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "gui/screens/ScreenHooks.h"
#include "gui/screens/ScreenServices.h"
#include "gui/toolkit/GUIView.h"
#include "guidance/GuidanceServices.h"
#include "guidance/RestrictInteraction.h"
#include "platform/engine/Color.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "presentation/BasicSprite.h"
#include "presentation/DisplayPrototypeRegistration.h"
#include "presentation/IDisplayController.h"
#include "presentation/KXCamera.h"
#include "presentation/PresentationServices.h"
#include "quests/GeneratedQuestActions.h"
#include "quests/MicroEvent.h"
#include "quests/MicroEventActions.h"
#include "quests/MicroEventManager.h"
#include "quests/QuestAction.h"
#include "services/ads/KXUpsightADManager.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "session/ResourceSideEffects.h"
#include "session/Session.h"
#include "session/SessionServices.h"
#include "world/behaviours/KindStatesRegistration.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"
#include "world/simulation/entities/TreasureEntity.h"

namespace town {

namespace {

// The readers of the record codes whose types live above the game-state layer.
void InstallRecordReaders() {
    using Action = PersistedActionBuffer::PersistedAction;
    Action::InstallReader(AutoQuestAllDoneAction::TYPE, ReaderOf<AutoQuestAllDoneAction>());
    Action::InstallReader(AutoQuestCleanupAction::TYPE, ReaderOf<AutoQuestCleanupAction>());
    Action::InstallReader(AutoQuestCraftCollectAction::TYPE,
                          ReaderOf<AutoQuestCraftCollectAction>());
    Action::InstallReader(AutoQuestCreateAction::TYPE, ReaderOf<AutoQuestCreateAction>());
    Action::InstallReader(MicroEventStartAction::TYPE, ReaderOf<MicroEventStartAction>());
    Action::InstallReader(MicroEventCompleteAction::TYPE, ReaderOf<MicroEventCompleteAction>());
    Action::InstallReader(MicroEventOpenAction::TYPE, ReaderOf<MicroEventOpenAction>());
    Action::InstallReader(MicroEventCloseAction::TYPE, ReaderOf<MicroEventCloseAction>());
    Action::InstallReader(QuestProgressAction::TYPE, ReaderOf<QuestProgressAction>());
    Action::InstallReader(QuestStartAction::TYPE, ReaderOf<QuestStartAction>());
    Action::InstallReader(QuestCompleteAction::TYPE, ReaderOf<QuestCompleteAction>());
    Action::InstallReader(RandomQuestCleanupAction::TYPE, ReaderOf<RandomQuestCleanupAction>());
    Action::InstallReader(RandomQuestCreateAction::TYPE, ReaderOf<RandomQuestCreateAction>());
    Action::InstallReader(VendingAction::TYPE, ReaderOf<VendingAction>());
}
}  // namespace

void InstallLayerHooks() {
    LogDumpSender::Install();
    MVUtils::SetSessionGameReader(
        [](Session* session) { return MVUtils::GetGameJsonFile(session->ThePlayer().get()); });
    CommonUtils::ReadResolutionFactor = [] { return GUIView::ResolutionScaleFactor(); };
    CommonUtils::ResetResolutionFactor = [] { GUIView::ResetResolutionFactor(); };
    CommonUtils::ResizeOpenGuiViews = [] { GUIView::ResizeOpenViews(); };
    KXUIBuilder::CameraEventHandler = [](Session& session, KXGUIEvent& event) {
        if (session.TheCamera != nullptr) session.TheCamera->HandleGUIEvent(event);
    };
    RegisterKindStates();
    RegisterDisplayPrototypes();
    RegisterResourceSideEffects();
    RegisterCraftRecords();
    TaskRecords::Register();
    InstallEconomyRegistries();
    InstallPresentationRegistries();
    InstallSessionRegistries();
    InstallGuidanceRegistries();
    InstallScreenRegistries();
    CirrantCommunityEventManager::SetSignatureHandler([](bool valid) {
        if (KXUpsightADManager* manager = KXUpsightADManager::Instance())
            manager->SignatureValidated(valid);
    });
    InstallRecordReaders();
    InstallScreenHooks();
}

}  // namespace town
