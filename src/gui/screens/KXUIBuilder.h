// Makes the game's screens, counts them into a stack of screen contexts and binds the world input.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace town {

class KXGUIConfirmationDialog;
class KXGUIEvent;
class KXGUIFacebookConnectDialog;
class KXGUIScreen;
class Session;

// A static facility for the main thread. Its header is a leaf that names only declared classes:
// the session pushes and releases its contexts and its states make their screens through it.
class KXUIBuilder {
  public:
    using GuiEventHandler = std::function<void(KXGUIEvent&, Session*)>;
    // Makes a new screen from its template.
    using MakeScreen = std::function<std::shared_ptr<KXGUIScreen>()>;
    // Costs shown in a dialog: texture name -> amount, in the order given.
    using Resources = std::vector<std::pair<std::string, int32_t>>;

    // The text scales callers pass to CreateErrorDialog.
    static constexpr float kErrorMessageScale = 0.85f;
    static constexpr float kErrorTitleScale = 0.45f;

    // The contexts split the screens pushed through the builder into runs of the GUI stack from
    // its top: the top context owns the topmost `layers` screens, the one below the next run,
    // and so on. A screen pushed onto the GUI stack directly is not counted, so whoever pushed it
    // takes it off before the contexts below it are released.
    struct ScreenContext {
        int32_t layers = 0;
        // The context below; null at the bottom.
        std::shared_ptr<ScreenContext> next;
    };

    // A new context with no layers above the current top, made the top.
    static std::shared_ptr<ScreenContext> PushNewScreenContext();
    // Counted in the top context, then pushed onto the GUI stack.
    static void PushScreen(KXGUIScreen* screen);
    // Takes the screen `depth` below the top (0: the top) off the GUI stack and counts it off the
    // context owning that depth. A screen no longer stacked is deactivated and kept when cached,
    // else closed; a cached one hears OnPutIntoCache either way.
    static std::shared_ptr<KXGUIScreen> ReleaseScreen(int32_t depth);
    static std::shared_ptr<KXGUIScreen> ReleaseTopScreen() { return ReleaseScreen(0); }
    // ReleaseScreen(depth) `layers` times.
    static void ReleaseScreens(int32_t depth, int32_t layers);
    // Releases every screen of the contexts from `start` down to, not including, `end`, and
    // links the context above `start` to `end`. `start` lies below the top, `end` below it.
    static void ReleaseScreenContexts(const std::shared_ptr<ScreenContext>& start,
                                      const std::shared_ptr<ScreenContext>& end);

    // The screen kept under the key when the memory level of detail is Standard or better (a
    // kept one is unmuted; a missing or destroyed one is made and kept); below that always a new
    // one, the cache untouched. `instantiated` tells whether `make` ran.
    static std::shared_ptr<KXGUIScreen> OptionalCacheScreen(const std::string& key,
                                                            const MakeScreen& make,
                                                            bool& instantiated);
    // Deactivates and destroys every cached screen, then empties the cache.
    static void ClearScreenCache();

    // Without a session nothing changes and the answer is none. Otherwise the main view's final
    // listener is replaced by one giving the camera (CameraEventService) a copy of each event and,
    // when a handler is given, one giving the handler another copy; the answer passes events to the
    // listener that was bound before.
    static GuiEventHandler UpdateGuiEventHandler(Session* session, GuiEventHandler guiEventHandler);

    // The screens below are made only while there is a GUI (an engine runs); else they answer
    // null and nothing is made.
    // A new empty screen, pushed: the parent of world-anchored widgets or of added dialogs.
    static std::shared_ptr<KXGUIScreen> MakeAndPushScratchLayer(Session* session);
    // The end-of-service screen (cached), its "submit" wired to the handler when newly made, its
    // background and logo shown, pushed. Null when its template is missing.
    static std::shared_ptr<KXGUIScreen> MakeAndPushSunsetDialog(
        std::function<void()> submitHandler);

