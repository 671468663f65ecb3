// The confirmation bubble of a premium-currency spend, its price kept current each frame.
#pragma once

#include "session/SessionState.h"

namespace town {

// Charges nothing: accepting hands over to "HardSpendPassthrough", whose record pays.
class Session::HardSpendConfirm : public Session::State {
  public:
    // The guidance handler id of the bubble.
    static constexpr const char* HARD_SPEND_CONFIRM_HANDLER = "hard_spend_confirm_ui";

    HardSpendConfirm() : State("Session+HardSpendConfirm") {}

    // The bubble with the price of now, its accept and decline; "Error" when the player
    // cannot pay, else "HighlightItem".
    void OnEnter(Session& session) override;
    // The world keeps running; the bubble's price follows the clock and a price below 1 (or no
    // record) declines by itself.
    void OnUpdate(Session& session) override;
    // The bubble goes and the clean-up runs once.
    void OnLeave(Session& session) override;

    // Points the managers that find a dialog to show at the mailbox flag "dialogs_to_show",
    // which the play mode serves once the spend is over.
    static void PostDialogsWhenNeeded(Session& session);
};

}  // namespace town
