/*
 * Fills one store tile from an offer, spread over several frames, and reports a tap on its buy
 * button through the event the caller passes in. Setup places the tile and starts SetupRoutine,
 * which hides the contents, caches the named children, sets picture, name, button and price, and
 * ends with the text for the offer's type before showing the result. The helpers read the offer,
 * lock state and child pointers that earlier steps stored in members, so the order of the steps
 * matters. Deactivate stops a running fill and drops button actions, listeners and reward widgets.
 */
#include "gui/screens/store/KXGUIMarketplaceSlot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>
#include <vector>

#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gui/screens/ContentFrames.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/services/FileSystem.h"
#include "quests/QuestManager.h"
#include "services/store/RmtProduct.h"
#include "services/store/RmtStore.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

const platform::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// A picture path from the catalog, used only while it stays inside the asset root.
bool SafeAssetPath(const std::string& path) {
    // A NUL inside the string is tested separately because C file functions stop reading there, so
    // the path opened could differ from the path checked.
    if (path.find('\0') != std::string::npos || !platform::FileSystem::IsSafeRelativePath(path)) {
        MVUtils::ErrorLog("Store offer picture refused, it leaves the asset root: " + path);
        return false;
    }
    return true;
}

// Gives nothing both for an absent key and for a value that is not a string, so callers need just
// one fallback.
std::optional<std::string> TextOf(const Blueprint& blueprint, const char* key) {
    Value value;
    if (!blueprint.Invariable().TryGetValue(key, value) || !value.IsString()) return std::nullopt;
    return value.AsString();
}

// The localised level lock; a text without its placeholder gets the level after it.
std::string UnlockedAtLevel(int32_t level) {
    const std::string text = Language::Get("!!PREFAB_UNLOCKED_AT");
    if (text.find("{0}") == std::string::npos) return text + " " + std::to_string(level);
    return TextFormat::Format(text, std::to_string(level));
}

// Needs offer.cost to be set. A resource without an entry counts as 0.
int32_t AmountOf(const KXMarketOffer& offer, int32_t did) {
    const auto found = offer.cost->find(did);
    return found == offer.cost->end() ? 0 : found->second;
}

// Points at the resource's own string rather than a copy, so use the result at once. Null, for a
// missing manager, resource or texture, makes ShowPrice hide the cost icon.
const std::string* TextureOf(const ResourceManager* resources, int32_t did) {
    if (!resources) return nullptr;
    const auto& table = resources->Resources();
    const auto found = table.find(did);
    if (found == table.end() || !found->second || !found->second->GetResourceTexture())
        return nullptr;
    return &*found->second->GetResourceTexture();
}

}  // namespace

void KXGUIMarketplaceSlot::RegisterComponentType() {
    KXGUI::RegisterComponentTypes();
    KXGUIRewardWidget::RegisterComponentType();
    // Repeated calls stop here and keep the existing registration.
    if (platform::ComponentRegistry::Find("KXGUIMarketplaceSlot")) return;
    platform::ComponentRegistry::Register<KXGUIMarketplaceSlot>("KXGUIMarketplaceSlot")
        .Inherit<KXGUIElement>();
}

std::string KXGUIMarketplaceSlot::GetSessionActionId(const KXMarketOffer& value) {
    return GetSessionActionId(value.identity);
}

// Setup uses this both as object name and as session action id, so offer 1204 becomes "Slot_1204".
std::string KXGUIMarketplaceSlot::GetSessionActionId(int32_t did) {
    return "Slot_" + std::to_string(did);
}

