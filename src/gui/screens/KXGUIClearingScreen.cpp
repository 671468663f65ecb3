/*
 * Fills the clearing screen's title, message and cost labels. Title and message go through the
 * language lookup, while the cost is a plain number read from the Cost's resource amounts.
 * Registration looks the name up first, so calling it again does not register the type twice.
 */
#include "gui/screens/KXGUIClearingScreen.h"

#include <string>

#include "content/Cost.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void KXGUIClearingScreen::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("KXGUIClearingScreen"))
        platform::ComponentRegistry::Register<KXGUIClearingScreen>("KXGUIClearingScreen");
}

void KXGUIClearingScreen::SetUp(const std::string& title, const std::string& message,
                                const std::shared_ptr<Cost>& cost) {
    // A missing child, or one that is not a label, is skipped, so a template may leave out any of
    // the three.
    auto write = [this](const char* child, const std::string& text) {
        if (auto label = std::dynamic_pointer_cast<KXGUILabel>(FindChild(child)))
            label->SetText(text);
    };
    write("title_label", Language::Get(title));
    write("message_label", Language::Get(message));
    // Stays empty when there is no cost, no amounts or no entry for the key, and is still written,
    // which clears older text. With key 7 and amounts {7: 250} the label shows "250".
    std::string amount;
    if (cost && cost->ResourceAmounts()) {
        const int32_t key = cost->GetOnlyCostKey();
        auto found = cost->ResourceAmounts()->find(key);
        if (found != cost->ResourceAmounts()->end()) amount = std::to_string(found->second);
    }
    write("cost_label", amount);
}

}  // namespace town
