// Runs the resumable routines of a scene: starts them, resumes them once per frame, stops them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"

namespace town::platform {

class Component;
class SceneObject;

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The frame number and scaled time that waits are measured against; set by the engine at
    // the start of every frame.
    void SetNow(int64_t frame, double time) {
        frame_ = frame;
        time_ = time;
    }

    // Runs the routine at once up to its first wait and keeps it when it has not ended.
    // `starter` (may be null) is the component that started it: its destruction stops it.
    void Start(SceneObject& owner, Component* starter, std::string name, Routine routine);
    // Resumes every routine whose wait is over, in the order they were started.
    void Step();

    // Stopping never destroys a routine that is running right now: it ends at its next wait.
    // Only those `starter` started, when it is given.
    void StopByName(const SceneObject& owner, std::string_view name,
                    const Component* starter = nullptr);
    void StopOwnedBy(const SceneObject& owner);
    void StopStartedBy(const Component& starter);
    void StopAll();

    // Routines of this object that have not ended.
    int CountOwnedBy(const SceneObject& owner) const;
    size_t size() const { return routines_.size(); }

  private:
    struct Entry {
        SceneObject* owner = nullptr;
        Component* starter = nullptr;
        std::string name;
        // The routine and the nested routines it awaits, innermost last.
        std::vector<Routine::Handle> stack;
        int64_t waitFrame = 0;
        double resumeAt = 0.0;
        bool running = false;
        bool stopped = false;
    };

    // Resumes the innermost routine and follows nested starts and ends until it waits again.
    void Advance(Entry& entry);
    bool Ready(Entry& entry);
    void Stop(Entry& entry);
    void Fail(Entry& entry, const std::string& what);
    static void DestroyStack(Entry& entry);
    void Compact();

    std::vector<std::shared_ptr<Entry>> routines_;
    int64_t frame_ = 0;
    double time_ = 0.0;
    int stepping_ = 0;
};

}  // namespace town::platform
