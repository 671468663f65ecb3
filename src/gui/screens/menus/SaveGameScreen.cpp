/*
 * Fills the save-choice screen from texts the caller supplies and marks one of the two saves.
 * SetUp looks up the children, attaches the actions, shows the texts and then moves the highlight
 * and arrow under the chosen box. Parsing is strict and throws FormatException from the static
 * helpers; SetUp and ShownTimeStamp catch it, so malformed save data still leaves a usable screen.
 * A child missing from the template is skipped.
 */
#include "gui/screens/menus/SaveGameScreen.h"

#include <cstdio>
#include <string>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

namespace {

// The fields run from the largest unit to the smallest because the defaulted comparison goes
// through them in declaration order. That makes 2024-01-31 23:59:59 earlier than 2024-02-01
// 00:00:00; reordering them would break MarksLocal.
struct Stamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    auto operator<=>(const Stamp&) const = default;
};

Stamp ParseStamp(const std::string& text) {
    Stamp s;
    char end = 0;
    // The closing %c catches trailing text: "2024-03-09 07:08:09" fills six fields and passes,
    // while the same text with a "Z" after it fills seven and is refused. The range checks run
    // only once all six numbers have been read.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &s.year, &s.month, &s.day, &s.hour,
                    &s.minute, &s.second, &end) != 6 ||
        s.month < 1 || s.month > 12 || s.day < 1 || s.day > 31 || s.hour > 23 || s.minute > 59 ||
        s.second > 59)
        throw FormatException("String was not recognized as a valid DateTime: " + text);
    return s;
}

int ParseLevel(const std::string& text) {
    size_t used = 0;
    int level = 0;
    try {
        // stoi stops at the first character that is not part of the number, and used tells how far
        // it got. "12a" gives 2 of 3 characters and is refused below.
        level = std::stoi(text, &used);
    } catch (const std::exception&) {
        // Empty text, text without a number and numbers too large for an int all land here, so
        // callers have only FormatException to handle.
        used = 0;
    }
    if (used == 0 || used != text.size())
        throw FormatException("Input string was not in a correct format: " + text);
    return level;
}

template <typename T>
std::shared_ptr<T> Child(const KXGUIElement& screen, const char* name) {
    return std::dynamic_pointer_cast<T>(screen.FindChild(name));
}

void Show(const std::shared_ptr<KXGUILabel>& label, const std::string& text) {
    // Each text goes through the language lookup, the levels and amounts included.
    if (label) label->SetText(Language::Get(text));
}

// The marker goes under the box's scene object, which lies in this screen's own tree.
void PlaceUnder(KXGUIElement* marker, platform::SceneObject* box, platform::Vector3 at) {
    // A null marker or box leaves everything where it is.
    if (!marker || !box) return;
    marker->tform()->sceneObject()->SetParent(box, false);
    // Set after the move, so that the position is relative to the box.
    marker->tform()->SetLocalPosition(at);
}

}  // namespace

void SaveGameScreen::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("SaveGameScreen"))
        platform::ComponentRegistry::Register<SaveGameScreen>("SaveGameScreen");
}

std::string SaveGameScreen::TimeStampText(const std::string& dateTime, const std::string& lead) {
    // "2024-03-09 00:05:07" with an empty lead becomes "3/9/24|at 12:05 AM", and an hour of 13
    // becomes 1 PM. The seconds are checked but not shown.
    const Stamp s = ParseStamp(dateTime);
    // The twelve-hour face as players read it: midnight is 12 AM, noon 12 PM.
    const int hour = s.hour % 12 == 0 ? 12 : s.hour % 12;
    char clock[40];
    std::snprintf(clock, sizeof clock, "%d/%d/%02d|at %d:%02d %s", s.month, s.day, s.year % 100,
                  hour, s.minute, s.hour < 12 ? "AM" : "PM");
    return lead + clock;
}

bool SaveGameScreen::MarksLocal(const std::string& levelServer, const std::string& levelLocal,
                                const std::string& timeServer, const std::string& timeLocal) {
    // Levels are compared as numbers, so 12 beats 9, which a text comparison would get wrong. Both
    // are parsed before anything is decided, so one bad level throws even if the other is fine.
    const int server = ParseLevel(levelServer);
    const int local = ParseLevel(levelLocal);
    if (server != local) return local > server;
    // Reached only on equal levels, so a malformed time stamp does no harm to the choice while the
    // levels differ. Equal times give false, which marks the server's save.
    return ParseStamp(timeLocal) > ParseStamp(timeServer);
}

