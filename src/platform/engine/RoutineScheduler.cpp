/*
 * Drives coroutines through entries, each holding a stack of handles with the innermost routine
 * last. Start runs a new entry at once, and Step later asks Ready whether its wait is over and
 * lets Advance resume it. Both measure against the frame and time from SetNow, which must
 * therefore be set before them. Stopping marks an entry and frees its coroutines unless it is
 * running; Compact later drops it from the list.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

// Frame times are sums of float-ish steps; a wait of 0.3 s at dt 0.1 must end on the third.
constexpr double kTimeSlack = 1e-6;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : routines_) DestroyStack(*entry);
}

void RoutineScheduler::Start(SceneObject& owner, Component* starter, std::string name,
                             Routine routine) {
    // From here the entry's stack owns the coroutine, and DestroyStack or Advance must destroy it.
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    auto entry = std::make_shared<Entry>();
    entry->owner = &owner;
    entry->starter = starter;
    entry->name = std::move(name);
    entry->stack.push_back(handle);
    // Counted and listed before the first run, because the routine may end or be stopped within
    // Advance, and Stop takes the count down again.
    ++owner.routineCount_;
    routines_.push_back(entry);
    Advance(*entry);
    if (stepping_ == 0) Compact();
}

void RoutineScheduler::Step() {
    // While this is above zero, Start and the stop methods put off Compact, as erasing entries
    // would shift the indexes of the loop below.
    ++stepping_;
    // Routines started during this phase run once at their start and wait for the next frame.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, not a reference: the resumed routine may start others and make the vector
        // reallocate.
        std::shared_ptr<Entry> entry = routines_[i];
        if (entry->stopped || entry->running) continue;
        if (Ready(*entry)) Advance(*entry);
    }
    --stepping_;
    Compact();
}

bool RoutineScheduler::Ready(Entry& entry) {
    // A wait begun in frame 7 can end in frame 8 at the earliest, even for zero seconds or a
    // condition that already holds.
    if (frame_ <= entry.waitFrame) return false;
    const RoutineWait& wait = entry.stack.back().promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::Frame:
            return true;
        case RoutineWait::Kind::Seconds:
            return time_ >= entry.resumeAt - kTimeSlack;
        case RoutineWait::Kind::Until:
            try {
                return !wait.condition || wait.condition();
            } catch (const std::exception& e) {
                Fail(entry, e.what());
            } catch (...) {
                Fail(entry, "unknown exception");
            }
            return false;
        case RoutineWait::Kind::Nested:
            return true;
    }
    return false;
}

// If A awaits B and B waits 0.5 s, one call resumes A, pushes B, resumes B and returns with both
// on the stack. Once B ends, A goes on in the same call.
void RoutineScheduler::Advance(Entry& entry) {
    while (!entry.stopped && !entry.stack.empty()) {
        Routine::Handle top = entry.stack.back();
        // Tells Stop that the coroutine is executing, when destroying it would be undefined
        // behaviour.
        entry.running = true;
        top.resume();
        entry.running = false;
        auto& promise = top.promise();
        // A throw in a nested routine ends the whole entry; it is not passed on to the awaiting
        // parent.
        if (promise.error) {
            std::exception_ptr error = std::exchange(promise.error, nullptr);
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Fail(entry, e.what());
            } catch (...) {
                Fail(entry, "unknown exception");
            }
            return;
        }
        if (entry.stopped) break;
        if (top.done()) {
            // A nested routine ended: its parent goes on at once.
            top.destroy();
            entry.stack.pop_back();
            continue;
        }
        if (promise.wait.kind == RoutineWait::Kind::Nested) {
            // Emptying nested leaves the stack as the child's one owner, so DestroyStack does not
            // destroy it twice.
            entry.stack.push_back(std::exchange(promise.nested, {}));
            continue;
        }
        entry.waitFrame = frame_;
        entry.resumeAt = time_ + promise.wait.seconds;
        return;
    }
    Stop(entry);
}

void RoutineScheduler::Fail(Entry& entry, const std::string& what) {
    std::string text = entry.owner ? entry.owner->name() : std::string("(none)");
    text += ": routine";
    if (!entry.name.empty()) text += " '" + entry.name + "'";
    text += " threw and was stopped: " + what;
    LogSink::Error(text);
    Stop(entry);
}

void RoutineScheduler::Stop(Entry& entry) {
    // May be reached twice for one entry, first from inside the routine and again from Advance,
    // but the owner's count drops once.
    if (!entry.stopped) {
        entry.stopped = true;
        if (entry.owner) --entry.owner->routineCount_;
    }
    // A routine that stops itself (or its object) is destroyed once it has suspended.
    if (!entry.running) DestroyStack(entry);
}

void RoutineScheduler::DestroyStack(Entry& entry) {
    // Innermost first, so no frame outlives the routine that awaits it.
    while (!entry.stack.empty()) {
        Routine::Handle h = entry.stack.back();
        entry.stack.pop_back();
        // Still set when a routine was stopped while running and then awaited a child: Advance
        // broke off before pushing it.
        if (h.promise().nested) h.promise().nested.destroy();
        h.destroy();
    }
}

void RoutineScheduler::StopByName(const SceneObject& owner, std::string_view name,
                                  const Component* starter) {
    if (owner.routineCount_ == 0) return;
    for (auto& entry : routines_) {
        // Stopped entries can linger here until Compact, so they are passed over.
        if (entry->stopped || entry->owner != &owner || entry->name != name) continue;
        if (starter == nullptr || entry->starter == starter) Stop(*entry);
    }
    if (stepping_ == 0) Compact();
}

void RoutineScheduler::StopOwnedBy(const SceneObject& owner) {
    if (owner.routineCount_ == 0) return;
    for (auto& entry : routines_) {
        if (!entry->stopped && entry->owner == &owner) Stop(*entry);
    }
    if (stepping_ == 0) Compact();
}

void RoutineScheduler::StopStartedBy(const Component& starter) {
    for (auto& entry : routines_) {
        if (!entry->stopped && entry->starter == &starter) Stop(*entry);
    }
    if (stepping_ == 0) Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& entry : routines_) Stop(*entry);
    if (stepping_ == 0) Compact();
}

int RoutineScheduler::CountOwnedBy(const SceneObject& owner) const { return owner.routineCount_; }

// A stopped entry that is still running stays listed for a later call.
void RoutineScheduler::Compact() {
    std::erase_if(routines_, [](const std::shared_ptr<Entry>& e) {
        if (!e->stopped || e->running) return false;
        DestroyStack(*e);
        return true;
    });
}

}  // namespace town::platform
