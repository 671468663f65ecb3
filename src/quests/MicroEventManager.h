// The dated micro events: their definitions from the sheet "MicroEvents" and the running ones.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "quests/MicroEvent.h"
#include "quests/MicroEventData.h"

namespace town {

class DatabaseManager;
class Game;

class MicroEventManager {
  public:
    static constexpr const char* SHEET = "MicroEvents";
    using DataMap = tsl::ordered_map<int32_t, std::shared_ptr<MicroEventData>>;
    using EventMap = tsl::ordered_map<int32_t, std::shared_ptr<MicroEvent>>;

    // No definitions.
    MicroEventManager() = default;
    // Reads the sheet.
    explicit MicroEventManager(const DatabaseManager& database);

    // Empties the definitions and reads every numbered row; the first row of a did wins.
    void LoadFromSpreadsheet(const DatabaseManager& database);
    // Whole seconds since the epoch of a UTC date: "yyyy-MM-dd", optionally " HH:mm" or
    // " HH:mm:ss" with a fraction (rounded half to even), 'T' for the space, a trailing "Z".
    static std::optional<int64_t> ParseDate(std::string_view text);

    // With the flag, the running event's data when one runs; else the definition or null.
    std::shared_ptr<MicroEventData> GetMicroEventData(int32_t nDID,
                                                      bool bDefaultActiveMicroEventData) const;
    std::shared_ptr<MicroEvent> GetMicroEvent(int32_t nDID) const;
    // Adds a running event; a did already running is logged and the first event kept.
    void AddMicroEvent(Game* pGame, std::shared_ptr<MicroEvent> pMicroEvent, bool bLoading);
    // The running event's state when one runs, else the definition's window, else false.
    bool IsMicroEventActive(int32_t nDID) const;
    static bool IsMicroEventActive(const MicroEvent* pMicroEvent);
    static bool IsMicroEventActive(const MicroEventData* pMicroEventData);

    // The closed-type check, at once the first time and then only when more than the wait has
    // passed in engine running time (seconds).
    void OnUpdate(Game& game, double engineRunningTime);
    void UpdateClosedTypeEvents(Game& game);

    const DataMap& Definitions() const { return m_pMicroEventDatas; }
    const EventMap& RunningEvents() const { return m_pMicroEvents; }

  private:
    DataMap m_pMicroEventDatas;
    EventMap m_pMicroEvents;
    // None before the first check, so a check at engine time 0 counts.
    std::optional<double> m_fPreviousClosedEventUpdateTime;
    float m_nClosedEventMinWaitTime = 300.0f;
};

}  // namespace town
