// The session's ad and engagement placements: tells the ad service which placement was reached.
#pragma once

#include <optional>
#include <string>

namespace town {

class PlayHavenController {
  public:
    static constexpr const char* LOW_BALANCE_COINS_PLACEMENT = "low_balance_coins";
    static constexpr const char* LOW_BALANCE_JJ_PLACEMENT = "low_balance_glimmer_drop";

    // Logs the request, records the placement as a milestone with the ad service and makes it
    // the pending content scope (a newer request replaces one not yet shown).
    void RequestContent(const std::string& placement);

    const std::optional<std::string>& CustomScope() const { return customScope; }

  private:
    std::optional<std::string> customScope;
};

}  // namespace town
