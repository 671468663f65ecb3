// The session's per-frame step after the state changes, its one-shot actions and its frame-rate
// sampling. It drives every layer's per-frame work (the GUI's screen contexts, the guidance, the
// camera), so it is a composition root.
#include <memory>
#include <string>
#include <utility>

#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/localization/Language.h"
#include "guidance/SessionActionManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineHost.h"
#include "platform/services/Clock.h"
#include "presentation/KXCamera.h"
#include "services/sync/KXContentPatcher.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/states/CheckPatching.h"
#include "session/states/GameStarting.h"

namespace town {

namespace {

void LogSetting(const char* name, bool value) {
    CirrantDebug::Log(std::string("Setting ") + name + ": " + (value ? "True" : "False"));
}

// Above 2 g; no reading without a running host.
bool DeviceShaken() {
    platform::EngineHost* host = platform::EngineHost::Current();
    return host != nullptr && host->input().State().acceleration().sqrMagnitude() > 2.0f * 2.0f;
}

}  // namespace

void Session::OnUpdate() {
    try {
        SaveGameOnUpdate();
        framerateWatcher.OnUpdate();
        CheckForPatchingUpdate();
        // The screens of the modes left with a new context go with their contexts.
        if (currentGuiContext && currentGuiContext->next != simulationContext)
            KXUIBuilder::ReleaseScreenContexts(currentGuiContext->next, simulationContext);
        const auto t = static_cast<float>(platform::Clock::RealtimeSinceStartup());
        RunActions();
        if (reinitializeSession()) {
            MVUtils::DebugLog("Reinitializing session and entering sync state");
            // While changes are refused the request is lost: the frame goes on, so a loading
            // state can finish and open changes again, and the next frame asks again.
            const bool accepted = canChangeState;
            ChangeState("Sync", true);
            MVUtils::DebugLog(std::string("Reinitializing session ") +
                              (reinitializeSession() ? "True" : "False"));
            if (accepted) return;
        }
        if (KXSettings::EnableShakeLogDump() && DeviceShaken()) {
            const auto now = static_cast<int64_t>(MVUtils::EpochTime());
            if (now - logDumpShake >= 31) {
                logDumpShake = now;
                MVUtils::DebugLog("Shake detected.  Dumping Log..");
                MVUtils::LogDump(this, "shake", nullptr, nullptr);
            }
        }
        if (theGame_ && GameChecks()) return;
        state->OnUpdate(*this);
        if (theGame_ && theGame_->simulation && theGame_->sessionActionManager)
            theGame_->sessionActionManager->OnUpdate(*theGame_);
        if (TheCamera) TheCamera->OnUpdate(t - lastUpdateTime, this);
        lastUpdateTime = t;
        callbackQueue->ProcessQueue();
    } catch (const Exception& error) {
        MVUtils::LogDump(this, "main_loop_error", &error, nullptr);
        throw;
    } catch (...) {
        const Exception error(CirrantDebug::MessageOfCurrentException());
        MVUtils::LogDump(this, "main_loop_error", &error, nullptr);
        throw;
    }
}

void Session::RunActions() {
    // Taken out first: an action added while they run waits for the next frame. What a failing
    // action left behind is dropped here next frame, so none runs twice.
    runningActions_.clear();
    runningActions_.swap(actions);
    for (const GameloopAction& action : runningActions_)
        if (action) action();
    runningActions_.clear();
}

bool Session::GameChecks() {
    // Written by save callbacks on other threads.
    if (gameInitialized && theGame_->needsReloadErrorDialog.exchange(false)) {
        ErrorMessageHandler(
            *this, Language::Get("!!ERROR_SAVE_GAME_FAILED_TITLE"),
            Language::Get("!!ERROR_RELOAD_GAME_MESSAGE"), Language::Get("!!PREFAB_OK"),
            [this] {
                if (theGame_) theGame_->RequestReload();
            },
            0.6f);
    }
    if (theGame_ && gameInitialized && canChangeState) {
        static const RegisteredState* const shopping = FindState("Shopping");
        marketpalceActive = state == shopping->state;
        const bool online = Cirrant::IsOnline();
        if ((theGame_->needsNetworkDownErrorDialog && notifyOnDisconnect) ||
            (!online && !isShowingOfflineDialog && lastOnlineState)) {
            notifyOnDisconnect = false;
            isShowingOfflineDialog = true;
            ErrorMessageHandler(
                *this, Language::Get("!!ERROR_OFFLINE_MODE_TITLE"),
                Language::Get("!!NOTIFY_INGAME_OFFLINE_MODE"), Language::Get("!!PREFAB_OK"),
                [this] {
                    if (theGame_) theGame_->needsNetworkDownErrorDialog = false;
                    isShowingOfflineDialog = false;
                    ChangeState("Playing", true);
                },
                0.75f);
        }
        lastOnlineState = online;
        HandleCirrantEvents();
    }
    if (!theGame_ || !theGame_->PendingReload()) return false;
    ChangeState("Sync", true);
    theGame_->SetPendingReload(false);
    return true;
}

void Session::HandleCirrantEvents() {
    // The length is read anew before each event, so one appended meanwhile is handled in this
    // pass; the list is emptied under the same lock as the last read, so none is lost.
    for (size_t next = 0;; ++next) {
        std::shared_ptr<CirrantEvent> event;
        {
            std::lock_guard<std::mutex> lock(cirrantEventsLock_);
            if (next >= cirrantEvents.size()) {
                cirrantEvents.clear();
                return;
            }
            event = cirrantEvents[next];
        }
        HandleCirrantEvent(event);
    }
}

void Session::SubscribePatchingStates(KXContentPatcher& patcher) {
    // Looked up as the rows stand: a row's state may be re-pointed.
    auto* checking = dynamic_cast<CheckPatching*>(FindState("CheckPatching")->state);
    patcher.AddListener(
        KXContentPatcher::ListenerType::Of(checking, &CheckPatching::PatchingEventListener));
    std::weak_ptr<bool> alive = alive_;
    patcher.AddListener(KXContentPatcher::ListenerType::Keyed(
        this,
        [this, alive](const std::string& eventStr) {
            if (alive.expired()) return;
            if (auto* starting = dynamic_cast<GameStarting*>(FindState("GameStarting")->state))
                starting->PatchingEventListener(eventStr, *this);
        },
        1));
}

void Session::AddAction(GameloopAction action) { actions.push_back(std::move(action)); }

void Session::reinitializeSession(bool value) {
    LogSetting("reinitializeSession", value);
    reinitializeSession_ = value;
}

void Session::resyncConnection(bool value) {
    LogSetting("resyncConnection", value);
    resyncConnection_ = value;
}

void Session::FramerateWatcher::OnUpdate() {
    const platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) return;
    OnUpdate(engine->timeScale(), static_cast<float>(engine->deltaTime()));
}

void Session::FramerateWatcher::OnUpdate(float timeScale, float deltaTime) {
    accum += timeScale / deltaTime;
    ++frames;
    waitTime += deltaTime;
    if (waitTime > frequency) {
        prevWindowsFPS = accum / static_cast<float>(frames);
        accum = 0.0f;
        frames = 0;
        waitTime = 0.0f;
    }
}

}  // namespace town
