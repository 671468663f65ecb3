/*
 * Builds the icon-and-amount widgets that show a reward, singly or as a row placed by a running x
 * offset. Creation goes through Instantiated, which registers the component types and copies a
 * template; the two Create overloads and Alloc build on it and answer null when it fails.
 * SetupRewardWidget walks a reward's amounts and hands them one after another to AddRewardWidget,
 * which takes a widget from the shared pool or makes a new one, fills it and moves the offset on.
 * Pooled widgets go back through ReleaseRewardWidget or ClearWidgetPool.
 */
#include "gui/screens/KXGUIRewardWidget.h"

#include <array>
#include <cmath>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "foundation/TextFormat.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"

namespace town {

// The lookup lets this be called again and again, as Instantiated and SharedTemplate do before
// they touch a template.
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

// The shared template; the component types are registered first, as reading the template
// already needs them.
std::shared_ptr<platform::ObjectTemplate> SharedTemplate() {
    KXGUI::RegisterComponentTypes();
    KXGUIRewardWidget::RegisterComponentType();
    return platform::Resources::Load<platform::ObjectTemplate>("Prefabs/GUI/Widgets/RewardWidget");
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
    // A second call keeps the existing pool and the widgets it has handed out; AddRewardWidget
    // relies on this and calls it for each cached widget.
    if (widgetsPool) return;
    widgetsPool = MVPool<std::shared_ptr<KXGUIRewardWidget>>::CreatePool(kPoolSize, &Alloc);
}

std::shared_ptr<KXGUIRewardWidget> KXGUIRewardWidget::Alloc() {
    std::shared_ptr<KXGUIRewardWidget> widget = Instantiated(SharedTemplate());
    if (!widget) return nullptr;
    // The counter moves on after a successful copy, so a failed one leaves no gap in the names
    // RewardWidget_0, RewardWidget_1 and on.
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

std::shared_ptr<KXGUIRewardWidget> KXGUIRewardWidget::Create(KXGUIElement* parent, float xOffset) {
    std::shared_ptr<KXGUIRewardWidget> widget = Instantiated(SharedTemplate());
    if (!widget) return nullptr;
    widget->BriefSetup(parent, xOffset);
    return widget;
}

void KXGUIRewardWidget::BriefSetup(KXGUIElement* parent, float xOffset) {
    sceneObject()->SetName("Reward");
    SetParent(parent);
    tform()->SetLocalPosition(platform::Vector3(xOffset, 0.0f, 0.0f));
}

// False for dim does not restore a label dimmed before: it leaves the alpha as it stands. In
// AddRewardWidget, SetTextColor has set it to 0.5 by then.
void KXGUIRewardWidget::SetText(const std::string& text, bool dim) {
    if (!label) return;
    label->SetText(text);
    if (dim) label->SetAlpha(0.2f);
}

void KXGUIRewardWidget::SetPrefixText(const std::string& text, bool dim) {
    if (!prefixLabel) return;
    prefixLabel->SetText(text);
    if (dim) prefixLabel->SetAlpha(0.2f);
}

void KXGUIRewardWidget::SetTextScale(float scale) {
    for (KXGUILabel* each : {prefixLabel, label})
        if (ZNTextSprite* sprite = each ? each->textSprite() : nullptr)
            sprite->SetScale(platform::Vector2(scale, scale));
}

// Overwrites the alpha that a dimming SetText or SetPrefixText has set, so it has to run before
// them.
void KXGUIRewardWidget::SetTextColor(platform::Color color) {
    // The labels are always drawn half transparent.
    color.a = 0.5f;
    for (KXGUILabel* each : {prefixLabel, label})
        if (each) each->SetColor(color);
}

// Call it once the amount is set: a later SetText changes the label alone and not the outline
// copies.
void KXGUIRewardWidget::CreateTextStroke(platform::Color color) {
    if (!label) return;
    static constexpr std::array<platform::Vector3, 4> kOffsets{
        platform::Vector3(0.02f, 0.0f, 0.01f),
        platform::Vector3(-0.02f, 0.0f, 0.01f),
        platform::Vector3(0.0f, 0.02f, 0.01f),
        platform::Vector3(0.0f, -0.02f, 0.01f),
    };
    // Every copy is made before any is put under the label: a copy made later would copy the
    // earlier ones with it, fifteen stacked outlines instead of four.
    platform::SceneObjectPtr original = label->sceneObject()->shared_from_this();
    std::array<platform::SceneObjectPtr, kOffsets.size()> copies;
    for (platform::SceneObjectPtr& copy : copies)
        copy = platform::Instantiator::Instantiate(original);
    // The index ties a copy to its offset and name, so when one copy fails the others keep their
    // places: without copy 1 the outline lacks just the side at -0.02 in x.
    for (size_t i = 0; i < kOffsets.size(); ++i) {
        const platform::SceneObjectPtr& copy = copies[i];
        if (!copy) continue;
        copy->SetName("reward_label_outline" + std::to_string(i));
        copy->SetParent(label->sceneObject(), true);
        copy->transform().SetLocalPosition(kOffsets[i]);
        if (auto* outline = copy->GetComponent<KXGUILabel>().get()) outline->SetColor(color);
    }
}

std::shared_ptr<KXGUIRewardWidget> KXGUIRewardWidget::AddRewardWidget(
    const std::string& texture, const std::string& text, const std::string& prefix,
    KXGUIElement* marker, float& markerXOffset, int32_t& rewardCount, float rewardGapSize,
    platform::Color textColor, bool dim, bool useCache, float scale) {
    std::shared_ptr<KXGUIRewardWidget> widget;
    if (useCache) {
        MakeRewardWidgetPool();
        widget = widgetsPool->Create(&Alloc);
        if (!widget) return nullptr;
        // Alloc switched the children off as well, so the recursive form is needed to bring the
        // labels back.
        widget->sceneObject()->SetActiveRecursively(true);
        widget->BriefSetup(marker, markerXOffset);
    } else {
        widget = Create(marker, markerXOffset);
        if (!widget) return nullptr;
    }
    // A resource without icon or a building without portrait keeps the template's picture.
    if (!texture.empty()) widget->KXGUIAtlasImage::SetTextureFromAtlas(texture);
    widget->SetTextScale(scale);
    // The colour goes before the texts: it sets both alphas to 0.5, and a dimmed text must lower
    // them to 0.2 afterwards.
    widget->SetTextColor(textColor);
    widget->SetPrefixText(prefix, dim);
    widget->SetText(text, dim);
    if (dim) widget->SetColor(platform::Color(1.0f, 1.0f, 1.0f, 0.2f));
    // Measured last, because Width depends on the picture and texts just set. A width of 60 with a
    // gap of 10 moves the next widget on by 0.7.
    markerXOffset += static_cast<float>(widget->Width() + rewardGapSize) * 0.01f;
    ++rewardCount;
    return widget;
}

std::vector<std::shared_ptr<KXGUIRewardWidget>> KXGUIRewardWidget::SetupRewardWidget(
    const ResourceManager& resMgr, const Reward& reward, const std::string& prefix,
    int32_t maxCount, KXGUIElement* marker, float rewardGapSize, bool dim,
    platform::Color textColor, bool useCache, float scale) {
    std::vector<std::shared_ptr<KXGUIRewardWidget>> row;
    float xOffset = 0.0f;
    int32_t count = 0;
    // Returns true when the row is full. The test follows the adding, so a maxCount of 0 still
    // gives one widget. A widget that could not be made enters the row as null and is not counted,
    // so users of the row must check for null.
    auto add = [&](const std::string& texture, int32_t amount) {
        row.push_back(AddRewardWidget(texture, std::to_string(amount), prefix, marker, xOffset,
                                      count, rewardGapSize, textColor, dim, useCache, scale));
        return count >= maxCount;
    };
    // A null map is skipped. With a maxCount of 3, two resources and two buildings give both
    // resources and the first building.
    if (const AmountMapPtr& resources = reward.ResourceAmounts()) {
        for (const auto& [did, amount] : *resources) {
            // An unknown resource still takes its place with its amount; the empty name makes
            // AddRewardWidget keep the template's picture.
            const auto found = resMgr.Resources().find(did);
            const std::string texture = found != resMgr.Resources().end() && found->second
                                            ? found->second->GetResourceTexture().value_or("")
                                            : std::string();
            if (add(texture, amount)) return row;
        }
    }
    if (const AmountMapPtr& buildings = reward.BuildingAmounts()) {
        for (const auto& [did, amount] : *buildings) {
            const std::shared_ptr<Blueprint> blueprint =
                EntityManager::GetBlueprint(std::optional<std::string>("building"), did, true);
            Value portrait;
            // The portrait is used when the blueprint exists, has the key and holds a string
            // there; the order of the tests keeps a null blueprint from being read.
            const bool has = blueprint &&
                             blueprint->Invariable().TryGetValue("portrait", portrait) &&
                             portrait.IsString();
            if (add(has ? portrait.AsString() : std::string(), amount)) return row;
        }
    }
    return row;
}

void KXGUIRewardWidget::ResetWidget(const std::shared_ptr<KXGUIRewardWidget>& widget) {
    if (!widget) return;
    widget->SetMuted(false);
    widget->SetParent(nullptr);
    widget->sceneObject()->SetActive(false);
}

void KXGUIRewardWidget::ClearWidgetPool() {
    if (widgetsPool) widgetsPool->Clear(&ResetWidget);
}

void KXGUIRewardWidget::ReleaseRewardWidget(const std::shared_ptr<KXGUIRewardWidget>& widget) {
    if (!widget) return;
    widget->SetMuted(false);
    if (widgetsPool) widgetsPool->Release(widget);
}

void KXGUIRewardWidget::Awake() {
    // The pointers do not own the children. A missing child or one of another type leaves null,
    // which the setters and Width check for.
    prefixLabel = dynamic_cast<KXGUILabel*>(FindChild("reward_prefix_label").get());
    label = dynamic_cast<KXGUILabel*>(FindChild("reward_label").get());
    KXGUIAtlasImage::Awake();
}

int KXGUIRewardWidget::Width() {
    // Texts of 12 and 30 pixels with an icon 24.5 wide give 42 + 24.5 + 5 = 71.5, rounded up to
    // 72. A missing label counts as 0.
    const int texts = (prefixLabel ? prefixLabel->Width() : 0) + (label ? label->Width() : 0);
    return static_cast<int>(std::ceil(static_cast<float>(texts) + Size().x + 5.0f));
}

}  // namespace town
