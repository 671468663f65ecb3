// The Annexes, CharacterBuildings and RentOnlyBuildings sheet loaders of EntityManager.
#include <string>

#include "content/EntityManager.h"
#include "content/KindSheetBuildings.h"
#include "foundation/List.h"

namespace town {

namespace {

using Column = KindSheetReader::ColumnRule;
using R = KindSheetReader::Read;

// The annex columns before and after its hub info.
constexpr Column kAnnexesHead[] = {
    {R::Type, "type"},
    {R::Text, "name", "name"},
    {R::Text, "portrait", "portrait"},
    {R::Bool, "is_waypoint", "is waypoint"},
    {R::Bool, "stashable", "stashable"},
    {R::IntOrNull, "rent_time", "rent time"},
    {R::IntOrNull, "resident", "resident"},
};
// These follow hub_info, which LoadAnnexesFromSpread writes between the two tables, so a new annex
// column belongs in the table whose side of that step it falls on.
constexpr Column kAnnexesTail[] = {
    {R::TextUnlessNA, "accept_placement_sound", "accept placement sound"},
    {R::TextUnlessNA, "hub", "hub"},
    {R::PointOfInterest},
};

// The columns both rent-earning kinds begin with, after the basics.
constexpr Column kRentBuildings[] = {
    {R::Int, "rent_time", "rent time"},
    {R::Int, "rent_timer_duration", "rent timer duration"},
    {R::Type, "type"},
    {R::Text, "name", "name"},
    {R::Text, "portrait", "portrait"},
    {R::Bool, "flippable", "flippable"},
    {R::Bool, "has_move_in", "has move in"},
    {R::Bool, "rent_rushable", "rent rushable"},
};

constexpr Column kCharacterBuildings[] = {
    {R::TextUnlessNA, "completion_sound", "completion sound"},
    {R::TextUnlessNA, "sound_on_select", "sound on select"},
    {R::PointOfInterest},
};

constexpr Column kRentOnlyBuildings[] = {
    {R::Bool, "stashable", "stashable"},
    {R::Bool, "worker_spawner", "worker spawner"},
    {R::WalkedTextUnlessNA, "completion_sound", "completion sound"},
    {R::WalkedTextUnlessNA, "sound_on_select", "sound on select"},
    {R::PointOfInterest},
};

}  // namespace

// Builds one new dictionary per new row and files it after the last column is in. The steps run in
// a fixed order: basics, head columns, hub info, tail columns, completion reward, instance limits.
void EntityManager::LoadAnnexesFromSpread() {
    KindSheetReader sheet("Annexes", SpreadTable());
    // Below zero means not read yet. The count comes from the first row that gives one of zero or
    // more and then serves all later rows, so a different count further down the sheet has no
    // effect.
    int32_t limits = -1;
    while (sheet.NextNewRow()) {
        if (limits < 0) limits = sheet.Int("instance limits");
        DictPtr entry = KindSheetReader::NewEntry();
        KindSheetBuildings::SetBasics(sheet, *entry);
        sheet.SetColumns(*entry, kAnnexesHead);
        int32_t hub = sheet.Int("hub info did");
        // Zero is a valid did, so the test is for negative numbers. A negative one adds no
        // hub_info at all, not an empty dictionary; this matters because MarshallHubInfo turns to
        // "hub" when a definition has no hub_info.
        if (hub >= 0) KindSheetReader::Child(*entry, "hub_info")->Set("did", hub);
        sheet.SetColumns(*entry, kAnnexesTail);
        KindSheetBuildings::SetCompletionReward(sheet, *entry, true, false);
        sheet.SetInstanceLimits(*entry, "instance limit level ", limits);
        sheet.File(entry);
    }
}

// Here every entry gets a "product" dictionary, even when gold, xp and special are all missing.
// LoadRentOnlyBuildingsFromSpread differs in this, and MarshallProduction treats an empty product
// as a product, since it tests for a missing or null one.
void EntityManager::LoadCharacterBuildingsFromSpread() {
    KindSheetReader sheet("CharacterBuildings", SpreadTable());
    // Like the limits count of the other building sheets, this is read once and kept; a negative
    // cell leaves it unread, and the next row is asked again.
    int32_t residentColumns = -1;
    while (sheet.NextNewRow()) {
        if (residentColumns < 0) residentColumns = sheet.Int("num residents");
        DictPtr entry = KindSheetReader::NewEntry();
        KindSheetBuildings::SetBasics(sheet, *entry);
        sheet.SetColumns(*entry, kRentBuildings);
        sheet.SetColumns(*entry, kCharacterBuildings);

        // One resident unless a second is named; then every named one.
        int32_t first = sheet.Int("resident 1");
        // "resident 2" alone picks the form. With 12 and -1 the entry gets "resident": 12; with 12
        // and 15 it gets "residents": [12, 15]. Just one of the two keys is written, because
        // MarshalResidentInfo ignores "residents" once "resident" is there.
        if (sheet.Int("resident 2") < 0) {
            entry->Set("resident", first >= 0 ? Value(first) : Value());
        } else {
            ListPtr residents = List::Create();
            // Columns count from 1, and a negative cell is skipped without ending the loop: with
            // three columns holding 4, 7 and -1 the list is [4, 7].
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
        // The returned reward is needed at once: the gold below goes into its "resources", which
        // must already be a dictionary, so this call cannot move below that line.
        DictPtr reward = KindSheetBuildings::SetCompletionReward(sheet, *entry, false, true);
        sheet.SetIntFrom(*reward->Get("resources").AsDictionary(), "3",
                         "completion reward resources gold", 1);

        DictPtr product = KindSheetReader::Child(*entry, "product");
        DictPtr resources = KindSheetReader::Child(*product, "resources");
        DictPtr summary = KindSheetReader::Child(*product, "summary");
        summary->Set("thought_icon", Value());
        product->Set("thought_icon", Value());
        // Gold of zero or less is left out. A positive amount goes into both the product's
        // resources and its summary, and the two copies must stay equal.
        int32_t gold = sheet.Int("product resources gold");
        if (gold > 0) {
            resources->Set("3", gold);
            KindSheetReader::Child(*summary, "resources")->Set("3", gold);
        }
        // Unlike gold, xp is not repeated in the summary.
        int32_t xp = sheet.Int("product resources xp");
        if (xp > 0) resources->Set("5", xp);
        // The did itself becomes the key: did 9 with amount 2 adds "9": 2. Did 0 counts as named,
        // while gold and xp need to be above zero. The summary does not get this one.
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
        sheet.SetColumns(*entry, kRentBuildings);
        sheet.SetColumns(*entry, kRentOnlyBuildings);
        KindSheetBuildings::SetCompletionReward(sheet, *entry, false, true);

        // product only when one of its rows adds to it.
        DictPtr resources, summary, summaryResources;
        // Safe to call repeatedly within a row, as a set resources pointer marks the product as
        // made. The three pointers are declared inside the loop, so each row starts without a
        // product. Call this before using resources or summary, which are null until then.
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
        // Xp alone is enough to make a product. With gold 0, xp 5 and no special, the entry gets
        // resources {"5": 5} and a summary that holds a null thought_icon and no "resources".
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
            // Gold may have made this dictionary already; then it is reused, so that the special
            // amount joins the gold and does not replace it. Unlike in the character sheet, the
            // special amount also appears in the summary.
            if (!summaryResources) summaryResources = KindSheetReader::Child(*summary, "resources");
            sheet.PutNew(*summaryResources, key, amount, "product/summary/resources");
        }
        sheet.SetInstanceLimits(*entry, "instance limit level ", limits);
        // A null still counts as present in MarshalResidentInfo, which then passes over
        // "residents".
        entry->Set("resident", Value());
        sheet.File(entry);
    }
}

}  // namespace town
