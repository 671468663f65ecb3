#include "app/peer/LoopbackPacer.h"

#include <chrono>
#include <thread>

#include "backend/core/CirrantInternal.h"
#include "backend/transport/CirrantConnection.h"
#include "backend/transport/ZCWebQueue.h"

namespace town::peer {

void LoopbackPacer::Update() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (InFlight() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool LoopbackPacer::InFlight() {
    const auto& queue = CirrantInternal::instance()->WebQueue();
    for (int32_t i = 0; i < ZCWebQueue::Channel_Total; ++i) {
        const auto& connection = queue->Channel(i).Connection();
        if (connection && !connection->IsDone()) return true;
    }
    return false;
}

}  // namespace town::peer
