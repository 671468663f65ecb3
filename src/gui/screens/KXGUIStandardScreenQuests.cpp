// The HUD's quest column as far as the HUD drives it: the wish to see it, and the column
// settled folded or unfolded at once.
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"

namespace town {

void KXGUIStandardScreen::ToggleQuestTracker(Session* on, bool force, bool fromButton) {
    (void)on;
    if (fromButton) {
        questsThinkTheyreOn = !questsThinkTheyreOn;
        uiDuration = DISPLAY_UI_TIMEOUT;
    }
    EnableQuestTracker(questsThinkTheyreOn, force);
}

void KXGUIStandardScreen::EnableQuestTracker(bool enable, bool force) {
    if (enable) {
        if (questsShown && !force) return;
        questsShown = true;
        questMarkersDoneAnimating = true;
        QuestMarkerRenderers(true);
        return;
    }
    if (!questsShown && questMarkersDoneAnimating && !force) return;
    questsShown = false;
    questMarkersDoneAnimating = true;
    questInterp = 0.0f;
    QuestMarkerRenderers(false);
    if (questMarker) questMarker->EnableButtons(false);
    DeactivateQuestScrollButtons();
}

void KXGUIStandardScreen::RefreshQuestTrackers() { HideZeroQuestCount(); }

void KXGUIStandardScreen::HideZeroQuestCount() {
    if (questButtons.empty() && questCountIcon && questCountIcon->IsActive())
        questCountIcon->SetActive(false);
}

void KXGUIStandardScreen::DeactivateQuestScrollButtons() {
    for (KXGUIElement* button :
         {static_cast<KXGUIElement*>(questScrollUp), static_cast<KXGUIElement*>(questScrollDown)})
        if (button && button->IsActive()) button->SetActive(false);
}

void KXGUIStandardScreen::ExamineQuest(int32_t questDid) {
    // The status dialog of the quest opens once the quest dialogs exist.
    (void)questDid;
}

}  // namespace town
