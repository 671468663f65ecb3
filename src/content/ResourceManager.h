// Every resource of the game with the player's amounts: the table, its changes and its saved form.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "content/Cost.h"
#include "content/IResourceProgressCalculator.h"
#include "content/Resource.h"
#include "content/ResourceCategory.h"
#include "foundation/Dictionary.h"
#include "foundation/List.h"
#include "world/simulation/Trigger.h"

namespace town {

class CraftingManager;
class DatabaseManager;
class Game;
class LevelingManager;
class Session;

// Built from the sheets "Resources" and "StoreOrder"; counts start at 0 and are loaded from the
// saved list "farm" -> "resources". The special ids are class-wide: each keeps its value from
// the first use of the class and changes only when a later sheet row names it again
// (SPECIAL_CURRENCY is set once per process). Main thread only.
class ResourceManager {
  public:
    static constexpr const char* QUESTS_PATH = "Resources";
    static constexpr int32_t MAX_AMOUNT = 32767;
    static constexpr const char* EMPTY_WISH_TEXTURE = "empty.png";
    static constexpr const char* UPDATE_RESOURCE = "UpdateResource";
    static constexpr int32_t RESOURCE_TYPE_HOLIDAY_CHEER = 9100;

    static constexpr const char* TYPE_DEFAULT_WISH = "default_wish";
    static constexpr const char* TYPE_HARD_CURRENCY = "hard_currency";
    static constexpr const char* TYPE_SOFT_CURRENCY = "soft_currency";
    static constexpr const char* TYPE_HALLOWEEN_CURRENCY = "halloween_currency";
    static constexpr const char* TYPE_CHRISTMAS_CURRENCY = "christmas_currency";
    static constexpr const char* TYPE_CHRISTMAS_CURRENCY_V2 = "christmas_bottles_currency";
    static constexpr const char* TYPE_VALENTINES_CURRENCY = "valentines_currency";
    static constexpr const char* TYPE_ANNIVERSARY_CURRENCY = "aniversary_currency";
    static constexpr const char* TYPE_QUIBBLY_GAMES_CURRENCY = "pembrills_currency";
    static constexpr const char* TYPE_BONES_CURRENCY = "halloween_bones_currency";
    static constexpr const char* TYPE_LEVEL = "level";
    static constexpr const char* TYPE_XP = "xp";
    static constexpr const char* TYPE_DEFAULT_JJ = "default_jj";
    static constexpr const char* TYPE_VALENTINES_2015_CURRENCY = "valentines_2015_currency";

    // Which did plays which role; negative: none does.
    static inline int32_t DEFAULT_WISH = -1;
    static inline int32_t HARD_CURRENCY = 2;
    static inline int32_t SOFT_CURRENCY = 3;
    static inline int32_t HALLOWEEN_CURRENCY = -1;
    static inline int32_t CHRISTMAS_CURRENCY = -1;
    static inline int32_t CHRISTMAS_CURRENCY_V2 = -1;
    static inline int32_t VALENTINES_CURRENCY = -1;
    static inline int32_t ANNIVERSARY_CURRENCY = -1;
    static inline int32_t QUIBBLY_GAMES_CURRENCY = -1;
    static inline int32_t BONES_CURRENCY = -1;
    static inline int32_t SPECIAL_CURRENCY = -1;
    static inline int32_t LEVEL = 4;
    static inline int32_t XP = 5;
    static inline int32_t DEFAULT_JJ = 33;
    static inline int32_t VALENTINES_2015_CURRENCY = -1;

    // The table of the last manager built; the saved-state operations check dids against it.
    static inline std::shared_ptr<ResourceTable> internal_resources;

