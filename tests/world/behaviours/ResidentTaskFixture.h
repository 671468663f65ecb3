// The resident town (ResidentTownFixture) with the task fixture sheets (tests/world/behaviours/
// fixtures/tasks): wander tasks 501-505 of the Gardener (wander/idle 0/30, 30/0, 0/0, 0.5/30,
// 2.5/1.5), the Baker's enter task 510 at the House, the Gardener's stand task 520, activate task
// 530 (display state "knocked", a bonus task: paytable 2 has wager 530) and the upgrade task 540
// at the House; each lasts 60 s and pays 15 coins and 2 XP (510: 25 and 3). Records and sounds
// are kept.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "gamestate/actions/PersistedTriggerableAction.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "world/behaviours/ResidentTownFixture.h"

namespace town::test {

class ResidentTaskFixture : public ResidentTownFixture {
  protected:
    static constexpr int32_t kIdleAbout = 501;
    static constexpr int32_t kStroll = 502;
    static constexpr int32_t kDawdle = 503;
    static constexpr int32_t kShortSteps = 504;
    static constexpr int32_t kWalkAndRest = 505;
    static constexpr int32_t kVisit = 510;
    static constexpr int32_t kGuard = 520;
    static constexpr int32_t kKnock = 530;
    static constexpr int32_t kFixRoof = 540;

    std::vector<std::string> ExtraSheets() const override {
        return {"tests/world/behaviours/fixtures/tasks/Tasks.csv",
                "tests/world/behaviours/fixtures/tasks/BonusPaytables.csv"};
    }

    void SetUp() override {
        ResidentTownFixture::SetUp();
        const auto simulated = World().ModifyGameStateSimulated;
        World().ModifyGameStateSimulated =
            [this, simulated](Simulated& object,
                              const std::shared_ptr<PersistedSimulatedAction>& record) {
                records.push_back(record->ToDict());
                if (simulated) simulated(object, record);
            };
        const auto plain = World().ModifyGameState;
        World().ModifyGameState =
            [this, plain](const std::shared_ptr<PersistedTriggerableAction>& record) {
                records.push_back(record->ToDict());
                if (plain) plain(record);
            };
        sounds_swap_.emplace(TheGame().services.sounds,
                             std::make_unique<RecordingSounds>(
                                 [this](const std::string& id, float) { sounds.push_back(id); }));
    }
    void TearDown() override { sounds_swap_.reset(); }

    TaskManager& Tasks() { return *TheGame().taskManager; }
    // Starts the task now, as the resident window does; null when it cannot start.
    TaskPtr Start(int32_t did) { return Tasks().CreateActiveTask(TheGame(), did); }

    // The type codes of the records made, in order.
    std::string Codes() const {
        std::string out;
        for (const DictPtr& record : records)
            out += (out.empty() ? "" : " ") + record->Get("type").AsString();
        return out;
    }
    // Steps of 0.1 s, noting each new state of the resident, until it reaches the state or the
    // time runs out; the states in order of entry (a state entered again is noted again).
    std::vector<std::string> RunUntil(Simulated& resident, const std::string& state,
                                      double seconds) {
        std::vector<std::string> states{StateOf(resident)};
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            Advance(0.1);
            Steps();
            if (StateOf(resident) != states.back()) states.push_back(StateOf(resident));
            if (states.back() == state) break;
        }
        return states;
    }

    std::vector<DictPtr> records;
    std::vector<std::string> sounds;

  private:
    std::optional<ScopedService<SoundService>> sounds_swap_;
};

}  // namespace town::test
