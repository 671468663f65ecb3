#include "session/LayerHooks.h"

#include "backend/core/LogDumpSender.h"
#include "economy/features/BuildingUnlockManager.h"
#include "economy/features/FeatureManager.h"
#include "economy/rewards/ItemDropManager.h"
#include "economy/rewards/RewardCap.h"
#include "economy/rewards/RewardManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/MVUtils.h"
#include "gamestate/Player.h"
#include "gamestate/RecordHooks.h"
#include "gui/toolkit/GUIView.h"
#include "presentation/DisplayPrototypeRegistration.h"
#include "session/ResourceSideEffects.h"
#include "session/Session.h"
#include "world/behaviours/KindStatesRegistration.h"

namespace town {

namespace {

// The records' steps on the economy managers.
void InstallRecordHooks() {
    RecordHooks::UnlockBuilding = [](BuildingUnlockManager& manager, int32_t did) {
        manager.UnlockBuilding(did);
    };
    RecordHooks::UnlockFeature = [](FeatureManager& manager, std::string_view feature) {
        manager.UnlockFeature(feature);
    };
    RecordHooks::AddPickupTrigger = [](ItemDropManager& drops, const DictPtr& trigger) {
        drops.AddPickupTrigger(trigger);
    };
    RecordHooks::RemovePickupTrigger = [](ItemDropManager& drops, const Identity& dropId) {
        drops.RemovePickupTrigger(dropId);
    };
    RecordHooks::RemovePickupTriggerFromGameState =
        &ItemDropManager::RemovePickupTriggerFromGameState;
    RecordHooks::ApplyRewardToGameState = &RewardManager::ApplyToGameState;
    RecordHooks::ResetRewardCap = [](RewardCap& cap, int32_t jelly, int32_t recipes,
                                     uint64_t expiration) {
        cap.Reset(jelly, recipes, expiration);
    };
}

}  // namespace

void InstallLayerHooks() {
    LogDumpSender::Install();
    MVUtils::SetSessionGameReader(
        [](Session* session) { return MVUtils::GetGameJsonFile(session->ThePlayer().get()); });
    CommonUtils::ReadResolutionFactor = [] { GUIView::ResolutionScaleFactor(); };
    CommonUtils::ResetResolutionFactor = [] { GUIView::ResetResolutionFactor(); };
    RegisterKindStates();
    RegisterDisplayPrototypes();
    RegisterResourceSideEffects();
    InstallRecordHooks();
}

}  // namespace town
