// A headless host at 1280 x 720 over the shipped content with a session, the player
// preferences kept in a temp folder: the start-up states and their screens run in it.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Folders.h"
#include "platform/services/Preferences.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "support/LogCapture.h"
#include "support/ShippedGuiContent.h"
#include "support/TempFolder.h"

namespace town::test {

// A registry row's stand-in that does nothing, so a test can leave to it.
class IdleState : public Session::State {
  public:
    explicit IdleState(const char* textForm) : State(textForm) {}
};

class StartupScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseShippedGuiContent();
        platform::Folders::SetPersistentDataPath(temp_.Path());
        platform::Preferences::Reload();
        platform::Preferences::DeleteAll();
        // The shipped texts, whatever language an earlier test left.
        Language::Reset();
        Language::Init(temp_.Join("Contents"));
        Language::SwitchLanguage(LanguageCode::EN);
        host_ = std::make_unique<platform::EngineHost>(
            clock_, std::make_unique<platform::NullRenderer>(true));
        view_ = GUIMainView::GetInstance();
        ASSERT_NE(view_, nullptr);
        host_->Run(1);
        session_ = std::make_unique<Session>();
    }
    void TearDown() override {
        session_.reset();
        for (auto& [row, state] : saved_) row->state = state;
        host_.reset();
        platform::Preferences::DeleteAll();
        platform::Preferences::Reload();
        Language::Reset();
        ForgetShippedGuiContent();
    }

    // The named rows do nothing on entering, until the test ends.
    void Idle(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            Session::RegisteredState* row = Session::FindState(name);
            saved_.emplace_back(row, row->state);
            idle_.push_back(std::make_unique<IdleState>(row->state->ToString()));
            row->state = idle_.back().get();
        }
    }
    // Requests the state, as the road does, and carries the change out.
    void Enter(const std::string& state) {
        session_->ChangeState(state, true);
        session_->ProcessStateChanges();
    }
    // The names of the changes queued and not yet carried out.
    std::vector<std::string> Queued() const {
        std::vector<std::string> names;
        for (const Session::StateChangeRequest& request : session_->QueuedStateChanges())
            names.push_back(request.state);
        return names;
    }
    KXGUIScreen* Top() const { return KXGUI::GetInstance()->PeekGUIScreen(); }
    // Taps the named button of the screen on top.
    void Press(const std::string& name) {
        ASSERT_NE(Top(), nullptr);
        auto button = std::dynamic_pointer_cast<KXGUIButton>(Top()->FindChild(name));
        ASSERT_NE(button, nullptr) << name;
        button->MockClick();
    }
    bool Shown(const KXGUIElement& screen, const std::string& name) const {
        std::shared_ptr<KXGUIElement> child = screen.FindChild(name);
        return child && child->sceneObject()->activeInHierarchy();
    }
    bool Logged(const std::string& line) const {
        return LogCapture::ConsoleLog().find(line) != std::string::npos;
    }

    TempFolder temp_;
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::EngineHost> host_;
    GUIMainView* view_ = nullptr;
    std::unique_ptr<Session> session_;
    LogCapture logs_;

  private:
    std::vector<std::pair<Session::RegisteredState*, Session::State*>> saved_;
    std::vector<std::unique_ptr<IdleState>> idle_;
};

}  // namespace town::test
