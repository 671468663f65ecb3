// One gift slot of the community event screen: picture, lock, name, and its cost or "next" mark.
#pragma once

#include <memory>
#include <string>

#include "backend/services/CirrantCommunityEvent.h"
#include "economy/events/CommunityEvent.h"
#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace town {

class KXGUIAtlasImage;
class KXGUILabel;
class Session;

class KXGUICommunityEventReward : public KXGUIElement {
  public:
    // Template settings.
    std::shared_ptr<KXGUIAtlasImage> m_pRewardImage;
    std::shared_ptr<KXGUIElement> m_pLockedImage;
    platform::Color m_pLockedColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::shared_ptr<KXGUILabel> m_pRewardLabel;
    std::shared_ptr<KXGUIElement> costGroup;
    std::shared_ptr<KXGUILabel> m_pValueLabel;
    std::shared_ptr<KXGUIElement> m_pNextImage;
    std::shared_ptr<KXGUIAtlasImage> m_pCurrencyImage;
    // The picture's size as the template made it.
    platform::Vector2 m_pRewardSize;

    void Awake() override;
    // Fills the slot from the event, the gift's sheet row and its backend state.
    void SetData(Session* pSession, const CommunityEvent& pEvent,
                 const CommunityEvent::Reward* pReward,
                 const CirrantCommunityEvent::Reward& pCirrantReward, bool bIsPurchasable,
                 bool bHideCost);

    // A picture the sheets name; "n/a" (or nothing) keeps the template's own.
    static void SetPicture(KXGUIAtlasImage* image, const std::string& frame);

    static void RegisterComponentType();
};

}  // namespace town