// Does the immediate part of the setup and leaves the contents to the routine. With an empty offer
// the tile is still named "Slot_" and placed, but the routine ends at once and setupComplete_
// stays false.
void KXGUIMarketplaceSlot::Setup(KXGUIElement* parent, const KXMarketOfferPtr& value,
                                 OfferEvent* offerClickedEvent, platform::Vector3 offset,
                                 bool disabled, std::optional<int32_t> levelLock,
                                 ResourceManager* resources, EntityManager* entities,
                                 CostumeManager* costumes, Session* session, RmtStore* store,
                                 bool isAd) {
    const std::string id = value ? GetSessionActionId(*value) : std::string("Slot_");
    sceneObject()->SetName(id);
    SetSessionActionId(id);
    SetActive(true);
    if (parent) SetParent(parent);
    tform()->SetLocalPosition(offset);
    // Stored before the routine starts: its steps read both values, and it may raise isDisabled
    // itself when real money cannot sell the offer.
    isDisabled = disabled;
    showLevelLock = levelLock;
    setupComplete_ = false;
    // A tile can be set up again while an earlier fill is still waiting for a frame; without this
    // stop the old offer's remaining steps would write over the new one.
    StopAllRoutines();
    StartRoutine(SetupRoutine(value, offerClickedEvent, resources, entities, costumes, session,
                              store, isAd));
}

