// Replaces a game's service, or a registry's answer, until the end of the scope, so that a
// failing test leaves the real one in place for the tests after it.
#pragma once

#include <memory>
#include <utility>

#include "foundation/ServiceRegistry.h"

namespace town::test {

template <typename Service>
class ScopedService {
  public:
    // The member of a game's bundle (game.services.sounds).
    ScopedService(std::unique_ptr<Service>& slot, std::unique_ptr<Service> replacement)
        : slot_(&slot), saved_(std::exchange(slot, std::move(replacement))) {}
    // The answer of ServiceRegistry<Service>.
    explicit ScopedService(std::unique_ptr<Service> replacement)
        : saved_(ServiceRegistry<Service>::Install(std::move(replacement))) {}
    ~ScopedService() {
        if (slot_)
            *slot_ = std::move(saved_);
        else
            ServiceRegistry<Service>::Install(std::move(saved_));
    }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

  private:
    std::unique_ptr<Service>* slot_ = nullptr;
    std::unique_ptr<Service> saved_;
};

}  // namespace town::test
