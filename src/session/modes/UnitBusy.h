// The window of a busy resident: its task's progress and its wish over the running town.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/Cost.h"
#include "session/SessionState.h"

namespace town {

class ResidentEntity;
class Simulated;
class Task;

// The resident is the game's selection at entry. The window closes by itself once the task is
// over; without a task the rush does nothing and the first frame leaves for play.
class Session::UnitBusy : public Session::State {
  public:
    static constexpr const char* UNIT_BUSY_UI_HANDLER = "unit_busy_ui";
    static constexpr const char* TASK_AD_SCOPE = "rewardedvideo_speedup_tasks";

    // What one entry keeps for the callbacks handed to the window.
    struct Context {
        Session* session = nullptr;
        Simulated* sim = nullptr;
        std::shared_ptr<ResidentEntity> pEntity;
        std::shared_ptr<Task> pTask;
        std::string adScope;
        std::string taskAdScope;
    };

    UnitBusy();

    void OnEnter(Session& session) override;
    void OnLeave(Session& session) override;
    // The world keeps running; a task over (or none) leads to "Playing".
    void OnUpdate(Session& session) override;

    // The resident's running task (also one whose time is up); else the task last shown when it
    // is the resident's own; else none.
    static std::shared_ptr<Task> TaskOf(Session& session, const Simulated& resident);

  private:
    static void ConfirmTaskRush(const std::shared_ptr<Context>& context);
    static void RushTask(const std::shared_ptr<Context>& context);
    static void TaskRewarded(const std::shared_ptr<Context>& context, const std::string& rewardName,
                             int32_t minutes);
    // Finishes the task now: its completion time, "tra" with the cost and RUSH_TASK.
    static void FinishTask(Session& session, Simulated& resident, const std::shared_ptr<Task>& task,
                           const CostPtr& cost);

    // Made once and handed to every HUD of this mode.
    std::function<void()> openSoftTab_;
    std::function<void()> openHardTab_;
};

}  // namespace town