// The offer is taken by value so that the coroutine keeps it alive. The raw pointers are used
// again after the waits and must stay valid until the last step has run.
platform::Routine KXGUIMarketplaceSlot::SetupRoutine(KXMarketOfferPtr value,
                                                     OfferEvent* offerClickedEvent,
                                                     ResourceManager* resources,
                                                     EntityManager* entities,
                                                     CostumeManager* costumes, Session* session,
                                                     RmtStore* store, bool isAd) {
    // Step 1: the offer, its blueprint, and whether real money can sell it now.
    offer = std::move(value);
    if (!offer) co_return;
    // Contents stay hidden while they are filled over several frames, so the player does not see a
    // half-built tile; step 4 shows them again.
    SetVisibilityMode(false);
    const std::shared_ptr<Blueprint> blueprint =
        EntityManager::GetBlueprint(offer->type, offer->identity, true);
    const int32_t level = resources ? resources->Query(ResourceManager::LEVEL) : 0;
    // Child looks names up in this map, so it has to be filled before Switch or the helpers are
    // used.
    children_ = CacheChildren();
    numberOwnedLabel = ChildAs<KXGUILabel>("owned_num_label");
    salePercentLabel = ChildAs<KXGUILabel>("sale_percent_text");
    const RmtProduct* product = nullptr;
    rmtDisabled_ = false;
    if (offer->type == "rmt") {
        bool online = Cirrant::IsOnline();
        if (!online) {
            const bool info = store && store->receivedProductInfo;
            MVUtils::ErrorLog(std::string("Store Offline: Product Info Available: ") +
                              (info ? "True" : "False") +
                              " : Ready: " + (store && store->RmtReady() ? "True" : "False"));
            // With product info in hand the next test asks the network again.
            if (info) {
                if (const auto& backend = CirrantInternal::instance()) backend->ClearOfflineMode();
                online = Cirrant::IsOnline();
            }
        }
        // Being offline blocks any real-money offer. Online, an ad offer passes without a product,
        // while the others need a store product listed under their code. For an ad, product stays
        // null, so ShowPrice moves on to the cost entries and the ad text.
        if (!online) {
            rmtDisabled_ = isDisabled = true;
        } else if (!isAd) {
            const std::string code = offer->innerOffer.value_or("");
            if (store && store->rmtProducts) {
                const auto found = store->rmtProducts->find(code);
                if (found != store->rmtProducts->end()) product = &found->second;
            }
            if (store && store->RmtReady() && !product)
                MVUtils::DebugLog("Got catalog entry " + code +
                                  " without corresponding store entry");
            // A missing product blocks the sale whether or not the store reports ready; readiness
            // only decides if the mismatch is logged.
            if (!product) rmtDisabled_ = isDisabled = true;
        }
    }
    ShowIcon(blueprint);

    co_await platform::WaitForFrame{};
    // Step 2: the name.
    offerNameLabel = ChildAs<KXGUILabel>("name_label");
    if (offerNameLabel) {
        // The blueprint holds a language key, not the final text. Without one, offer 1204 shows
        // "offer 1204". For several types ShowOfferLook replaces this name in step 4.
        const std::optional<std::string> name =
            blueprint ? TextOf(*blueprint, "name") : std::nullopt;
        offerNameLabel->SetText(name ? Language::Get(*name)
                                     : "offer " + std::to_string(offer->identity));
        offerNameLabel->SetActive(true);
    }

    co_await platform::WaitForFrame{};
    // Step 3: the buy button, the banners and the price.
    offerCostLabel = ChildAs<KXGUILabel>("price_label");
    offerCostIcon = ChildAs<KXGUIAtlasImage>("purchase_icon");
    button = ChildAs<KXGUIPulseButton>("button");
    if (button) {
        // Remembered only once, before the colour is changed below. Otherwise a tile that had
        // shown a custom button texture would take that white as its default on the next setup.
        if (!buttonDefaultColor && button->sprite()) buttonDefaultColor = button->sprite()->color;
        if (offer->buttonTexture && !offer->buttonTexture->empty()) {
            ShowContentFrame(button, *offer->buttonTexture);
            button->SetColor(kWhite);
        } else {
            ShowContentFrame(button, std::string("StorePurchaseButton.png"));
            button->SetColor(buttonDefaultColor.value_or(kWhite));
        }
        // Runs after the frame is chosen, so the pulse starts from the size the button has with
        // its current picture.
        button->InitializePulser(button->Size(), button->Amplitude, button->Period);
        button->tform()->SetLocalPosition(platform::Vector3());
    }
    // Cleared first because the code below only switches banners on; a reused tile could otherwise
    // keep the sale or new banner of its previous offer.
    for (const char* banner : {"sale_group", "new_item_group", "limited_item_group"})
        Switch(banner, false);
    // A disabled tile has three looks, tested in this order: level lock, real money unavailable,
    // and otherwise the placed look. An offer that is both level locked and unsellable therefore
    // shows the lock.
    if (isDisabled) {
        EnableButtons(false);
        Switch("button_group", false);
        if (showLevelLock) {
            Switch("button_placed_group", false);
            Switch("button_disabled_group", true);
            Switch("window_dimmer", true);
            Switch("lock_group", true);
        } else if (rmtDisabled_) {
            Switch("button_placed_group", false);
            Switch("button_disabled_group", true);
            Switch("window_dimmer", false);
            Switch("lock_group", false);
            // Buttons were switched off above, but here a tap must still explain why the offer
            // cannot be bought. Old actions are cleared first so that a reused tile does not keep
            // them.
            EnableButtons(true);
            ClearButtonActions("button_disabled");
            // Picks the explanation: offline when real-money sales are enabled, disabled when they
            // are not. A null store counts as not enabled.
            if (store && store->rmtEnabled) {
                if (auto* label = ChildAs<KXGUILabel>("button_label_disabled"))
                    label->SetText(Language::Get("!!PREFAB_OFFLINE"));
                AttachActionToButton("button_disabled",
                                     [] { MVUtils::TriggerIAPOfflineWarning(); });
            } else {
                AttachActionToButton("button_disabled",
                                     [] { MVUtils::TriggerIAPDisabledWarning(); });
            }
        } else {
            Switch("button_placed_group", true);
            Switch("button_disabled_group", false);
            Switch("window_dimmer", false);
            Switch("lock_group", false);
        }
    } else {
        Switch("window_dimmer", false);
        Switch("lock_group", false);
        Switch("button_group", true);
        Switch("button_placed_group", false);
        Switch("button_disabled_group", false);
        if (offer->isNewItem) Switch("new_item_group", true);
        if (offer->isSaleItem) {
            Switch("sale_group", true);
            // The value is a fraction, rounded to a whole percentage with halves going away from
            // zero: 0.125 becomes 12.5 and then "13 %". Zero leaves the banner on and its text
            // untouched.
            if (offer->salePercent != 0.0f && salePercentLabel)
                salePercentLabel->SetText(
                    std::to_string(static_cast<int32_t>(std::lround(offer->salePercent * 100.0f))) +
                    " %");
        }
        if (offer->isLimitedItem) Switch("limited_item_group", true);
        ShowPrice(resources, product, isAd);
        EnableButtons(true);
        if (button) {
            ClearButtonActions(button);
            // The action holds its own reference, so the offer it reports stays alive and
            // unchanged even if the member is later replaced. The event is captured as a raw
            // pointer and must outlive the action.
            KXMarketOfferPtr shown = offer;
            AttachActionToButton(button, [offerClickedEvent, shown] {
                if (offerClickedEvent) offerClickedEvent->FireEvent(shown.get());
            });
        }
    }

    co_await platform::WaitForFrame{};
    // Step 4: the information below the name, then the whole tile at once.
    ShowOfferLook(resources, entities, costumes, session, blueprint, level);
    SetVisibilityMode(true);
    if (button) button->UpdateCollider();
    // Reached only when the fill has run through its last step; one stopped halfway leaves the
    // false written by Setup.
    setupComplete_ = true;
}