    // Rush prices by kind of wait: factor F and logarithm base B, each the "Conversions"
    // sheet's 32-bit float widened exactly; set by LoadConversions at construction.
    static inline double RESOURCE_TIME_FACTOR = 0.0;
    static inline double RESOURCE_COMPRESSION_BASE = 0.0;
    static inline double RENT_TIME_FACTOR = 0.0;
    static inline double RENT_COMPRESSION_BASE = 0.0;
    static inline double FULLNESS_TIME_FACTOR = 0.0;
    static inline double FULLNESS_COMPRESSION_BASE = 0.0;
    static inline double DEBRIS_TIME_FACTOR = 0.0;
    static inline double DEBRIS_COMPRESSION_BASE = 0.0;
    static inline double CONSTRUCTION_TIME_FACTOR = 0.0;
    static inline double CONSTRUCTION_COMPRESSION_BASE = 0.0;
    static inline double TASK_TIME_FACTOR = 0.0;
    static inline double TASK_COMPRESSION_BASE = 0.0;

    // The three sheets of the game's database. A missing or empty "Resources" or "StoreOrder"
    // sheet, a missing int column or a texture the texture library lacks fails construction.
    explicit ResourceManager(Session* session);
    ResourceManager(Session* session, const DatabaseManager& database);

    const ResourceTable& Resources() const { return *resources; }
    // The resource's Amount; an unknown did is a KeyNotFoundException.
    int32_t Query(int32_t resourceId) const;
    int32_t PlayerLevelAmount() const { return Query(LEVEL); }
    // False for an unknown did.
    bool HasEnough(int32_t resourceId, int32_t minimumAmount) const;
    // HasEnough of every entry in order; logs "Not enough " + name at the first that fails.
    bool CanPay(const CostPtr& cost) const;

    // A change of one amount as the observers of Spend and Add see it: the amount asked for,
    // the resource's amount before the change and, for Add, the player's level before it.
    struct AmountChange {
        ResourceManager& manager;
        Session* session;  // the manager's
        Game& game;
        Resource& resource;
        int32_t resourceId;
        int32_t amount;
        int32_t before;
        int32_t levelBefore;
    };
    // The side effects of Spend and Add that belong to higher layers (ad placements, analytics,
    // level-up checks, trigger routing): called in list order once the amount has changed.
    // Filled at start-up.
    using AmountObserver = std::function<void(const AmountChange& change)>;
    static std::vector<AmountObserver> SpendObservers;
    static std::vector<AmountObserver> AddObservers;

    void Spend(int32_t resourceId, int32_t amount, Game& game);
    void Spend(const CostPtr& cost, Game& game);
    void Apply(const CostPtr& cost, Game& game) { Spend(cost, game); }
    void Add(int32_t resourceId, int32_t amount, Game& game);
    void SellFor(const CostPtr& cost, Game& game);
    void PurchaseResourcesWithHardCurrency(int32_t hcCost, const CostPtr& resources, Game& game);
    void SetPurchasedResources(const CostPtr& resources);

    // Loads the saved counts; a malformed entry re-raises with "did", "amount_earned",
    // "amount_spent" (the last values read, -1 before any) and "error_code" 303 in its data.
    void LoadResources(const ListPtr& resources);
    // Moves XP into the band of the current level.
    void UpdateLevelExpToMilestone(const LevelingManager& manager);

    float QueryProgressPercentage(const IResourceProgressCalculator& calculator) const;
    std::string QueryProgressFraction(const IResourceProgressCalculator& calculator) const;
    std::vector<int32_t> ConsumableProducts(const CraftingManager& craftManager) const;
    int32_t GetNumDisplayableResources() const;

    // Files each recipe into the first category group named like its product group.
    void UpdateProductGroups(const CraftingManager& craftManager);
    // The recipes of unsortedList in category, group and group-rank order; recipes in no group
    // are left out.
    std::vector<int32_t> SortRecipesByProductGroup(const CraftingManager& craftManager,
                                                   const std::vector<int32_t>& unsortedList) const;

    std::vector<std::string> GetFilesToLoad() const;
    ListPtr ToDict() const;
    std::string ToString() const;

