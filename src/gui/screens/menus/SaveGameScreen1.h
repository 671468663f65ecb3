// A two-message layout of the save choice: two info lines and a button under each. Nothing in
// the game shows it; it is kept for content that asks for it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gui/toolkit/KXGUIScreen.h"

namespace town {

class KXGUIButton;
class KXGUILabel;

class SaveGameScreen1 : public KXGUIScreen {
  public:
    using Action = std::function<void()>;

    std::shared_ptr<KXGUILabel> messageLabel1, messageLabel1_bottom, messageLabel2,
        messageLabel2_bottom, info1, info2, btnLabel1, btnLabel2;
    std::shared_ptr<KXGUIButton> btn1, btn2;

    // Finds the children by their names.
    void Awake() override;
    // Each message into its label and twin, the info and button texts, and the two actions on
    // "button1" and "button2".
    void SetUp(const std::string& message1, const std::string& message2, const std::string& info1,
               const std::string& info2, const std::string& btnLabel1, const std::string& btnLabel2,
               Action action1, Action action2);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
