// The loading pipeline's frame: entering, a step a frame, the advance and leaving.
#include <mutex>
#include <string>

#include "content/StaticContentLoader.h"
#include "session/states/GameStarting.h"

namespace town {

Session::GameStarting::GameStarting() : State("Session+GameStarting") {}

Session::GameStarting::~GameStarting() = default;

void Session::GameStarting::OnEnter(Session& session) { (void)session; }

void Session::GameStarting::OnUpdate(Session& session) { (void)session; }

void Session::GameStarting::OnLeave(Session& session) { (void)session; }

void Session::GameStarting::AdvanceState(Session& session) {
    (void)session;
    std::lock_guard<std::mutex> lock(advanceLock_);
    currentState += currentAdvance;
    currentAdvance = 0;
}

void Session::GameStarting::PatchingEventListener(const std::string& patchingEvent,
                                                  Session& session) {
    (void)patchingEvent;
    (void)session;
}

void Session::GameStarting::DeferDialogs(Session& session) { AdvanceState(session); }

}  // namespace town
