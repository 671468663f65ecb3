/*
 * Shows a vendor's offers as a grid of slots and keeps one slot selected, whose offer fills the
 * description. Setup takes the vending entity from the game's selected object, binds the children,
 * styles the window and builds slots that hold no offers yet. UpdateVendingInstanceSlots then
 * fills them, so it has to follow Setup and run again when offers change. Taps come back through
 * HighlightSlot, and both paths look up the offer by slot id in OfferForSlot. The slot list and
 * the selection are raw pointers, so a destroyed slot must leave both.
 */
#include "gui/screens/vending/KXGUIVendorScreen.h"

#include <string>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "economy/vending/VendingDecorator.h"
#include "economy/vending/VendingManager.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "foundation/TextFormat.h"
#include "gamestate/Game.h"
#include "gui/screens/ContentFrames.h"
#include "gui/screens/KXGUICharacterArrowList.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/screens/vending/KXGUIVendorSlot.h"
#include "gui/screens/vending/WorkingResidentItems.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "presentation/SoundService.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {

namespace {

// The window's own child of this name is the special slot. CreateVendingInstanceSlots finds it by
// the name and ClearVendingSlots spares it by the same name, so the two must agree.
constexpr const char* kSpecialSlotName = "iod_slot";

// Null for a null session as well as for a session without a game, so callers need only one test.
Game* GameOf(Session* session) { return session ? session->TheGame().get() : nullptr; }

}  // namespace

// The window contains a slot component of its own, so the slot type is registered before the
// screen type.
void KXGUIVendorScreen::RegisterComponentType() {
    KXGUIVendorSlot::RegisterComponentType();
    RegisterScreenType<KXGUIVendorScreen>("KXGUIVendorScreen");
}

// A child that is not found leaves its pointer null, which is why the other methods test each one
// before use. The pointers do not own the elements.
void KXGUIVendorScreen::BindChildren() {
    skipButton = FindChildAs<KXGUIButton>("skip_button");
    slotMarker = FindChild("slot_marker").get();
    itemDescription = FindChildAs<KXGUILabel>("item_description_label");
    itemName = FindChildAs<KXGUILabel>("item_name_label");
    itemCost = FindChildAs<KXGUILabel>("item_cost_label");
    stockLabel = FindChildAs<KXGUILabel>("stock_label");
    restockTimer = FindChildAs<KXGUILabel>("restock_timer_label");
    itemIcon = FindChildAs<KXGUIAtlasImage>("item_icon");
    itemCostIcon = FindChildAs<KXGUIAtlasImage>("item_cost_icon");
    buyButton = FindChildAs<KXGUIButton>("buy_button");
    descriptionGroup = FindChild("description_group").get();
    m_pTaskCharacterList = FindChildAs<KXGUICharacterArrowList>("character_portrait_parent");
}

void KXGUIVendorScreen::Setup(Session* value, const VendorDefinitionPtr& vendorDef) {
    session = value;
    Game* game = GameOf(session);
    // Cleared first, so that a vendor from an earlier visit does not stay when the selected object
    // cannot vend.
    vendingEntity = nullptr;
    if (game && game->selected && game->selected->HasEntity<VendingDecorator>())
        vendingEntity = game->selected->GetEntity<VendingDecorator>().get();
    BindChildren();
    // The screen can be set up again after its icons were scaled. The width is therefore read only
    // the first time and stays the limit that later pictures are fitted to.
    if (!descriptionIconSize && itemIcon)
        descriptionIconSize = static_cast<float>(itemIcon->Width());
    if (!itemCostIconSize && itemCostIcon)
        itemCostIconSize = static_cast<float>(itemCostIcon->Width());
    if (vendorDef) {
        // Components run from 0 to 255 and are divided down to 0 to 1, so 51 becomes 0.2. With
        // fewer than three of them the window keeps its colours and only a warning is logged.
        if (vendorDef->backgroundColor.size() >= 3) {
            const platform::Color color(vendorDef->backgroundColor[0] / 255.0f,
                                        vendorDef->backgroundColor[1] / 255.0f,
                                        vendorDef->backgroundColor[2] / 255.0f, 1.0f);
            for (const char* name : {"window", "buy_tab", "_inset"})
                if (auto image = FindChildAs<KXGUIAtlasImage>(name)) image->SetColor(color);
        } else {
            MVUtils::WarningLog("VendorDefinition " + std::to_string(vendorDef->did) +
                                " does not have a background.color defined");
        }
        if (auto title = FindChildAs<KXGUIAtlasImage>("title"))
            ShowContentFrame(title, vendorDef->titleTexture);
        if (auto icon = FindChildAs<KXGUIAtlasImage>("title_icon"))
            ShowContentFrame(icon, vendorDef->titleIconTexture);
        if (auto label = FindChildAs<KXGUILabel>("buy_label"))
            label->SetText(Language::Get(vendorDef->buttonLabel));
        if (auto close = FindChildAs<KXGUIAtlasButton>("close"))
            ShowContentFrame(close, vendorDef->cancelButtonTexture);
    }
    CreateVendingInstanceSlots(session);
}

