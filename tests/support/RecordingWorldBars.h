// A bar service that makes no widgets: it keeps every request, for whom it was made, and hands
// out bars that only count what is done to them, so a test can run the bars' handlers by hand.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/screens/WorldBarService.h"

namespace town::test {

class RecordingWorldBars : public WorldBarService {
  public:
    class Bar : public WorldBar {
      public:
        bool Shown() const override { return shown; }
        void Close() override {
            if (!shown) return;
            ++closes;
            shown = false;
        }
        void RemoveCompleteAction() override { ++completeActionsRemoved; }
        void Extend() override { ++extends; }
        uint32_t SetupCount() const override { return setups; }
        std::string SceneObjectName() const override { return name; }
        bool RushButtonWhitelisted() const override { return rushWhitelisted; }
        platform::Vector2 GetRushButtonScreenPosition() override { return rushAt; }

        bool shown = true;
        int closes = 0;
        int completeActionsRemoved = 0;
        int extends = 0;
        uint32_t setups = 1;
        std::string name;
        bool rushWhitelisted = false;
        platform::Vector2 rushAt;
    };

    // Shared with the test, which keeps it after handing the service over.
    struct Log {
        std::vector<WorldBar::TimebarRequest> timebars;
        std::vector<WorldBar::NamebarRequest> namebars;
        std::vector<std::shared_ptr<Bar>> bars;
        // When set, no bar is made.
        bool refuse = false;
    };

    explicit RecordingWorldBars(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    std::shared_ptr<WorldBar> MakeTimebar(Session&,
                                          const WorldBar::TimebarRequest& request) override {
        log_->timebars.push_back(request);
        return Made("Timebar_" + std::to_string(log_->timebars.size()));
    }
    std::shared_ptr<WorldBar> MakeNamebar(Session&,
                                          const WorldBar::NamebarRequest& request) override {
        log_->namebars.push_back(request);
        return Made("Namebar_" + std::to_string(log_->namebars.size()));
    }

  private:
    std::shared_ptr<WorldBar> Made(std::string name) {
        if (log_->refuse) return nullptr;
        auto bar = std::make_shared<Bar>();
        bar->name = std::move(name);
        log_->bars.push_back(bar);
        return bar;
    }

    std::shared_ptr<Log> log_;
};

}  // namespace town::test
