/*
 * Prints the confirmation dialog on top of the GUI stack, remembering instance ids so that later
 * frames do not print it again.
 */
#include "app/town/DialogReporter.h"

#include <cstdio>
#include <string>

#include "gui/screens/smalldialogs/KXGUIConfirmationDialog.h"
#include "gui/toolkit/KXGUI.h"

namespace town {

namespace {

KXGUIConfirmationDialog* TopDialog() {
    KXGUI* gui = KXGUI::GetCurrentInstance();
    return gui ? dynamic_cast<KXGUIConfirmationDialog*>(gui->PeekGUIScreen()) : nullptr;
}

}  // namespace

std::optional<std::string> DialogReporter::TopDialogMessage() {
    const KXGUIConfirmationDialog* dialog = TopDialog();
    if (!dialog) return std::nullopt;
    return dialog->ChildText("message_label");
}

void DialogReporter::LateUpdate() {
    KXGUIConfirmationDialog* dialog = TopDialog();
    // insert reports false for an id already held, so one call both tests and marks the dialog.
    if (!dialog || !reported_.insert(dialog->GetInstanceID()).second) return;
    const std::string title = dialog->ChildText("title_label");
    const std::string message = dialog->ChildText("message_label");
    std::printf("dialog: %s | %s\n", title.c_str(), message.c_str());
    // Flushed so that a reader of piped output gets the line while the game still runs.
    std::fflush(stdout);
}

}  // namespace town