void SaveGameScreen::SetUp(const std::string& message1, const std::string& message3,
                           const std::string& message2, const std::string& titleServer,
                           const std::string& levelServer, const std::string& moneyServer,
                           const std::string& jellyServer, const std::string& pattyServer,
                           const std::string& timeStampServer, const std::string& btnNameServer,
                           const std::string& titleLocal, const std::string& levelLocal,
                           const std::string& moneyLocal, const std::string& jellyLocal,
                           const std::string& pattyLocal, const std::string& timeStampLocal,
                           const std::string& btnNameLocal, Action server, Action local,
                           Session* setUpSession) {
    (void)message1;
    (void)pattyServer;
    (void)pattyLocal;
    (void)setUpSession;
    messageLabel3 = Child<KXGUILabel>(*this, "message3");
    messageLabel3_bottom = Child<KXGUILabel>(*this, "message3_bottom");
    messageLabel2 = Child<KXGUILabel>(*this, "message2");
    messageLabel2_bottom = Child<KXGUILabel>(*this, "message2_bottom");
    messageLabelBoundary1 = Child<KXGUIAtlasImage>(*this, "message_label_boundary");
    info1 = Child<KXGUILabel>(*this, "infoText1");
    title_server = Child<KXGUILabel>(*this, "title_server");
    level_server = Child<KXGUILabel>(*this, "level_server");
    money_server = Child<KXGUILabel>(*this, "money_server");
    jelly_server = Child<KXGUILabel>(*this, "jelly_server");
    timeStamp_server = Child<KXGUILabel>(*this, "timeStamp_server");
    info2 = Child<KXGUILabel>(*this, "infoText2");
    title_local = Child<KXGUILabel>(*this, "title_local");
    level_local = Child<KXGUILabel>(*this, "level_local");
    money_local = Child<KXGUILabel>(*this, "money_local");
    jelly_local = Child<KXGUILabel>(*this, "jelly_local");
    timeStamp_local = Child<KXGUILabel>(*this, "timeStamp_local");
    localBtn = Child<KXGUIButton>(*this, "local_button");
    serverBtn = Child<KXGUIButton>(*this, "server_button");
    btnName_local = Child<KXGUILabel>(*this, "local_label");
    btnName_server = Child<KXGUILabel>(*this, "server_label");
    highLight = Child<KXGUIAtlasImage>(*this, "highLight");
    saveGameArrow = FindChild("saveGameArrow");

    // The buttons first: whatever the texts hold, the start-up road must not stop on a screen
    // whose buttons do nothing.
    if (serverBtn) AttachActionToButton(serverBtn.get(), server);
    if (localBtn) AttachActionToButton(localBtn.get(), local);

    // The label and its "_bottom" twin must carry the same text, here and for message2.
    Show(messageLabel3, message3);
    Show(messageLabel3_bottom, message3);
    Show(messageLabel2, message2);
    Show(messageLabel2_bottom, message2);

    Show(title_server, titleServer);
    Show(level_server, levelServer);
    Show(money_server, moneyServer);
    Show(jelly_server, jellyServer);
    Show(btnName_server, btnNameServer);
    Show(title_local, titleLocal);
    Show(level_local, levelLocal);
    Show(money_local, moneyLocal);
    Show(jelly_local, jellyLocal);
    Show(btnName_local, btnNameLocal);

    // ShownTimeStamp handles a bad format itself, so one malformed stamp stops neither the other
    // stamp nor the marking below.
    Show(timeStamp_server, ShownTimeStamp(timeStampServer, "   "));
    Show(timeStamp_local, ShownTimeStamp(timeStampLocal, "  "));

    // Stays false if MarksLocal throws, which is how the server's box becomes the fallback.
    bool markLocal = false;
    try {
        markLocal = MarksLocal(levelServer, levelLocal, timeStampServer, timeStampLocal);
    } catch (const FormatException& e) {
        // Nothing to compare by: the server's save is marked, as for a tie.
        MVUtils::ErrorLog(std::string("SaveGameScreen: cannot compare the saves: ") + e.what());
    }
    platform::SceneObject* root = tform()->sceneObject();
    // The boxes are looked up by the names "local" and "server"; if the chosen one is not found,
    // both markers keep their place in the template.
    const platform::SceneObjectPtr box = root->FindInChildren(markLocal ? "local" : "server");
    PlaceUnder(highLight.get(), box.get(), {0.0f, 0.0f, -0.01f});
    PlaceUnder(saveGameArrow.get(), box.get(), saveArrowOffset);
}

std::string SaveGameScreen::ShownTimeStamp(const std::string& dateTime, const std::string& lead) {
    try {
        return TimeStampText(dateTime, lead);
    } catch (const FormatException& e) {
        MVUtils::ErrorLog(std::string("SaveGameScreen: ") + e.what());
        // The raw text comes back without the lead.
        return dateTime;
    }
}

float SaveGameScreen::GetMainWindowZ() const {
    const std::shared_ptr<KXGUIElement> window = FindChild("window");
    return window ? const_cast<KXGUIElement&>(*window).tform()->localPosition().z : 0.0f;
}

}  // namespace town
