#include "platform/services/AttributionService.h"

#include <mutex>

namespace town::platform {

namespace {

struct Record {
    std::mutex mutex;
    std::optional<AttributionService::Config> config;
    std::vector<AttributionService::Event> tracked;
    std::function<void(const AttributionService::Event&)> observer;
};

Record& State() {
    static Record record;
    return record;
}

}  // namespace

void AttributionService::Start(Config config) {
    std::lock_guard lock(State().mutex);
    State().config = std::move(config);
}

void AttributionService::TrackEvent(const Event& event) {
    std::function<void(const Event&)> observer;
    {
        std::lock_guard lock(State().mutex);
        observer = State().observer;
    }
    if (observer) observer(event);
    std::lock_guard lock(State().mutex);
    State().tracked.push_back(event);
}

void AttributionService::OnTrack(std::function<void(const Event&)> observer) {
    std::lock_guard lock(State().mutex);
    State().observer = std::move(observer);
}

bool AttributionService::Started() {
    std::lock_guard lock(State().mutex);
    return State().config.has_value();
}

std::optional<AttributionService::Config> AttributionService::StartedWith() {
    std::lock_guard lock(State().mutex);
    return State().config;
}

std::vector<AttributionService::Event> AttributionService::Tracked() {
    std::lock_guard lock(State().mutex);
    return State().tracked;
}

void AttributionService::FireAttribution(const Attribution& attribution) {
    AttributionCallback callback;
    {
        std::lock_guard lock(State().mutex);
        if (State().config) callback = State().config->attributionChanged;
    }
    // Outside the lock: the callback records an event of its own.
    if (callback) callback(attribution);
}

void AttributionService::Reset() {
    std::lock_guard lock(State().mutex);
    State().config.reset();
    State().tracked.clear();
    State().observer = nullptr;
}

}  // namespace town::platform
