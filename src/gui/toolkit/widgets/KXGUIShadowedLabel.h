// A label that mirrors its text into a second label drawn as its shadow.
#pragma once

#include <memory>
#include <string>

#include "gui/toolkit/widgets/KXGUILabel.h"

namespace town {

class KXGUIShadowedLabel : public KXGUILabel {
  public:
    KXGUIShadowedLabel() = default;

    // Binds its text sprite itself, then applies textScale and the Cyrillic swap as a label does.
    void Awake() override;

    using KXGUILabel::Text;
    // Also sets the shadow's text, through the shadow's SetText.
    void Text(const std::string& value) override;

    // The label drawn as this one's shadow; set in the object template ("Shadow"). It is a
    // label of its own and swaps its own font.
    std::shared_ptr<KXGUILabel> Shadow;
};

}  // namespace town
