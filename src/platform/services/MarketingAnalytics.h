// Stand-in for the marketing-analytics service: records each call as one line for tests.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace town::platform {

class MarketingAnalytics {
  public:
    using ContextData = std::map<std::string, std::string>;

    static void SetContext();
    static void CollectLifecycleData(const std::optional<ContextData>& data);
    static void PauseCollectingLifecycleData();
    static void SetDebugLogging(bool on);
    static void TrackState(const std::string& state, const std::optional<ContextData>& data);
    static void TrackAction(const std::string& action, const std::optional<ContextData>& data);

    // Each call as its name and arguments, such as "trackState testState {cdataKey=cdataValue}".
    static std::vector<std::string> Calls();
    static void Reset();
};

}  // namespace town::platform
