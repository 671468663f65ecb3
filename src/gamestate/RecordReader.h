// The registry's reader of one record type: builds the record from its saved dictionary.
#pragma once

#include <memory>

#include "gamestate/PersistedActionBuffer.h"

namespace town {

template <class Record>
PersistedActionBuffer::PersistedAction::ConstructFromDict ReaderOf() {
    return [](const DictPtr& data) -> std::shared_ptr<PersistedActionBuffer::PersistedAction> {
        return Record::FromDict(data);
    };
}

}  // namespace town
