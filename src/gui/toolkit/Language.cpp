/*
 * Resolves text keys against one process-wide sheet, created on first use, with a mutex guarding
 * both lookup and replacement. Get returns a copy, so swapping the sheet later cannot invalidate a
 * text already handed out.
 */
#include "gui/toolkit/Language.h"

#include <mutex>
#include <utility>

namespace town {

namespace {

struct Sheet {
    std::mutex mutex;
    Language::SheetEntries entries;
};

Sheet& CurrentSheet() {
    static Sheet sheet;
    return sheet;
}

}  // namespace

std::string Language::Get(std::string_view key) {
    // Plain text such as "OK" returns here without taking the lock.
    if (!key.starts_with("!!")) return std::string(key);
    Sheet& sheet = CurrentSheet();
    std::lock_guard lock(sheet.mutex);
    auto found = sheet.entries.find(std::string(key));
    if (found == sheet.entries.end()) return "MISSING LANG:" + std::string(key);
    return found->second;
}

void Language::SetCurrentSheet(SheetEntries entries) {
    Sheet& sheet = CurrentSheet();
    std::lock_guard lock(sheet.mutex);
    sheet.entries = std::move(entries);
}

}  // namespace town
