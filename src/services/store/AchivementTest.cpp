/*
 * Sets up the panel's buttons in the constructor, each bound to a call on the shared game services
 * or to a scene load; answers from the services come back through listeners.
 */
#include "services/store/AchivementTest.h"

#include <memory>

#include "foundation/MVUtils.h"

namespace town {

AchivementTest::AchivementTest(std::shared_ptr<platform::AmazonGameServices> services,
                               SceneLoader loadScene)
    : DeveloperPanel(std::move(loadScene)), services_(std::move(services)) {
    // The button actions capture this, so they must not be run after the panel is gone.
    AddButton("Init", [this] {
        services_->SetServiceListeners(
            // Held weakly: the services keep their listeners, so a strong hold would be a cycle.
            [weak = std::weak_ptr<platform::AmazonGameServices>(services_)] {
                // Once the services are gone, lock() gives null and the signal is dropped.
                if (const auto services = weak.lock()) services->RequestLocalPlayerProfile();
            },
            [](const std::string& error) {
                MVUtils::WarningLog("AchivementTest: service not ready: " + error);
            });
        // Called after the listeners are set, so that a result reported during the call already
        // has a receiver.
        services_->Initialize(false, true, false);
    });
    AddButton("show achivement", [this] { services_->ShowAchievementsOverlay(); });
    AddButton("update achiveent",
              [this] { services_->UpdateAchievementProgress("achievement1", 50.0f); });
    AddButton("get userId", [this] {
        services_->SetProfileListeners(
            [](const std::string& playerId, const std::string&) { MVUtils::ErrorLog(playerId); },
            [](const std::string& error) {
                MVUtils::WarningLog("AchivementTest: no profile: " + error);
            });
        services_->RequestLocalPlayerProfile();
    });
    AddButton("load", [this] { LoadScene("Scene0"); });
}

}  // namespace town
