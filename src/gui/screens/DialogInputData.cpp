#include "gui/screens/DialogInputData.h"

#include "foundation/Dictionary.h"
#include "world/simulation/Trigger.h"

namespace town {

DialogInputData::DialogInputData(uint32_t sequenceId, std::string type,
                                 std::optional<std::string> soundImmediate,
                                 std::optional<std::string> soundBeat)
    : sequenceId(sequenceId),
      type(std::move(type)),
      soundImmediate(std::move(soundImmediate)),
      soundBeat(std::move(soundBeat)) {}

std::string DialogInputData::ToString() const {
    return "DialogInputData(sequenceId=" + std::to_string(sequenceId) + ", type=" + type + ")";
}

TriggerPtr DialogInputData::CreateTrigger(uint64_t utcTimeStamp) const {
    DictPtr data = Dictionary::Create();
    data->Set("sequence_id", sequenceId);
    return std::make_shared<Trigger>(TRIGGER_TYPE_PREFIX + type, data, utcTimeStamp, std::nullopt,
                                     std::nullopt);
}

}  // namespace town