// Destroys the general slots and leaves the special one both alive and listed, since it belongs to
// the window and is not made again. The iterator moves on by erase's return value, because erasing
// invalidates the old one.
void KXGUIVendorScreen::ClearVendingSlots() {
    for (auto it = slotRefs.begin(); it != slotRefs.end();) {
        KXGUIVendorSlot* slot = *it;
        if (slot->sceneObject()->name() == kSpecialSlotName) {
            ++it;
            continue;
        }
        // The pointer is dropped before its slot is destroyed, but lastSelectedSlotID stays. The
        // next UpdateVendingInstanceSlots uses that id to select the new slot in the same place.
        if (lastSelectedSlot == slot) lastSelectedSlot = nullptr;
        platform::SceneObject::DestroyImmediate(slot->sceneObject());
        it = slotRefs.erase(it);
    }
}

// Rebuilds the slot list: up to twelve general slots in rows of four, then the special slot. If a
// slot cannot be created the loop ends there, and the list is just shorter.
void KXGUIVendorScreen::CreateVendingInstanceSlots(Session* value) {
    ClearVendingSlots();
    // The special slot goes back to the end once the general slots are made again.
    slotRefs.clear();
    float column = 0.0f;
    float row = 0.0f;
    for (int32_t j = 0; j < MAX_VENDOR_SLOTS; ++j) {
        std::shared_ptr<KXGUIVendorSlot> slot = KXGUIVendorSlot::CreateVendorSlot(value, this);
        if (!slot) break;
        slot->SetSlotID(j);
        slotRefs.push_back(slot.get());
        if (slotMarker) slot->SetParent(slotMarker);
        // Measured on the first slot ever made, before any offer picture is put in it, and then
        // used as the limit for all general slots.
        if (!slotIconSize && slot->itemIcon)
            slotIconSize = static_cast<float>(slot->itemIcon->Width());
        const float width =
            slot->slotBackground ? static_cast<float>(slot->slotBackground->Width()) : 0.0f;
        const float height =
            slot->slotBackground ? static_cast<float>(slot->slotBackground->Height()) : 0.0f;
        slot->tform()->SetLocalPosition({column, row, 0.0f});
        // Positions are in world units while sizes are in pixels. A background 100 pixels wide
        // puts the next column 108 pixels further right, converted by kUnitsPerPixel.
        column += (width + SLOT_GAP) * ZNSprite::kUnitsPerPixel;
        // Slots 3, 7 and 11 end a row: the column returns to the left edge and the row moves down,
        // which is negative y.
        if ((j + 1) % SLOT_ROW_NUMBER_MAX == 0) {
            column = 0.0f;
            row -= (height + SLOT_GAP) * ZNSprite::kUnitsPerPixel;
        }
    }
    auto special = FindChildAs<KXGUIVendorSlot>(kSpecialSlotName);
    if (!special) return;
    special->BindChildren();
    special->SetSpecial(true);
    // The list does not hold the special slot yet, so its size is the first free id: 12 when all
    // general slots were made.
    special->SetSlotID(static_cast<int32_t>(slotRefs.size()));
    if (special->slotBackground) {
        // This slot survives from one Setup to the next, so its old action is removed first.
        // Otherwise each visit would add another handler and one tap would run them all.
        special->ClearButtonActions(special->slotBackground);
        Session* s = value;
        special->AttachActionToButton(special->slotBackground, [this, special, s] {
            if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
                sounds->Play(s ? s->TheSoundEffectManager : nullptr, "HighlightItem");
            HighlightSlot(s, special);
        });
    }
    if (!specialSlotIconSize && special->itemIcon)
        specialSlotIconSize = static_cast<float>(special->itemIcon->Width());
    // It has to be last, because UpdateVendingInstanceSlots recognises the special icon size by
    // the last position in the list.
    slotRefs.push_back(special);
}

bool KXGUIVendorScreen::IsSpecialSlot(const KXGUIVendorSlot* slot) const {
    return slot && slot->IsSpecial();
}

// The general table is asked first, even for the special slot. With id 12 and no general offer
// under 12, the special slot falls through to the special instance, while a general slot gets
// null. A null entry in the table counts as no offer.
VendingInstancePtr KXGUIVendorScreen::OfferForSlot(int32_t slotId, bool specialSlot) const {
    Game* game = GameOf(session);
    if (!game || !game->vendingManager || !vendingEntity) return nullptr;
    const Identity& id = vendingEntity->Id();
    if (const VendingManager::SlotTable* general = game->vendingManager->GetVendingInstances(id)) {
        auto found = general->find(slotId);
        if (found != general->end() && found->second) return found->second;
    }
    return specialSlot ? game->vendingManager->GetSpecialInstance(id) : nullptr;
}

