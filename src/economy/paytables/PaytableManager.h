// The bonus paytables that residents roll when they are fed or finish a task.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "economy/paytables/Paytable.h"

namespace town {

class DatabaseManager;

// Made at each content load from the sheet "BonusPaytables"; the tables are not changed after.
class PaytableManager {
  public:
    static constexpr const char* BONUS_PAYTABLES = "BonusPaytables";
    // The table handed out for a did that has none.
    static constexpr uint32_t DEFAULT_PAYTABLE = 1;

    // No tables.
    PaytableManager() = default;
    // The tables of "BonusPaytables"; none, quietly, when the sheet is missing or empty.
    explicit PaytableManager(const DatabaseManager& database);

    // The table of that did; for another did the error is logged and table 1 given instead
    // (null when the content lacks table 1 too).
    PaytablePtr Get(uint32_t did) const;

    // The content files of the "BonusPaytables" category; the sheet does not use them.
    std::vector<std::string> GetFilesToLoad() const;
    static std::string GetFilePathFromString(const std::string& path) { return path; }

    const std::map<uint32_t, PaytablePtr>& PaytableDefinitions() const {
        return paytableDefinitions;
    }
    // The task dids that are wagers of some table, in sheet order.
    const std::vector<int32_t>& PaytableTaskCheck() const { return paytableTaskCheck; }

  private:
    void LoadBonusPaytables(const DatabaseManager& database);
    void LoadFromSpreadsheet(const DatabaseManager& database, const std::string& sheetName);

    std::map<uint32_t, PaytablePtr> paytableDefinitions;
    std::vector<int32_t> paytableTaskCheck;
};

}  // namespace town
