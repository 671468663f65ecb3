/*
 * Shows one inventory item, a building or a movie, in a slot copied from a template and reused as
 * the list scrolls. MakeInventorySlot makes the bare slot; Setup then places it, finds its parts,
 * fills in icon and title, wires the button and branches to ShowMovie or ShowBuilding. The Show
 * methods read the item and the part pointers, so they depend on Setup having stored both first.
 * Deactivate undoes the wiring, hands the borrowed reward widgets back and lets go of the item.
 */
#include "gui/screens/inventory/KXGUIInventorySlot.h"

#include <optional>
#include <utility>

#include "content/Blueprint.h"
#include "content/Catalog.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/FileSystem.h"
#include "session/Session.h"
#include "world/simulation/entities/Entity.h"

namespace town {

namespace {

const platform::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

Game* GameOf(Session* session) { return session ? session->TheGame().get() : nullptr; }

}  // namespace

// The toolkit's types and the reward widget come first and run on each call; the check below keeps
// the slot itself from being registered twice.
void KXGUIInventorySlot::RegisterComponentType() {
    KXGUI::RegisterComponentTypes();
    KXGUIRewardWidget::RegisterComponentType();
    if (platform::ComponentRegistry::Find("KXGUIInventorySlot")) return;
    platform::ComponentRegistry::Register<KXGUIInventorySlot>("KXGUIInventorySlot")
        .Inherit<KXGUIElement>();
}

std::shared_ptr<KXGUIInventorySlot> KXGUIInventorySlot::MakeInventorySlot(
    std::shared_ptr<platform::ObjectTemplate> slotTemplate) {
    // Registration has to come before the copy is made, since the template's components are built
    // from registered types.
    RegisterComponentType();
    // A screen whose template sets no slot falls back to the stock one; if that fails to load too,
    // the caller gets null.
    if (!slotTemplate)
        slotTemplate = platform::Resources::Load<platform::ObjectTemplate>(SLOT_TEMPLATE);
    if (!slotTemplate) return nullptr;
    platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(slotTemplate);
    std::shared_ptr<KXGUIInventorySlot> slot =
        copy ? copy->GetComponent<KXGUIInventorySlot>() : nullptr;
    // A template without the slot component also gives null, so callers must check the result.
    if (!slot) return nullptr;
    // The running number is a provisional name: Setup replaces it with the one from
    // CalculateSlotName. Likewise the main view is a provisional parent until Setup gets an
    // anchor.
    copy->SetName("InventorySlot_" + std::to_string(slotCount++));
    if (GUIMainView* view = GUIMainView::GetInstance()) slot->SetTransformParent(view->transform());
    return slot;
}

// A building is named by its definition id, so id 42 gives "InventorySlot_42"; an item without an
// entity uses its display name as stored, not localised. The screen matches searches against this
// same string, so both sides must keep using this function.
std::string KXGUIInventorySlot::CalculateSlotName(const KXInventoryItem& invItem) {
    return TextFormat::Format("InventorySlot_{0}",
                              invItem.entity ? std::to_string(invItem.entity->DefinitionId())
                                             : invItem.displayName.value_or(""));
}

void KXGUIInventorySlot::Setup(Session* session, KXGUIElement* anchor, KXInventoryItemPtr invItem,
                               ItemEvent* itemClickedEvent, platform::Vector3 offset) {
    item = std::move(invItem);
    if (anchor) SetParent(anchor);
    tform()->SetLocalPosition(offset);
    SetActive(true);
    if (!item) return;
    const std::string name = CalculateSlotName(*item);
    sceneObject()->SetName(name);
    FindParts();
    ShowIcon();
    if (titleLabel) titleLabel->SetText(item->LocalisedName());
    if (numberOwnedLabel) numberOwnedLabel->SetActive(false);
    // A reused slot still carries the action of its last item; without this a tap could fire for
    // that one as well.
    ClearButtonActions("button");
    // The action holds its own share, so the raw pointer passed to listeners stays valid during
    // the event even if the slot drops its item meanwhile. Listeners that keep the item longer
    // cannot rely on that pointer.
    KXInventoryItemPtr shown = item;
    AttachActionToButton("button", [itemClickedEvent, shown] {
        if (itemClickedEvent) itemClickedEvent->FireEvent(shown.get());
    });
    if (item->itemType == "movie")
        ShowMovie();
    else
        ShowBuilding(session);
    // The session action id equals the scene name, which is also the key the screen stores for
    // searched slots.
    SetSessionActionId(name);
    // The collider update is left to the view's refresh queue instead of running in this call;
    // with no view, none is queued.
    if (GUIView* view = View())
        view->AddRefreshEvent(RefreshQueue::Callback::Keyed(this, [this] { UpdateCollider(); }));
}

// Parts are found by their names in the template, so renaming a child there breaks the link
// without a compile error. The pointers are borrowed from the slot's children, and the code that
// fills the labels and panels tests them for null.
void KXGUIInventorySlot::FindParts() {
    iconImage = FindChildAs<KXGUIAtlasImage>("icon");
    titleLabel = FindChildAs<KXGUILabel>("name_label");
    descriptionLabel = FindChildAs<KXGUILabel>("description_label");
    productionInfo = FindChild("makes_info").get();
    productionTimeLabel = FindChildAs<KXGUILabel>("makes_per_hour_label");
    rewardMarker = FindChild("makes_icon").get();
    buttonLabel = FindChildAs<KXGUILabel>("place_label");
    ownedInfo = FindChild("owned_info").get();
    numberOwnedLabel = FindChildAs<KXGUILabel>("owned_num_label");
    if (!numberOwnedLabel)
        MVUtils::ErrorLog("InventorySlot template has no owned_num_label: " +
                          (sceneObject() ? sceneObject()->name() : std::string()));
}

void KXGUIInventorySlot::ShowIcon() {
    if (!iconImage) return;
    const float edge = static_cast<float>(MAX_SLOT_ICON_SIZE);
    iconImage->SetSize(platform::Vector2(edge, edge));
    const std::string icon = item->iconFilename.value_or("");
    // A reused slot shows no picture of the thing it showed before; the sheets write "n/a" for
    // a thing without a picture of its own.
    iconImage->SetActive(false);
    if (icon.empty() || icon == "n/a") return;
    // The picture's name comes from content: it may only name something inside the asset root.
    if (icon.find('\0') != std::string::npos || !platform::FileSystem::IsSafeRelativePath(icon)) {
        MVUtils::ErrorLog("Inventory picture refused, it leaves the asset root: " + icon);
        return;
    }
    iconImage->SetActive(true);
    iconImage->SetTextureFromAtlas(icon, true, false, true, false, false, 0.0f);
}

void KXGUIInventorySlot::ShowMovie() {
    RemoveProductionInfo();
    if (descriptionLabel) {
        descriptionLabel->SetActive(true);
        // An absent description writes an empty text, which also wipes what a reused slot showed
        // before.
        descriptionLabel->SetText(item->description ? Language::Get(*item->description) : "");
    }
    RemoveOwnedInfo();
    if (buttonLabel) buttonLabel->SetText(Language::Get("!!PREFAB_PLAY_MOVIE"));
}

// A building whose blueprint has a product with a summary shows what it makes and how long that
// takes; anything else shows the catalog description. The two views exclude each other, so each
// branch hides the other's parts.
void KXGUIInventorySlot::ShowBuilding(Session* session) {
    Game* game = GameOf(session);
    const EntityPtr& entity = item->entity;
    const int32_t did = entity ? entity->DefinitionId() : -1;
    const std::shared_ptr<Blueprint> blueprint =
        entity ? EntityManager::GetBlueprint(entity->AllTypes(), did, true) : nullptr;
    std::shared_ptr<RewardDefinition> product;
    // The key is tested first because many buildings may make nothing; the product then stays null
    // and the description branch is taken.
    if (blueprint && blueprint->Invariable().ContainsKey("product"))
        product = blueprint->InvariableObject<RewardDefinition>("product");
    ResourceManager* resources = game ? game->resourceManager.get() : nullptr;
    // The resource manager is part of the test because the reward widgets are set up from it by
    // reference.
    if (product && product->Summary() && resources) {
        RemoveDescriptionInfo();
        if (productionInfo) productionInfo->SetActive(true);
        KXGUIRewardWidget::SetupRewardWidget(*resources, *product->Summary(), "", MAX_REWARDS,
                                             rewardMarker, static_cast<float>(REWARD_GAP_SIZE),
                                             false, kWhite, false, 1.0f);
        Value time;
        // A production time that is missing or not a number leaves the label's text as it was.
        if (productionTimeLabel && blueprint->Invariable().TryGetValue("time.production", time) &&
            time.IsNumber())
            productionTimeLabel->SetText(MVUtils::DurationToString(time.AsUInt64()));
    } else {
        RemoveProductionInfo();
        std::optional<std::string> description;
        if (game && game->catalog) description = game->catalog->GetDescription(did);
        if (descriptionLabel) {
            descriptionLabel->SetActive(true);
            descriptionLabel->SetText(description ? Language::Get(*description) : "");
        }
    }
    if (!numberOwnedLabel || !blueprint) return;
    // The limit depends on the player's level, taken as 0 without a resource manager.
    const int32_t level = resources ? resources->Query(ResourceManager::LEVEL) : 0;
    EntityManager* entities = game ? game->entities.get() : nullptr;
    const int32_t count = entities ? entities->GetEntityCount(blueprint->PrimaryType(), did) : 0;
    const std::optional<int32_t> limit = blueprint->GetInstanceLimitByLevel(level);
    // With a count of 2 and a limit of 5 the text is "2/5"; without a limit at this level it is
    // just "2".
    numberOwnedLabel->SetText(
        limit ? TextFormat::Format("{0}/{1}", std::to_string(count), std::to_string(*limit))
              : std::to_string(count));
}

void KXGUIInventorySlot::RemoveProductionInfo() {
    if (productionInfo) productionInfo->SetActive(false);
}

void KXGUIInventorySlot::RemoveOwnedInfo() {
    if (ownedInfo) ownedInfo->SetActive(false);
}

void KXGUIInventorySlot::RemoveDescriptionInfo() {
    if (descriptionLabel) descriptionLabel->SetActive(false);
}

void KXGUIInventorySlot::Deactivate() {
    // The button's action holds a share of the item, so it has to go too before the reset below
    // can free it.
    ClearButtonActions("button");
    if (platform::SceneObject* object = sceneObject()) {
        for (const auto& widget : object->GetComponentsInChildren<KXGUIRewardWidget>(true)) {
            // Widgets leave the slot before they return to the pool, or a later user would get one
            // still hanging under this slot. The cast picks the overload for elements, as a bare
            // nullptr could be ambiguous.
            widget->SetTransformParent(static_cast<KXGUIElement*>(nullptr));
            widget->SetActive(false);
            KXGUIRewardWidget::ReleaseRewardWidget(widget);
        }
    }
    item.reset();
    KXGUIScrollListElement::Deactivate();
}

}  // namespace town
