// The GUI's text widget: an image element that shows one text.
#pragma once

#include <string>

#include "gui/toolkit/KXGUIImage.h"

namespace town {

// So far the text it shows; the bitmap-font drawing comes with the text sprite.
class KXGUILabel : public KXGUIImage {
  public:
    KXGUILabel() = default;

    virtual const std::string& Text() const { return text; }
    virtual void SetText(const std::string& value) { text = value; }

  private:
    std::string text;
};

}  // namespace town
