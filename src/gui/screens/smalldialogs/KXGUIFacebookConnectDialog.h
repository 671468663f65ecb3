// The social-login offer: a connect and a close button over an optional background and logo.
#pragma once

#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

// The modal dialog itself; its builder binds the buttons and shows the background.
class KXGUIFacebookConnectDialog : public KXGUIModalDialog {
  public:
    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
