// One micro event running in the player's town: its data, start, completion and closed flag.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/Dictionary.h"
#include "quests/MicroEventData.h"

namespace town {

class Game;

class MicroEvent {
  public:
    static constexpr const char* DID = "did";
    static constexpr const char* START_TIME = "start_time";
    static constexpr const char* COMPLETE_TIME = "complete_time";
    static constexpr const char* CLOSED = "closed";

    // A new start: the data is the game's definition of the did itself (shared), or none.
    MicroEvent(Game* game, int32_t did, uint64_t startTime);
    // From a saved form: "did", "start_time" and "closed" are required, "complete_time" is
    // optional. With a game that has a definition of the did, the definition is merged under
    // the saved keys; a game without that definition keeps the saved keys alone and warns.
    // Without a game, bIgnoreNullMicroEventData gives the saved keys alone, else no data.
    MicroEvent(Game* game, const DictPtr& saved, bool bIgnoreNullMicroEventData);

    int32_t Did() const { return did; }
    bool IsCompleted() const { return m_ulCompleteTime.has_value(); }
    // False only for a closed-type event that is closed.
    bool IsActive() const;
    // {"did", "start_time", "closed"} and "complete_time" when completed.
    DictPtr GetInvariableData() const;

    std::shared_ptr<MicroEventData> m_pMicroEventData;
    uint64_t m_ulStartTime = 0;
    std::optional<uint64_t> m_ulCompleteTime;
    bool m_bIsClosed = false;

  private:
    int32_t did = 0;
};

}  // namespace town
