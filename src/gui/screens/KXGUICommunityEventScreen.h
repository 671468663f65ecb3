// The community event screen: the event's tabs of rewards to buy.
#pragma once

#include "content/Reward.h"
#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/KXGUITabbedDialog.h"

namespace town {

class CommunityEvent;

// Made by the screen builder; the members here are the ones its row calls.
class KXGUICommunityEventScreen : public KXGUITabbedDialog {
  public:
    // Fired with the event and the reward the player buys.
    EventDispatcher<CommunityEvent*, RewardPtr> BuyButtonClickedEvent;

    void SetupButtons();

    // Tabs come with the screen's own content: none in this form.
    void LoadCategories(Session* value) override;
    platform::Routine BuildTabRoutine(std::string tabName) override;

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
