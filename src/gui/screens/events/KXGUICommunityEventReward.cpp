/*
 * Fills one gift slot from three sources: the event for the currency, the sheet row for pictures
 * and name, and the backend state for unlocked or acquired. SetData can run again on the same
 * widget, so it sets the picture size, colour, lock and name anew on each call. It relies on Awake
 * having stored the template's picture size first. SetPicture is also used by the event screen for
 * its banners and icons.
 */
#include "gui/screens/events/KXGUICommunityEventReward.h"

#include <string>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/events/CommunityEventReward.h"
#include "gamestate/Game.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/toolkit/localization/GroupedNumber.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "session/Session.h"

namespace town {

namespace {

void Show(const std::shared_ptr<KXGUIElement>& element, bool shown) {
    if (element) element->SetActive(shown);
}

// The localised "name" of the building blueprint with that did; empty without one.
std::string BuildingName(int32_t did) {
    // The sheet's name is a localisation key, so it goes through Language::Get. A missing
    // blueprint, a missing name or one that is not a string gives an empty label.
    std::shared_ptr<Blueprint> blueprint =
        EntityManager::GetBlueprint(EntityType::BUILDING, did, true);
    Value name;
    if (!blueprint || !blueprint->Invariable().TryGetValue("name", name) || !name.IsString())
        return "";
    return Language::Get(name.AsString());
}

}  // namespace

void KXGUICommunityEventReward::RegisterComponentType() {
    // The event screen calls this from its own registration, so a repeated call has to end here
    // without registering twice.
    if (platform::ComponentRegistry::Find("KXGUICommunityEventReward")) return;
    platform::ComponentRegistry::Register<KXGUICommunityEventReward>("KXGUICommunityEventReward")
        .Inherit<KXGUIElement>()
        .Field("m_pRewardImage", &KXGUICommunityEventReward::m_pRewardImage)
        .Field("m_pLockedImage", &KXGUICommunityEventReward::m_pLockedImage)
        .Field("m_pLockedColor", &KXGUICommunityEventReward::m_pLockedColor)
        .Field("m_pRewardLabel", &KXGUICommunityEventReward::m_pRewardLabel)
        .Field("costGroup", &KXGUICommunityEventReward::costGroup)
        .Field("m_pValueLabel", &KXGUICommunityEventReward::m_pValueLabel)
        .Field("m_pNextImage", &KXGUICommunityEventReward::m_pNextImage)
        .Field("m_pCurrencyImage", &KXGUICommunityEventReward::m_pCurrencyImage);
}

void KXGUICommunityEventReward::SetPicture(KXGUIAtlasImage* image, const std::string& frame) {
    if (image && !frame.empty() && frame != "n/a") image->SetTextureFromAtlas(frame);
}

void KXGUICommunityEventReward::Awake() {
    KXGUIElement::Awake();
    // Taken before SetData changes the picture, because SetData puts this size back each time.
    if (m_pRewardImage) m_pRewardSize = m_pRewardImage->Size();
}

void KXGUICommunityEventReward::SetData(Session* pSession, const CommunityEvent& pEvent,
                                        const CommunityEvent::Reward* pReward,
                                        const CirrantCommunityEvent::Reward& pCirrantReward,
                                        bool bIsPurchasable, bool bHideCost) {
    // Either flag opens the slot, so an acquired gift counts as open even when its unlocked flag
    // is not set.
    const bool open = pCirrantReward.m_bUnlocked || pCirrantReward.m_bAcquired;
    if (m_pRewardImage) {
        m_pRewardImage->SetSize(m_pRewardSize);
        // A locked gift with its own locked picture shows that one in white. Without one, the
        // normal picture is tinted with m_pLockedColor instead, and this also holds when the sheet
        // row is missing.
        const bool lockedPicture = pReward && pReward->m_sLockedTexture && !open;
        if (!lockedPicture) {
            if (pReward) SetPicture(m_pRewardImage.get(), pReward->m_sTexture);
            m_pRewardImage->SetColor(open ? platform::Color::white : m_pLockedColor);
        } else {
            SetPicture(m_pRewardImage.get(), *pReward->m_sLockedTexture);
            m_pRewardImage->SetColor(platform::Color::white);
        }
        // Set again after the picture, so the slot ends at the template's size whatever the new
        // frame did to it.
        m_pRewardImage->SetSize(m_pRewardSize);
    }
    if (m_pRewardLabel) {
        const bool lockedPicture = pReward && pReward->m_sLockedTexture && !open;
        // A locked gift loses its name if it has a locked picture or if the row asks for it;
        // otherwise the name shows even while locked.
        const bool hideName = !open && pReward && pReward->m_bHideNameWhenLocked;
        m_pRewardLabel->SetText(
            lockedPicture || hideName || !pReward ? std::string() : BuildingName(pReward->m_nID));
    }
    Show(m_pLockedImage, !open);

    Game* game = pSession ? pSession->TheGame().get() : nullptr;
    if (m_pCurrencyImage && game && game->resourceManager) {
        const ResourceTable& table = game->resourceManager->Resources();
        auto found = table.find(pEvent.m_nValueID);
        if (found != table.end() && found->second && found->second->GetResourceTexture())
            SetPicture(m_pCurrencyImage.get(), *found->second->GetResourceTexture());
    }

    if (!bIsPurchasable) {
        Show(costGroup, false);
        Show(m_pNextImage, false);
    } else if (bHideCost) {
        Show(costGroup, false);
        Show(m_pNextImage, true);
    } else {
        Show(costGroup, true);
        if (m_pValueLabel) m_pValueLabel->SetText(GroupedNumber::Format(pCirrantReward.m_nValue));
    }
}

}  // namespace town
