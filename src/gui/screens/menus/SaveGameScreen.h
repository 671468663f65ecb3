// The save-choice screen: the server's and the device's saved game side by side, the one that
// looks further ahead marked, and a button under each.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIAtlasImage;
class KXGUIButton;
class KXGUILabel;
class Session;

// The screen decides nothing about the saves: it shows what the caller gives and runs the
// caller's action for the button tapped. It has no close button and no back-key entry; the
// caller deactivates or hides it.
class SaveGameScreen : public KXGUIScreen {
  public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplate = "Prefabs/SaveGame";

    // Finds the template's children, wires the buttons, then writes the texts in, rewrites both
    // time stamps and marks a save, in that order. message1, the "patty" counts and the session
    // are not shown. A level that is no whole number or a time stamp not in the form
    // "yyyy-MM-dd HH:mm:ss" is logged as an error and shown as given, and the server box is
    // marked.
    void SetUp(const std::string& message1, const std::string& message3,
               const std::string& message2, const std::string& title_server,
               const std::string& level_server, const std::string& money_server,
               const std::string& jelly_server, const std::string& patty_server,
               const std::string& timeStamp_server, const std::string& btnName_server,
               const std::string& title_local, const std::string& level_local,
               const std::string& money_local, const std::string& jelly_local,
               const std::string& patty_local, const std::string& timeStamp_local,
               const std::string& btnName_local, Action server, Action local, Session* session);

    // The z of the local position of the child "window"; 0 without one.
    float GetMainWindowZ() const;

    // "M/D/YY|at H:MM AM" after the lead of blanks, on the twelve-hour face (0 is 12 AM, 12 is
    // 12 PM); a text not in the form above is a FormatException.
    static std::string TimeStampText(const std::string& dateTime, const std::string& lead);
    // TimeStampText, or the text as given (an error logged) when it does not parse.
    static std::string ShownTimeStamp(const std::string& dateTime, const std::string& lead);
    // True when the device box is marked: the higher level, else a strictly later time.
    static bool MarksLocal(const std::string& levelServer, const std::string& levelLocal,
                           const std::string& timeServer, const std::string& timeLocal);

    // Registers the class for object templates.
    static void RegisterComponentType();

    std::shared_ptr<KXGUILabel> messageLabel3, messageLabel3_bottom, messageLabel2,
        messageLabel2_bottom;
    std::shared_ptr<KXGUIAtlasImage> messageLabelBoundary1;
    std::shared_ptr<KXGUIButton> localBtn, serverBtn;
    std::shared_ptr<KXGUILabel> btnName_local, btnName_server;
    std::shared_ptr<KXGUILabel> info1, title_server, level_server, money_server, jelly_server,
        patty_server, timeStamp_server;
    std::shared_ptr<KXGUILabel> info2, title_local, level_local, money_local, jelly_local,
        patty_local, timeStamp_local;
    std::shared_ptr<KXGUIAtlasImage> highLight;
    std::shared_ptr<KXGUIElement> saveGameArrow;
    platform::Vector3 saveArrowOffset{1.55f, 0.8f, -0.3f};
};

}  // namespace town
