/*
 * Stores the tapped button's id, reads it back, and puts it in the trigger under the same key as
 * in the save. Apply and Confirm are left to the base class.
 */
#include "gamestate/actions/ButtonTapAction.h"

#include <utility>

namespace town {

ButtonTapAction::ButtonTapAction(std::string buttonId)
    : PersistedTriggerableAction(TYPE, Identity::Null()), m_sID(std::move(buttonId)) {}

std::shared_ptr<ButtonTapAction> ButtonTapAction::FromDict(const DictPtr& data) {
    return std::make_shared<ButtonTapAction>(data->Get("button_id").AsString());
}

DictPtr ButtonTapAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set("button_id", m_sID);
    return data;
}

void ButtonTapAction::AddMoreDataToTrigger(DictPtr& data) const { data->Set("button_id", m_sID); }

TriggerPtr ButtonTapAction::CreateTrigger(const DictPtr& /*data*/) {
    // The callback captures this, so it may run only while the record is alive.
    return triggerable.BuildTrigger(
        "ButtonTapAction", [this](DictPtr& more) { AddMoreDataToTrigger(more); }, std::nullopt,
        std::nullopt);
}

}  // namespace town
