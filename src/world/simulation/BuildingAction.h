// The names of the building and annex states, under which their state tables register them.
#pragma once

namespace town {

class BuildingAction {
  public:
    static constexpr const char* PLACING = "placing";
    static constexpr const char* PRIME_ERECTING = "prime_erecting";
    static constexpr const char* ERECTING = "erecting";
    static constexpr const char* RUSHINGBUILD = "rushingbuild";
    static constexpr const char* INACTIVE = "inactive";
    static constexpr const char* ACTIVATING = "activating";
    static constexpr const char* ACTIVE = "active";
    static constexpr const char* REQUESTING_INTERFACE = "requesting_interface";
    static constexpr const char* REFLECTING = "reflecting";
    static constexpr const char* PRODUCING = "producing";
    static constexpr const char* PRODUCED = "produced";
    static constexpr const char* RUSHINGPRODUCT = "rushingproduct";
    static constexpr const char* CRAFTING = "crafting";
    static constexpr const char* CRAFTED = "crafted";
    static constexpr const char* CRAFTCYCLING = "craftcycling";
    static constexpr const char* CRAFTCOLLECT = "craftcollect";
    static constexpr const char* RUSHINGCRAFT = "rushingcraft";
    static constexpr const char* REPLACING = "replacing";
    // Spelled so on purpose: this is the name the state is registered under.
    static constexpr const char* REACTIVATING = "reactiving";
    static constexpr const char* TASK_FEED = "task_feed";
    static constexpr const char* TASK_FEED_COLLECTING = "task_feed_collecting";
    static constexpr const char* UPGRADING = "upgrading";
    // The annexes' own states.
    static constexpr const char* RELAYING = "relaying";
    static constexpr const char* SHUNTEDCRAFTING = "shuntedcrafting";
    static constexpr const char* SHUNTEDCRAFTCYCLING = "shuntedcraftcycling";
};

}  // namespace town
