// A new demo game on the start-up road, opened at a menu mode: its buttons pressed by name, its
// screens' parts read, the help desk's answers set, and the switches it flips put back after.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/ZNEvent.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/HelpDesk.h"
#include "platform/services/Network.h"
#include "platform/services/OnScreenKeyboard.h"
#include "platform/services/Preferences.h"
#include "platform/services/UrlOpener.h"
#include "session/Session.h"
#include "session/SessionDriver.h"
#include "session/SessionState.h"
#include "support/TownScript.h"

namespace town::test {

class MenuModeFixture : public ::testing::Test {
  protected:
    // 3 July 2016, 12:00 UTC.
    static constexpr int64_t k2016 = 1467547200;

    void SetUp() override {
        script_ = std::make_unique<TownScript>(Json::Parse(Script()).AsDictionary());
        script_->Run();
        platform::UrlOpener::Reset();
    }
    void TearDown() override {
        Session::InFriendsGame(false);
        platform::Network::Reset();
        platform::UrlOpener::Reset();
        platform::OnScreenKeyboard::Reset();
        for (const char* key : {"PassedFBAgeCheck", "AgeGateLockout"})
            platform::Preferences::DeleteKey(key);
        script_.reset();
    }

    // The town the menus open over: a new demo game, off the start-up road.
    virtual std::string Script() {
        return R"({"seed": 7, "clock": )" + std::to_string(k2016) +
               R"(, "dt": 0.1, "player": "menus", "steps": [{"at": 0.0, "do": "new_game"}]})";
    }

    Session& TheSession() { return script_->Town().TheSession(); }
    Game& TheGame() { return *TheSession().TheGame(); }
    platform::HelpDesk& Desk() { return *SessionDriver::Instance->helpDesk; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) script_->Town().Frame();
    }
    // Requests the mode and runs the frame that enters it.
    void Enter(const std::string& mode) {
        TheSession().ChangeState(mode, true);
        Frames(1);
    }
    const char* Mode() { return TheSession().TheState()->ToString(); }
    KXGUIScreen* Top() {
        KXGUI* gui = KXGUI::GetCurrentInstance();
        return gui ? gui->PeekGUIScreen() : nullptr;
    }
    std::shared_ptr<KXGUIElement> Part(const std::string& name) {
        KXGUIScreen* top = Top();
        return top ? top->FindChild(name) : nullptr;
    }
    bool Shown(const std::string& name) {
        std::shared_ptr<KXGUIElement> part = Part(name);
        if (!part) ADD_FAILURE() << "the top screen has no " << name;
        return part && part->IsActive();
    }
    std::string Text(const std::string& name) {
        auto* label = dynamic_cast<KXGUILabel*>(Part(name).get());
        return label ? label->Text() : "(no label " + name + ")";
    }
    // A tap on the top screen's button of that name, as its tap button takes it.
    void Press(const std::string& name) {
        std::shared_ptr<KXGUIElement> child = Part(name);
        TapButton* tap = child ? child->sceneObject()->GetComponent<TapButton>().get() : nullptr;
        ASSERT_NE(tap, nullptr) << "the top screen has no button " << name;
        Quen::ZNEvent tapEvent;
        tapEvent.type = Quen::ZNEvent::TAP;
        tap->TouchEventHandler(tapEvent);
    }
    std::vector<std::string> Queued() {
        std::vector<std::string> names;
        for (const auto& request : TheSession().QueuedStateChanges())
            names.push_back(request.state);
        return names;
    }

    std::unique_ptr<TownScript> script_;
};

}  // namespace town::test
