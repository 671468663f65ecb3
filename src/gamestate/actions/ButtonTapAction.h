// The recorded action "bt": a GUI button that a quest waits for was tapped.
#pragma once

#include <memory>
#include <string>

#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

// Changes nothing but playtime and farm "last_action"; the player causes it.
class ButtonTapAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "bt";

    explicit ButtonTapAction(std::string buttonId);

    // "button_id" is required.
    static std::shared_ptr<ButtonTapAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    // "ButtonTapAction" with "button_id".
    TriggerPtr CreateTrigger(const DictPtr& data) override;
    void AddMoreDataToTrigger(DictPtr& data) const;

    const std::string& ButtonId() const { return m_sID; }

  private:
    std::string m_sID;
};

}  // namespace town
