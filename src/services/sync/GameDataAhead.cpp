#include "services/sync/GameDataAhead.h"

#include <optional>
#include <string_view>
#include <utility>

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "platform/engine/resources/DecodeWorker.h"

namespace town {

std::shared_ptr<GameDataAhead> GameDataAhead::Read(std::string gameData) {
    auto read = std::make_shared<GameDataAhead>();
    // The job holds the read, so a read nobody waits for any more still has its place to land.
    platform::DecodeWorker::Current()->Post([read, text = std::move(gameData)] {
        read->data_ = CirrantJSON::jsonDecode(std::optional<std::string_view>(text), nullptr);
        read->done_.store(true, std::memory_order_release);
    });
    return read;
}

}  // namespace town
