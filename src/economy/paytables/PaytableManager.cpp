/*
 * Turns the rows of the bonus paytable sheet into nested dictionaries and builds one Paytable from
 * each finished record. The constructor drives the whole load: one walk over the sheet collects
 * consecutive rows of one did into a wager map, and a change of did closes the table and opens the
 * next. Each row adds its reward sets to the "cdf" list of its wager. Afterwards Get only reads
 * the map, with DEFAULT_PAYTABLE as the substitute for an unknown did.
 */
#include "economy/paytables/PaytableManager.h"

#include <optional>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/NumberText.h"
#include "services/store/Config.h"

namespace town {

namespace {

// "3|2|1": one reward count per set; a part that is not a whole number counts 0.
std::vector<int32_t> RewardCounts(const std::optional<std::string>& text) {
    // Absent text gives no counts at all; otherwise there is one more entry than there are bars.
    std::vector<int32_t> counts;
    if (!text) return counts;
    size_t start = 0;
    while (true) {
        const size_t bar = text->find('|', start);
        // For the last part bar is npos, and npos - start is still large enough for substr to take
        // the rest. In "3|2|1" the parts start at 0, 2 and 4.
        const std::string part = text->substr(start, bar - start);
        int32_t count = 0;
        try {
            count = NumberText::ParseInt32(part);
        } catch (const Exception&) {
            // A bad part still takes up its place, so the counts after it stay matched to their
            // sets.
            count = 0;
        }
        counts.push_back(count);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return counts;
}

std::string Set(int32_t s) { return "set " + std::to_string(s); }

}  // namespace

PaytableManager::PaytableManager(const DatabaseManager& database) { LoadBonusPaytables(database); }

void PaytableManager::LoadBonusPaytables(const DatabaseManager& database) {
    paytableDefinitions.clear();
    LoadFromSpreadsheet(database, BONUS_PAYTABLES);
}

void PaytableManager::LoadFromSpreadsheet(const DatabaseManager& database,
                                          const std::string& sheetName) {
    // Without the sheet the manager stays empty; nothing is logged.
    if (sheetName.empty() || database.GetSheetIndex(sheetName) < 0 ||
        database.GetNumRows(sheetName) <= 0)
        return;
    NumberedRowWalk walk(database, sheetName);
    if (!walk.IsValid()) return;
    const int32_t sheet = walk.SheetIndex();

    // The set layout is read once, from the sheet's first row, and holds for every row.
    const int32_t sets = database.GetIntCell(sheet, 0, "number of reward sets");
    const std::vector<int32_t> counts =
        RewardCounts(database.GetStringCell(sheet, 0, "number of rewards per set"));

    // The table being built: its record and its wager map. Rows of one table are consecutive.
    DictPtr building;
    DictPtr wagerMap;
    int64_t buildingDid = -1;
    // Captures by reference, so it closes whatever table is open at the moment of the call. It
    // must run before building and wagerMap are replaced, and it is the only place where the
    // wagers are attached to the record.
    auto finish = [&] {
        building->Set(Paytable::WAGERS, wagerMap);
        PaytablePtr table = Paytable::FromDict(building);
        paytableDefinitions[table->Did()] = table;
    };

    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        const int32_t row = step.walkedRow;
        const int32_t paytableDid = database.GetIntCell(sheet, row, "paytable did");
        const int32_t triggerDid = database.GetIntCell(sheet, row, "paytable trigger did");
        // Runs for each row, so a task that appears on two rows is listed twice.
        if (database.GetStringCell(sheet, row, "paytable trigger type") == "task")
            paytableTaskCheck.push_back(triggerDid);
        database.GetIntCell(sheet, row, "one time reward");  // read, not used

        // The null test covers the first row, when there is nothing to finish yet. A did that
        // comes back after another one starts a new record instead of reopening the old one, which
        // is why its rows must be consecutive.
        if (!building || paytableDid != buildingDid) {
            if (building) finish();
            building = Dictionary::Create();
            building->Set("type", Value("bonus_paytable"));
            building->Set(Paytable::DID, paytableDid);
            wagerMap = Dictionary::Create();
            buildingDid = paytableDid;
        }

        // A second row for one wager adds its sets to the same definition.
        const std::string wager = std::to_string(triggerDid);
        DictPtr definition = MVUtils::TryLoadDict(wagerMap, wager);
        ListPtr cdf = definition ? MVUtils::TryLoadList(definition, "cdf", ListKind::Any) : nullptr;
        if (!definition) definition = Dictionary::Create();
        if (!cdf) cdf = List::Create();

        // Sets are numbered from 1 in the column names but from 0 in counts, hence the s - 1
        // below.
        for (int32_t s = 1; s <= sets; ++s) {
            const std::string type =
                database.GetStringCell(sheet, row, "set type " + std::to_string(s)).value_or("");
            if (type == "none") continue;
            // Tested after the "none" skip, so a short count list matters only for a set in use.
            // With 3 sets and the counts "3|2", a row whose third set is "none" loads, while any
            // other type there throws and ends the load.
            if (static_cast<size_t>(s) > counts.size())
                throw ArgumentException(sheetName + ": \"number of rewards per set\" lists " +
                                        std::to_string(counts.size()) + " counts for " +
                                        std::to_string(sets) + " sets");
            auto dids = Dictionary::Create();
            for (int32_t j = 1; j <= counts[static_cast<size_t>(s - 1)]; ++j) {
                const std::string n = std::to_string(j);
                const int32_t did = database.GetIntCell(sheet, row, Set(s) + " reward did " + n);
                // -1 marks an empty slot; later slots are still read, so gaps are allowed.
                if (did == -1) continue;
                const int32_t amount =
                    database.GetIntCell(sheet, row, Set(s) + " reward amount " + n);
                const float odds = database.GetFloatCell(sheet, row, Set(s) + " reward odds " + n);
                // One did may be listed with several amounts. Did 5 with amount 10 at odds 0.25
                // and amount 20 at 0.75 becomes {"5": {"10": 0.25, "20": 0.75}}.
                DictPtr amounts = MVUtils::TryLoadDict(dids, std::to_string(did));
                if (!amounts) {
                    amounts = Dictionary::Create();
                    dids->Set(std::to_string(did), amounts);
                }
                // The same did and amount twice in one set is a content fault.
                amounts->Add(std::to_string(amount), static_cast<double>(odds));
            }
            auto value = Dictionary::Create();
            value->Set(type, dids);
            auto entry = Dictionary::Create();
            entry->Set("p", static_cast<double>(database.GetFloatCell(
                                sheet, row, "set odds " + std::to_string(s))));
            entry->Set("value", value);
            cdf->Add(Value(entry));
        }
        // Needed when the definition or its list was created for this row; for a wager seen
        // before, it stores the same objects again.
        definition->Set("cdf", cdf);
        wagerMap->Set(wager, definition);
    }
    // The last group is kept only when no table of its did was stored before it.
    if (building && buildingDid >= 0 &&
        !paytableDefinitions.count(static_cast<uint32_t>(buildingDid)))
        finish();
}

// Looks up with find, so a missing did adds no entry to the map. Callers must be ready for null.
PaytablePtr PaytableManager::Get(uint32_t did) const {
    auto it = paytableDefinitions.find(did);
    if (it != paytableDefinitions.end()) return it->second;
    MVUtils::ErrorLog("Did not find a paytable with the definition ID=" + std::to_string(did) +
                      ". Returning default(" + std::to_string(DEFAULT_PAYTABLE) + ") instead.");
    auto fallback = paytableDefinitions.find(DEFAULT_PAYTABLE);
    return fallback == paytableDefinitions.end() ? nullptr : fallback->second;
}

// Reads the file list of the store Config, not this class's sheet name of the same spelling; an
// unset list gives an empty vector.
std::vector<std::string> PaytableManager::GetFilesToLoad() const {
    return Config::BONUS_PAYTABLES.value_or(std::vector<std::string>{});
}

}  // namespace town
