// The product categories and kinds that auto quests are made from, which kinds can be offered
// now, the generation of one auto quest, and the memory of recently used kinds and characters.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/crafting/CraftingService.h"
#include "foundation/Dictionary.h"
#include "quests/AutoQuest.h"
#include "quests/AutoQuestData.h"

namespace town {

class Cost;
class DatabaseManager;
class Game;
class QuestDefinition;

class AutoQuestDatabase {
  public:
    using CategoryTable = tsl::ordered_map<std::string, std::vector<int32_t>>;
    using KindTable = tsl::ordered_map<int32_t, AutoQuestData>;
    // Auto-quest did -> character dids used for it; no value for a saved entry without a list.
    using CharacterMemory = tsl::ordered_map<int32_t, std::optional<std::vector<int32_t>>>;

    static constexpr int32_t _nNumSavedAutoQuests = 3;

    // LoadDatabase over the game's database.
    AutoQuestDatabase();
    explicit AutoQuestDatabase(const DatabaseManager& database);

    // New empty tables and memory, then both sheet groups.
    void LoadDatabase(const DatabaseManager& database);
    void LoadCategories(const DatabaseManager& database);
    // No kind is stored without a usable "AutoQuestDialog" sheet.
    void LoadAutoQuests(const DatabaseManager& database);

    const CategoryTable& CategoryItems() const { return m_pCategoryItems; }
    const KindTable& AutoQuests() const { return m_pAutoQuests; }
    // Null when the kind or the dialog number is unknown.
    const AutoQuestData::DialogData* GetDialogData(int32_t autoQuestDid,
                                                   int32_t dialogNumber) const;

    bool IsAutoQuestAvailable(Game& game, int32_t nDID) const;

    // --- The memory (process-wide) ----------------------------------------------------------
    // Notes a generated auto quest: at most _nNumSavedAutoQuests dids, always fewer than the
    // kinds (none with an empty table); a character already listed restarts its list.
    void AddPreviousAutoQuests(int32_t nAutoQuestDID, int32_t nCharacterDID) const;
    // farm "previous_auto_quests" = {"auto_quest_dids", "characters_per_quest"}.
    static void WritePreviousAutoQuestDataToGameState(const DictPtr& gameState);
    // Both empty when the farm has none. A repeated "auto_quest_did" keeps the last element.
    static void SetPreviousAutoQuestDataFramGameState(const DictPtr& gameState);
    static const std::vector<int32_t>& PreviousAutoQuests() { return m_pPreviousAutoQuests; }
    static const CharacterMemory& PreviousAutoQuestCharacters() {
        return m_pPreviousAutoQuestCharacters;
    }

    // --- Generation (AutoQuestGeneration.cpp) ----------------------------------------------
    // A kind drawn uniformly among the available ones; null when none is.
    std::unique_ptr<AutoQuest> GenerateNextAutoQuest(Game& game) const;
    // An unknown did is a KeyNotFoundException; null (logged) when no character is present.
    std::unique_ptr<AutoQuest> GenerateAutoQuest(Game& game, int32_t nDID) const;
    // Whether every product of the auto quest can still be crafted.
    static bool IsQuestValid(Game& game, const QuestDefinition& definition);
    // The reward sizing of one craft or one cost (32-bit floats, saturating sums). The recipes
    // come from the game's crafting service.
    using Recipe = CraftingService::RecipeFacts;
    static int32_t GetXpForCraftingRecipe(Game& game, const Recipe& recipe);
    static float GetGoldForCraftingRecipe(Game& game, const Recipe& recipe);
    static float GetGoldForCost(Game& game, const Cost* cost);

  private:
    CategoryTable m_pCategoryItems;
    KindTable m_pAutoQuests;

    static inline std::vector<int32_t> m_pPreviousAutoQuests;
    static inline CharacterMemory m_pPreviousAutoQuestCharacters;
};

}  // namespace town
