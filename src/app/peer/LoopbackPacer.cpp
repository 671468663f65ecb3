/*
 * Update paces one frame: it counts the frame, then sleeps in one-millisecond steps until no
 * channel of the core's queue has an unfinished connection or a cap passes. With holding on, it
 * first swaps the queue's connection factory for one that wraps new connections in HeldConnection.
 * The wrappers share the pacer's Frames block and report nothing done until its count passes the
 * one they started at. The count must therefore rise before the wait, or the wait would run to its
 * cap on replies only it can release. OnDestroy opens the block and puts the earlier factory back.
 */
#include "app/peer/LoopbackPacer.h"

#include <chrono>
#include <thread>
#include <utility>

#include "backend/core/CirrantInternal.h"
#include "backend/transport/CirrantConnection.h"
#include "backend/transport/ZCWebQueue.h"
#include "platform/services/Clock.h"

namespace town::peer {

// One attempt's connection that, until the pacer's frame after the one that started it, looks
// like a transfer still under way with nothing moved; after that it is the connection it wraps.
class LoopbackPacer::HeldConnection : public CirrantConnection {
  public:
    // startFrame_ reads the member frames_, not the moved-from parameter, so it relies on frames_
    // being declared before it.
    HeldConnection(std::shared_ptr<CirrantConnection> inner, std::shared_ptr<const Frames> frames)
        : inner_(std::move(inner)), frames_(std::move(frames)), startFrame_(frames_->count) {}

    // The base gets a copy of the pointer first, as the move into the inner connection empties it.
    bool Create(std::shared_ptr<ZCWebQueue::ZCData> properties) override {
        CirrantConnection::Create(properties);
        return inner_->Create(std::move(properties));
    }
    bool IsDone() override { return Released() && inner_->IsDone(); }
    bool SaveData() override { return inner_->SaveData(); }
    bool HasError() override { return Released() && inner_->HasError(); }
    std::optional<std::string> Error() override {
        return Released() ? inner_->Error() : std::nullopt;
    }
    int32_t ErrorCode() override { return Released() ? inner_->ErrorCode() : 0; }
    float Progress() override { return Released() ? inner_->Progress() : 0.0f; }
    int32_t Length() override { return inner_->Length(); }
    bool IsValid() override { return inner_->IsValid(); }
    std::optional<std::string> ContentAsText() override { return inner_->ContentAsText(); }
    std::optional<std::vector<uint8_t>> Content() override { return inner_->Content(); }
    int32_t CacheVersion() override { return inner_->CacheVersion(); }

  private:
    // A connection made at count 7 is held while the count is 7; the next Update makes it 8, and 8
    // > 7 lets it through.
    bool Released() const { return frames_->open || frames_->count > startFrame_; }

    std::shared_ptr<CirrantConnection> inner_;
    std::shared_ptr<const Frames> frames_;
    long long startFrame_;
};

void LoopbackPacer::Update() {
    const std::shared_ptr<ZCWebQueue>& queue = CirrantInternal::instance()->WebQueue();
    // held_ is weak, so a queue that has gone locks to null and differs from the new one, which is
    // then wrapped in its turn.
    if (hold_ && queue && held_.lock() != queue) HoldConnectionsOf(queue);
    // Replies held so far may be seen from now on; the wait below lets each of them come in.
    ++frames_->count;
    const auto cap = hold_ ? std::chrono::duration<double>(ZCWebQueue::ZCWebChannel::Timeout)
                           : std::chrono::duration<double>(2.0);
    const auto limit = std::chrono::steady_clock::now() + cap;
    while (InFlight() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Stored only after the wait, so a reply made during the wait still reads the time settled by
    // the frame before.
    if (settled_) settled_->store(platform::Clock::UnixSeconds());
}

void LoopbackPacer::OnDestroy() { LetGo(); }

// LetGo opens the old block before it is replaced, so connections from an earlier queue are not
// left held by a count that no longer moves.
void LoopbackPacer::HoldConnectionsOf(const std::shared_ptr<ZCWebQueue>& queue) {
    LetGo();
    frames_ = std::make_shared<Frames>();
    previous_ = queue->GetConnectionFactory();
    // The factory owns its copy of the earlier one and a share of the block, so neither depends on
    // the pacer's lifetime.
    queue->SetConnectionFactory(
        [make = previous_,
         frames = std::shared_ptr<const Frames>(frames_)]() -> std::shared_ptr<CirrantConnection> {
            std::shared_ptr<CirrantConnection> inner = make();
            if (!inner) return nullptr;
            return std::make_shared<HeldConnection>(std::move(inner), frames);
        });
    held_ = queue;
}

void LoopbackPacer::LetGo() {
    frames_->open = true;
    if (const std::shared_ptr<ZCWebQueue> queue = held_.lock())
        queue->SetConnectionFactory(std::move(previous_));
    held_.reset();
    previous_ = nullptr;
}

// A channel without a connection counts as idle.
bool LoopbackPacer::InFlight() {
    const auto& queue = CirrantInternal::instance()->WebQueue();
    for (int32_t i = 0; i < ZCWebQueue::Channel_Total; ++i) {
        const auto& connection = queue->Channel(i).Connection();
        if (connection && !connection->IsDone()) return true;
    }
    return false;
}

}  // namespace town::peer
