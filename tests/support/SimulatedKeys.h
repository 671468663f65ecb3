// The keys every world object reads when it is made, for tests that build their own blueprints.
#pragma once

#include <memory>

#include "foundation/ReadWriteIndexer.h"
#include "foundation/Value.h"
#include "world/behaviours/KindStates.h"

namespace town::test {

// A machine without states, and no drop shadow, display, thought bubble or display offset.
inline void AddSimulatedKeys(ReadWriteIndexer& invariable) {
    static const auto machine = std::make_shared<StateActionMachine>();
    invariable.SetItem("machine", Value::FromObject(machine));
    for (const char* key : {"dropshadow", "display.position_offset", "display", "thought_display"})
        invariable.SetItem(key, Value());
    invariable.SetItem("thought_display_movement", false);
}

}  // namespace town::test