VendingInstancePtr KXGUIVendorScreen::SelectedOffer() const {
    if (!lastSelectedSlot) return nullptr;
    return OfferForSlot(lastSelectedSlot->SlotID(), IsSpecialSlot(lastSelectedSlot));
}

// Null without a game or a vending manager. Callers test the result before they draw a picture or
// a description.
VendorStockPtr KXGUIVendorScreen::StockOf(const VendingInstance& offer) const {
    Game* game = GameOf(session);
    return game && game->vendingManager ? game->vendingManager->GetStock(offer.stockId) : nullptr;
}

// Walks the slots in list order, sets each one's badge, empty look, highlight and picture, and
// refreshes the description last, because the loop may change which slot is selected.
void KXGUIVendorScreen::UpdateVendingInstanceSlots(Session* value) {
    session = value;
    Game* game = GameOf(session);
    VendingInstancePtr special = game && game->vendingManager && vendingEntity
                                     ? game->vendingManager->GetSpecialInstance(vendingEntity->Id())
                                     : nullptr;
    for (size_t i = 0; i < slotRefs.size(); ++i) {
        KXGUIVendorSlot* slot = slotRefs[i];
        VendingInstancePtr offer = OfferForSlot(slot->SlotID(), IsSpecialSlot(slot));
        if (!offer) {
            // Without an offer the slot is wiped: no badge, a blank picture, and the starburst
            // hidden at once rather than shrunk.
            slot->SetEmpty(true, false);
            if (slot->quantityCircle) slot->quantityCircle->SetVisible(false);
            if (slot->itemIcon) slot->itemIcon->SetTextureFromAtlas("_blank_.png");
            slot->SetHighlight(false, true);
            continue;
        }
        VendorStockPtr stock = StockOf(*offer);
        if (slot->quantityLabel) {
            // The badge appears only from two pieces up: a remaining count of 1 shows none, 2
            // shows "2".
            const bool badge = offer->remaining > 1;
            if (slot->quantityCircle) slot->quantityCircle->SetVisible(badge);
            if (badge) slot->quantityLabel->SetText(std::to_string(offer->remaining));
            slot->quantityLabel->SetVisible(badge);
        }
        // SetEmpty comes before SetHighlight, which reads the empty flag to choose between
        // animating and switching at once. Comparing the pointers tells whether this offer is the
        // special one.
        slot->SetEmpty(offer->remaining < 1, offer == special);
        // The id match finds the slot again after a rebuild, when the pointer is null. On a first
        // visit the id is 0, so the first slot is selected if it has stock. An empty slot is not
        // highlighted here.
        if (!slot->Empty() && (slot->SlotID() == lastSelectedSlotID || slot == lastSelectedSlot)) {
            slot->SetHighlight(true, false);
            lastSelectedSlot = slot;
            lastSelectedSlotID = slot->SlotID();
        } else {
            slot->SetHighlight(false, true);
        }
        if (slot->itemIcon && stock) {
            ShowContentFrame(slot->itemIcon, stock->Icon());
            const std::optional<float>& size =
                i + 1 == slotRefs.size() ? specialSlotIconSize : slotIconSize;
            if (size)
                slot->itemIcon->ScaleToMaxSize(static_cast<float>(static_cast<int32_t>(*size)));
        }
    }
    // Without a selection, an offer or its stock entry there is nothing to describe, so the whole
    // group is hidden. UpdateItemDescription switches it on again.
    VendingInstancePtr selected = SelectedOffer();
    VendorStockPtr stock = selected ? StockOf(*selected) : nullptr;
    if (selected && stock)
        UpdateItemDescription(session, *stock, *selected);
    else if (descriptionGroup)
        descriptionGroup->SetActive(false);
}

