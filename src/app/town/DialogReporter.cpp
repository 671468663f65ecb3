#include "app/town/DialogReporter.h"

#include <cstdio>
#include <string>

#include "gui/screens/KXGUIConfirmationDialog.h"
#include "gui/toolkit/KXGUI.h"

namespace town {

void DialogReporter::LateUpdate() {
    KXGUI* gui = KXGUI::GetCurrentInstance();
    auto* dialog = gui ? dynamic_cast<KXGUIConfirmationDialog*>(gui->PeekGUIScreen()) : nullptr;
    if (!dialog || !reported_.insert(dialog->GetInstanceID()).second) return;
    const std::string title = dialog->ChildText("title_label");
    const std::string message = dialog->ChildText("message_label");
    std::printf("dialog: %s | %s\n", title.c_str(), message.c_str());
    std::fflush(stdout);
}

}  // namespace town
