/*
 * Collects response handlers with their data, from whichever thread queues them, and runs them
 * later on the thread that calls ProcessQueue. Immediate and delayed entries sit in separate
 * lists, each under its own lock. ProcessQueue moves the ready ones into a third list and calls
 * them with both locks released, so a handler may queue more work, which waits for the next call.
 */
#include "services/sync/CallbackQueue.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "platform/engine/Engine.h"
#include "services/sync/CallbackQueueCallbackEntry.h"
#include "services/sync/CallbackQueueDelayedCallbackEntry.h"

namespace town {

namespace {

float EngineFrameTime() {
    platform::Engine* engine = platform::Engine::Current();
    return engine == nullptr ? 0.0f : static_cast<float>(engine->time());
}

// The data as one line of JSON; a dictionary that holds objects is named only.
std::string DataText(const DictPtr& data) {
    try {
        return Json::Write(Value(data));
    } catch (const std::exception&) {
        return "(a dictionary with objects)";
    }
}

void LogFailure(const std::string& error, const CallbackQueue::CallbackEntry& entry) {
    MVUtils::ErrorLog("Callback processing failure: " + error);
    MVUtils::ErrorLog("Failed to process callback for MVServer.JsonResponseHandler with data " +
                      DataText(entry.data));
}

}  // namespace

CallbackQueue::CallbackQueue(GameClock clock)
    : clock_(clock ? std::move(clock) : GameClock(EngineFrameTime)) {}

CallbackQueue::~CallbackQueue() = default;

// The returned handler keeps a bare pointer to this queue, so the queue must outlive it.
JsonResponseHandler CallbackQueue::AsyncCallback(JsonResponseHandler handler) {
    return [this, handler = std::move(handler)](const DictPtr& response, const Value& userData) {
        QueueCallback(handler, response, userData);
    };
}

void CallbackQueue::QueueCallback(JsonResponseHandler handler, DictPtr data, Value userData) {
    std::lock_guard<std::mutex> lock(callbackLock_);
    callbackEntries.push_back({std::move(handler), std::move(data), std::move(userData)});
}

void CallbackQueue::QueueCallback(JsonResponseHandler handler, DictPtr data, float delay,
                                  Value userData) {
    DelayedCallbackEntry entry;
    entry.handler = std::move(handler);
    entry.data = std::move(data);
    entry.customData = std::move(userData);
    // A clock at 10 and a delay of 2.5 give 12.5: the entry runs in the first ProcessQueue call at
    // or after that time.
    entry.scheduledTime = clock_() + delay;
    std::lock_guard<std::mutex> lock(delayedLock_);
    delayedCallbackEntries.push_back(std::move(entry));
}

bool CallbackQueue::CallbackReady(const DelayedCallbackEntry& entry) const {
    return entry.scheduledTime <= clock_();
}

void CallbackQueue::ProcessQueue() {
    // The swap below hands this list's contents to callbackEntries, so anything left in it would
    // be queued again.
    processing_.clear();
    {
        std::lock_guard<std::mutex> lock(callbackLock_);
        processing_.swap(callbackEntries);
    }
    {
        std::lock_guard<std::mutex> lock(delayedLock_);
        auto kept = delayedCallbackEntries.begin();
        for (auto it = delayedCallbackEntries.begin(); it != delayedCallbackEntries.end(); ++it) {
            if (CallbackReady(*it)) {
                processing_.push_back(std::move(static_cast<CallbackEntry&>(*it)));
                continue;
            }
            // Closes the gaps and keeps the order: with A, B and C waiting and only B due, C moves
            // into B's place and the erase drops the last slot.
            if (kept != it) *kept = std::move(*it);
            ++kept;
        }
        delayedCallbackEntries.erase(kept, delayedCallbackEntries.end());
    }
    for (const CallbackEntry& entry : processing_) {
        // Each handler has its own try, so one that throws is logged and the rest still run. A
        // handler must not call ProcessQueue, which would clear the list being walked.
        try {
            if (entry.handler) entry.handler(entry.data, entry.customData);
        } catch (const std::exception& e) {
            LogFailure(e.what(), entry);
        } catch (...) {
            LogFailure("Unknown Exception Thrown", entry);
        }
    }
    processing_.clear();
}

}  // namespace town
