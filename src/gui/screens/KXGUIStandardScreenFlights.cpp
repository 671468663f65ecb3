// The goods icons the HUD flies between its goods widget and the town.
#include <algorithm>
#include <string>

#include "gui/screens/KXGUIInventoryHudWidget.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/toolkit/widgets/KXGUIPulseImage.h"
#include "platform/engine/SceneObject.h"
#include "session/Session.h"
#include "world/behaviours/GoodReturnRequest.h"
#include "world/behaviours/GoodToSimulatedDeliveryRequest.h"

namespace town {

namespace {

// Each accepted goods request gets a pulsing icon, placed at a screen position the request works
// out from the session and the widget's position, and is then held in goodWidgetTransfers. From
// there AdvanceGoodsFlights moves it on by one Fly step per call until Fly returns true. The
// request carries its own icon, so the list entry is all that is needed to end a flight and
// destroy what it drew.
constexpr float kIconAmplitude = 2.0f;
constexpr float kDeliveryPeriod = 0.5f;
constexpr float kReturnPeriod = 0.2f;

}  // namespace

platform::Vector2 KXGUIStandardScreen::WidgetScreenPosition() {
    return inventory ? inventory->GetScreenPosition() : platform::Vector2();
}

void KXGUIStandardScreen::DeliverGood(
    std::shared_ptr<GoodToSimulatedDeliveryRequest> goodDelivery) {
    // Without a session the start position cannot be worked out, so the request is dropped before
    // an icon exists.
    if (!goodDelivery || session == nullptr) return;
    std::shared_ptr<KXGUIPulseImage> icon =
        KXGUIPulseImage::Create(this, goodDelivery->materialName, FoodDeliverySize, kIconAmplitude,
                                kDeliveryPeriod, nullptr);
    icon->sceneObject()->SetName("HudDeliveryIcon_" + icon->name());
    icon->SetScreenPosition(
        goodDelivery->GetOriginalScreenPosition(*session, WidgetScreenPosition()));
    icon->Pulser()->PulseOneShot();
    goodDelivery->icon = icon;
    goodWidgetTransfers.push_back(std::move(goodDelivery));
}

void KXGUIStandardScreen::ReturnGood(std::shared_ptr<GoodReturnRequest> goodReturn) {
    if (!goodReturn || session == nullptr) return;
    std::shared_ptr<KXGUIPulseImage> icon = KXGUIPulseImage::Create(
        this, goodReturn->materialName, FoodDeliverySize, kIconAmplitude, kReturnPeriod, nullptr);
    icon->sceneObject()->SetName("HudReturnIcon_" + icon->name());
    icon->SetScreenPosition(
        goodReturn->GetOriginalScreenPosition(*session, WidgetScreenPosition()));
    // A return pulses in a loop for as long as its icon lives, while a delivery pulses once.
    icon->Pulser()->PulseStartLoop();
    goodReturn->icon = icon;
    goodWidgetTransfers.push_back(std::move(goodReturn));
}

void KXGUIStandardScreen::AdvanceGoodsFlights(Session& on) {
    if (goodWidgetTransfers.empty()) return;
    const platform::Vector2 widget = WidgetScreenPosition();
    for (const std::shared_ptr<GoodWidgetTransfer>& flight : goodWidgetTransfers) {
        // Finished flights are only noted here, because erasing from the list inside this loop
        // would invalidate its iterators.
        if (flight->Fly(on, widget)) goodWidgetTransferCorpses.push_back(flight);
        if (inventory) inventory->IncrementDeductionsForTick(flight->goodId);
        // A flight in progress keeps refilling the countdown, so it does not run down while goods
        // are in the air.
        uiDuration = DISPLAY_UI_TIMEOUT;
    }
    // The pointers are matched by identity, so two flights of the same good end independently.
    for (const std::shared_ptr<GoodWidgetTransfer>& corpse : goodWidgetTransferCorpses) {
        std::erase(goodWidgetTransfers, corpse);
        if (corpse->icon) corpse->icon->Destroy();
        corpse->icon.reset();
    }
    goodWidgetTransferCorpses.clear();
}

}  // namespace town
