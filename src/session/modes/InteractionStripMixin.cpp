#include "session/modes/InteractionStripMixin.h"

namespace town {

void Session::InteractionStripMixin::ActivateOnSelected(Session&) {}

void Session::InteractionStripMixin::OnUpdate(Session&) {}

void Session::InteractionStripMixin::MoveSubUiWithSelected(Session&) {}

void Session::InteractionStripMixin::Deactivate(Session&) {}

void Session::InteractionStripMixin::EnableButtons(Session&, bool) {}

void Session::InteractionStripMixin::EnableRejectButton(Session&, bool) {}

void Session::InteractionStripMixin::SetAcceptHandler(Session&, SessionAction) {}

void Session::InteractionStripMixin::SetRejectHandler(Session&, SessionAction) {}

bool Session::InteractionStripMixin::FindTutorialPointer(Session&) { return false; }

void Session::InteractionStripMixin::FillControlTextures() {}

}  // namespace town
