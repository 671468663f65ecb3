// The wish panel of the resident windows: how long the resident stays full, or the food it
// wishes for with the button that grants it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Vector2.h"

namespace town {

class KXGUIAtlasImage;
class KXGUIButton;
class KXGUILabel;
class KXGUIProgressMeter;
class KXGUIPulseButton;
class ResidentEntity;
class Session;
class Simulated;

// The full view counts down to the next wish and offers its rush and watch-ad buttons; the
// hungry view shows the wish. Once hungry it stays so while shown: feeding closes the window.
class KXGUICharacterWishWidget : public KXGUIElement {
  public:
    using Action = std::function<void()>;
    enum class eWishState : int32_t { eFull = 0, eHungry = 1, eNone = 2 };

    std::shared_ptr<KXGUIAtlasImage> m_pWishIcon;
    std::shared_ptr<KXGUIAtlasImage> m_pCurrencyImage;
    std::shared_ptr<KXGUILabel> m_pWishNameLabel;
    std::shared_ptr<KXGUILabel> m_pWishProgressLabel;
    std::shared_ptr<KXGUILabel> m_pWishFullTimeLabel;
    std::shared_ptr<KXGUILabel> m_pWishSoftRewardLabel;
    std::shared_ptr<KXGUILabel> m_pWishXPRewardLabel;
    std::shared_ptr<KXGUILabel> m_pWishRushCostLabel;
    std::shared_ptr<KXGUILabel> m_pGrantWishButtonLabel;
    std::shared_ptr<KXGUILabel> m_pWishCountLabel;
    std::shared_ptr<KXGUIProgressMeter> m_pWishProgressMeter;
    std::shared_ptr<KXGUIPulseButton> m_pGrantWishButton;
    std::shared_ptr<KXGUIButton> m_pRushWishButton;
    std::shared_ptr<KXGUIButton> m_pWatchAdButton;
    platform::SceneObject* m_pFullParent = nullptr;
    platform::SceneObject* m_pHungryParent = nullptr;
    Simulated* m_pSimulated = nullptr;
    std::shared_ptr<ResidentEntity> m_pEntity;
    Session* m_pSession = nullptr;
    Action m_pFeedWishAction;
    Action m_pRushWishAction;
    Action m_pOnWatchAdAction;
    std::optional<int32_t> m_nHungerResourceID;
    platform::Vector2 m_pWishIconSize;
    eWishState m_eWishState = eWishState::eNone;

    static void RegisterComponentType();

    void Awake() override;
    // Every visit: the resident, its actions, and the view its hunger calls for.
    void SetData(Session* pSession, Simulated* pSimulated, Action pFeedWishAction,
                 Action pRushWishAction, Action onWatchAd);
    void UpdateData();
    // The per-frame step.
    void Update() override { UpdateData(); }
    // Fills the hungry view from the stored wish; the argument is not read.
    void SetVisualsForHungerResourceID(std::optional<int32_t> nHungerResourceID);
    platform::Vector2 GetRushWishButtonPosition();

  private:
    void ShowHungry();
    void RefreshFull();
    void UpdateGrantButton();

    // The full view's countdown shown last: the labels change only when it does.
    std::optional<uint64_t> shownUntilHungry_;
};

}  // namespace town
