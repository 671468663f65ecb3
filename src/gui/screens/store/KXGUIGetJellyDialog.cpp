#include "gui/screens/store/KXGUIGetJellyDialog.h"

#include <memory>

#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void KXGUIGetJellyDialog::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("KXGUIGetJellyDialog"))
        platform::ComponentRegistry::Register<KXGUIGetJellyDialog>("KXGUIGetJellyDialog");
}

void KXGUIGetJellyDialog::SetUp(const std::string& title, const std::string& message,
                                const std::string& question, const std::string& acceptButtonLabel,
                                const std::optional<std::string>& cancelButtonLabel,
                                const KXUIBuilder::Resources&) {
    auto write = [this](const char* child, const std::string& text) {
        if (auto label = std::dynamic_pointer_cast<KXGUILabel>(FindChild(child)))
            label->SetText(Language::Get(text));
    };
    write("title_label", title);
    write("message_label", message);
    write("question_label", question);
    write("okay_label", acceptButtonLabel);
    write("cancel_label", cancelButtonLabel.value_or(""));
    if (std::shared_ptr<KXGUIElement> cancel = FindChild("cancel_button")) cancel->SetActive(true);
    if (std::shared_ptr<KXGUIElement> accept = FindChild("okay_button")) {
        platform::Transform* node = accept->tform();
        if (!originalAcceptButtonPosition) originalAcceptButtonPosition = node->localPosition();
        node->SetLocalPosition(*originalAcceptButtonPosition);
        accept->SetActive(false);
    }
    if (std::shared_ptr<KXGUIElement> questionLabel = FindChild("question_label"))
        questionLabel->SetActive(false);
}

}  // namespace town
