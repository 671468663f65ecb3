// Registry rows pointed at states that do nothing on entry, for a test's lifetime: the test sees
// which modes were asked for without running them.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "session/Session.h"
#include "session/SessionState.h"

namespace town::test {

class InertStates {
  public:
    // Each named row keeps its text form; an unknown name is a test's mistake and fails there.
    explicit InertStates(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            Session::RegisteredState* row = Session::FindState(name);
            if (row == nullptr) continue;
            states_.push_back(std::make_unique<Inert>(row->state->ToString()));
            repointed_.emplace_back(row, row->state);
            row->state = states_.back().get();
        }
    }
    ~InertStates() {
        for (auto entry = repointed_.rbegin(); entry != repointed_.rend(); ++entry)
            entry->first->state = entry->second;
    }
    InertStates(const InertStates&) = delete;
    InertStates& operator=(const InertStates&) = delete;

  private:
    class Inert : public Session::State {
      public:
        explicit Inert(const char* textForm) : State(textForm) {}
    };

    std::vector<std::unique_ptr<Inert>> states_;
    std::vector<std::pair<Session::RegisteredState*, Session::State*>> repointed_;
};

}  // namespace town::test
