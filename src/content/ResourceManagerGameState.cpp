// ResourceManager: type words, the resource trigger and the saved-state operations.
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"

namespace town {

// Scans the table from the top and returns the word of the first row whose id matches; an id that
// no row has gives "Invalid" instead of an error.
std::string ResourceManager::TypeDescription(int32_t typeID) {
    const std::pair<int32_t, const char*> words[] = {
        {DEFAULT_WISH, TYPE_DEFAULT_WISH},
        {HARD_CURRENCY, TYPE_HARD_CURRENCY},
        {SOFT_CURRENCY, TYPE_SOFT_CURRENCY},
        {LEVEL, TYPE_LEVEL},
        {XP, TYPE_XP},
        {HALLOWEEN_CURRENCY, TYPE_HALLOWEEN_CURRENCY},
        {CHRISTMAS_CURRENCY, TYPE_CHRISTMAS_CURRENCY},
        {CHRISTMAS_CURRENCY_V2, TYPE_CHRISTMAS_CURRENCY_V2},
        {VALENTINES_CURRENCY, TYPE_VALENTINES_CURRENCY},
        {QUIBBLY_GAMES_CURRENCY, TYPE_QUIBBLY_GAMES_CURRENCY},
        {BONES_CURRENCY, TYPE_BONES_CURRENCY},
        {VALENTINES_2015_CURRENCY, TYPE_VALENTINES_2015_CURRENCY},
        {ANNIVERSARY_CURRENCY, TYPE_ANNIVERSARY_CURRENCY},
    };
    for (const auto& [id, word] : words) {
        if (id == typeID) return word;
    }
    return "Invalid";
}

// Lets Resource fill a fresh dictionary and wraps it in an UPDATE_RESOURCE trigger. The method
// only builds the trigger, so handing it on is up to the caller.
TriggerPtr ResourceManager::CreateModifyResourceTrigger(int32_t resourceId, int32_t amount) {
    DictPtr data = Dictionary::Create();
    Resource::AddToTriggerData(data, resourceId, amount);
    return std::make_shared<Trigger>(UPDATE_RESOURCE, data);
}

// Callers change entries and append through the returned list, so it has to be the state's own
// list and not a copy. A null list throws here, before any entry has been touched.
ListPtr ResourceManager::SavedResources(const DictPtr& gameState) {
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    ListPtr saved = MVUtils::LoadList(farm, "resources", ListKind::Any);
    if (!saved) throw NullReferenceException("The saved resource list is null.");
    return saved;
}

void ResourceManager::AddToSaved(const DictPtr& entry, const char* key, int32_t amount) {
    // The sum is formed in 64 bits, so it cannot wrap before Saturate brings it back to the stored
    // range.
    entry->Set(key, Resource::Saturate(int64_t{MVUtils::LoadInt(entry, key)} + amount));
}

void ResourceManager::ApplyCostToGameState(const CostPtr& cost, const DictPtr& gameState) {
    const AmountMap& amounts = *cost->ResourceAmounts();
    for (const Value& element : *SavedResources(gameState)) {
        DictPtr entry = element.AsDictionary();
        auto it = amounts.find(MVUtils::LoadInt(entry, "did"));
        // Saved entries drive the loop, so a cost for a resource that has no saved entry is
        // skipped without an error.
        if (it != amounts.end()) AddToSaved(entry, "amount_spent", it->second);
    }
}

void ResourceManager::ApplyCostToGameState(int32_t resourceId, int32_t amount,
                                           const DictPtr& gameState) {
    for (const Value& element : *SavedResources(gameState)) {
        DictPtr entry = element.AsDictionary();
        if (MVUtils::LoadInt(entry, "did") == resourceId) {
            AddToSaved(entry, "amount_spent", amount);
            // Stops at the first entry with this id, and an id that is not saved leaves the state
            // unchanged.
            return;
        }
    }
}

void ResourceManager::AddAmountToGameState(int32_t resourceId, int32_t amount,
                                           const DictPtr& gameState) {
    ListPtr saved = SavedResources(gameState);
    for (const Value& element : *saved) {
        DictPtr entry = element.AsDictionary();
        if (MVUtils::LoadInt(entry, "did") == resourceId) {
            AddToSaved(entry, "amount_earned", amount);
            return;
        }
    }
    // No entry matched. A null internal_resources means there is no table to check against, so the
    // id is accepted; otherwise it must be a known one. The new entry starts with the whole amount
    // as earned, for example 50 earned, 0 spent and 0 purchased.
    if (!internal_resources || internal_resources->count(resourceId)) {
        DictPtr entry = Dictionary::Create();
        entry->Set("did", resourceId);
        entry->Set("amount_earned", amount);
        entry->Set("amount_spent", 0);
        entry->Set("amount_purchased", 0);
        saved->Add(entry);
        return;
    }
    // An unknown id is logged and dumped but not thrown, and the saved list stays as it was.
    const std::string message = "Invalid Resource ID Added: " + std::to_string(resourceId);
    MVUtils::ErrorLog(message);
    const Exception error(message);
    MVUtils::LogDump(nullptr, "invalid_resource", &error, nullptr);
}

void ResourceManager::ApplyPurchasesToGameState(const CostPtr& cost, const DictPtr& gameState) {
    const AmountMap& amounts = *cost->ResourceAmounts();
    for (const Value& element : *SavedResources(gameState)) {
        DictPtr entry = element.AsDictionary();
        auto it = amounts.find(MVUtils::LoadInt(entry, "did"));
        // Replaces the stored number, unlike the spent and earned amounts, which add up: a saved
        // 10 with a cost amount of 4 becomes 4.
        if (it != amounts.end()) entry->Set("amount_purchased", it->second);
    }
}

}  // namespace town
