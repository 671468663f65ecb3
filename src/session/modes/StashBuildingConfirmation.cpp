/*
 * Tells the player why a building cannot be stashed, then leads back to the move it came from.
 * Setup reads what StashControl posted before changing the state: the reason, the building and
 * whether the move was in edit. With a reason, a dialog opens whose OK goes back; without one, the
 * state changes at once. The world keeps stepping meanwhile.
 */
#include "session/modes/StashBuildingConfirmation.h"

#include <memory>
#include <optional>
#include <string>

#include "foundation/MVUtils.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/localization/Language.h"
#include "presentation/KXCamera.h"
#include "session/modes/Playing.h"
#include "session/modes/SellBuildingConfirmation.h"
#include "world/simulation/Simulated.h"

namespace town {

void Session::StashBuildingConfirmation::OnEnter(Session& session) {
    Setup(session);
    // This also runs when Setup has already requested the change back to the move.
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
}

void Session::StashBuildingConfirmation::OnUpdate(Session& session) {
    Playing::StepWorld(session, false);
}

void Session::StashBuildingConfirmation::HandleKXGUIEvent(KXGUIEvent&, Session&) {}

void Session::StashBuildingConfirmation::Setup(Session& session) {
    const Value error = session.CheckAsyncRequest("stash_error");
    const std::shared_ptr<Simulated> toStash =
        session.CheckAsyncRequest("to_stash").AsObject<Simulated>();
    const Value edit = session.CheckAsyncRequest("in_state_move_in_edit");
    // A missing or non-boolean flag counts as not in edit, so the way back is then the placement
    // move.
    const bool inEdit = edit.IsBool() && edit.AsBool();
    const std::string reason = error.IsString() ? error.AsString() : std::string();
    if (reason.empty()) {
        session.ChangeState(inEdit ? "MoveBuildingInEdit" : "MoveBuildingInPlacement", true);
        return;
    }
    Playing::PlaySound(session, std::string("OpenMenu"));
    Value portrait;
    std::optional<std::string> picture;
    // The building may be null and its portrait missing or no string; the dialog then gets no
    // picture.
    if (toStash && toStash->Invariable().TryGetValue("portrait", portrait) && portrait.IsString())
        picture = portrait.AsString();
    Session* const s = &session;
    KXUIBuilder::MakeAndPushAcknowledgeDialog(
        s, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); },
        Language::Get("!!CANNOT_STOW_DIALOG_TITLE"), Language::Get(reason), picture,
        Language::Get("!!PREFAB_OK"),
        [s, inEdit] { SellBuildingConfirmation::BackToMove(*s, inEdit); });
}

}  // namespace town
