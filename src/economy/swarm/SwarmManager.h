// Keeps the number of residents walking about the town within soft limits by sending some home.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "gamestate/Identity.h"

namespace town {

class ResidentEntity;
class Simulated;
class Simulation;

// One for the process, made on first use. Residents register when they are loaded into the
// world; the world drives it once per simulation step. Main thread only.
class SwarmManager {
  public:
    using ResidentPtr = std::shared_ptr<ResidentEntity>;

    static constexpr int32_t LOW_MEM_SOFT_MIN = 0;
    static constexpr int32_t LOW_MEM_SOFT_MAX = 1000;
    static constexpr int32_t HIGH_MEM_SOFT_MIN = 0;
    static constexpr int32_t HIGH_MEM_SOFT_MAX = 1000;

    SwarmManager();
    SwarmManager(const SwarmManager&) = delete;
    SwarmManager& operator=(const SwarmManager&) = delete;

    // The single manager, made on first use. Held by handle, so a caller that is running when
    // Cleanup drops it keeps a live object.
    static std::shared_ptr<SwarmManager> Instance();
    // Empties the lists and the map and drops the single manager; the next Instance is new.
    static void Cleanup();

    // Adds the resident to the outside list unless it is there; null is logged and ignored.
    void AddResident(const ResidentPtr& entity);
    // Takes the resident off both lists and, when building is given, forgets the resident
    // stored in it.
    void RemoveResident(const ResidentPtr& entity, const Simulated* building);
    // Moves the resident from the outside list to the transition list (once).
    void SwitchResident(const ResidentPtr& entity);
    // A copy of the outside list, in order.
    std::vector<ResidentPtr> GetValidOutsideList() const { return outsideList; }
    // Sends one resident that may go home on its way there, chosen at random.
    void MoveResidentInside(Simulation& simulation);
    // Clears the resident's pending commands and sends it GO_HOME to its home's point of
    // interest.
    void ResidentInIdle(Simulation& simulation, const ResidentPtr& entity);
    // Takes the resident that reached home out of the world and remembers its home; its hunger
    // time becomes the seconds left until it is hungry (0 when already due). A resident whose
    // home is not in the world is logged and left where it is.
    void StoreResident(Simulation& simulation, const ResidentPtr& entity);
    // Brings the building's residents back into the world, made anew at the building, when it
    // holds a stored one; nothing otherwise.
    void RestoreResidents(Simulation& simulation, Simulated& building);
    // Per step: one resident goes home while more than the soft maximum are outside; every
    // resident on its way home is sent again.
    void OnUpdate(Simulation& simulation, float dT);

    const std::vector<ResidentPtr>& OutsideList() const { return outsideList; }
    const std::vector<ResidentPtr>& TransitionList() const { return transitionList; }
    // The identity stored in the building; none when it holds no stored resident.
    std::optional<Identity> StoredIn(const Simulated& building) const;

  private:
    static std::shared_ptr<SwarmManager> _instance;

    std::vector<ResidentPtr> outsideList;
    std::vector<ResidentPtr> transitionList;
    // Home building -> the resident stored in it.
    std::unordered_map<const Simulated*, Identity> inHomeList;
    int32_t minSoftResidents = 0;
    int32_t maxSoftResidents = 0;
};

}  // namespace town
