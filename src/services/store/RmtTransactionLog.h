// The store's transaction log file: one purchase record a line, appended and synced before the
// purchase is announced, rewritten only as a whole (temporary file, sync, rename).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/Value.h"

namespace town {

class RmtTransactionLog {
  public:
    // The record as its line: compact JSON with the receipt protected by the device's key
    // store; none when the receipt cannot be protected, as no receipt is written readable.
    static std::optional<std::string> ToLine(const DictPtr& record);
    // The record a line holds, its receipt readable again (a readable receipt of an older line
    // as it is); none for a line that is empty or no object with a text "transactionId".
    static DictPtr FromLine(const std::string& line);
    // The "transactionId" a line's record holds; none for an unreadable line.
    static std::optional<std::string> TransactionIdOf(const std::string& line);

    // Every line of the file, without the separators; none when it cannot be read. A last line
    // cut short by a crash comes back as it is.
    static std::optional<std::vector<std::string>> ReadLines(const std::string& path);
    // Appends the line and syncs it to the disk. The file must end with a separator or be empty
    // (EndsCleanly), which loading sees to.
    static bool Append(const std::string& path, const std::string& line);
    // Whether the file is empty or ends with a separator; false after a crash cut the last
    // line short, or when it cannot be read.
    static bool EndsCleanly(const std::string& path);
    // Replaces the file with the lines at once: a reader sees the old file or the new one.
    static bool Rewrite(const std::string& path, const std::vector<std::string>& lines);
};

}  // namespace town
