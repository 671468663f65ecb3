/*
 * Keeps an in-process record of ad calls: milestones, requested content, settings and subscribers.
 * Content shows only for scopes marked ready through SetContentReady, and then as an
 * AdContentPanel; rewards and purchases reach subscribers when the Fire methods are called. All of
 * this lives in one state behind a single mutex. The lock is released before handlers run and
 * before the panel is called, because both can lead back into the service.
 */
#include "platform/services/AdService.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

#include "platform/services/AdContentPanel.h"

namespace town::platform {

namespace {

struct State {
    std::mutex mutex;
    std::vector<std::string> milestones;
    std::vector<std::string> shown;
    // The transparent comparison lets find take a string_view without building a string first.
    std::set<std::string, std::less<>> ready;
    bool initialized = false;
    bool optedOut = false;
    AdService::LogLevel logLevel = AdService::LogLevel::Error;
    std::string panel;
    // One counter serves both lists, so an id names a single subscription. It starts at 1 because
    // Unsubscribe takes 0 to mean none.
    AdService::Subscription next = 1;
    std::vector<std::pair<AdService::Subscription, AdService::RewardHandler>> rewards;
    std::vector<std::pair<AdService::Subscription, AdService::PurchaseHandler>> purchases;
};

// Never destroyed: ad managers held by process-wide objects unsubscribe while the process ends.
State& TheState() {
    static State* const state = new State;
    return *state;
}

// Erases the entry with that id and keeps the order of the rest. The result tells Unsubscribe
// whether to go on to the other list.
template <typename Handlers>
bool Remove(Handlers& handlers, AdService::Subscription subscription) {
    auto it = std::find_if(handlers.begin(), handlers.end(),
                           [&](const auto& entry) { return entry.first == subscription; });
    if (it == handlers.end()) return false;
    handlers.erase(it);
    return true;
}

// The handlers as they are now: a handler may subscribe or unsubscribe while it runs.
template <typename Handler>
std::vector<Handler> Snapshot(const std::vector<std::pair<AdService::Subscription, Handler>>& all) {
    std::vector<Handler> handlers;
    handlers.reserve(all.size());
    for (const auto& entry : all) handlers.push_back(entry.second);
    return handlers;
}

}  // namespace

void AdService::Init() {
    std::lock_guard lock(TheState().mutex);
    TheState().initialized = true;
}

void AdService::SetOptOutStatus(bool optOut) {
    std::lock_guard lock(TheState().mutex);
    TheState().optedOut = optOut;
}

void AdService::SetLogLevel(LogLevel level) {
    std::lock_guard lock(TheState().mutex);
    TheState().logLevel = level;
}

// Appends on each call, so repeated placements stay in the list, in the order they came.
void AdService::RecordMilestone(std::string_view placement) {
    std::lock_guard lock(TheState().mutex);
    TheState().milestones.emplace_back(placement);
}

bool AdService::IsContentReady(std::string_view scope) {
    std::lock_guard lock(TheState().mutex);
    return TheState().ready.find(scope) != TheState().ready.end();
}

void AdService::ShowContent(std::string_view scope) {
    {
        std::lock_guard lock(TheState().mutex);
        // Recorded before the readiness check, so Shown also lists requests for which no panel
        // came up.
        TheState().shown.emplace_back(scope);
        // Like the service, nothing comes up for a scope without content.
        if (TheState().ready.find(scope) == TheState().ready.end()) return;
        TheState().panel = std::string(scope);
    }
    // Called after the block has released the service's lock, so the two mutexes are not held
    // together. DismissPanel and Reset keep to the same rule.
    AdContentPanel::Show(scope);
}

AdService::Subscription AdService::SubscribeReward(RewardHandler handler) {
    std::lock_guard lock(TheState().mutex);
    const Subscription id = TheState().next++;
    TheState().rewards.emplace_back(id, std::move(handler));
    return id;
}

AdService::Subscription AdService::SubscribeVirtualGoodsPurchase(PurchaseHandler handler) {
    std::lock_guard lock(TheState().mutex);
    const Subscription id = TheState().next++;
    TheState().purchases.emplace_back(id, std::move(handler));
    return id;
}

void AdService::Unsubscribe(Subscription subscription) {
    if (subscription == 0) return;
    std::lock_guard lock(TheState().mutex);
    // The purchases are searched only when the rewards had no match. An unknown or already removed
    // id changes nothing.
    if (!Remove(TheState().rewards, subscription)) Remove(TheState().purchases, subscription);
}

// Setting the same state twice has no further effect. Turning a scope off stops later ShowContent
// calls from raising a panel but leaves one that is already up.
void AdService::SetContentReady(std::string_view scope, bool ready) {
    std::lock_guard lock(TheState().mutex);
    if (ready)
        TheState().ready.emplace(scope);
    else if (auto it = TheState().ready.find(scope); it != TheState().ready.end())
        TheState().ready.erase(it);
}

// Runs the handlers on the caller's thread, in the order they subscribed, from a copy taken under
// the lock. The mutex is not recursive, so a handler that calls the service would deadlock if it
// were still held. A handler unsubscribed during the round still gets this reward, and one added
// during it waits for the next.
void AdService::FireReward(const Reward& reward) {
    std::vector<RewardHandler> handlers;
    {
        std::lock_guard lock(TheState().mutex);
        handlers = Snapshot(TheState().rewards);
    }
    for (const RewardHandler& handler : handlers)
        if (handler) handler(reward);
}

// Follows the same copy-then-call order as FireReward, for the same reason; empty handlers are
// skipped.
void AdService::FireVirtualGoodsPurchase(const Purchase& purchase) {
    std::vector<PurchaseHandler> handlers;
    {
        std::lock_guard lock(TheState().mutex);
        handlers = Snapshot(TheState().purchases);
    }
    for (const PurchaseHandler& handler : handlers)
        if (handler) handler(purchase);
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on
// recording.
std::vector<std::string> AdService::Milestones() {
    std::lock_guard lock(TheState().mutex);
    return TheState().milestones;
}

std::vector<std::string> AdService::Shown() {
    std::lock_guard lock(TheState().mutex);
    return TheState().shown;
}

bool AdService::Initialized() {
    std::lock_guard lock(TheState().mutex);
    return TheState().initialized;
}

bool AdService::OptedOut() {
    std::lock_guard lock(TheState().mutex);
    return TheState().optedOut;
}

AdService::LogLevel AdService::CurrentLogLevel() {
    std::lock_guard lock(TheState().mutex);
    return TheState().logLevel;
}

size_t AdService::RewardSubscribers() {
    std::lock_guard lock(TheState().mutex);
    return TheState().rewards.size();
}

size_t AdService::PurchaseSubscribers() {
    std::lock_guard lock(TheState().mutex);
    return TheState().purchases.size();
}

// Holds the scope as it was passed to ShowContent, not in capitals as on the panel; empty once
// dismissed or reset.
std::string AdService::PanelScope() {
    std::lock_guard lock(TheState().mutex);
    return TheState().panel;
}

// Also works with no panel up: clearing an empty scope changes nothing, and Hide removes a pass
// only if one is registered.
void AdService::DismissPanel() {
    {
        std::lock_guard lock(TheState().mutex);
        TheState().panel.clear();
    }
    AdContentPanel::Hide();
}

// Puts the records and settings back to their starting values but keeps the subscribers and the id
// counter. Handlers subscribed before it still fire, and their ids stay valid and are not given
// out again.
void AdService::Reset() {
    AdContentPanel::Hide();
    std::lock_guard lock(TheState().mutex);
    State& state = TheState();
    state.milestones.clear();
    state.shown.clear();
    state.ready.clear();
    state.initialized = false;
    state.optedOut = false;
    state.logLevel = AdService::LogLevel::Error;
    state.panel.clear();
}

}  // namespace town::platform