// Tries the offer's texture, then its material, then the blueprint's portrait. Needs the offer and
// the child cache, and can run again for a new offer on the same tile.
void KXGUIMarketplaceSlot::ShowIcon(const std::shared_ptr<Blueprint>& blueprint) {
    offerIcon = ChildAs<KXGUIAtlasImage>("icon");
    if (!offerIcon) return;
    platform::Vector2 size(static_cast<float>(MAX_SLOT_ICON_SIZE),
                           static_cast<float>(MAX_SLOT_ICON_SIZE));
    // The offer's own size counts only when both sides are set: 80 by 0 falls through to the
    // locked or the normal default, which are square.
    if (offer->width != 0 && offer->height != 0)
        size =
            platform::Vector2(static_cast<float>(offer->width), static_cast<float>(offer->height));
    else if (showLevelLock)
        size = platform::Vector2(static_cast<float>(MAX_LOCKED_SLOT_ICON_SIZE),
                                 static_cast<float>(MAX_LOCKED_SLOT_ICON_SIZE));
    const std::string texture = offer->texture.value_or("");
    const std::string material = offer->material.value_or("");
    // A texture that is refused does not lead to the material, because that branch requires an
    // empty texture; the portrait is used instead.
    if (!texture.empty() && SafeAssetPath(texture)) {
        offerIcon->SetTextureFromSearch(texture);
    } else if (texture.empty() && !material.empty() && SafeAssetPath(material)) {
        offerIcon->SetTextureFromMaterialPath(material);
    } else if (blueprint) {
        if (std::optional<std::string> portrait = TextOf(*blueprint, "portrait"))
            ShowContentFrame(offerIcon, *portrait);
    }
    offerIcon->SetSize(size);
    offerIcon->SetActive(true);
}

