// The content patch check on the start-up road: the loading pipeline is requested the frame
// after the patcher's first event, whatever it says, with a download still running or a check
// that was running before the state began; without an event the state stays.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantError.h"
#include "backend/services/CirrantVersions.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "backend/transport/ZCWebQueue.h"
#include "gamestate/GameFixture.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUIView.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "services/sync/KXContentPatcher.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/states/CheckPatching.h"
#include "support/BackendDelegateGuard.h"
#include "support/LogCapture.h"
#include "support/QueuedContentChecks.h"
#include "support/ScreenContexts.h"
#include "support/ToolkitCaches.h"

namespace town::test {
namespace {

// A session entering "CheckPatching" with a content versions service whose checks stay queued
// (nothing pumps the web queue), so each check ends only with the report a case gives.
class CheckPatchingTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The loading screen's template and atlases, on a headless host.
        platform::Folders::SetContentFolder(std::string(TOWN_SOURCE_DIR) + "/content");
        platform::Resources::Clear();
        platform::Screen::SetResolution(1280, 720);
        host_ =
            std::make_unique<platform::EngineHost>(std::make_shared<platform::FixedStepClock>(0.1),
                                                   std::make_unique<platform::NullRenderer>(true));
        ASSERT_NE(GUIMainView::GetInstance(), nullptr);
        host_->Run(1);
        ForgetScreenContexts();
        session_ = std::make_unique<Session>(1, "Sunset");
        checks_.emplace(temp_.Join("data/Contents"));
    }
    void TearDown() override {
        session_.reset();
        host_.reset();
        ForgetScreenContexts();
        platform::Screen::Reset();
        GUIView::ResetResolutionFactor();
        ResetToolkitCaches();
        platform::Resources::Clear();
        checks_.reset();
        GameFixture::TearDown();
    }

    static void Bypass(bool bypass) {
        KXSettings::State settings = KXSettings::SaveState();
        settings.bypassPatching = bypass;
        KXSettings::RestoreState(settings);
    }
    static void Report(CirrantState state, std::optional<int32_t> code = std::nullopt) {
        QueuedContentChecks::Report(state, code);
    }
    // One frame of the driver: the queued changes, then the update.
    void Frame() {
        session_->ProcessStateChanges();
        session_->OnUpdate();
    }
    std::vector<std::string> Queued() const {
        std::vector<std::string> names;
        for (const auto& change : session_->QueuedStateChanges()) names.push_back(change.state);
        return names;
    }
    bool InCheckPatching() const {
        return session_->TheState() == Session::FindState("CheckPatching")->state;
    }

    BackendDelegateGuard library_;
    CirrantInternal& core_ = *CirrantInternal::instance();
    std::optional<QueuedContentChecks> checks_;
    std::unique_ptr<platform::EngineHost> host_;
    std::unique_ptr<Session> session_;
};

using Names = std::vector<std::string>;

TEST_F(CheckPatchingTest, ABypassedCheckAnswersAsItStartsAndTheLoadingFollowsAFrameLater) {
    Bypass(true);
    session_->ChangeState("CheckPatching");
    // Entering starts the check; the same frame's update runs the manifest start, which the
    // bypass answers at once.
    Frame();
    ASSERT_TRUE(InCheckPatching());
    EXPECT_TRUE(LogCapture::ConsoleLog().find("Starting to Patch content") != std::string::npos);
    EXPECT_FALSE(session_->IsPatchingInProgress());
    EXPECT_EQ(Queued(), (Names{"GameStarting"}));
    EXPECT_TRUE(session_->QueuedStateChanges()[0].changeContext);
    EXPECT_TRUE(session_->CheckAsyncRequest("starting_progress").IsObject());
    Frame();
    EXPECT_EQ(session_->TheState(), Session::FindState("GameStarting")->state);
}

TEST_F(CheckPatchingTest, EveryFirstEventMovesOnAndANewerManifestKeepsItsDownload) {
    struct Case {
        const char* name;
        CirrantState report;
        std::optional<int32_t> code;
        // The patcher is kept for the download the loading pipeline waits for.
        bool downloading;
    };
    // clang-format off
    const Case cases[] = {
        {"newer manifest", CirrantState::Update, std::nullopt, true},
        {"up to date", CirrantState::Fail, 33, false},
        {"failed check", CirrantState::Fail, -1, false},
        {"download done", CirrantState::Success, std::nullopt, false},
    };
    // clang-format on
    Bypass(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session_ = std::make_unique<Session>(1, "Sunset");
        session_->ChangeState("CheckPatching");
        Frame();
        ASSERT_TRUE(InCheckPatching());
        ASSERT_TRUE(session_->IsPatchingInProgress());
        // No time-out of its own: without an event it stays.
        for (int i = 0; i < 50; ++i) Frame();
        EXPECT_TRUE(Queued().empty());
        EXPECT_TRUE(InCheckPatching());

        Report(c.report, c.code);
        EXPECT_TRUE(Queued().empty());
        Frame();
        EXPECT_EQ(Queued(), (Names{"GameStarting"}));
        EXPECT_EQ(session_->IsPatchingInProgress(), c.downloading);
        core_.WebQueue()->ClearConnections();
    }
}

TEST_F(CheckPatchingTest, ACheckRunningBeforeTheStateIsKeptAndItsNextEventMovesOn) {
    Bypass(false);
    // The save timer's check, started by an earlier frame.
    session_->CheckForPatching(false);
    session_->CheckForPatchingUpdate();
    const std::shared_ptr<KXContentPatcher> running = session_->ContentPatcher();
    ASSERT_TRUE(running);

    session_->ChangeState("CheckPatching");
    Frame();
    ASSERT_TRUE(InCheckPatching());
    EXPECT_EQ(session_->ContentPatcher(), running);
    EXPECT_EQ(CirrantInternal::Delegate()->Count(), 1);
    Frame();
    EXPECT_TRUE(Queued().empty());

    Report(CirrantState::Fail, 33);
    Frame();
    EXPECT_EQ(Queued(), (Names{"GameStarting"}));
}

}  // namespace
}  // namespace town::test
