// Native alert dialogs.
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/NativeAlert.h"

namespace town {

// Puts one-button alerts on screen through platform::NativeAlert::Show. The two functions that
// return an int give 0 whatever happens to the dialog, and the id passed to triggerIosUiMessage is
// dropped. The void helpers resolve localization keys with Language::Get first and then go through
// triggerIosUiError.
int32_t MVUtils::triggerIosUiMessage(const std::string& sTitle, const std::string& sText,
                                     const std::string& sOK, const std::string& sId) {
    (void)sId;
    platform::NativeAlert::Show(sTitle, sText, sOK);
    return 0;
}

int32_t MVUtils::triggerIosUiError(const std::string& sTitle, const std::string& sText,
                                   const std::string& sOK) {
    platform::NativeAlert::Show(sTitle, sText, sOK);
    return 0;
}

void MVUtils::TriggerIosUiError(const std::string& title, const std::string& text) {
    triggerIosUiError(title, text, Language::Get("!!PREFAB_OK"));
}

// Returns nothing, so the caller cannot learn from this call whether the player has accepted the
// policy.
void MVUtils::TriggerEULAPopup() {
    triggerIosUiError(Language::Get("!!PRIVACY_POLICY_POPUP_TITLE"),
                      Language::Get("!!PRIVACY_POLICY_POPUP_TEXT"),
                      Language::Get("!!PURCHASE_WARNING_OK"));
}

void MVUtils::TriggerIAPDisabledWarning() {}

void MVUtils::TriggerIosUiChoice(const std::string& title, const std::string& message,
                                 const std::string& button1, const std::string& button2,
                                 const std::string& option1, const std::string& option2,
                                 const std::string& callbackId) {}

}  // namespace town
