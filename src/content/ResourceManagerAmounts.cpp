// ResourceManager: queries and the changes of the player's amounts.
#include <unordered_set>
#include <utility>

#include "content/ResourceManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/CraftingRecipe.h"
#include "economy/leveling/LevelingManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"

namespace town {

std::vector<ResourceManager::AmountObserver> ResourceManager::SpendObservers;
std::vector<ResourceManager::AmountObserver> ResourceManager::AddObservers;

const Resource& ResourceManager::Get(int32_t resourceId) const {
    auto it = resources->find(resourceId);
    if (it == resources->end()) {
        throw KeyNotFoundException("The given key '" + std::to_string(resourceId) +
                                   "' was not present in the dictionary.");
    }
    return *it->second;
}

Resource& ResourceManager::Get(int32_t resourceId) {
    return const_cast<Resource&>(std::as_const(*this).Get(resourceId));
}

int32_t ResourceManager::Query(int32_t resourceId) const { return Get(resourceId).Amount(); }

bool ResourceManager::HasEnough(int32_t resourceId, int32_t minimumAmount) const {
    auto it = resources->find(resourceId);
    return it != resources->end() && it->second->Amount() >= minimumAmount;
}

bool ResourceManager::CanPay(const CostPtr& cost) const {
    for (const auto& [did, amount] : *cost->ResourceAmounts()) {
        if (!HasEnough(did, amount)) {
            auto it = resources->find(did);
            MVUtils::DebugLog("Not enough " +
                              (it == resources->end() ? std::to_string(did) : it->second->Name()));
            return false;
        }
    }
    return true;
}

void ResourceManager::Spend(int32_t resourceId, int32_t amount, Game& game) {
    if (!HasEnough(resourceId, amount)) {
        MVUtils::ErrorLog("Not enough of this resource(" + std::to_string(resourceId) + ")");
        return;
    }
    Resource& resource = Get(resourceId);
    const int32_t before = resource.Amount();
    const AmountChange change{*this, session, game, resource, resourceId, amount, before, 0};
    resource.SubtractAmount(amount);
    for (const AmountObserver& observer : SpendObservers) observer(change);
}

void ResourceManager::Spend(const CostPtr& cost, Game& game) {
    for (const auto& [did, amount] : *cost->ResourceAmounts()) Spend(did, amount, game);
}

void ResourceManager::Add(int32_t resourceId, int32_t amount, Game& game) {
    const int32_t oldLevel = PlayerLevelAmount();
    Resource& resource = Get(resourceId);
    const int32_t before = resource.Amount();
    const AmountChange change{*this, session, game, resource, resourceId, amount, before, oldLevel};
    resource.AddAmount(amount);
    for (const AmountObserver& observer : AddObservers) observer(change);
}

void ResourceManager::SellFor(const CostPtr& cost, Game& game) {
    for (const auto& [did, amount] : *cost->ResourceAmounts()) Add(did, amount, game);
}

void ResourceManager::PurchaseResourcesWithHardCurrency(int32_t hcCost, const CostPtr& resources,
                                                        Game& game) {
    Spend(HARD_CURRENCY, hcCost, game);
    for (const auto& [did, amount] : *resources->ResourceAmounts()) Add(did, amount, game);
}

void ResourceManager::SetPurchasedResources(const CostPtr& resources) {
    for (const auto& [did, amount] : *resources->ResourceAmounts()) {
        Get(did).SetAmountPurchased(amount);
        MVUtils::DebugLog("SetPurchasedResources: " + std::to_string(did) + " : " +
                          std::to_string(amount));
    }
}

void ResourceManager::LoadResources(const ListPtr& saved) {
    int32_t did = -1;
    int32_t earned = -1;
    int32_t spent = -1;
    try {
        if (!saved) throw NullReferenceException("The saved resource list is null.");
        for (const Value& element : *saved) {
            DictPtr entry = element.AsDictionary();
            did = MVUtils::LoadInt(entry, "did");
            earned = MVUtils::LoadInt(entry, "amount_earned");
            spent = MVUtils::LoadInt(entry, "amount_spent");
            auto it = resources->find(did);
            if (it == resources->end()) {
                MVUtils::WarningLog("Invalid resource found - did = " + std::to_string(did));
                continue;
            }
            it->second->SetAmounts(earned, spent);
            it->second->SetAmountPurchased(MVUtils::LoadInt(entry, "amount_purchased"));
        }
    } catch (const Exception& e) {
        DictPtr data = e.Data();
        data->Set("did", did);
        data->Set("amount_earned", earned);
        data->Set("amount_spent", spent);
        data->Set("error_code", 303);
        throw;
    }
}

void ResourceManager::UpdateLevelExpToMilestone(const LevelingManager& manager) {
    const int32_t level = PlayerLevelAmount();
    if (level >= manager.MaxLevel()) return;
    const int32_t low = manager.GetXpRequiredForLevel(level);
    const int32_t high = manager.GetXpRequiredForLevel(level + 1);
    Resource& xp = Get(XP);
    if (xp.Amount() < low) {
        xp.SetAmountEarned(low);
    } else if (xp.Amount() >= high) {
        xp.SetAmountEarned(Resource::Saturate(int64_t{high} - 1));
    }
}

float ResourceManager::QueryProgressPercentage(
    const IResourceProgressCalculator& calculator) const {
    return calculator.ComputeProgressPercentage(*resources);
}

std::string ResourceManager::QueryProgressFraction(
    const IResourceProgressCalculator& calculator) const {
    return calculator.ComputeProgressFraction(*resources);
}

std::vector<int32_t> ResourceManager::ConsumableProducts(
    const CraftingManager& craftManager) const {
    std::vector<int32_t> out;
    for (int32_t did : craftManager.UnlockedProductsShallowCopy()) {
        if (consumableResources.count(did)) out.push_back(did);
    }
    return out;
}

int32_t ResourceManager::GetNumDisplayableResources() const {
    int32_t count = 0;
    for (const auto& [did, resource] : *resources) {
        if (resource->GetResourceTexture()) ++count;
    }
    return count;
}

void ResourceManager::UpdateProductGroups(const CraftingManager& craftManager) {
    for (const auto& [did, recipe] : craftManager.Recipes()) {
        if (!recipe->productGroup) continue;
        for (const auto& [name, category] : resourceCategories) {
            if (ResourceProductGroupPtr group =
                    category->GetProductGroupByName(*recipe->productGroup)) {
                group->AddRecipe(craftManager, *recipe);
                break;
            }
        }
    }
}

std::vector<int32_t> ResourceManager::SortRecipesByProductGroup(
    const CraftingManager& craftManager, const std::vector<int32_t>& unsortedList) const {
    const std::unordered_set<int32_t> wanted(unsortedList.begin(), unsortedList.end());
    std::vector<int32_t> out;
    for (const std::string& categoryName : resourceCategoryOrder) {
        auto category = resourceCategories.find(categoryName);
        if (category == resourceCategories.end())
            throw KeyNotFoundException("Unknown resource category: " + categoryName);
        for (const ResourceProductGroupPtr& group : category->second->productGroups) {
            for (int32_t did : group->recipeDids) {
                const int32_t identity = craftManager.GetRecipeById(did)->identity;
                if (wanted.count(identity)) out.push_back(identity);
            }
        }
    }
    return out;
}

std::vector<std::string> ResourceManager::GetFilesToLoad() const {
    return MVUtils::GetFilesInPath(QUESTS_PATH, "resources.json");
}

ListPtr ResourceManager::ToDict() const {
    auto out = List::Create(ListKind::Dictionary);
    for (const auto& [did, resource] : *resources) {
        DictPtr entry = Dictionary::Create();
        entry->Set("did", did);
        entry->Set("amount", resource->Amount());
        out->Add(entry);
    }
    return out;
}

std::string ResourceManager::ToString() const {
    std::string out = "Resources:\n";
    bool first = true;
    for (const auto& [did, resource] : *resources) {
        if (!first) out += "\n";
        first = false;
        out += "\t" + resource->Name() + ": " + resource->ToString();
    }
    return out;
}

}  // namespace town
