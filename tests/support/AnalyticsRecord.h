// Captures what the analytics sinks received during a test: the backend stats buffered in the
// standard stat log (in a temporary data folder) and the event-analytics and attribution records.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/data/CirrantDictionary.h"
#include "support/TempFolder.h"

namespace town::test {

class AnalyticsRecord {
  public:
    // Switches the backend's stat log on with fresh buffers and clears the service stand-ins. The
    // buffers live in a temporary data folder, or in the current one when the test has its own.
    explicit AnalyticsRecord(bool ownDataFolder = true);
    // Puts the stat settings, the data folder and the stand-ins back.
    ~AnalyticsRecord();
    AnalyticsRecord(const AnalyticsRecord&) = delete;
    AnalyticsRecord& operator=(const AnalyticsRecord&) = delete;

    // Each buffered stat as its key and its value's JSON (compact), in order.
    std::vector<std::string> Stats() const;
    // Each standard stat as its key and its "data" without "player" (compact JSON), in order.
    std::vector<std::string> StatData() const;
    // The value of the last stat of that key; null when none.
    std::shared_ptr<CirrantDictionary> LastStat(const std::string& key) const;
    // Each event-analytics event as its name and parameters' JSON, in order; without the
    // player's leading parameters unless asked.
    static std::vector<std::string> Events(bool withPlayer = false);
    // The parameters' JSON (the player's left out) of each event of that name, in order.
    static std::vector<std::string> EventParameters(const std::string& name);
    // Forgets what was captured so far.
    void Clear();

    // Compact JSON of a backend dictionary: the writer's text without line breaks and spaced
    // colons.
    static std::string Compact(const CirrantDictionary& dict);

  private:
    TempFolder temp_;
    std::string savedPersistent_;
    std::string savedFolder_;
    int32_t savedSize_ = 0;
    bool savedEnabled_ = false;
    bool savedLoaded_ = false;
    bool ownDataFolder_ = true;
};

}  // namespace town::test
