/*
 * Reads the leveling sheet twice, first into milestones and then into texts, and answers questions
 * about XP, rewards and progress from the resulting lists. Entry i of each list stands for level i
 * + 2. Rows are appended in walk order without sorting or a check of their level numbers, so that
 * rule holds only if the sheet lists levels 2, 3, 4 and so on without gaps. The player's level and
 * XP come in with each call through the resource table; none of it is kept here.
 */
#include "economy/leveling/LevelingManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

// An empty cell and the text "n/a" both count as no value, so callers have a single case to test.
std::optional<std::string> Present(std::optional<std::string> cell) {
    if (!cell || cell->empty() || *cell == "n/a") return std::nullopt;
    return cell;
}

// A resource missing from the table raises an exception instead of counting as 0, so callers must
// pass a table that holds both level and XP.
int32_t AmountOf(const ResourceTable& resources, int32_t did) {
    auto it = resources.find(did);
    if (it == resources.end()) {
        throw KeyNotFoundException("The given key '" + std::to_string(did) +
                                   "' was not present in the dictionary.");
    }
    return it->second->Amount();
}

}  // namespace

LevelingManager::LevelingManager() : LevelingManager(DatabaseManager::Instance()) {}

LevelingManager::LevelingManager(const DatabaseManager& database) {
    ListPtr records = GetMilestoneDataFromSpread(database);
    // Null means the sheet is missing or empty. A sheet with rows only for level 1 gives an empty
    // list instead, which passes here and leaves maxLevel at 1.
    if (!records) {
        throw KeyNotFoundException(std::string("No milestones: the sheet ") + LEVELING_SHEET +
                                   " is missing or empty.");
    }
    for (const Value& element : *records) {
        DictPtr record = element.AsDictionary();
        milestones.emplace_back(MVUtils::LoadInt(record, "xp"),
                                RewardDefinition::FromObject(record->Get("reward")));
    }
    // The count starts at level 2, so 49 milestones make 50 the highest level.
    maxLevel = static_cast<int32_t>(milestones.size()) + 1;
    LoadLevelTexts(database);
}

void LevelingManager::LoadLevelTexts(const DatabaseManager& database) {
    ListPtr records = GetLevelDataFromSpread(database);
    if (!records) return;
    for (const Value& element : *records) {
        DictPtr record = element.AsDictionary();
        // Takes the record key to read and the column name to show in the error. An exception here
        // leaves the constructor, so no manager exists with texts missing.
        auto text = [&](const char* key, const char* column) {
            std::optional<std::string> value = MVUtils::TryLoadString(record, key);
            if (!value) {
                throw KeyNotFoundException(std::string(LEVELING_SHEET) + ": level " +
                                           std::to_string(MVUtils::LoadInt(record, "_level")) +
                                           " has no " + column);
            }
            return *value;
        };
        // The four lists grow together, one entry per record, which is why TextIndex can check the
        // length of headlines alone.
        headlines.push_back(text("headline", "headline"));
        headlineImages.push_back(text("texture", "texture"));
        voiceOvers.push_back(text("voice_over", "voice over"));
        autoQuestLengths.push_back(MVUtils::LoadInt(record, "auto_quest_length"));
    }
}

ListPtr LevelingManager::GetLevelDataFromSpread(const DatabaseManager& database) {
    NumberedRowWalk walk(database, LEVELING_SHEET);
    if (!walk.IsValid()) return nullptr;
    const int32_t sheet = walk.SheetIndex();
    auto out = List::Create(ListKind::Dictionary);
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        const int32_t level = database.GetIntCell(sheet, step.row, "level");
        // The milestone reader skips the same rows. If the two tests differed, texts and
        // milestones would no longer share an index.
        if (level <= 1) continue;
        DictPtr record = Dictionary::Create();
        record->Set("_level", level);
        record->Set("auto_quest_length",
                    database.GetIntCell(sheet, step.row, "max autoquest length"));
        // Each pair is the sheet's column, then the record's key; they differ only for the voice
        // over, whose key has an underscore.
        const std::pair<const char*, const char*> texts[] = {
            {"headline", "headline"}, {"texture", "texture"}, {"voice over", "voice_over"}};
        // A text without a value gets no key, and LoadLevelTexts turns that absence into its
        // error.
        for (const auto& [column, key] : texts) {
            if (std::optional<std::string> value =
                    Present(database.GetStringCell(sheet, step.walkedRow, column)))
                record->Set(key, *value);
        }
        out->Add(record);
    }
    return out;
}

const std::string& LevelingManager::Headline(int32_t level) const {
    return headlines.at(TextIndex(level));
}

const std::string& LevelingManager::HeadlineImage(int32_t level) const {
    return headlineImages.at(TextIndex(level));
}

const std::string& LevelingManager::VoiceOver(int32_t level) const {
    return voiceOvers.at(TextIndex(level));
}

int32_t LevelingManager::AutoQuestLength(int32_t level) const {
    // Raising the level to at least 2 happens before the range check, so level 0 or 1 reads entry
    // 0 while a level past the table still throws.
    return autoQuestLengths.at(TextIndex(std::max(level, 2)));
}

size_t LevelingManager::TextIndex(int32_t level) const {
    // For a level below 2 the subtraction wraps to a huge unsigned number, but the check below
    // throws before it is used. Level 5 gives index 3. The test against headlines.size() also
    // covers a text list shorter than the milestones.
    const size_t index = static_cast<size_t>(level) - 2;
    if (level < 2 || level > maxLevel || index >= headlines.size()) {
        throw ArgumentException("Level " + std::to_string(level) + " is outside levels 2 to " +
                                std::to_string(maxLevel));
    }
    return index;
}