    // --- Start-up screens: the loading screen, the social-login offer and its age gate
    // --- (gui/screens/KXUIBuilderStartup.cpp) ---
    // The loading screen, fresh each call: "WendleLoadingScreen" for a friend's town, else
    // "StartingProgress", under the main view. "privacy_policy" runs privacyHandler, the handler
    // takes the unconsumed touches, "progress_meter" and "count_label" become the dynamic meter
    // "loading" and label "progress" (hidden without a loading bar, which also hides
    // "loading_spinner"; with one the busy indicator is added). Null when the template is missing.
    static std::shared_ptr<KXGUIScreen> MakeAndPushStartingProgress(
        Session* session, std::function<void()> privacyHandler, GuiEventHandler guiEventHandler,
        bool makeLoadingBar, bool bWendle);
    // The social-login age gate (cached): "submit", "input_box" and "cancel" wired when newly
    // made; backHandler and showBackground are not used; its background and logo shown.
    static std::shared_ptr<KXGUIScreen> MakeAndPushFBAgeGateDialog(
        std::function<void()> backHandler, std::function<void()> submitHandler,
        std::function<void()> cancelHandler, std::function<void()> inputHandler,
        bool showBackground);
    // The social-login offer (cached) under the main view: "connect" and "close" wired when newly
    // made; its background and logo shown exactly when showBackground.
    static std::shared_ptr<KXGUIFacebookConnectDialog> MakeAndPushFacebookConnectDialog(
        Session* session, std::function<void()> ConnectButton, std::function<void()> CloseButton,
        bool showBackground);
    // A new confirmation dialog, pushed: with `unmutable` its two buttons stay usable while
    // guidance mutes the GUI; the handler, when given, takes the unconsumed touches; "okay_button"
    // runs okButtonHandler and "cancel_button" cancelButtonHandler (when given); a tap beside the
    // window is swallowed. Without a cancel label the cancel button is hidden. Null when the
    // template is missing.
    static std::shared_ptr<KXGUIConfirmationDialog> MakeAndPushConfirmationDialog(
        Session* session, GuiEventHandler guiEventHandler, const std::string& title,
        const std::string& message, const std::string& acceptLabel,
        const std::optional<std::string>& cancelLabel, const Resources& resources,
        std::function<void()> okButtonHandler, std::function<void()> cancelButtonHandler,
        bool unmutable);
    // The error dialog: a confirmation dialog whose accept button, and the back key (registered
    // with the dialog as owner), run okHandler, then drop that registration; the cancel button
    // shows only with both a label and a handler. Neither releases the dialog: the handlers do.
    // The message and title texts take the scales given; the dialog sits at the main view's
    // centre.
    static std::shared_ptr<KXGUIConfirmationDialog> CreateErrorDialog(
        Session* session, const std::string& title, const std::string& message,
        const std::string& okButtonLabel, std::function<void()> okHandler,
        const std::optional<std::string>& cancelButtonLabel, std::function<void()> cancelHandler,
        float messageScale, float titleScale);
    static std::shared_ptr<KXGUIConfirmationDialog> CreateErrorDialog(
        Session* session, const std::string& title, const std::string& message,
        const std::string& okButtonLabel, std::function<void()> okHandler, float messageScale,
        float titleScale) {
        return CreateErrorDialog(session, title, message, okButtonLabel, std::move(okHandler),
                                 std::nullopt, nullptr, messageScale, titleScale);
    }
    // --- The save-choice screen of the account resolution (KXUIBuilderSaveGame.cpp) --------
    // What the screen shows, as SaveGameScreen::SetUp takes it, and its two buttons' actions.
    struct SaveGameChoice {
        // One save's box: its title, summary texts, button label and the button's action.
        struct Side {
            std::string title, level, money, jelly, other, time, button;
            std::function<void()> action;
        };
        std::string message1, message3, message2;
        Side server, local;
    };
    // The screen of "Prefabs/SaveGame", pushed, then filled; null (logged) without a GUI or the
    // template. A level or time the screen cannot read passes its FormatException on.
    static std::shared_ptr<KXGUIScreen> MakeAndPushSaveGameScreen(Session* session,
                                                                  const SaveGameChoice& choice);

    // Scales the text sprite of the dialog's label child of that name to (scale, scale).
    static void ScaleChildText(KXGUIConfirmationDialog& dialog, const std::string& childName,
                               float scale);
    // Under the main GUI view's node at its local origin: the dialog shows at the view's centre.
    static void CenterInMainView(KXGUIConfirmationDialog& dialog);
};

}  // namespace town
