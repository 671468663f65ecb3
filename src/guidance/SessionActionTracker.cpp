#include "guidance/SessionActionTracker.h"

#include "foundation/Exception.h"

namespace town {

SessionActionTracker::SessionActionTracker(SessionActionDefinitionPtr definition)
    : definition(std::move(definition)) {
    if (!this->definition) throw ArgumentException("A session-action tracker needs a definition");
    startConditions = this->definition->StartConditions();
}

void SessionActionTracker::MarkObliterated(Game& /*game*/) { status = Status::OBLITERATED; }

}  // namespace town
