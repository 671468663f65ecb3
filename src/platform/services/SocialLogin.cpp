/*
 * Answers each sign-in request by taking the front outcome off one process-wide script that all
 * the static methods share.
 */
#include "platform/services/SocialLogin.h"

#include <deque>
#include <utility>

namespace town::platform {

namespace {

struct State {
    std::deque<SocialLogin::Outcome> script;
    int requests = 0;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void SocialLogin::Request(const Callback& callback) {
    State& state = Current();
    ++state.requests;
    Outcome outcome;
    if (!state.script.empty()) {
        outcome = std::move(state.script.front());
        state.script.pop_front();
    }
    // The outcome is already off the script and held in a local, so the callback may itself call
    // Request, SetScript or Reset.
    if (callback) callback(outcome);
}

void SocialLogin::SetScript(std::vector<Outcome> outcomes) {
    Current().script.assign(std::make_move_iterator(outcomes.begin()),
                            std::make_move_iterator(outcomes.end()));
}

int SocialLogin::Requests() { return Current().requests; }

void SocialLogin::Reset() { Current() = State(); }

}  // namespace town::platform
