// One process-wide answer to a service interface, for callers that hold no game (the GUI
// toolkit's widgets, content loading, start-up registration): installed once at start-up.
#pragma once

#include <memory>
#include <utility>

namespace town {

template <typename Service>
class ServiceRegistry {
  public:
    // The installed answer; null while none is.
    static Service* Installed() { return installed.get(); }
    // Installs the answer and hands back the one it replaces (a test puts that back).
    static std::unique_ptr<Service> Install(std::unique_ptr<Service> service) {
        std::swap(installed, service);
        return service;
    }

  private:
    static inline std::unique_ptr<Service> installed;
};

}  // namespace town