void KXGUIVendorScreen::UpdateItemDescription(Session* value, const VendorStock& stock,
                                              const VendingInstance& instance) {
    if (descriptionGroup) descriptionGroup->SetActive(true);
    if (itemDescription) itemDescription->SetText(Language::Get(stock.Description()));
    if (itemName) itemName->SetText(Language::Get(stock.Name()));
    if (itemIcon) {
        ShowContentFrame(itemIcon, stock.Icon());
        if (descriptionIconSize)
            itemIcon->ScaleToMaxSize(
                static_cast<float>(static_cast<int32_t>(*descriptionIconSize)));
    }
    if (stockLabel)
        stockLabel->SetText(TextFormat::Format(Language::Get("!!PREFAB_IN_STOCK"),
                                               {std::to_string(instance.remaining)}));
    Game* game = GameOf(value);
    std::optional<int32_t> currency;
    int32_t amount = 0;
    if (instance.cost && instance.cost->ResourceAmounts()) {
        const auto& amounts = *instance.cost->ResourceAmounts();
        // Only one currency is shown, and the soft one is looked up first: a cost of 50 soft and 2
        // hard shows 50. A listed amount of 0 still counts as found and shows "0".
        for (int32_t id : {ResourceManager::SOFT_CURRENCY, ResourceManager::HARD_CURRENCY}) {
            auto found = amounts.find(id);
            if (found != amounts.end()) {
                currency = id;
                amount = found->second;
                break;
            }
        }
    }
    if (currency) {
        if (itemCost) itemCost->SetText(std::to_string(amount));
        if (itemCostIcon && game && game->resourceManager) {
            const auto& resources = game->resourceManager->Resources();
            auto found = resources.find(*currency);
            if (found != resources.end() && found->second && found->second->GetResourceTexture())
                ShowContentFrame(itemCostIcon, *found->second->GetResourceTexture());
            if (itemCostIconSize)
                itemCostIcon->ScaleToMaxSize(
                    static_cast<float>(static_cast<int32_t>(*itemCostIconSize)));
        }
    } else {
        if (itemCost) itemCost->SetText(Language::Get("!!PREFAB_FREE"));
        if (itemCostIcon) itemCostIcon->SetTextureFromAtlas("_blank_.png");
    }
    // Done after the cost text is set, because the offset follows the label's width. A label 40
    // pixels wide puts the icon 45 pixels left of its parent's origin.
    if (itemCostIcon && itemCost)
        itemCostIcon->tform()->SetLocalPosition(
            {-(static_cast<float>(itemCost->Width()) + CURRENCY_ICON_GAP) *
                 ZNSprite::kUnitsPerPixel,
             0.0f, 0.0f});
}

// Moves the selection to the tapped slot: the old starburst shrinks, the new one grows, and the
// description changes if the slot's offer and stock are found.
void KXGUIVendorScreen::HighlightSlot(Session* value, KXGUIVendorSlot* slot) {
    if (!slot) return;
    // Both id and pointer must match for the tap to be ignored. After a rebuild the id can match
    // while the pointer is null, and then the tap must still select the slot.
    if (slot->SlotID() == lastSelectedSlotID && lastSelectedSlot == slot) return;
    if (lastSelectedSlot) lastSelectedSlot->SetHighlight(false, false);
    // Set before SelectedOffer is called, since that method reads the selection from this pointer.
    lastSelectedSlot = slot;
    lastSelectedSlotID = slot->SlotID();
    slot->SetHighlight(true, false);
    VendingInstancePtr offer = SelectedOffer();
    VendorStockPtr stock = offer ? StockOf(*offer) : nullptr;
    if (offer && stock) UpdateItemDescription(value, *stock, *offer);
}

// Uses the session and the strip that Setup stored, so it has to be called after Setup.
void KXGUIVendorScreen::CreateNonScrollUI(const std::vector<int32_t>& pTaskCharacterDIDs,
                                          SlotAction pTaskCharacterClicked) {
    FillWorkingResidentStrip(session, m_pTaskCharacterList, pTaskCharacterDIDs,
                             std::move(pTaskCharacterClicked));
}

// Gives a default vector when the window has no such button, so a caller cannot tell that case
// from a real position with the same values.
platform::Vector2 KXGUIVendorScreen::GetRestockRushPosition() {
    return skipButton ? skipButton->GetScreenPosition() : platform::Vector2();
}

platform::Vector2 KXGUIVendorScreen::GetBuyButtonPosition() {
    return buyButton ? buyButton->GetScreenPosition() : platform::Vector2();
}

// Runs every frame from Update, and does nothing until Setup has found both the label and a
// vending entity.
void KXGUIVendorScreen::ShowRestockTime() {
    if (!restockTimer || !vendingEntity) return;
    const uint64_t restock = vendingEntity->RestockTime();
    const uint64_t now = MVUtils::EpochTime();
    // A restock time already passed shows "0s", not a wrapped-around duration.
    const std::string text = MVUtils::DurationToString(restock > now ? restock - now : 0);
    if (restockTimer->Text() != text) restockTimer->SetText(text);
}

void KXGUIVendorScreen::Update() {
    ShowRestockTime();
    KXGUIScreen::Update();
}

// The general slots do not outlive a visit. Only the special slot can remain in the list, and the
// next Setup builds the others again.
void KXGUIVendorScreen::Deactivate() {
    ClearVendingSlots();
    KXGUIScreen::Deactivate();
}

}  // namespace town
