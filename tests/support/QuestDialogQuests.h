// Quests made for the quest dialogs' benchmark and screenshots over the demo content: a chunked
// quest whose rows cycle through a good to bake, an object to buy and a resident's task, and an
// auto quest of goods ending in its all-done chunk, each with the step lines the dialogs show.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "quests/ConditionDescription.h"
#include "quests/QuestDefinition.h"

namespace town::test {

struct QuestDialogQuest {
    std::shared_ptr<const QuestDefinition> definition;
    // One line per end chunk, in chunk order.
    std::vector<ConditionDescription> steps;
};

// A chunked quest of `rows` chunks, on the demo's "settling_in" line or on none; every fifth
// step is passed.
QuestDialogQuest ChunkedQuest(uint32_t did, int rows, bool onLine);

// An auto quest asked by the gardener (201) for `goods` goods of the demo bakery, cycling
// through bread, apples and sweet buns, and its all-done chunk; every fourth good is handed in.
QuestDialogQuest AutoQuest(uint32_t did, int goods);

}  // namespace town::test
