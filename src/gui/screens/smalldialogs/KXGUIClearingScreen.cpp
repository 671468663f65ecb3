/*
 * Awake finds the three labels and SetUp writes to them, so Awake has to run first; until then the
 * pointers are null and SetUp has no visible effect. Title and message pass through the language
 * lookup, while the cost is written as a bare number.
 */
#include "gui/screens/smalldialogs/KXGUIClearingScreen.h"

#include <string>

#include "content/Cost.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void KXGUIClearingScreen::RegisterComponentType() {
    // The name is looked up first, so a repeated call does not register the type twice.
    if (!platform::ComponentRegistry::Find("KXGUIClearingScreen"))
        platform::ComponentRegistry::Register<KXGUIClearingScreen>("KXGUIClearingScreen");
}

void KXGUIClearingScreen::Awake() {
    KXGUIModalDialog::Awake();
    messageLabel = FindChildAs<KXGUILabel>("message_label");
    titleLabel = FindChildAs<KXGUILabel>("title_label");
    costLabel = FindChildAs<KXGUILabel>("cost_label");
}

void KXGUIClearingScreen::SetUp(const std::string& title, const std::string& message,
                                const std::shared_ptr<Cost>& cost) {
    auto write = [](KXGUILabel* label, const std::string& text) {
        if (label) label->SetText(text);
    };
    write(titleLabel, Language::Get(title));
    write(messageLabel, Language::Get(message));
    // Stays empty without a cost or an entry for its key, and writing it then clears the
    // template's text. An amount of 25 shows as "25" and an amount of 0 as "0".
    std::string amount;
    if (cost && cost->ResourceAmounts()) {
        const int32_t key = cost->GetOnlyCostKey();
        auto found = cost->ResourceAmounts()->find(key);
        if (found != cost->ResourceAmounts()->end()) amount = std::to_string(found->second);
    }
    write(costLabel, amount);
}

}  // namespace town
