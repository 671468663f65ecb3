// The Shops and Trees sheet loaders of EntityManager.
#include <string>

#include "content/EntityManager.h"
#include "content/KindSheetBuildings.h"
#include "foundation/List.h"

namespace town {

void EntityManager::LoadShopsFromSpread() {
    KindSheetReader sheet("Shops", SpreadTable());
    int32_t residentColumns = -1;
    while (sheet.NextNewRow()) {
        if (residentColumns < 0) residentColumns = sheet.Int("num residents");
        DictPtr entry = KindSheetReader::NewEntry();
        KindSheetBuildings::SetBasics(sheet, *entry);
        entry->Set("type", sheet.Type());
        sheet.SetText(*entry, "name", "name");
        sheet.SetText(*entry, "portrait", "portrait");
        sheet.SetBool(*entry, "flippable", "flippable");
        sheet.SetBool(*entry, "has_move_in", "has move in");
        sheet.SetBool(*entry, "stashable", "stashable");
        sheet.SetBool(*entry, "shunts_crafting", "shunts crafting");
        sheet.SetBool(*entry, "is_waypoint", "is waypoint");
        sheet.SetIntOrNull(*entry, "rent_time", "rent time");
        sheet.SetIntFrom(*entry, "rent_timer_duration", "rent timer duration", 1);
        sheet.SetIntFrom(*entry, "crafting_menu", "crafting menu", 1);
        sheet.SetIntFrom(*entry, "crafting_timer_duration", "crafting timer duration", 1);
        sheet.SetIntFrom(*entry, "vendor_id", "vendor id", 1);
        sheet.SetTextUnlessNA(*entry, "completion_sound", "completion sound");
        sheet.SetTextUnlessNA(*entry, "sound_on_select", "sound on select");
        sheet.SetTextUnlessNA(*entry, "crafted_icon", "crafted icon");
        sheet.SetTextUnlessNA(*entry, "blueprint", "blueprint");

        // A shop with a first resident lists it, even alone.
        int32_t first = sheet.Int("resident 1");
        if (first < 0) {
            entry->Set("resident", Value());
        } else {
            ListPtr residents = List::Create();
            residents->Add(first);
            for (int32_t k = 2; k <= residentColumns; ++k) {
                int32_t resident = sheet.Int("resident " + std::to_string(k));
                if (resident >= 0) residents->Add(resident);
            }
            entry->Set("residents", residents);
        }
        sheet.SetPointOfInterest(*entry);
        KindSheetBuildings::SetCompletionReward(sheet, *entry, false, true);
        sheet.File(entry);
    }
}

void EntityManager::LoadTreesFromSpread() {
    KindSheetReader sheet("Trees", SpreadTable());
    int32_t productSets = -1;
    int32_t limits = -1;
    while (sheet.NextNewRow()) {
        if (productSets < 0) productSets = sheet.Int("product sets");
        if (limits < 0) limits = sheet.Int("instance limits");
        DictPtr entry = KindSheetReader::NewEntry();
        KindSheetBuildings::SetBasics(sheet, *entry);
        sheet.SetInt(*entry, "crafting_menu", "crafting menu");
        sheet.SetInt(*entry, "crafting_timer_duration", "crafting timer duration");
        entry->Set("type", sheet.Type());
        sheet.SetText(*entry, "name", "name");
        sheet.SetText(*entry, "portrait", "portrait");
        sheet.SetBool(*entry, "flippable", "flippable");
        sheet.SetBool(*entry, "is_waypoint", "is waypoint");
        sheet.SetIntOrNull(*entry, "rent_time", "rent time");
        sheet.SetIntFrom(*entry, "rent_timer_duration", "rent timer duration", 1);
        sheet.SetTextUnlessNA(*entry, "completion_sound", "completion sound");
        sheet.SetTextUnlessNA(*entry, "accept_placement_sound", "accept placement sound");
        sheet.SetPointOfInterest(*entry);

        int32_t xp = sheet.Int("completion reward resources xp");
        Value icon = sheet.Text("completion reward thought icon");
        DictPtr reward = KindSheetReader::Child(*entry, "completion_reward");
        KindSheetReader::Child(*reward, "resources")->Set("5", xp);
        DictPtr rewardSummary = KindSheetReader::Child(*reward, "summary");
        KindSheetReader::Child(*rewardSummary, "resources")->Set("5", xp);
        rewardSummary->Set("thought_icon", icon);
        reward->Set("thought_icon", icon);

        // The product: a weighted list of xp and fruit amounts, with its summary.
        DictPtr product = KindSheetReader::Child(*entry, "product");
        DictPtr summary = KindSheetReader::Child(*product, "summary");
        summary->Set("thought_icon", icon);
        int32_t fruit = sheet.Int("fruit did");
        std::string fruitKey = std::to_string(fruit);
        KindSheetReader::Child(*summary, "resources")->Set(fruitKey, sheet.Int("product summary"));
        ListPtr cdf = List::Create();
        for (int32_t k = 1; k <= productSets; ++k) {
            std::string counter = std::to_string(k);
            int32_t amount = sheet.Int("product fruit " + counter);
            if (amount < 0) continue;
            DictPtr element = Dictionary::Create();
            element->Set("p", sheet.Float("product odds " + counter));
            DictPtr resources =
                KindSheetReader::Child(*KindSheetReader::Child(*element, "value"), "resources");
            resources->Set("5", sheet.Int("product xp " + counter));
            sheet.PutNew(*resources, fruitKey, amount,
                         "product/cdf/" + std::to_string(cdf->Count()) + "/value/resources");
            cdf->Add(element);
        }
        product->Set("cdf", cdf);
        sheet.SetInstanceLimits(*entry, "instance limit ", limits);
        entry->Set("resident", Value());
        sheet.File(entry);
    }
}

}  // namespace town
