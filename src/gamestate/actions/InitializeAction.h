// The recorded action "i": a brand-new game was created.
#pragma once

#include <memory>

#include "gamestate/PersistedActionBuffer.h"

namespace town {

// Recorded once, right after a new game is made. It carries only the envelope and changes
// nothing but farm "last_action"; it raises no trigger.
class InitializeAction : public PersistedActionBuffer::PersistedAction {
  public:
    static constexpr const char* TYPE = "i";

    InitializeAction() : PersistedAction(TYPE, Identity::Null()) {}

    // The data is ignored: a new record (the reader of the registry sets its envelope).
    static std::shared_ptr<InitializeAction> FromDict(const DictPtr& data);

    void Apply(Game& /*game*/, uint64_t /*utcNow*/) override {}
    void Process(Game& /*game*/) override {}
};

}  // namespace town
