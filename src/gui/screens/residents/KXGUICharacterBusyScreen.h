// The busy resident window: the task under way counting down, its rushes, and the wish.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "economy/tasks/Task.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIAtlasImage;
class KXGUIButton;
class KXGUICharacterWishWidget;
class KXGUILabel;
class KXGUIProgressMeter;
class ResidentEntity;
class Simulated;

// Made by the screen builder and set up again on every visit. Once the task's time is up the
// task part is hidden and the countdown stops for good; the wish widget goes on by itself.
class KXGUICharacterBusyScreen : public KXGUIScreen {
  public:
    using Action = std::function<void()>;

    std::shared_ptr<KXGUICharacterWishWidget> m_pWishWidget;
    std::shared_ptr<KXGUIAtlasImage> m_pCharacterPortrait;
    std::shared_ptr<KXGUIAtlasImage> m_pCurrencyImage;
    std::shared_ptr<KXGUILabel> m_pTaskNameLabel;
    std::shared_ptr<KXGUILabel> m_pTaskSoftRewardLabel;
    std::shared_ptr<KXGUILabel> m_pTaskXPRewardLabel;
    std::shared_ptr<KXGUILabel> m_pTaskProgressLabel;
    std::shared_ptr<KXGUILabel> m_pTaskRushCostLabel;
    std::shared_ptr<KXGUILabel> m_pCharacterNameLabel;
    std::shared_ptr<KXGUIProgressMeter> m_pTaskProgressMeter;
    std::shared_ptr<KXGUIButton> m_pRushTaskButton;
    std::shared_ptr<KXGUIButton> m_pWatchTaskAdButton;
    platform::SceneObject* m_pTaskInProgressParent = nullptr;
    platform::Vector3 m_pCharacterPortraitSize;
    Simulated* m_pSimulated = nullptr;
    std::shared_ptr<ResidentEntity> m_pEntity;
    TaskPtr m_pTask;
    Action m_pRushTaskAction;
    Action m_pWatchTaskAdAction;
    uint64_t m_ulTaskTimeLeft = 0;
    // The rush price shown last, for the analytics of a confirmed rush.
    int32_t taskRushCost = 0;

    void Awake() override;
    void SetupDialogInfo(Simulated* pSimulated, const TaskPtr& pTask, Action pFeedWishAction,
                         Action pRushWishAction, Action pRushTaskAction, Action onWatchWishAd,
                         Action onWatchTaskAd);
    // The countdown; the base screen's step does not run here.
    void Update() override;
    platform::Vector2 GetWishWidgetRushButtonPosition();
    platform::Vector2 GetTaskRushButtonPosition();

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    void ShowProgress();
    void ShowPortrait();

    // What the progress showed last, so a frame with the same second writes nothing.
    std::optional<uint64_t> shownTimeLeft_;
    bool shownWalking_ = false;
};

}  // namespace town