// Shows a single price, chosen in the order store product, soft currency, hard currency, ad, first
// other resource. A cost of 100 soft and 5 hard shows just 100. If nothing matches, label and icon
// stay as they were.
void KXGUIMarketplaceSlot::ShowPrice(ResourceManager* resources, const RmtProduct* product,
                                     bool isAd) {
    if (!offerCostLabel) return;
    // A null frame hides the icon. Otherwise the frame is set before scaling, so that the limit
    // applies to the new picture.
    auto icon = [this](const std::string* frame) {
        if (!offerCostIcon) return;
        offerCostIcon->SetActive(frame != nullptr);
        if (!frame) return;
        ShowContentFrame(offerCostIcon, *frame);
        offerCostIcon->ScaleToMaxSize(static_cast<float>(MAX_COST_ICON_SIZE));
    };
    if (product) {
        std::string locale = Language::getDeviceLocale();
        // The parameter is unsigned char because std::tolower is undefined for negative values
        // other than EOF, which a plain char can hold.
        std::transform(locale.begin(), locale.end(), locale.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        static const std::string kPound = "CurrencySymbol_Pound.png";
        static const std::string kPeso = "CurrencySymbol_Peso.png";
        static const std::string kDollar = "CurrencySymbol.png";
        // The null for "ru" hides the icon and leaves only the text; locales not named here get
        // the dollar picture.
        icon(locale == "gb"   ? &kPound
             : locale == "me" ? &kPeso
             : locale == "ru" ? nullptr
                              : &kDollar);
        std::string price = product->localizedprice;
        // Drops the text up to and including the last dollar sign, since the icon stands for the
        // currency: "US$4.99" becomes "4.99". A price without that sign is shown whole.
        if (const size_t dollar = price.rfind('$'); dollar != std::string::npos)
            price = price.substr(dollar + 1);
        offerCostLabel->SetText(price);
        CenterBuyButtonContents();
        return;
    }
    const int32_t soft = ResourceManager::SOFT_CURRENCY;
    const int32_t hard = ResourceManager::HARD_CURRENCY;
    if (offer->cost->find(soft) != offer->cost->end()) {
        const int32_t amount = AmountOf(*offer, soft);
        // A soft currency entry of 0 means free and is shown as a word without an icon. This
        // differs from having no entry, which moves on to the next kind of price.
        if (amount != 0) {
            offerCostLabel->SetText(std::to_string(amount));
            icon(TextureOf(resources, soft));
        } else {
            offerCostLabel->SetText(Language::Get("!!PREFAB_FREE"));
            icon(nullptr);
        }
        CenterBuyButtonContents();
    } else if (offer->cost->find(hard) != offer->cost->end()) {
        offerCostLabel->SetText(std::to_string(AmountOf(*offer, hard)));
        icon(TextureOf(resources, hard));
        CenterBuyButtonContents();
    } else if (isAd) {
        offerCostLabel->SetText(Language::Get("!!REWARDADS_ID001_TEXT01"));
        icon(nullptr);
    } else if (!offer->cost->empty()) {
        const auto& [did, amount] = *offer->cost->begin();
        offerCostLabel->SetText(std::to_string(amount));
        icon(TextureOf(resources, did));
        CenterBuyButtonContents();
    }
}

// Fills the area below the name according to the offer's type. The child pointers are stored first
// because the Remove helpers work on these members.
void KXGUIMarketplaceSlot::ShowOfferLook(ResourceManager* resources, EntityManager* entities,
                                         CostumeManager* costumes, Session* session,
                                         const std::shared_ptr<Blueprint>& blueprint,
                                         int32_t level) {
    descriptionLabel = ChildAs<KXGUILabel>("description_label");
    productionInfo = Child("makes_info");
    rewardMarker = Child("makes_icon");
    productionTimeLabel = ChildAs<KXGUILabel>("makes_per_hour_label");
    ownedInfo = Child("owned_info");
    numberOwnedLabel = ChildAs<KXGUILabel>("owned_num_label");
    KXGUILabel* unlockLabel = ChildAs<KXGUILabel>("unlocks_at_text");
    const bool locked = showLevelLock.has_value();
    // Switching the parts on for an unlocked tile also undoes what the Remove helpers hid for an
    // earlier offer. A type not handled below keeps them in this state.
    for (KXGUIElement* part :
         std::initializer_list<KXGUIElement*>{descriptionLabel, productionInfo, rewardMarker,
                                              productionTimeLabel, ownedInfo, numberOwnedLabel})
        if (part) part->SetActive(!locked);
    if (unlockLabel) unlockLabel->SetActive(locked);
    if (locked) {
        // A lock value of -1 stands for a quest, any other value for the level to print. The
        // return keeps a locked tile free of type-specific details.
        if (unlockLabel)
            unlockLabel->SetText(*showLevelLock == -1 ? Language::Get("!!PREFAB_UNLOCKED_AT_QUEST")
                                                      : UnlockedAtLevel(*showLevelLock));
        return;
    }
    const std::string type = offer->type.value_or("");
    // Missing text blanks the label, so the words of a previous offer do not remain.
    auto setText = [](KXGUILabel* label, const std::optional<std::string>& text) {
        if (!label) return;
        label->SetText(text.value_or(""));
        label->SetActive(true);
    };
    if (type == "building" || type == "annex") {
        std::shared_ptr<RewardDefinition> production;
        if (blueprint && blueprint->Invariable().ContainsKey("product"))
            production = blueprint->InvariableObject<RewardDefinition>("product");
        // Production details and description exclude each other: rewards are shown only with a
        // product, its summary and a resource manager, and in the remaining cases the description
        // takes their place.
        if (production && production->Summary() && resources) {
            RemoveDescriptionInfo();
            KXGUIRewardWidget::SetupRewardWidget(
                *resources, *production->Summary(), "", MAX_REWARDS, rewardMarker,
                static_cast<float>(REWARD_GAP_SIZE), false, kWhite, true, 1.0f);
            Switch("clock_icon", true);
            Value time;
            if (productionTimeLabel &&
                blueprint->Invariable().TryGetValue("time.production", time) && time.IsNumber())
                productionTimeLabel->SetText(MVUtils::DurationToString(time.AsUInt64()));
        } else {
            RemoveProductionInfo();
            setText(descriptionLabel, offer->description);
        }
        // No blueprint or no limit for this level means the owned count is shown whatever it is.
        // With a limit of 3, a count of 2 is still shown.
        const std::optional<int32_t> limit =
            blueprint ? blueprint->GetInstanceLimitByLevel(level) : std::nullopt;
        const int32_t count = entities && blueprint ? entities->GetEntityCount(
                                                          blueprint->PrimaryType(), offer->identity)
                                                    : 0;
        if (!limit || count < *limit) {
            if (numberOwnedLabel) numberOwnedLabel->SetText(std::to_string(count));
        } else {
            isDisabled = true;
        }
        if (numberOwnedLabel) numberOwnedLabel->SetActive(true);
    } else if (type == "rmt" || type == "path" || type == "expansion" || type == "resource") {
        RemoveProductionInfo();
        RemoveOwnedInfo();
        // These types carry their own name in the offer, which replaces the blueprint name or
        // numbered fallback from step 2.
        setText(offerNameLabel, offer->itemName);
        setText(descriptionLabel, offer->description);
    } else if (type == "costume") {
        RemoveProductionInfo();
        RemoveOwnedInfo();
        CostumeManager::CostumePtr costume =
            costumes ? costumes->GetCostume(offer->identity) : nullptr;
        // An unknown costume keeps the name, picture and button state from the earlier steps.
        if (!costume) return;
        if (offerIcon && !costume->m_sPortrait.empty()) {
            // The size chosen by ShowIcon is saved and put back, so changing the picture to the
            // costume's portrait does not resize the icon.
            const platform::Vector2 size = offerIcon->Size();
            ShowContentFrame(offerIcon, costume->m_sPortrait);
            offerIcon->SetSize(size);
        }
        setText(offerNameLabel, Language::Get(costume->m_sName));
        setText(descriptionLabel, offer->description);
        // Ownership is tested first, so an unlocked costume shows as owned even if its criteria or
        // the m_bLockedViaCSpanel flag would lock it. Then comes the lock, and what remains can be
        // bought.
        if (costumes->IsCostumeUnlocked(offer->identity)) {
            Switch("button_placed_group", true);
            for (const char* off :
                 {"button_disabled_group", "window_dimmer", "lock_group", "button_group"})
                Switch(off, false);
        } else if (!CheckCostumeUnlockCriteriaFullfilled(*costume, session) ||
                   costume->m_bLockedViaCSpanel) {
            Switch("lock_group", true);
            Switch("button_disabled_group", true);
            Switch("button_group", false);
            // This label was switched off above because the tile has no level lock, so it has to
            // be switched on again here.
            if (KXGUILabel* unlock = ChildAs<KXGUILabel>("unlocks_at_text")) {
                unlock->SetText(Language::Get("!!PREFAB_UNLOCKED_AT_QUEST"));
                unlock->SetActive(true);
            }
            if (descriptionLabel) descriptionLabel->SetActive(false);
        } else {
            Switch("lock_group", false);
            Switch("button_disabled_group", false);
            Switch("button_group", true);
        }
        if (auto* owned = ChildAs<KXGUILabel>("button_label_placed"))
            owned->SetText(Language::Get("!!PREFAB_ALREADY_OWNED"));
    }
}

// Changes visibility only, leaving the active flags to the setup steps. The tile's own element is
// skipped, so just its contents are hidden.
void KXGUIMarketplaceSlot::SetVisibilityMode(bool visible) {
    platform::SceneObject* object = sceneObject();
    if (!object) return;
    for (const auto& element : object->GetComponentsInChildren<KXGUIElement>(true))
        if (element.get() != this) element->SetVisible(visible);
}

bool KXGUIMarketplaceSlot::CheckCostumeUnlockCriteriaFullfilled(
    const CostumeManager::Costume& costume, Session* session) {
    Game* game = session ? session->TheGame().get() : nullptr;
    // A costume that sets no criterion at all has nothing to wait for: it is open to buy.
    bool result = costume.m_nUnlockLevel < 1 && costume.m_nUnlockAssetDid <= 0;
    // The criteria are applied in order, and one that is set replaces the result so far instead of
    // adding to it. With both a level and an asset set, the asset alone decides.
    if (costume.m_nUnlockLevel >= 1)
        result = game && game->resourceManager &&
                 game->resourceManager->Query(ResourceManager::LEVEL) >= costume.m_nUnlockLevel;
    // Owning the asset counts whether it lies in the inventory or stands in the simulation.
    if (costume.m_nUnlockAssetDid > 0)
        result =
            game && ((game->inventory && game->inventory->HasItem(costume.m_nUnlockAssetDid)) ||
                     (game->simulation &&
                      game->simulation->FindSimulated(costume.m_nUnlockAssetDid) != nullptr));
    // Once a quest is set, the level and asset result is no longer used. Either completed quest is
    // enough, and without a quest manager the answer is no.
    if (costume.m_nUnlockQuest1 < 1 && costume.m_nUnlockQuest2 < 1) return result;
    if (!game || !game->questManager) return false;
    auto completed = [game](int32_t did) {
        // The range test comes before the cast, since -1 would turn into 4294967295. It also keeps
        // an unset quest from counting: with quests 0 and 40, only 40 can unlock the costume.
        return did >= 1 && game->questManager->IsQuestCompleted(static_cast<uint32_t>(did));
    };
    return completed(costume.m_nUnlockQuest1) || completed(costume.m_nUnlockQuest2);
}

void KXGUIMarketplaceSlot::RemoveProductionInfo() {
    if (productionInfo) productionInfo->SetActive(false);
}

void KXGUIMarketplaceSlot::RemoveOwnedInfo() {
    if (ownedInfo) ownedInfo->SetActive(false);
}

void KXGUIMarketplaceSlot::RemoveDescriptionInfo() {
    if (descriptionLabel) descriptionLabel->SetActive(false);
}

// Call it after the price text is set, because the icon's place depends on the label's width. The
// icon moves towards negative x by half that width plus 3, scaled by 0.01: a width of 40 gives
// -0.23.
void KXGUIMarketplaceSlot::CenterBuyButtonContents() {
    if (!offerCostLabel) return;
    offerCostLabel->tform()->SetLocalPosition(platform::Vector3(0.0f, 0.0f, -0.1f));
    if (!offerCostIcon) return;
    const platform::Vector3 at = offerCostLabel->tform()->localPosition();
    const float width = static_cast<float>(offerCostLabel->Width());
    offerCostIcon->tform()->SetLocalPosition(
        platform::Vector3(at.x + (width * 0.5f + 3.0f) * -0.01f, at.y, at.z));
}

// Clearing the actions also releases the offer reference held by the buy action. Stopping the
// routines keeps a waiting fill from writing to the tile after it has been put away.
void KXGUIMarketplaceSlot::Deactivate() {
    ClearButtonActions("button");
    ClearButtonActions("button_disabled");
    if (platform::SceneObject* object = sceneObject()) {
        for (const auto& widget : object->GetComponentsInChildren<KXGUIRewardWidget>(true)) {
            // Detached before being released, so a widget handed back no longer hangs below this
            // tile.
            widget->SetTransformParent(static_cast<KXGUIElement*>(nullptr));
            widget->SetActive(false);
            KXGUIRewardWidget::ReleaseRewardWidget(widget);
        }
    }
    StopAllRoutines();
    VisibleEvent.ClearListeners();
    InvisibleEvent.ClearListeners();
    KXGUIScrollListElement::Deactivate();
}

// A name the template lacks is ignored, so optional groups need no checks at the call sites.
void KXGUIMarketplaceSlot::Switch(const char* name, bool on) {
    if (KXGUIElement* part = Child(name)) part->SetActive(on);
}

// The cache keeps its hold on the element; callers get a plain pointer, or null for an unknown
// name, and must test it.
KXGUIElement* KXGUIMarketplaceSlot::Child(const char* name) const {
    const auto found = children_.find(name);
    return found == children_.end() ? nullptr : found->second.get();
}

}  // namespace town
