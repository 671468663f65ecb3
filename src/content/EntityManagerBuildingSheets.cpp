// The Annexes, CharacterBuildings and RentOnlyBuildings sheet loaders of EntityManager.
#include <string>

#include "content/EntityManager.h"
#include "content/KindSheetBuildings.h"
#include "foundation/List.h"

namespace town {

void EntityManager::LoadAnnexesFromSpread() {
    KindSheetReader sheet("Annexes", SpreadTable());
    int32_t limits = -1;
    while (sheet.NextNewRow()) {
        if (limits < 0) limits = sheet.Int("instance limits");
        DictPtr entry = KindSheetReader::NewEntry();
        KindSheetBuildings::SetBasics(sheet, *entry);
        entry->Set("type", sheet.Type());
        sheet.SetText(*entry, "name", "name");
        sheet.SetText(*entry, "portrait", "portrait");
        sheet.SetBool(*entry, "is_waypoint", "is waypoint");
        sheet.SetBool(*entry, "stashable", "stashable");
        sheet.SetIntOrNull(*entry, "rent_time", "rent time");
        sheet.SetIntOrNull(*entry, "resident", "resident");
        int32_t hub = sheet.Int("hub info did");
        if (hub >= 0) KindSheetReader::Child(*entry, "hub_info")->Set("did", hub);
        sheet.SetTextUnlessNA(*entry, "accept_placement_sound", "accept placement sound");
        sheet.SetTextUnlessNA(*entry, "hub", "hub");
        sheet.SetPointOfInterest(*entry);
        KindSheetBuildings::SetCompletionReward(sheet, *entry, true, false);
        sheet.SetInstanceLimits(*entry, "instance limit level ", limits);
        sheet.File(entry);
    }
}

void EntityManager::LoadCharacterBuildingsFromSpread() {
    KindSheetReader sheet("CharacterBuildings", SpreadTable());
    int32_t residentColumns = -1;
    while (sheet.NextNewRow()) {
        if (residentColumns < 0) residentColumns = sheet.Int("num residents");
        DictPtr entry = KindSheetReader::NewEntry();
        KindSheetBuildings::SetBasics(sheet, *entry);
        sheet.SetInt(*entry, "rent_time", "rent time");
        sheet.SetInt(*entry, "rent_timer_duration", "rent timer duration");
        entry->Set("type", sheet.Type());
        sheet.SetText(*entry, "name", "name");
        sheet.SetText(*entry, "portrait", "portrait");
        sheet.SetBool(*entry, "flippable", "flippable");
        sheet.SetBool(*entry, "has_move_in", "has move in");
        sheet.SetBool(*entry, "rent_rushable", "rent rushable");
        sheet.SetTextUnlessNA(*entry, "completion_sound", "completion sound");
        sheet.SetTextUnlessNA(*entry, "sound_on_select", "sound on select");
        sheet.SetPointOfInterest(*entry);

        // One resident unless a second is named; then every named one.
        int32_t first = sheet.Int("resident 1");
        if (sheet.Int("resident 2") < 0) {
            entry->Set("resident", first >= 0 ? Value(first) : Value());
        } else {
            ListPtr residents = List::Create();
            for (int32_t k = 1; k <= residentColumns; ++k) {
                int32_t resident = sheet.Int("resident " + std::to_string(k));
                if (resident >= 0) residents->Add(resident);
            }
            entry->Set("residents", residents);
        }

        DictPtr upgrade = KindSheetReader::Child(*entry, "upgrade_reward");
        sheet.SetInt(*KindSheetReader::Child(*upgrade, "resources"), "58",
                     "upgrade reward resources gold");
        sheet.SetText(*upgrade, "thought_icon", "completion reward thought icon");
        DictPtr reward = KindSheetBuildings::SetCompletionReward(sheet, *entry, false, true);
        sheet.SetIntFrom(*reward->Get("resources").AsDictionary(), "3",
                         "completion reward resources gold", 1);

        DictPtr product = KindSheetReader::Child(*entry, "product");
        DictPtr resources = KindSheetReader::Child(*product, "resources");
        DictPtr summary = KindSheetReader::Child(*product, "summary");
        summary->Set("thought_icon", Value());
        product->Set("thought_icon", Value());
        int32_t gold = sheet.Int("product resources gold");
        if (gold > 0) {
            resources->Set("3", gold);
            KindSheetReader::Child(*summary, "resources")->Set("3", gold);
        }
        int32_t xp = sheet.Int("product resources xp");
        if (xp > 0) resources->Set("5", xp);
        int32_t special = sheet.Int("product special did");
        if (special >= 0) {
            sheet.PutNew(*resources, std::to_string(special), sheet.Int("product special amount"),
                         "product/resources");
        }
        KindSheetReader::Child(*entry, "instance_limit")->Set("1", sheet.Int("instance limit 1"));
        sheet.File(entry);
    }
}

void EntityManager::LoadRentOnlyBuildingsFromSpread() {
    KindSheetReader sheet("RentOnlyBuildings", SpreadTable());
    int32_t limits = -1;
    while (sheet.NextNewRow()) {
        if (limits < 0) limits = sheet.Int("instance limits");
        DictPtr entry = KindSheetReader::NewEntry();
        KindSheetBuildings::SetBasics(sheet, *entry);
        sheet.SetInt(*entry, "rent_time", "rent time");
        sheet.SetInt(*entry, "rent_timer_duration", "rent timer duration");
        entry->Set("type", sheet.Type());
        sheet.SetText(*entry, "name", "name");
        sheet.SetText(*entry, "portrait", "portrait");
        sheet.SetBool(*entry, "flippable", "flippable");
        sheet.SetBool(*entry, "has_move_in", "has move in");
        sheet.SetBool(*entry, "rent_rushable", "rent rushable");
        sheet.SetBool(*entry, "stashable", "stashable");
        sheet.SetBool(*entry, "worker_spawner", "worker spawner");
        sheet.SetWalkedTextUnlessNA(*entry, "completion_sound", "completion sound");
        sheet.SetWalkedTextUnlessNA(*entry, "sound_on_select", "sound on select");
        sheet.SetPointOfInterest(*entry);
        KindSheetBuildings::SetCompletionReward(sheet, *entry, false, true);

        // product only when one of its rows adds to it.
        DictPtr resources, summary, summaryResources;
        auto makeProduct = [&] {
            if (resources) return;
            DictPtr product = KindSheetReader::Child(*entry, "product");
            resources = KindSheetReader::Child(*product, "resources");
            summary = KindSheetReader::Child(*product, "summary");
            summary->Set("thought_icon", Value());
            product->Set("thought_icon", Value());
        };
        int32_t gold = sheet.Int("product resources gold");
        if (gold > 0) {
            makeProduct();
            resources->Set("3", gold);
            summaryResources = KindSheetReader::Child(*summary, "resources");
            summaryResources->Set("3", gold);
        }
        int32_t xp = sheet.Int("product resources xp");
        if (xp > 0) {
            makeProduct();
            resources->Set("5", xp);
        }
        int32_t special = sheet.Int("product special did");
        if (special >= 0) {
            makeProduct();
            int32_t amount = sheet.Int("product special amount");
            std::string key = std::to_string(special);
            sheet.PutNew(*resources, key, amount, "product/resources");
            if (!summaryResources) summaryResources = KindSheetReader::Child(*summary, "resources");
            sheet.PutNew(*summaryResources, key, amount, "product/summary/resources");
        }
        sheet.SetInstanceLimits(*entry, "instance limit level ", limits);
        entry->Set("resident", Value());
        sheet.File(entry);
    }
}

}  // namespace town
