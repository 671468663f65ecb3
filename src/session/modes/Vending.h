// The vendor window's mode: buying a vendor's offers and paying to restock it early.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "session/SessionState.h"

namespace town {

class Simulated;
class VendingInstance;

// The world stands still behind a frozen picture while the window is open; what is bought is
// summed in the session's `reward` and dropped by the building once the window is really left.
class Session::Vending : public Session::State {
  public:
    static constexpr const char* VENDING_UI_HANDLER = "vending_ui";

    Vending();

    void OnEnter(Session& session) override;
    void OnLeave(Session& session) override;
    // Only the vendor's restock and the drops: the world is frozen.
    void OnUpdate(Session& session) override;

    // Restocks the general and the special offers whose restock times have come, records the
    // restock and, with refresh, redraws the window's slots. Nothing without a vendor.
    static void Restock(Session& session, Simulated* simulated, bool refresh);
    // A price holding premium currency the player can pay is confirmed first; any other is
    // bought at once.
    static void CheckInstanceForJelly(Session& session,
                                      const std::shared_ptr<VendingInstance>& instance);
    // One unit of the offer, paid and recorded, its reward added to the visit's; without the
    // means, the insufficient-resources dialog.
    static void Purchase(Session& session, const std::shared_ptr<VendingInstance>& instance);
    // Offers the general restock now, for the restock price prorated by the time left.
    static void VendorRestockRush(Session& session);

  private:
    // Made once: the window and the HUD keep them for as long as they are cached. The window
    // callbacks keep the names the screen builder gives them.
    std::function<void()> openSoftTab_;
    std::function<void()> openHardTab_;
    std::function<void()> backHandler;
    std::function<void(std::shared_ptr<VendingInstance>)> vendorInstanceHandler;
    std::function<void()> rushHandler;
    std::function<void(int32_t)> pTaskCharacterClicked;
    Session* session_ = nullptr;
};

}  // namespace town
