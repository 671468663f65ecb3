/*
 * Follows the session from its first state to play by the names of the states it enters. Entered
 * is called by the session driver while host.Run runs a frame, so RunToPlaying steps one frame at
 * a time and reads between frames what was left in current_ and playing_. PrintReady comes after
 * that and relies on the newGame_ noted when loading began.
 */
#include "app/town/HostRoad.h"

#include <cstdio>
#include <memory>

#include "app/town/ContentSummary.h"
#include "app/town/DialogReporter.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/EngineHost.h"
#include "session/Session.h"
#include "session/SessionDriver.h"
#include "session/states/GameStarting.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

constexpr const char* kLoadingState = "GameStarting";
constexpr const char* kPlayState = "Playing";

}  // namespace

void HostRoad::Entered(const std::string& registryName, const Session* session) {
    std::printf("session: %s\n", registryName.c_str());
    std::fflush(stdout);
    current_ = registryName;
    // Set here and not cleared by later states, so it means that play was reached, not that it is
    // the current state.
    if (registryName == kPlayState) playing_ = true;
    // Settled as loading begins and kept for PrintReady; a null session or a missing player counts
    // as a new game.
    if (registryName == kLoadingState)
        newGame_ = !session || !session->ThePlayer() || !Game::GameExists(*session->ThePlayer());
}

int HostRoad::RunToPlaying(platform::EngineHost& host, SessionDriver& driver, bool answerable,
                           std::chrono::steady_clock::duration limit) {
    // steady_clock keeps to wall time even when the run's own clock is fake. The limit is tested
    // between frames, so a frame under way is not cut short.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!playing_) {
        if (std::chrono::steady_clock::now() > end) {
            std::fprintf(stderr, "town: start-up did not finish (state: %s)\n", current_.c_str());
            return 1;
        }
        // A count of 0 means no frame was run, so waiting for the limit would be pointless.
        if (host.Run(1) == 0) {
            std::fprintf(stderr, "town: the app quit on the start-up road\n");
            return 1;
        }
        if (!driver.session) continue;
        if (current_ == kLoadingState) ReportLoading(*driver.session);
        // The loading's error dialogs (a second failure, the game it cannot use, an update it
        // insists on) hold the road until answered; a headless run has nobody to answer.
        if (!answerable && !playing_ && current_ == kLoadingState) {
            if (const auto message = DialogReporter::TopDialogMessage()) {
                std::fprintf(stderr, "town: start-up stopped: %s\n", message->c_str());
                return 1;
            }
        }
    }
    return 0;
}

void HostRoad::ReportLoading(Session& session) {
    const char* key = Session::GameStarting::kStartingProgressKey;
    // The check takes the posted value away, so it is put back before any of the later returns;
    // otherwise the loading state would not find it in its next frame.
    const Value posted = session.CheckAsyncRequest(key);
    if (posted.IsNull()) return;
    // Only looked at: the loading state takes it again each frame.
    session.AddAsyncResponse(key, posted, false);
    // A screen let go by the GUI keeps no labels to read.
    const auto screen = posted.AsObject<KXGUIScreen>();
    KXGUI* gui = KXGUI::GetCurrentInstance();
    if (!screen || !gui || !gui->ContainsGUIScreen(screen.get())) return;
    const auto label = screen->dynamicLabels.find("progress");
    if (label == screen->dynamicLabels.end() || !label->second) return;
    const std::string& text = label->second->Text();
    // An empty text leaves label_ alone: the texts A, empty, A, B print A and B once each.
    if (text.empty() || text == label_) return;
    label_ = text;
    std::printf("loading: %s\n", label_.c_str());
    std::fflush(stdout);
}

void HostRoad::PrintReady(const Session& session) const {
    const Game* played = session.TheGame().get();
    if (!played) {
        std::printf("town: ready\n");  // play without a game: nothing to sum up
        return;
    }
    const Game& game = *played;
    for (const std::string& line : ContentSummary(game)) std::printf("%s\n", line.c_str());
    std::printf("own town: %s game, %zu world objects\n", newGame_ ? "new" : "saved",
                game.simulation ? game.simulation->GetSimulateds().size() : 0);
    std::printf("town: ready\n");
    std::fflush(stdout);
}

}  // namespace town
