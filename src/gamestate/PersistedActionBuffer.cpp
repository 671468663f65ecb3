#include "gamestate/PersistedActionBuffer.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"

namespace town {

PersistedActionBuffer::PersistedAction::PersistedAction(std::string type, Identity target)
    : type(std::move(type)), target(std::move(target)) {}

std::string PersistedActionBuffer::PersistedAction::NextTag(uint64_t time) {
    const int32_t number = counter++;
    return TextFormat::Format("{0}_{1}", {Value(time), Value(number)});
}

void PersistedActionBuffer::PersistedAction::AddEnvelope(uint64_t time) {
    AddEnvelope(time, NextTag(time));
}

void PersistedActionBuffer::PersistedAction::AddEnvelope(uint64_t time,
                                                         std::optional<std::string> tag) {
    this->time = time;
    this->tag = std::move(tag);
}

uint64_t PersistedActionBuffer::PersistedAction::GetTime() const { return MVUtils::EpochTime(); }

DictPtr PersistedActionBuffer::PersistedAction::ToDict() const {
    DictPtr data = Dictionary::Create();
    data->Set("ts", time);
    data->Set("type", type);
    data->Set("target", target.Describe());
    data->Set("tag", tag ? Value(*tag) : Value());
    return data;
}

void PersistedActionBuffer::PersistedAction::Confirm(const DictPtr& gameState) {
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    farm->Set("last_action", tag ? Value(*tag) : Value());
}

}  // namespace town
