// The one door through which guided play limits what may be tapped, in the GUI and the world.
#pragma once

#include <cstdint>
#include <limits>

#include "gamestate/Identity.h"

namespace town {

class KXGUIElement;
class Simulation;

// Both whitelists count their entries. The sentinels block everything: a did no world object
// or expansion slot has, and an element that is never shown.
class RestrictInteraction {
  public:
    static constexpr int32_t RESTRICT_SIM_ID = std::numeric_limits<int32_t>::min();
    static constexpr int32_t RESTRICT_EXPANSION_ID = std::numeric_limits<int32_t>::min();
    // A dummy element on a scene object named "dummy", made on first use.
    static KXGUIElement* RESTRICT_ALL_UI_ELEMENT();

    static void AddWhitelistElement(KXGUIElement* element);
    static void RemoveWhitelistElement(KXGUIElement* element);
    static bool ContainsWhitelistElement(KXGUIElement* element);
    static void AddWhitelistSimulated(Simulation& simulation, const Identity& id);
    static void AddWhitelistSimulated(Simulation& simulation, int32_t did);
    static void RemoveWhitelistSimulated(Simulation& simulation, const Identity& id);
    static void RemoveWhitelistSimulated(Simulation& simulation, int32_t did);
    static void AddWhitelistExpansion(Simulation& simulation, int32_t did);
    static void RemoveWhitelistExpansion(Simulation& simulation, int32_t did);
    static bool ContainsWhitelistSimulated(const Simulation& simulation, int32_t did);
    static bool ContainsWhitelistExpansion(const Simulation& simulation, int32_t did);
};

}  // namespace town
