// A GUI image that shows a named frame of a texture atlas.
#pragma once

#include <optional>
#include <string>

#include "gui/toolkit/KXGUIImage.h"

namespace town {

// So far the frame it is told to show; drawing the frame comes with the atlas sprite.
class KXGUIAtlasImage : public KXGUIImage {
  public:
    KXGUIAtlasImage() = default;

    // The image shows the named atlas frame from now on.
    void SetTextureFromAtlas(const std::string& frameName) { frame = frameName; }
    // The frame last set; none before the first.
    const std::optional<std::string>& Frame() const { return frame; }

  private:
    std::optional<std::string> frame;
};

}  // namespace town
