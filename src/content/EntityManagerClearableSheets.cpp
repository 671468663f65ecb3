// The Debris, Decorations, Landmarks and Treasure sheet loaders of EntityManager.
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "content/KindSheetBuildings.h"

namespace town {

namespace {

using Column = KindSheetReader::ColumnRule;
using R = KindSheetReader::Read;

// The four loaders here do not call KindSheetBuildings::SetBasics, so did, height and width stand
// at the head of each table.
constexpr Column kDebris[] = {
    {R::Did, "did"},
    {R::Height, "height"},
    {R::Width, "width"},
    {R::Int, "clear_time", "clear time"},
    {R::Int, "timer_duration", "timer duration"},
    {R::Int, "level_min", "level min"},
    {R::Type, "type"},
    {R::Text, "name", "name"},
    {R::Bool, "is_waypoint", "is waypoint"},
    {R::PointOfInterest},
};

constexpr Column kDecorations[] = {
    {R::Did, "did"},
    {R::Height, "height"},
    {R::Width, "width"},
    {R::Int, "level_min", "level min"},
    {R::Int, "build_time", "build time"},
    {R::Type, "type"},
    {R::Text, "name", "name"},
    {R::Text, "portrait", "portrait"},
    {R::Text, "completion_sound", "completion sound"},
    {R::Text, "accept_placement_sound", "accept placement sound"},
    {R::Bool, "is_waypoint", "is waypoint"},
    {R::Bool, "flippable", "flippable"},
    {R::Bool, "shareable_space", "shareable space"},
    {R::PointOfInterestWalked},
};

constexpr Column kLandmarks[] = {
    {R::Did, "did"},
    {R::Height, "height"},
    {R::Width, "width"},
    {R::Type, "type"},
    {R::WalkedText, "name", "name"},
    {R::Bool, "is_waypoint", "is waypoint"},
    {R::PointOfInterestWalked},
};

constexpr Column kTreasure[] = {
    {R::Did, "did"},
    {R::Height, "height"},
    {R::Width, "width"},
    {R::Int, "level_min", "level min"},
    {R::Int, "timer_duration", "timer duration"},
    {R::Int, "clear_time", "clear time"},
    {R::Type, "type"},
    {R::Text, "name", "name"},
    {R::Bool, "is_waypoint", "is waypoint"},
    {R::Bool, "quick_clear", "quick clear"},
    {R::PointOfInterest},
};

}  // namespace

// Each row becomes one entry with a cost and a clearing_reward, both of which MarshallDebris reads
// from the definition. The reward's xp and icon are written twice, once for the reward itself and
// once for its summary.
void EntityManager::LoadDebrisFromSpread() {
    KindSheetReader sheet("Debris", SpreadTable());
    // Read from the first row that gives zero or more, then kept for the rest of the sheet.
    int32_t jellyColumns = -1;
    while (sheet.NextNewRow()) {
        if (jellyColumns < 0) jellyColumns = sheet.Int("clearing jelly reward columns");
        DictPtr entry = KindSheetReader::NewEntry();
        sheet.SetColumns(*entry, kDebris);
        sheet.SetInt(*KindSheetReader::Child(*entry, "cost"), "3", "cost gold");

        int32_t xp = sheet.Int("clearing reward xp");
        Value icon = sheet.Text("clearing reward thought icon");
        DictPtr reward = KindSheetReader::Child(*entry, "clearing_reward");
        DictPtr resources = KindSheetReader::Child(*reward, "resources");
        // Written whatever its value, zero and negative included; the building sheets leave out an
        // xp that is not above zero.
        resources->Set("5", xp);
        reward->Set("thought_icon", icon);
        DictPtr summary = KindSheetReader::Child(*reward, "summary");
        summary->Set("thought_icon", icon);
        KindSheetReader::Child(*summary, "resources")->Set("5", xp);

        // Jelly amounts up to the first negative one, each with its odds.
        DictPtr jelly;
        // A negative amount ends the list, so the columns must be filled from the left: amounts 2,
        // 5, -1, 8 yield just 2 and 5. An amount of zero is taken.
        for (int32_t j = 1; j <= jellyColumns; ++j) {
            std::string counter = std::to_string(j);
            int32_t amount = sheet.Int("clearing jelly reward amount " + counter);
            if (amount < 0) break;
            // Made at the first usable amount, so an entry without jelly has no "2" key in its
            // resources. The summary never gets the jelly.
            if (!jelly) jelly = KindSheetReader::Child(*resources, "2");
            // The amount is the key and the odds are the value: amount 5 with odds 0.25 becomes
            // "5": 0.25.
            sheet.PutNew(*jelly, std::to_string(amount),
                         sheet.Float("clearing jelly reward odds " + counter),
                         "clearing_reward/resources/2");
        }
        sheet.File(entry);
    }
}

void EntityManager::LoadDecorationsFromSpread() {
    KindSheetReader sheet("Decorations", SpreadTable());
    while (sheet.NextNewRow()) {
        DictPtr entry = KindSheetReader::NewEntry();
        sheet.SetColumns(*entry, kDecorations);
        DictPtr reward = KindSheetReader::Child(*entry, "completion_reward");
        // The xp goes under the reward's "resources"; no summary is built here, unlike the
        // clearing rewards of debris and treasure.
        sheet.SetInt(*KindSheetReader::Child(*reward, "resources"), "5", "completion reward xp");
        sheet.SetWalkedText(*reward, "thought_icon", "completion reward thought icon");
        // A decoration earns nothing and houses no one, whatever its file says.
        for (const char* key : {"rent", "rent_time", "resident", "product"}) {
            // The keys are set to null and not left out. MarshallProduction takes a null product
            // for no rent, and MarshalResidentInfo stops at a "resident" key even when it is null.
            entry->Set(key, Value());
        }
        sheet.File(entry);
    }
}

// Landmarks have no reward, cost or counted columns, so an entry is complete once its table has
// been applied.
void EntityManager::LoadLandmarksFromSpread() {
    KindSheetReader sheet("Landmarks", SpreadTable());
    while (sheet.NextNewRow()) {
        DictPtr entry = KindSheetReader::NewEntry();
        sheet.SetColumns(*entry, kLandmarks);
        sheet.File(entry);
    }
}

// Treasure has numbered reward sets, each with its own did and its own count of amount and odds
// pairs. The counts are read once and the sets themselves on every row.
void EntityManager::LoadTreasureFromSpread() {
    KindSheetReader sheet("Treasure", SpreadTable());
    // The number of reward sets, and of amount and odds pairs in each; a negative number of
    // sets gives none and is read again at the next row.
    int32_t sets = -1;
    // pairs[k - 1] belongs to set k, since the sheet counts its sets from 1.
    std::vector<int32_t> pairs;
    while (sheet.NextNewRow()) {
        // All the pair counts come from the same row as the number of sets, so one row has to
        // carry the whole layout. Later rows do not change it.
        if (sets < 0) {
            sets = sheet.Int("clearing reward sets");
            pairs.clear();
            for (int32_t k = 1; k <= sets; ++k) {
                pairs.push_back(sheet.Int("clearing reward " + std::to_string(k) + " columns"));
            }
        }
        DictPtr entry = KindSheetReader::NewEntry();
        sheet.SetColumns(*entry, kTreasure);

        Value icon = sheet.Text("thought icon");
        DictPtr reward = KindSheetReader::Child(*entry, "clearing_reward");
        DictPtr resources = KindSheetReader::Child(*reward, "resources");
        reward->Set("thought_icon", icon);
        KindSheetReader::Child(*reward, "summary")->Set("thought_icon", icon);
        // Running to pairs.size() and not to sets keeps the index in range, also when sets is
        // negative and pairs is empty. A set without a did is skipped, and the sets after it are
        // still read.
        for (int32_t k = 1; k <= static_cast<int32_t>(pairs.size()); ++k) {
            std::string set = "clearing reward " + std::to_string(k);
            int32_t did = sheet.Int(set + " did");
            if (did < 0) continue;
            // Sets sharing a did fill one dictionary; a repeated amount keeps its first odds.
            std::string didKey = std::to_string(did);
            DictPtr amounts;
            // With sets 1 and 2 both of did 7, the first giving 10 at 0.5 and the second 10 at 0.2
            // and 20 at 0.8, key "7" ends as {"10": 0.5, "20": 0.8}. Calling Child without this
            // lookup would leave the sharing to what Child does with an existing key.
            if (const Value* found = resources->Find(didKey)) {
                amounts = found->AsDictionary();
            } else {
                amounts = KindSheetReader::Child(*resources, didKey);
            }
            for (int32_t h = 1; h <= pairs[k - 1]; ++h) {
                std::string counter = std::to_string(h);
                int32_t amount = sheet.Int(set + " amount " + counter);
                std::string amountKey = std::to_string(amount);
                // A negative amount skips its own pair and the loop goes on, whereas the jelly
                // columns of debris stop at the first one.
                if (amount < 0 || amounts->ContainsKey(amountKey)) continue;
                amounts->Set(amountKey, sheet.Float(set + " odds " + counter));
            }
        }
        sheet.File(entry);
    }
}

}  // namespace town