ListPtr LevelingManager::GetMilestoneDataFromSpread(const DatabaseManager& database) {
    NumberedRowWalk walk(database, LEVELING_SHEET);
    if (!walk.IsValid()) return nullptr;
    const int32_t sheet = walk.SheetIndex();
    auto out = List::Create(ListKind::Dictionary);
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        auto integer = [&](const char* column) {
            return database.GetIntCell(sheet, step.row, column);
        };
        const int32_t level = integer("level");
        if (level <= 1) continue;
        DictPtr reward = Dictionary::Create();
        reward->Set("thought_icon", nullptr);
        DictPtr resources = Dictionary::Create();
        // Only positive amounts are entered, under the resource's id as text. Jelly 1 and gold 0
        // give {"2": 1}; when neither is positive, the reward has no "resources" key at all.
        if (int32_t jelly = integer("reward jelly"); jelly > 0) resources->Set("2", jelly);
        if (int32_t gold = integer("reward gold"); gold > 0) resources->Set("3", gold);
        if (resources->Count() > 0) reward->Set("resources", resources);
        const int32_t specialAmount = integer("reward special amount");
        std::optional<std::string> specialType =
            Present(database.GetStringCell(sheet, step.walkedRow, "reward special type"));
        // A special item needs both a positive amount and a type; its did is read from the sheet
        // only then. The type cell is itself the name of the reward section, so type "resources"
        // with did 5 and amount 1 adds "5": 1 beside any gold already there.
        if (specialAmount > 0 && specialType) {
            const std::string did = std::to_string(integer("reward special did"));
            // A special item of a section already written joins that section.
            DictPtr section = MVUtils::TryLoadDict(reward, *specialType);
            if (!section) {
                section = Dictionary::Create();
                reward->Set(*specialType, section);
            }
            section->Set(did, specialAmount);
        }
        DictPtr record = Dictionary::Create();
        record->Set("_level", level);
        record->Set("xp", integer("xp"));
        record->Set("reward", reward);
        out->Add(record);
    }
    return out;
}

int32_t LevelingManager::GetXpRequiredForLevel(int32_t level) const {
    if (level <= 1) return 0;
    // Level 2 reads milestone 0. The 0 returned past the table is no real threshold, so the
    // progress methods rule out the top level before they ask for level + 1.
    const size_t index = static_cast<size_t>(level) - 2;
    return index < milestones.size() ? milestones[index].xp : 0;
}

std::vector<RewardPtr> LevelingManager::GetLevelUpRewards(Simulation& simulation, int32_t oldLevel,
                                                          int32_t newXp) const {
    std::vector<RewardPtr> rewards;
    for (size_t i = 0; i < milestones.size(); ++i) {
        // Several levels can be gained at once. With thresholds 10, 30 and 60, oldLevel 2 and
        // newXp 60, milestone 0 is skipped as level 2 is already held, and levels 3 and 4 each add
        // a reward.
        if (static_cast<int64_t>(i) + 2 > oldLevel && newXp >= milestones[i].xp)
            rewards.push_back(milestones[i].rewardDef->GenerateReward(simulation, false));
    }
    return rewards;
}

void LevelingManager::GetRewardsForIncreasingResource(Simulation& simulation,
                                                      const ResourceTable& currentResources,
                                                      int32_t amountToIncrease,
                                                      std::vector<RewardPtr>& rewards) {
    const int32_t level = AmountOf(currentResources, ResourceManager::LEVEL);
    // The sum is made in 64 bits so that a large increase cannot overflow before Saturate brings
    // it back to 32 bits.
    const int64_t xp = int64_t{AmountOf(currentResources, ResourceManager::XP)} + amountToIncrease;
    // The assignment replaces whatever the caller's vector held.
    rewards = GetLevelUpRewards(simulation, level, Resource::Saturate(xp));
}

float LevelingManager::ComputeProgressPercentage(const ResourceTable& currentResources) const {
    const int32_t level = AmountOf(currentResources, ResourceManager::LEVEL);
    // Must come before the lookup of level + 1, which at the top level would return 0 and turn the
    // band negative.
    if (level >= maxLevel) return 100.0f;
    const int32_t xp = AmountOf(currentResources, ResourceManager::XP);
    const int32_t low = GetXpRequiredForLevel(level);
    const int32_t high = GetXpRequiredForLevel(level + 1);
    // Two levels of equal XP leave no band to divide: the level is complete.
    if (high == low) return 100.0f;
    // Measures XP within the current level's band: with level 2 at 10 XP, level 3 at 30 and the
    // player at 15, it is 5 / 20 * 100 = 25. The result is not clamped, so XP beyond the next
    // threshold gives more than 100.
    return static_cast<float>(int64_t{xp} - low) / static_cast<float>(int64_t{high} - low) * 100.0f;
}

std::string LevelingManager::ComputeProgressFraction(const ResourceTable& currentResources) const {
    const int32_t level = AmountOf(currentResources, ResourceManager::LEVEL);
    const int32_t xp = AmountOf(currentResources, ResourceManager::XP);
    if (level >= maxLevel) return std::to_string(xp) + " / " + std::to_string(xp);
    const int32_t low = GetXpRequiredForLevel(level);
    const int32_t high = GetXpRequiredForLevel(level + 1);
    // Both numbers count from the start of the current level, so thresholds 10 and 30 with 15 XP
    // read "5 / 20".
    return std::to_string(int64_t{xp} - low) + " / " + std::to_string(int64_t{high} - low);
}

int32_t LevelingManager::GetResourceType() const { return ResourceManager::XP; }

}  // namespace town
