// The Shops and Trees sheet loaders of EntityManager.
#include <string>

#include "content/EntityManager.h"
#include "content/KindSheetBuildings.h"
#include "foundation/List.h"

namespace town {

namespace {

using Column = KindSheetReader::ColumnRule;
using R = KindSheetReader::Read;

// Each row gives the way to read a cell, the entry key to fill and, where one is needed, the sheet
// column. SetColumns applies the whole table to an entry, so a plain new column needs only a row
// here; values built from several columns are handled in the loader.
constexpr Column kShops[] = {
    {R::Type, "type"},
    {R::Text, "name", "name"},
    {R::Text, "portrait", "portrait"},
    {R::Bool, "flippable", "flippable"},
    {R::Bool, "has_move_in", "has move in"},
    {R::Bool, "stashable", "stashable"},
    {R::Bool, "shunts_crafting", "shunts crafting"},
    {R::Bool, "is_waypoint", "is waypoint"},
    {R::IntOrNull, "rent_time", "rent time"},
    {R::IntAboveZero, "rent_timer_duration", "rent timer duration"},
    {R::IntAboveZero, "crafting_menu", "crafting menu"},
    {R::IntAboveZero, "crafting_timer_duration", "crafting timer duration"},
    {R::IntAboveZero, "vendor_id", "vendor id"},
    {R::TextUnlessNA, "completion_sound", "completion sound"},
    {R::TextUnlessNA, "sound_on_select", "sound on select"},
    {R::TextUnlessNA, "crafted_icon", "crafted icon"},
    {R::TextUnlessNA, "blueprint", "blueprint"},
};

// Not a copy of the shop rules: crafting_menu and crafting_timer_duration are read with Int
// instead of IntAboveZero, and the point of interest is a table row, where the shop loader makes a
// separate call.
constexpr Column kTrees[] = {
    {R::Int, "crafting_menu", "crafting menu"},
    {R::Int, "crafting_timer_duration", "crafting timer duration"},
    {R::Type, "type"},
    {R::Text, "name", "name"},
    {R::Text, "portrait", "portrait"},
    {R::Bool, "flippable", "flippable"},
    {R::Bool, "is_waypoint", "is waypoint"},
    {R::IntOrNull, "rent_time", "rent time"},
    {R::IntAboveZero, "rent_timer_duration", "rent timer duration"},
    {R::TextUnlessNA, "completion_sound", "completion sound"},
    {R::TextUnlessNA, "accept_placement_sound", "accept placement sound"},
    {R::PointOfInterest},
};

}  // namespace

// Builds one entry per new row: basics, table columns, residents, point of interest and reward.
// Filing comes last, when the entry is complete.
void EntityManager::LoadShopsFromSpread() {
    KindSheetReader sheet("Shops", SpreadTable());
    int32_t residentColumns = -1;
    while (sheet.NextNewRow()) {
        // The count comes from the first row that gives a non-negative number and then holds for
        // the rest of the sheet. Until then -1 makes each row try again.
        if (residentColumns < 0) residentColumns = sheet.Int("num residents");
        DictPtr entry = KindSheetReader::NewEntry();
        KindSheetBuildings::SetBasics(sheet, *entry);
        sheet.SetColumns(*entry, kShops);

        // A shop with a first resident lists it, even alone.
        int32_t first = sheet.Int("resident 1");
        // The two branches write different keys: a null "resident" when there is no first
        // resident, else a list under "residents". A negative first id also means that the further
        // resident columns are not read.
        if (first < 0) {
            entry->Set("resident", Value());
        } else {
            ListPtr residents = List::Create();
            residents->Add(first);
            // Gaps are skipped and the order is kept: with a count of 3 and ids 12, -1, 15 the
            // list becomes 12, 15. A count below 2 leaves the first resident alone.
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

// Builds one entry per new row like the shop loader, but puts together the reward and the weighted
// product list itself from numbered columns.
void EntityManager::LoadTreesFromSpread() {
    KindSheetReader sheet("Trees", SpreadTable());
    int32_t productSets = -1;
    int32_t limits = -1;
    while (sheet.NextNewRow()) {
        // Both counts are settled by the first row that has them, each on its own. One bounds the
        // product loop below, the other goes to SetInstanceLimits.
        if (productSets < 0) productSets = sheet.Int("product sets");
        if (limits < 0) limits = sheet.Int("instance limits");
        DictPtr entry = KindSheetReader::NewEntry();
        KindSheetBuildings::SetBasics(sheet, *entry);
        sheet.SetColumns(*entry, kTrees);

        int32_t xp = sheet.Int("completion reward resources xp");
        Value icon = sheet.Text("completion reward thought icon");
        DictPtr reward = KindSheetReader::Child(*entry, "completion_reward");
        // Key "5" carries the xp amount in the resources dictionaries of this loader. Amount and
        // icon are each written twice, in the reward itself and in its summary, so a change to one
        // place has to be made in the other.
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
        // The fruit's id as text is the resources key in the summary and in every product element,
        // which keeps them on the same resource: id 20 gives key "20".
        std::string fruitKey = std::to_string(fruit);
        KindSheetReader::Child(*summary, "resources")->Set(fruitKey, sheet.Int("product summary"));
        ListPtr cdf = List::Create();
        // Sets are numbered from 1, and one with a negative fruit amount is dropped along with its
        // odds and xp. With three sets and amounts 2, -1, 4 the list holds two elements, from sets
        // 1 and 3. An amount of 0 is kept.
        for (int32_t k = 1; k <= productSets; ++k) {
            std::string counter = std::to_string(k);
            int32_t amount = sheet.Int("product fruit " + counter);
            if (amount < 0) continue;
            DictPtr element = Dictionary::Create();
            // The odds are stored just as read; they are not added up and not rescaled when a set
            // is dropped.
            element->Set("p", sheet.Float("product odds " + counter));
            DictPtr resources =
                KindSheetReader::Child(*KindSheetReader::Child(*element, "value"), "resources");
            // The xp goes in first, so PutNew works on a dictionary that already holds key "5".
            // Its last argument spells out the place in the entry, and Count() is the right index
            // only because the element has not been added yet: 0 for the first set kept.
            resources->Set("5", sheet.Int("product xp " + counter));
            sheet.PutNew(*resources, fruitKey, amount,
                         "product/cdf/" + std::to_string(cdf->Count()) + "/value/resources");
            cdf->Add(element);
        }
        product->Set("cdf", cdf);
        sheet.SetInstanceLimits(*entry, "instance limit ", limits);
        // Trees get the same null "resident" as a shop without a first resident.
        entry->Set("resident", Value());
        sheet.File(entry);
    }
}

}  // namespace town
