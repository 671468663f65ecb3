// Reading one atlas frame from the JSON hash form.
#include "gui/toolkit/AtlasCoords.h"

#include <utility>

#include "foundation/Dictionary.h"
#include "foundation/MVUtils.h"

namespace town::Quen {

AtlasCoords::AtlasCoords(std::string name, const DictPtr& frameData) : name(std::move(name)) {
    // When LoadDict gives no dictionary, the rectangle keeps its default value; the same holds for
    // the two sizes below.
    if (DictPtr f = MVUtils::LoadDict(frameData, "frame")) {
        frame = platform::Rect(MVUtils::LoadFloat(f, "x"), MVUtils::LoadFloat(f, "y"),
                               MVUtils::LoadFloat(f, "w"), MVUtils::LoadFloat(f, "h"));
    }
    if (DictPtr s = MVUtils::LoadDict(frameData, "spriteSize")) {
        // Only the size is read and the origin is fixed, so w 64 and h 32 give (0, 0, 64, 32).
        spriteSize =
            platform::Rect(0.0f, 0.0f, MVUtils::LoadFloat(s, "w"), MVUtils::LoadFloat(s, "h"));
    }
    SetRotated(MVUtils::LoadBool(frameData, "rotated"));
    SetTrimmed(MVUtils::LoadBool(frameData, "trimmed"));
    if (DictPtr s = MVUtils::LoadDict(frameData, "sourceSize")) {
        // Filled from "sourceSize", not from "spriteSize", which feeds the rectangle above.
        spriteSourceSize =
            platform::Vector2(MVUtils::LoadFloat(s, "w"), MVUtils::LoadFloat(s, "h"));
    }
}

}  // namespace town::Quen
