#include "gui/screens/KXGUIRewardWidget.h"

#include <cmath>

#include "foundation/TextFormat.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"

namespace town {

void KXGUIRewardWidget::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("KXGUIRewardWidget"))
        platform::ComponentRegistry::Register<KXGUIRewardWidget>("KXGUIRewardWidget");
}

namespace {

// A new widget of the template; null without one, or when the template holds no widget.
std::shared_ptr<KXGUIRewardWidget> Instantiated(
    const std::shared_ptr<platform::ObjectTemplate>& widgetTemplate) {
    if (!widgetTemplate) return nullptr;
    KXGUI::RegisterComponentTypes();
    KXGUIRewardWidget::RegisterComponentType();
    platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(widgetTemplate);
    return copy ? copy->GetComponent<KXGUIRewardWidget>() : nullptr;
}

}  // namespace

std::shared_ptr<KXGUIRewardWidget> KXGUIRewardWidget::Create(
    const std::shared_ptr<platform::ObjectTemplate>& widgetTemplate, KXGUIElement* parent,
    float xOffset, const std::string& texture, int32_t amount, const std::string& prefix) {
    std::shared_ptr<KXGUIRewardWidget> widget = Instantiated(widgetTemplate);
    if (!widget) return nullptr;
    widget->DetailedSetup(widgetTemplate, parent, xOffset, texture, amount, prefix);
    return widget;
}

void KXGUIRewardWidget::MakeRewardWidgetPool() {
    if (widgetsPool) return;
    widgetsPool = MVPool<std::shared_ptr<KXGUIRewardWidget>>::CreatePool(kPoolSize, &Alloc);
}

std::shared_ptr<KXGUIRewardWidget> KXGUIRewardWidget::Alloc() {
    static constexpr const char* kTemplate = "Prefabs/GUI/Widgets/RewardWidget";
    std::shared_ptr<KXGUIRewardWidget> widget =
        Instantiated(platform::Resources::Load<platform::ObjectTemplate>(kTemplate));
    if (!widget) return nullptr;
    widget->sceneObject()->SetName("RewardWidget_" + std::to_string(sNumAllocations++));
    widget->sceneObject()->SetActiveRecursively(false);
    if (GUIMainView* view = GUIMainView::GetInstance())
        widget->SetTransformParent(view->transform());
    return widget;
}

void KXGUIRewardWidget::DetailedSetup(const std::shared_ptr<platform::ObjectTemplate>&,
                                      KXGUIElement* parent, float xOffset,
                                      const std::string& texture, int32_t amount,
                                      const std::string& prefix) {
    sceneObject()->SetName("Reward_" + TextFormat::FloatToString(xOffset) + "_" +
                           std::to_string(amount));
    SetParent(parent);
    tform()->SetLocalPosition(platform::Vector3(xOffset, 0.0f, 0.0f));
    SetTextureFromAtlas(texture);
    if (prefixLabel) prefixLabel->SetText(prefix);
    if (label) label->SetText(std::to_string(amount));
}

void KXGUIRewardWidget::Awake() {
    prefixLabel = dynamic_cast<KXGUILabel*>(FindChild("reward_prefix_label").get());
    label = dynamic_cast<KXGUILabel*>(FindChild("reward_label").get());
    KXGUIAtlasImage::Awake();
}

int KXGUIRewardWidget::Width() {
    const int texts = (prefixLabel ? prefixLabel->Width() : 0) + (label ? label->Width() : 0);
    return static_cast<int>(std::ceil(static_cast<float>(texts) + Size().x + 5.0f));
}

}  // namespace town
