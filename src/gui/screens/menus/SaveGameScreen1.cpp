/*
 * Shows two messages, two info lines and two buttons whose texts and actions come from the caller.
 * Awake finds the children and SetUp writes through the pointers it stored, so SetUp has an effect
 * only after Awake has run.
 */
#include "gui/screens/menus/SaveGameScreen1.h"

#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"

namespace town {

namespace {

std::shared_ptr<KXGUILabel> Label(const KXGUIElement& screen, const char* name) {
    // Null when the child is missing or is of another type; Show then skips it.
    return std::dynamic_pointer_cast<KXGUILabel>(screen.FindChild(name));
}

void Show(const std::shared_ptr<KXGUILabel>& label, const std::string& text) {
    // The text is set as given, with no language lookup, so callers pass wording that is ready to
    // show.
    if (label) label->SetText(text);
}

}  // namespace

void SaveGameScreen1::RegisterComponentType() {
    RegisterScreenType<SaveGameScreen1>("SaveGameScreen1");
}

void SaveGameScreen1::Awake() {
    // The base class wakes before the children are looked up.
    KXGUIScreen::Awake();
    messageLabel1 = Label(*this, "message1");
    messageLabel1_bottom = Label(*this, "message1_bottom");
    messageLabel2 = Label(*this, "message2");
    messageLabel2_bottom = Label(*this, "message2_bottom");
    info1 = Label(*this, "info1");
    info2 = Label(*this, "info2");
    btnLabel1 = Label(*this, "btnLabel1");
    btnLabel2 = Label(*this, "btnLabel2");
    btn1 = std::dynamic_pointer_cast<KXGUIButton>(FindChild("button1"));
    btn2 = std::dynamic_pointer_cast<KXGUIButton>(FindChild("button2"));
}

void SaveGameScreen1::SetUp(const std::string& message1, const std::string& message2,
                            const std::string& infoText1, const std::string& infoText2,
                            const std::string& buttonText1, const std::string& buttonText2,
                            Action action1, Action action2) {
    Show(messageLabel1, message1);
    Show(messageLabel1_bottom, message1);
    Show(messageLabel2, message2);
    Show(messageLabel2_bottom, message2);
    Show(info1, infoText1);
    Show(info2, infoText2);
    Show(btnLabel1, buttonText1);
    Show(btnLabel2, buttonText2);
    // The action is moved into the call, so action1 must not be used afterwards. Without the
    // button it is simply dropped when SetUp returns.
    if (btn1) AttachActionToButton(btn1.get(), std::move(action1));
    if (btn2) AttachActionToButton(btn2.get(), std::move(action2));
}

}  // namespace town
