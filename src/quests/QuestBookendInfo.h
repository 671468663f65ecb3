// The start or the end of a quest definition: its condition chunks and the dialog it shows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "quests/LoadableCondition.h"

namespace town {

class QuestBookendInfo {
  public:
    static constexpr const char* CONDITIONS = "conditions";
    static constexpr const char* ARRAY = "array";
    static constexpr const char* NAME = "name";
    static constexpr const char* ICON = "icon";
    static constexpr const char* DIALOG_SEQUENCE_ID = "dialog_sequence_id";
    static constexpr const char* POSTPONE = "postpone";

    // One independently tracked part of a quest's goal. The condition is null when the
    // factory built none; the quest definition refuses such a bookend.
    struct ChunkConditions {
        ChunkConditions(std::shared_ptr<const LoadableCondition> condition, std::string name,
                        std::string icon)
            : Condition(std::move(condition)), Name(std::move(name)), Icon(std::move(icon)) {}
        std::shared_ptr<const LoadableCondition> Condition;
        std::string Name;
        std::string Icon;
    };

    // A chunk bookend reads the list under "array" (an absent list is stored empty in data),
    // a plain one the single condition under "conditions". An absent "dialog_sequence_id" is
    // sequence 0, a null one none. The last argument is not used.
    static QuestBookendInfo FromDict(const DictPtr& data, bool chunkQuest, bool autoQuest = false);
    // One chunk is written plainly under "conditions" (without its name and icon), any other
    // count under "array".
    DictPtr ToDict() const;

    std::vector<ChunkConditions> Chunks;
    std::optional<uint32_t> DialogSequenceId;
    float Postpone = 0.0f;
};

}  // namespace town
