#include "session/modes/HardSpendConfirm.h"

namespace town {

void Session::HardSpendConfirm::OnEnter(Session& session) { (void)session; }

void Session::HardSpendConfirm::OnUpdate(Session& session) { (void)session; }

void Session::HardSpendConfirm::OnLeave(Session& session) { (void)session; }

}  // namespace town
