// Shows an atlas frame that content names only when the atlas holds it: a frame the content
// lacks leaves the picture as it was (with a warning) instead of throwing mid-set-up.
#pragma once

#include <string>

#include "foundation/MVUtils.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"

namespace town {

// T is an atlas image or an atlas button.
template <class T>
bool ShowContentFrame(T* picture, const std::string& frame) {
    if (!picture) return false;
    if (!ZNTextureLibrary::HasAtlasCoords(frame)) {
        MVUtils::WarningLog("Missing atlas frame: " + frame);
        return false;
    }
    picture->SetTextureFromAtlas(frame);
    return true;
}

}  // namespace town
