// A label that mirrors its text into a second label drawn as its shadow.
#pragma once

#include <memory>
#include <string>

#include "gui/toolkit/KXGUILabel.h"

namespace town {

class KXGUIShadowedLabel : public KXGUILabel {
  public:
    KXGUIShadowedLabel() = default;

    // Also sets the shadow's text when there is a shadow.
    void SetText(const std::string& value) override;

    // The label drawn as this one's shadow; set in the object template ("Shadow").
    std::shared_ptr<KXGUILabel> Shadow;
};

}  // namespace town
