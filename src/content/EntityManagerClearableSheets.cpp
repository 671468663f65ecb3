// The Debris, Decorations, Landmarks and Treasure sheet loaders of EntityManager.
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "content/KindSheetBuildings.h"

namespace town {

void EntityManager::LoadDebrisFromSpread() {
    KindSheetReader sheet("Debris", SpreadTable());
    int32_t jellyColumns = -1;
    while (sheet.NextNewRow()) {
        if (jellyColumns < 0) jellyColumns = sheet.Int("clearing jelly reward columns");
        DictPtr entry = KindSheetReader::NewEntry();
        entry->Set("did", sheet.Did());
        entry->Set("height", sheet.Height());
        entry->Set("width", sheet.Width());
        sheet.SetInt(*entry, "clear_time", "clear time");
        sheet.SetInt(*entry, "timer_duration", "timer duration");
        sheet.SetInt(*entry, "level_min", "level min");
        entry->Set("type", sheet.Type());
        sheet.SetText(*entry, "name", "name");
        sheet.SetBool(*entry, "is_waypoint", "is waypoint");
        sheet.SetPointOfInterest(*entry);
        sheet.SetInt(*KindSheetReader::Child(*entry, "cost"), "3", "cost gold");

        int32_t xp = sheet.Int("clearing reward xp");
        Value icon = sheet.Text("clearing reward thought icon");
        DictPtr reward = KindSheetReader::Child(*entry, "clearing_reward");
        DictPtr resources = KindSheetReader::Child(*reward, "resources");
        resources->Set("5", xp);
        reward->Set("thought_icon", icon);
        DictPtr summary = KindSheetReader::Child(*reward, "summary");
        summary->Set("thought_icon", icon);
        KindSheetReader::Child(*summary, "resources")->Set("5", xp);

        // Jelly amounts up to the first negative one, each with its odds.
        DictPtr jelly;
        for (int32_t j = 1; j <= jellyColumns; ++j) {
            std::string counter = std::to_string(j);
            int32_t amount = sheet.Int("clearing jelly reward amount " + counter);
            if (amount < 0) break;
            if (!jelly) jelly = KindSheetReader::Child(*resources, "2");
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
        entry->Set("did", sheet.Did());
        entry->Set("height", sheet.Height());
        entry->Set("width", sheet.Width());
        sheet.SetInt(*entry, "level_min", "level min");
        sheet.SetInt(*entry, "build_time", "build time");
        entry->Set("type", sheet.Type());
        sheet.SetText(*entry, "name", "name");
        sheet.SetText(*entry, "portrait", "portrait");
        sheet.SetText(*entry, "completion_sound", "completion sound");
        sheet.SetText(*entry, "accept_placement_sound", "accept placement sound");
        sheet.SetBool(*entry, "is_waypoint", "is waypoint");
        sheet.SetBool(*entry, "flippable", "flippable");
        sheet.SetBool(*entry, "shareable_space", "shareable space");
        sheet.SetPointOfInterest(*entry, true);
        DictPtr reward = KindSheetReader::Child(*entry, "completion_reward");
        sheet.SetInt(*KindSheetReader::Child(*reward, "resources"), "5", "completion reward xp");
        sheet.SetWalkedText(*reward, "thought_icon", "completion reward thought icon");
        // A decoration earns nothing and houses no one, whatever its file says.
        for (const char* key : {"rent", "rent_time", "resident", "product"}) {
            entry->Set(key, Value());
        }
        sheet.File(entry);
    }
}

void EntityManager::LoadLandmarksFromSpread() {
    KindSheetReader sheet("Landmarks", SpreadTable());
    while (sheet.NextNewRow()) {
        DictPtr entry = KindSheetReader::NewEntry();
        entry->Set("did", sheet.Did());
        entry->Set("height", sheet.Height());
        entry->Set("width", sheet.Width());
        entry->Set("type", sheet.Type());
        sheet.SetWalkedText(*entry, "name", "name");
        sheet.SetBool(*entry, "is_waypoint", "is waypoint");
        sheet.SetPointOfInterest(*entry, true);
        sheet.File(entry);
    }
}

void EntityManager::LoadTreasureFromSpread() {
    KindSheetReader sheet("Treasure", SpreadTable());
    // The number of reward sets, and of amount and odds pairs in each; a negative number of
    // sets gives none and is read again at the next row.
    int32_t sets = -1;
    std::vector<int32_t> pairs;
    while (sheet.NextNewRow()) {
        if (sets < 0) {
            sets = sheet.Int("clearing reward sets");
            pairs.clear();
            for (int32_t k = 1; k <= sets; ++k) {
                pairs.push_back(sheet.Int("clearing reward " + std::to_string(k) + " columns"));
            }
        }
        DictPtr entry = KindSheetReader::NewEntry();
        entry->Set("did", sheet.Did());
        entry->Set("height", sheet.Height());
        entry->Set("width", sheet.Width());
        sheet.SetInt(*entry, "level_min", "level min");
        sheet.SetInt(*entry, "timer_duration", "timer duration");
        sheet.SetInt(*entry, "clear_time", "clear time");
        entry->Set("type", sheet.Type());
        sheet.SetText(*entry, "name", "name");
        sheet.SetBool(*entry, "is_waypoint", "is waypoint");
        sheet.SetBool(*entry, "quick_clear", "quick clear");
        sheet.SetPointOfInterest(*entry);

        Value icon = sheet.Text("thought icon");
        DictPtr reward = KindSheetReader::Child(*entry, "clearing_reward");
        DictPtr resources = KindSheetReader::Child(*reward, "resources");
        reward->Set("thought_icon", icon);
        KindSheetReader::Child(*reward, "summary")->Set("thought_icon", icon);
        for (int32_t k = 1; k <= static_cast<int32_t>(pairs.size()); ++k) {
            std::string set = "clearing reward " + std::to_string(k);
            int32_t did = sheet.Int(set + " did");
            if (did < 0) continue;
            // Sets sharing a did fill one dictionary; a repeated amount keeps its first odds.
            std::string didKey = std::to_string(did);
            DictPtr amounts;
            if (const Value* found = resources->Find(didKey)) {
                amounts = found->AsDictionary();
            } else {
                amounts = KindSheetReader::Child(*resources, didKey);
            }
            for (int32_t h = 1; h <= pairs[k - 1]; ++h) {
                std::string counter = std::to_string(h);
                int32_t amount = sheet.Int(set + " amount " + counter);
                std::string amountKey = std::to_string(amount);
                if (amount < 0 || amounts->ContainsKey(amountKey)) continue;
                amounts->Set(amountKey, sheet.Float(set + " odds " + counter));
            }
        }
        sheet.File(entry);
    }
}

}  // namespace town
