// The social-login offer: a connect and a close button over an optional background and logo.
#pragma once

#include "gui/toolkit/KXGUIScreen.h"

namespace town {

class KXGUIFacebookConnectDialog : public KXGUIScreen {
  public:
    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