    const std::vector<std::string>& ResourceCategoryOrder() const { return resourceCategoryOrder; }
    const tsl::ordered_map<std::string, ResourceCategoryPtr>& ResourceCategories() const {
        return resourceCategories;
    }
    const std::unordered_set<int32_t>& ConsumableResources() const { return consumableResources; }

    // The type word of a special id, or "Invalid".
    static std::string TypeDescription(int32_t typeID);
    // "UpdateResource" with {"resource_amounts": {did text: amount}}.
    static TriggerPtr CreateModifyResourceTrigger(int32_t resourceId, int32_t amount);

    // The saved-state operations on gameState "farm" -> "resources". Values are read with
    // MVUtils::LoadInt, added in 64 bits and written as int32 held at its limits.
    static void ApplyCostToGameState(const CostPtr& cost, const DictPtr& gameState);
    static void ApplyCostToGameState(int32_t resourceId, int32_t amount, const DictPtr& gameState);
    static void AddAmountToGameState(int32_t resourceId, int32_t amount, const DictPtr& gameState);
    static void ApplyPurchasesToGameState(const CostPtr& cost, const DictPtr& gameState);

    // The sheet readers, exposed for their tests: one definition dictionary per "Resources"
    // row, and {"category_order", "category_to_productgroups"} of "StoreOrder" (null when the
    // sheet is missing or empty).
    static ListPtr GetResourceDataFromSpread(const DatabaseManager& database);
    static DictPtr GetStoreOrderDataFromSpread(const DatabaseManager& database);

    // {"time_factor": {kind: F}, "compression_base": {kind: B}} of the sheet "Conversions";
    // null after the log line when the sheet is missing or empty. A kind given twice is an
    // ArgumentException.
    static DictPtr GetConversionDataFromSpread(const DatabaseManager& database);
    // Sets the twelve values, all or none. Missing data, a missing kind, or a kind whose base is
    // not a finite number above 1 or whose factor is negative ("Invalid conversion for " +
    // kind) fails.
    static void LoadConversions(const DatabaseManager& database);
    // {HARD_CURRENCY: ceil(ln(time x F + 1) / ln B)}, held at the int32 limits; -0 and NaN
    // give 0. The entry is there even for a price of 0.
    static CostPtr CalculateTimeToJjCost(uint64_t time, double timeToJjFactor,
                                         double timeCompressionBase);
    static CostPtr CalculateCraftRushCost(uint64_t recipeTime);
    static CostPtr CalculateRentRushCost(uint64_t rentTime);
    static CostPtr CalculateFullnessRushCost(uint64_t fullnessTime);
    static CostPtr CalculateDebrisRushCost(uint64_t timeLeft);
    static CostPtr CalculateConstructionRushCost(uint64_t timeLeft);
    static CostPtr CalculateTaskRushCost(uint64_t timeLeft);
    // ceil(ln(costValue + 1) / ln base), rounded as rush prices are.
    static int32_t CompressTimeCost(double costValue, double base);
    // The premium-currency value of a cost: the single-precision sum of amount / conversion,
    // rounded up and held at the int32 limits (an infinite quotient saturates, NaN gives 0).
    // A did outside the table is a KeyNotFoundException.
    int32_t GetResourcesPackageCostInHardCurrencyValue(const CostPtr& resourcesNeeded) const;

  private:
    void BuildTable(const DatabaseManager& database);
    static ResourcePtr BuildResource(const DictPtr& definition);
    static void AssignSpecialId(const std::string& typeWord, int32_t did);
    static ListPtr SavedResources(const DictPtr& gameState);
    static void AddToSaved(const DictPtr& entry, const char* key, int32_t amount);
    const Resource& Get(int32_t resourceId) const;
    Resource& Get(int32_t resourceId);

    std::shared_ptr<ResourceTable> resources;
    std::unordered_set<int32_t> consumableResources;
    std::vector<std::string> resourceCategoryOrder;
    Session* session;
    tsl::ordered_map<std::string, ResourceCategoryPtr> resourceCategories;
};

}  // namespace town
