// Entry point of the backend client library: its start state, the player and session saves.
#pragma once

#include <memory>

namespace town {

class CirrantContext;
class CirrantDictionary;
class CirrantPlayer;

class Cirrant {
  public:
    // True once the library has finished initialising; log dumps do nothing before that.
    static bool IsInitialized();
    // Set by the library core when its start-up completes (and cleared when it shuts down).
    static void SetInitialized(bool initialized);

    // The one player of this device, kept for the whole run.
    static std::shared_ptr<CirrantPlayer> Player();

    // Saves data as a one-way game session of the player. The outcome arrives as
    // OnSavingSessionData on the context's Responder. Without an authorised player, or without
    // data, it is refused at once with "Invalid User Auth Code." (code -2) and no data.
    static void SendSessionData(const std::shared_ptr<CirrantDictionary>& data,
                                const std::shared_ptr<CirrantContext>& context);
};

}  // namespace town
