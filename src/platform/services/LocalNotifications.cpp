/*
 * Keeps notification requests in memory and shows nothing. Schedule and Cancel append to two
 * separate lists, which Requests and Cancelled hand out as copies. One mutex guards both lists and
 * the id counter, so calls may come from several threads.
 */
#include "platform/services/LocalNotifications.h"

#include <mutex>

namespace town::platform {

namespace {

struct State {
    std::mutex mutex;
    std::vector<LocalNotifications::Scheduled> scheduled;
    std::vector<int32_t> cancelled;
    int32_t nextId = 1;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

int32_t LocalNotifications::Schedule(int64_t delaySeconds, const std::string& title,
                                     const std::string& subtitle, const std::string& ticker,
                                     const std::map<std::string, std::string>& extra) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    // Taken under the lock together with the append, so ids are unique and the list stays in id
    // order.
    const int32_t id = state.nextId++;
    state.scheduled.push_back(Scheduled{id, delaySeconds, title, subtitle, ticker, extra});
    return id;
}

void LocalNotifications::Cancel(int32_t id) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    // The id is not looked up: unknown and repeated ids are recorded as given.
    state.cancelled.push_back(id);
}

std::vector<LocalNotifications::Scheduled> LocalNotifications::Requests() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.scheduled;
}

std::vector<int32_t> LocalNotifications::Cancelled() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.cancelled;
}

void LocalNotifications::Reset() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.scheduled.clear();
    state.cancelled.clear();
    // Ids start over, so one kept from before a Reset can match a new notification.
    state.nextId = 1;
}

}  // namespace town::platform
