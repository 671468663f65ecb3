// A component that writes each lifecycle hook it gets into a shared list, as "Object.Hook".
#pragma once

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace town::test {

class RecordingComponent : public platform::Component {
  public:
    explicit RecordingComponent(std::vector<std::string>& log) : log_(&log) {}

    // Run inside the next Update (then forgotten), to act in the middle of a frame.
    std::function<void()> duringUpdate;
    // Run inside every Update while set.
    std::function<void()> everyUpdate;
    bool throwInUpdate = false;
    bool throwInStart = false;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (throwInStart) throw std::runtime_error("start failed");
    }
    void Update() override {
        Note("Update");
        if (throwInUpdate) throw std::runtime_error("update failed");
        if (duringUpdate) {
            auto action = std::move(duringUpdate);
            duringUpdate = nullptr;
            action();
        }
        if (everyUpdate) everyUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnBecameVisible() override { Note("OnBecameVisible"); }
    void OnBecameInvisible() override { Note("OnBecameInvisible"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override {
        Note(focused ? "Focus(true)" : "Focus(false)");
    }
    void OnApplicationQuit() override { Note("Quit"); }
    // Takes "Ping" with a text argument, as "Object.Ping(text)".
    bool ReceiveMessage(std::string_view method, const std::any& argument) override {
        if (method != "Ping") return false;
        Note("Ping(" + std::any_cast<std::string>(argument) + ")");
        return true;
    }

    void Note(const std::string& hook) { log_->push_back(name() + "." + hook); }

  private:
    std::vector<std::string>* log_;
};

}  // namespace town::test
