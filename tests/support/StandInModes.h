// Registered modes stood in for by bare states of the same text form, so that code asking which
// mode the session is in sees that mode while none of the mode's own entry work runs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "session/Session.h"
#include "session/SessionState.h"

namespace town::test {

class StandInModes {
  public:
    StandInModes() = default;
    StandInModes(const StandInModes&) = delete;
    StandInModes& operator=(const StandInModes&) = delete;
    // Latest first: a row stood in for twice gets its own state back last.
    ~StandInModes() {
        for (auto entry = repointed_.rbegin(); entry != repointed_.rend(); ++entry)
            entry->first->state = entry->second;
    }

    // The session's current mode becomes a stand-in with the text form of the registered name.
    void Enter(Session& session, const char* name) {
        Session::RegisteredState* row = Session::FindState(name);
        ASSERT_NE(row, nullptr);
        modes_.push_back(std::make_unique<NamedMode>(row->state->ToString()));
        repointed_.emplace_back(row, row->state);
        row->state = modes_.back().get();
        session.ChangeState(name, false);
        session.ProcessStateChanges();
    }

  private:
    class NamedMode : public Session::State {
      public:
        explicit NamedMode(const char* textForm) : State(textForm) {}
    };

    std::vector<std::unique_ptr<NamedMode>> modes_;
    std::vector<std::pair<Session::RegisteredState*, Session::State*>> repointed_;
};

}  // namespace town::test
