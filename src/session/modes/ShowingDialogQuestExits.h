// The ways out of one quest dialog of the dialog queue: its buttons, its back-button entry and
// the handlers the quest dialogs' rows run before their own actions.
#pragma once

#include <memory>

#include "session/AndroidBack.h"
#include "session/modes/ShowingDialog.h"

namespace town {

class KXGUIScreen;

// Shared by every closure bound to the dialog. Each way out plays "CloseQuestDialog", takes the
// dialog's back-button entry off and advances the queue, once: a second press after the dialog
// went finds nothing to do, so no later record is removed for it.
class Session::ShowingDialog::QuestDialogExits
    : public std::enable_shared_from_this<QuestDialogExits> {
  public:
    static constexpr const char* kCloseSound = "CloseQuestDialog";

    QuestDialogExits(VisitPtr visit, Session& session)
        : visit(std::move(visit)), session(&session) {}

    // Binds "okay" (and "TouchableBackground" when `backgroundCloses`, else nothing) to `Close`
    // and pushes the dialog's back-button entry, which runs `Close` too.
    void Attach(const std::shared_ptr<KXGUIScreen>& dialog, bool backgroundCloses);

    // The okay handler, also the find and make handlers of the rows.
    void Close();
    // The auto quest's "done": `Close`, then the all-done record of the current auto quest.
    void AllDone();

    bool Closed() const { return closed; }
    const AndroidBack::Action& BackEntry() const { return backEntry; }

  private:
    VisitPtr visit;
    Session* session;
    std::weak_ptr<KXGUIScreen> dialog;
    AndroidBack::Action backEntry;
    bool closed = false;
};

}  // namespace town
