// The resident windows over the demo town of the resident screens: the gardener (201) and the
// baker (202) at home, the modes the windows lead to made inert, the records and sounds kept as
// text, and the commands a window sends read off the router.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "economy/costumes/CostumeManager.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "gamestate/actions/PersistedTriggerableAction.h"
#include "gui/screens/residents/KXGUICharacterBusyScreen.h"
#include "gui/screens/residents/KXGUICharacterIdleScreen.h"
#include "gui/screens/residents/KXGUICharacterWishWidget.h"
#include "gui/screens/residents/ResidentTownFixture.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "platform/services/AdService.h"
#include "services/ads/KXUpsightADManager.h"
#include "session/Session.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/HardSpendActions.h"
#include "support/InertStates.h"
#include "support/RecordingSounds.h"
#include "world/simulation/commands/Command.h"

namespace town::test {

class ResidentWindowsFixture : public ResidentTownFixture {
  protected:
    void SetUp() override {
        ResidentTownFixture::SetUp();
        inert_ = std::make_unique<InertStates>(std::initializer_list<const char*>{
            "Playing", "HardSpendConfirm", "Shopping", "Inventory", "Options", "Editing",
            "CommunityEvent"});
        game_->services.sounds = std::make_unique<RecordingSounds>(
            [this](const std::string& sound, float) { sounds_.push_back(sound); });
        Simulation& world = *game_->simulation;
        world.ModifyGameState = [this, keep = world.ModifyGameState](
                                    const std::shared_ptr<PersistedTriggerableAction>& action) {
            if (action->Type() != "bt") records_.push_back(action->Type());
            if (keep) keep(action);
        };
        world.ModifyGameStateSimulated =
            [this, keep = world.ModifyGameStateSimulated](
                Simulated& simulated, const std::shared_ptr<PersistedSimulatedAction>& action) {
                records_.push_back(action->Type());
                if (keep) keep(simulated, action);
            };
        platform::AdService::Reset();
        // The houses settle first: a building going up takes the selection for a step.
        Frames(5);
    }
    void TearDown() override {
        platform::AdService::Reset();
        // The cached HUD asks the current mode as it hides, so the stand-in modes go last.
        ResidentTownFixture::TearDown();
        inert_.reset();
    }

    Session& S() { return *TheSession(); }
    Session::SessionProperties& Properties() { return *S().properties; }
    std::string State() { return S().TheState()->ToString(); }
    // One frame of the session: the queued changes, the mode's update, then the town's frame.
    void Step() {
        S().ProcessStateChanges();
        S().TheState()->OnUpdate(S());
        Frames(1);
    }
    // Selects the resident and opens the mode's window; what the entry did is forgotten.
    void Open(int32_t resident, const char* mode) {
        game_->selected = Resident(resident);
        S().ChangeState(mode, true);
        Step();
        ASSERT_EQ(State(), std::string("Session+") + mode);
        Forget();
    }
    void Forget() {
        records_.clear();
        sounds_.clear();
    }
    std::vector<std::string> Queued() const {
        std::vector<std::string> names;
        for (const auto& request : town_->TheSession().QueuedStateChanges())
            names.push_back(request.state + (request.changeContext ? " (new)" : " (same)"));
        return names;
    }
    // The commands of those types the resident sent itself, taken off the router, in the
    // order of the types asked about.
    std::vector<std::string> Sent(int32_t resident, std::initializer_list<Command::TYPE> types) {
        std::vector<std::string> sent;
        const Identity& id = Resident(resident)->Id();
        for (Command::TYPE type : types)
            for (int n = game_->simulation->Router().CancelMatching(type, id, id, nullptr); n > 0;
                 --n)
                sent.push_back(Command::TypeName(type));
        return sent;
    }
    KXGUICharacterWishWidget* IdleWish() {
        return Properties().unitIdleWindow
                   ? Properties().unitIdleWindow->m_pCharacterWishWidget.get()
                   : nullptr;
    }
    static void Press(const std::shared_ptr<KXGUIButton>& button) {
        ASSERT_NE(button, nullptr);
        button->MockClick();
    }
    // The video's reward as the ad manager hands it on.
    static void Reward(const std::string& name, int32_t amount) {
        KXUpsightADManager* ads = KXUpsightADManager::Instance();
        ASSERT_NE(ads, nullptr);
        ASSERT_TRUE(ads->watchADDelegate);
        ads->watchADDelegate(name, amount);
    }
    int32_t Gems() { return game_->resourceManager->Query(2); }

    std::unique_ptr<InertStates> inert_;
    std::vector<std::string> records_;
    std::vector<std::string> sounds_;
};

}  // namespace town::test
