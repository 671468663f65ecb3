#include "backend/core/Cirrant.h"

#include <atomic>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantError.h"
#include "backend/transport/CirrantDelegate.h"

namespace town {

namespace {

// The refusal of calls that need a signed-in player.
constexpr const char* kInvalidAuthMessage = "Invalid User Auth Code.";
constexpr int32_t kInvalidAuthCode = -2;

std::atomic<bool> initialized{false};

}  // namespace

bool Cirrant::IsInitialized() { return initialized.load(); }

void Cirrant::SetInitialized(bool value) { initialized.store(value); }

std::shared_ptr<CirrantPlayer> Cirrant::Player() { return CirrantInternal::instance()->Player(); }

void Cirrant::SendSessionData(const std::shared_ptr<CirrantDictionary>& data,
                              const std::shared_ptr<CirrantContext>& context) {
    // The save call itself comes with the game-session calls; until then every save is refused
    // at once, as it is for a signed-out player.
    (void)data;
    auto error = std::make_shared<CirrantError>(kInvalidAuthMessage, kInvalidAuthCode);
    if (context && context->Responder())
        context->Responder()->OnSavingSessionData(false, error, nullptr, context);
}

}  // namespace town
