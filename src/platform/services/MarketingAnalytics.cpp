/*
 * Turns each analytics call into one line of text and appends it to a shared list. The public
 * methods build their line and pass it to Note, which takes the mutex; Calls and Reset take the
 * same one.
 */
#include "platform/services/MarketingAnalytics.h"

#include <mutex>

namespace town::platform {

namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::string>& Recorded() {
    static std::vector<std::string> calls;
    return calls;
}

void Note(std::string line) {
    std::lock_guard lock(Mutex());
    Recorded().push_back(std::move(line));
}

// Absent data and empty data stay distinguishable: "(none)" against "{}". Keys come out in the
// map's sorted order, so the same data gives the same line whatever order it was filled in. Keys
// and values are not escaped.
std::string Data(const std::optional<MarketingAnalytics::ContextData>& data) {
    if (!data) return "(none)";
    std::string text = "{";
    for (const auto& [key, value] : *data) {
        // A length above 1 means an entry already follows the brace, so two entries give
        // "{a=1,b=2}" with no leading comma.
        if (text.size() > 1) text += ",";
        text += key + "=" + value;
    }
    return text + "}";
}

}  // namespace

void MarketingAnalytics::SetContext() { Note("setContext"); }

void MarketingAnalytics::CollectLifecycleData(const std::optional<ContextData>& data) {
    Note("collectLifecycleData " + Data(data));
}

void MarketingAnalytics::PauseCollectingLifecycleData() { Note("pauseCollectingLifecycleData"); }

void MarketingAnalytics::SetDebugLogging(bool on) {
    Note(std::string("setDebugLogging ") + (on ? "true" : "false"));
}

void MarketingAnalytics::TrackState(const std::string& state,
                                    const std::optional<ContextData>& data) {
    Note("trackState " + state + " " + Data(data));
}

void MarketingAnalytics::TrackAction(const std::string& action,
                                     const std::optional<ContextData>& data) {
    Note("trackAction " + action + " " + Data(data));
}

std::vector<std::string> MarketingAnalytics::Calls() {
    std::lock_guard lock(Mutex());
    // The return value is copied before the lock is released, so later calls do not alter the
    // caller's list.
    return Recorded();
}

void MarketingAnalytics::Reset() {
    std::lock_guard lock(Mutex());
    Recorded().clear();
}

}  // namespace town::platform
