// The quest reminder's banner: a pulsing badge with a bar on the HUD's tracker button of a
// quest, squashing now and then; a tap on it acts as a tap on the tracker.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/JumpPattern.h"
#include "guidance/ClickableUiPointer.h"

namespace town {

class KXGUIPulseButton;

class QuestReminderBanner : public ClickableUiPointer {
  public:
    static constexpr const char* PREFAB_NAME = "Prefabs/GUI/Widgets/QuestReminder_Banner";
    static constexpr const char* kBarName = "QuestReminder_Bar";

    QuestReminderBanner() = default;

    // A new banner on the tracker button with this template's settings, its offset raised by
    // one (the widget then sits just in front of the button whatever the offset).
    std::shared_ptr<QuestReminderBanner> Spawn(
        Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
        const std::shared_ptr<KXGUIElement>& parentElement,
        const std::shared_ptr<KXGUIScreen>& containingScreen,
        const std::function<void()>& clickHandler, const std::optional<std::string>& barTexture,
        const std::optional<std::string>& circleTexture) const;

    using ClickableUiPointer::Initialize;
    // The pointer's set-up, the textures, the handler on the bar's taps, the place in front of
    // the button, a first pulse and the squash.
    void Initialize(Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
                    const std::shared_ptr<KXGUIElement>& parentElement,
                    const std::shared_ptr<KXGUIScreen>& containingScreen,
                    const std::function<void()>& clickHandler,
                    const std::optional<std::string>& barTexture,
                    const std::optional<std::string>& circleTexture, platform::Vector3 offset,
                    float rotationCwDeg, float alpha, platform::Vector2 scale);

    // The bar's squash; the banner ends with its run, whatever state its target is in.
    SessionActionManager::SpawnReturnCode OnUpdate(Game& game) override;

    KXGUIPulseButton* BannerSubElement() const { return bannerSubElement.lock().get(); }

  private:
    std::weak_ptr<KXGUIPulseButton> bannerSubElement;
    std::unique_ptr<JumpPattern> periodicSquisher;
};

}  // namespace town
