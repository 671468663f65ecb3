// Reading one atlas frame from the JSON hash form.
#include "gui/toolkit/atlas/AtlasCoords.h"

#include <utility>

#include "foundation/Dictionary.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/atlas/TextureAtlas.h"

namespace town::Quen {

AtlasCoords::AtlasCoords(std::string name, const DictPtr& frameData) : name(std::move(name)) {
    if (DictPtr f = MVUtils::LoadDict(frameData, "frame")) {
        frame = platform::Rect(MVUtils::LoadFloat(f, "x"), MVUtils::LoadFloat(f, "y"),
                               MVUtils::LoadFloat(f, "w"), MVUtils::LoadFloat(f, "h"));
    }
    if (DictPtr s = MVUtils::LoadDict(frameData, "spriteSize")) {
        spriteSize =
            platform::Rect(0.0f, 0.0f, MVUtils::LoadFloat(s, "w"), MVUtils::LoadFloat(s, "h"));
    }
    // Each setter changes only its own bit of properties, which starts at 0, so the order of the
    // two calls is free. Both flags true give 2 | 1 = 3.
    SetRotated(MVUtils::LoadBool(frameData, "rotated"));
    SetTrimmed(MVUtils::LoadBool(frameData, "trimmed"));
    if (DictPtr s = MVUtils::LoadDict(frameData, "sourceSize")) {
        spriteSourceSize =
            platform::Vector2(MVUtils::LoadFloat(s, "w"), MVUtils::LoadFloat(s, "h"));
    }
}

// The name leads the record, so it is taken in the initializer list before the body reads anything
// else.
AtlasCoords::AtlasCoords(BinaryReader& reader, int32_t version)
    : name(TextureAtlas::_ReadString(reader)) {
    // The four reads are separate statements because C++ leaves the evaluation order of call
    // arguments open, and the stream holds x, y, w, h in exactly that order.
    auto readRect = [&reader] {
        float x, y, w, h;
        reader.Read(x);
        reader.Read(y);
        reader.Read(w);
        reader.Read(h);
        return platform::Rect(x, y, w, h);
    };
    frame = readRect();
    spriteSize = readRect();
    // These eight bytes are read only to move the reader on to the source size.
    if (version == 2) {
        float skipped;
        reader.Read(skipped);
        reader.Read(skipped);
    }
    reader.Read(spriteSourceSize.x);
    reader.Read(spriteSourceSize.y);
    reader.Read(properties);
}

// Adds up to 42 bytes, or 50 for version 2. It must change together with the reading constructor
// whenever a record gains or loses a field.
size_t AtlasCoords::MinimumRecordSize(int32_t version) {
    // The name's length byte, two rectangles, the source size and the flags.
    size_t size = 1 + 16 + 16 + 8 + 1;
    return version == 2 ? size + 8 : size;
}

}  // namespace town::Quen
