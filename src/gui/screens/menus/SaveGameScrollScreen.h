// A scrolling layout of the save choice: the server's, the device's and optionally an offline
// save in one panel inside a scroll region. Nothing in the game shows it; it is kept for
// content that asks for it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gui/screens/menus/KXGUICreditsSlot.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "platform/engine/Routine.h"

namespace town {

namespace platform {
class ObjectTemplate;
}
class KXGUIButton;
class KXGUILabel;

class SaveGameScrollScreen : public KXGUIScrollableDialog {
  public:
    using Action = std::function<void()>;

    // Set in the object template.
    std::shared_ptr<platform::ObjectTemplate> slotTemplate;
    std::shared_ptr<KXGUILabel> messageLabel1, messageLabel1_bottom, messageLabel2,
        messageLabel2_bottom;
    std::shared_ptr<KXGUIButton> localBtn, serverBtn, offlineBtn;
    std::shared_ptr<KXGUILabel> info1, title_server, level_server, money_server, jelly_server,
        patty_server, timeStamp_server;
    std::shared_ptr<KXGUILabel> info2, title_local, level_local, money_local, jelly_local,
        patty_local, timeStamp_local;
    std::shared_ptr<KXGUILabel> info3, title_offline, level_offline, money_offline, jelly_offline,
        patty_offline, timeStamp_offline;
    // Shared by every such screen and made on first use.
    static inline std::shared_ptr<KXGUICreditsSlot::Pool> slotPool;

    using KXGUIScrollableDialog::Setup;
    // Each message into its label and twin.
    void Setup(const std::string& message1, const std::string& message2);
    // One panel at the region's marker, filled with the saves' texts (time stamps as given) and
    // the buttons wired; the offline save only when its title is given.
    void CreateUI(const std::string& info1, const std::string& title_server,
                  const std::string& level_server, const std::string& money_server,
                  const std::string& jelly_server, const std::string& patty_server,
                  const std::string& timeStamp_server, const std::string& info2,
                  const std::string& title_local, const std::string& level_local,
                  const std::string& money_local, const std::string& jelly_local,
                  const std::string& patty_local, const std::string& timeStamp_local,
                  const std::string& info3, const std::string& title_offline,
                  const std::string& level_offline, const std::string& money_offline,
                  const std::string& jelly_offline, const std::string& patty_offline,
                  const std::string& timeStamp_offline, Action local, Action server,
                  Action offline);
    // Does nothing.
    void CreateUI1() {}
    // Gives every panel back to the pool before the dialog's own.
    void Deactivate() override;

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    // After 0.2 s the panel's view and parent are moved into the layout's place.
    platform::Routine PlacePanel(bool offlineLayout);
};

}  // namespace town
