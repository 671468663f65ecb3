// One dialog waiting to be shown: its sequence, kind and sounds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "world/simulation/ITrigger.h"

namespace town {

// The base of every dialog record; a record does not change after its constructor has run.
class DialogInputData {
  public:
    static constexpr const char* TRIGGER_TYPE_PREFIX = "dialogtrigger_";
    static constexpr float STANDARD_BEAT_LENGTH = 1.0f;
    // The sequence id of a record that belongs to no sequence.
    static constexpr uint32_t NO_ID = 0xFFFFFFFF;
    // The key of the kind in a stored or prompt dictionary.
    static constexpr const char* TYPE = "type";

    DialogInputData(uint32_t sequenceId, std::string type,
                    std::optional<std::string> soundImmediate,
                    std::optional<std::string> soundBeat);
    virtual ~DialogInputData() = default;

    // The prompt factory: a record of the prompt's "type" ("character", the five quest kinds,
    // "found_item"); null for any other type or none.
    static std::shared_ptr<DialogInputData> FromPromptDict(uint32_t sequenceId,
                                                           const DictPtr& prompt,
                                                           const DictPtr& contextData,
                                                           std::optional<uint32_t> questId);

    // "DialogInputData(sequenceId=<id>, type=<type>)", for log lines.
    virtual std::string ToString() const;
    // Type TRIGGER_TYPE_PREFIX + type, data {"sequence_id": the sequence id}, no target or drop.
    TriggerPtr CreateTrigger(uint64_t utcTimeStamp) const;

    uint32_t SequenceId() const { return sequenceId; }
    const std::string& Type() const { return type; }
    const std::optional<std::string>& SoundImmediate() const { return soundImmediate; }
    const std::optional<std::string>& SoundBeat() const { return soundBeat; }

  private:
    uint32_t sequenceId;
    std::string type;
    std::optional<std::string> soundImmediate;
    std::optional<std::string> soundBeat;
};

}  // namespace town
