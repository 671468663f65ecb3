/*
 * Shows one good's stock and lets the player drag the good out by its icon. Initialize stores the
 * callbacks and hooks the drag buttons, SetProductToTrack picks the good, and OnUpdate then
 * refreshes visibility and number from the resource manager. Touches on the icon go through
 * HandleDragEvent, which relies on the amount last written by OnUpdate or SetAmount to choose
 * between a pull and an error pulse. The red error label turns white again through the callback
 * that Initialize gives the icon's pulser.
 */
#include "gui/screens/KXGUIInventoryWidgetRow.h"

#include <string>
#include <utility>

#include "content/ResourceManager.h"
#include "foundation/ServiceRegistry.h"
#include "gui/toolkit/ZNEvent.h"
#include "gui/toolkit/widgets/DragButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "platform/engine/Color.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "presentation/SoundService.h"

namespace town {

namespace {

// Through the sound service: the GUI plays on the game's player without depending on it.
void Play(SoundEffectManager* player, const char* sound) {
    // With no sound service installed, the sound is skipped.
    if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
        sounds->Play(player, sound);
}

// Null for a missing element, one without a scene object, or one without a DragButton, so callers
// test the result.
DragButton* DragButtonOf(KXGUIElement* element) {
    return element && element->sceneObject()
               ? element->sceneObject()->GetComponent<DragButton>().get()
               : nullptr;
}

}  // namespace

void KXGUIInventoryWidgetRow::RegisterComponentType() {
    if (platform::ComponentRegistry::Find("KXGUIInventoryWidgetRow")) return;
    platform::ComponentRegistry::Register<KXGUIInventoryWidgetRow>("KXGUIInventoryWidgetRow")
        .Inherit<KXGUIElement>()
        .Field("Icon", &KXGUIInventoryWidgetRow::Icon)
        .Field("Label", &KXGUIInventoryWidgetRow::Label);
}

void KXGUIInventoryWidgetRow::Initialize(SoundEffectManager* sfx, UiEventCallback uiCallback,
                                         DragCallback dragCallback,
                                         const std::string& textureName) {
    sfxMgr = sfx;
    onUiEventCallback = std::move(uiCallback);
    onDragCallback = std::move(dragCallback);
    if (Icon) {
        Icon->InitializePulser(Icon->RestingSize, Icon->Amplitude, Icon->Period,
                               [this] { ResetToNeutral(); });
        Icon->SetTextureFromAtlas(textureName);
    }
    // Keyed listeners: a row reused from the pool does not hear a touch twice.
    if (DragButton* icon = DragButtonOf(Icon.get()))
        icon->DragEvent.AddListener(EventDispatcher<Quen::ZNEvent>::ListenerType::Keyed(
            this, [this](const Quen::ZNEvent& evt) { HandleDragEvent(evt); }));
    if (DragButton* row = DragButtonOf(this))
        row->DragEvent.AddListener(EventDispatcher<Quen::ZNEvent>::ListenerType::Keyed(
            this, [this](const Quen::ZNEvent& evt) { OnRowDragEvent(evt); }, 1));
    ResetToNeutral();
}

void KXGUIInventoryWidgetRow::SetProductToTrack(int32_t product) {
    productId = product;
    SetSessionActionId("GrubWidget_Row_" + std::to_string(product));
    if (Icon) Icon->SetSessionActionId("GrubWidget_Icon_" + std::to_string(product));
}

void KXGUIInventoryWidgetRow::SetAmount(int32_t quantity) {
    if (quantity == amount) return;
    amount = quantity;
    if (Label) Label->SetText(std::to_string(quantity));
}

void KXGUIInventoryWidgetRow::OnUpdate(ResourceManager* resourceMgr, float topHideThreshold,
                                       float bottomHideThreshold) {
    const float y = GetScreenPosition().y;
    const bool shown = y <= bottomHideThreshold && y >= topHideThreshold;
    // An inactive row comes back only through this call, so the caller must keep updating hidden
    // rows too. Both limits count as shown: with thresholds 100 and 600, y = 600 is shown and y =
    // 601 is hidden.
    if (IsActive() != shown) SetActive(shown);
    // A stock of 5 with 2 deductions shows 3. The deductions are cleared right after, so they
    // count for one update only and must be added again before the next.
    SetAmount((resourceMgr ? resourceMgr->Query(productId) : 0) - fakeDeduction);
    fakeDeduction = 0;
}

void KXGUIInventoryWidgetRow::PulseError(int32_t count) {
    if (Icon && Icon->Pulser()) Icon->Pulser()->PulseOneShot(count);
    if (Label) Label->SetColor(platform::Color::red);
}

void KXGUIInventoryWidgetRow::ResetToNeutral() {
    if (Label) Label->SetColor(platform::Color::white);
}

void KXGUIInventoryWidgetRow::SetVisible(bool viz) {
    KXGUIElement::SetVisible(viz);
    if (Icon) Icon->SetVisible(viz);
    if (Label) Label->SetVisible(viz);
}

void KXGUIInventoryWidgetRow::SetRecipeIcon(const std::string& texture) {
    if (Icon) Icon->SetTextureFromAtlas(texture);
}

void KXGUIInventoryWidgetRow::HandleDragEvent(const Quen::ZNEvent& evt) {
    // The callbacks take a non-const reference, so they get a copy. Both share it: what the widget
    // changes in the event reaches the drag callback.
    Quen::ZNEvent touch = evt;
    if (onUiEventCallback) onUiEventCallback(touch);
    if (evt.type != Quen::ZNEvent::TOUCH_BEGIN) return;
    // Zero and negative amounts are both refused with the error sound and a red label.
    if (amount > 0) {
        if (onDragCallback) onDragCallback(productId, touch);
        return;
    }
    Play(sfxMgr, "Error");
    PulseError(0);
}

void KXGUIInventoryWidgetRow::OnRowDragEvent(const Quen::ZNEvent& evt) {
    Quen::ZNEvent touch = evt;
    if (onUiEventCallback) onUiEventCallback(touch);
}

}  // namespace town
