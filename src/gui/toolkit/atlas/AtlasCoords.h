// One frame of a texture atlas: its name, pixel rectangle, sizes and trimmed/rotated flags.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Value.h"
#include "foundation/mtools/BinaryReader.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace town::Quen {

class AtlasCoords {
  public:
    static constexpr uint8_t kTrimmed = 1;
    static constexpr uint8_t kRotated = 2;
    static constexpr uint8_t kProcessed = 4;

    AtlasCoords() = default;
    // From a frame object of the JSON hash form: "frame", "spriteSize", "rotated", "trimmed"
    // and "sourceSize" must all be present (else key not found); a null rectangle object
    // leaves its field zero; "rotated" and "trimmed" must be bools.
    AtlasCoords(std::string name, const DictPtr& frameData);
    // One frame record of the compiled form: name, frame, spriteSize, (version 2: two floats
    // skipped), source size and flags. A cut record raises EndOfStreamException.
    AtlasCoords(BinaryReader& reader, int32_t version);

    // The fewest bytes a frame record of the version takes (an empty name).
    static size_t MinimumRecordSize(int32_t version);

    // The flag bits 1 and 2 of properties; nothing draws differently for them.
    bool trimmed() const { return (properties & kTrimmed) != 0; }
    void SetTrimmed(bool value) { SetFlag(kTrimmed, value); }
    bool rotated() const { return (properties & kRotated) != 0; }
    void SetRotated(bool value) { SetFlag(kRotated, value); }

    std::string name;
    // Atlas pixels, y measured from the image's top edge.
    platform::Rect frame;
    // Width and height of the untrimmed source image.
    platform::Vector2 spriteSourceSize;
    platform::Rect spriteSize;
    uint8_t properties = 0;

  private:
    void SetFlag(uint8_t bit, bool value) {
        properties = static_cast<uint8_t>(value ? (properties | bit) : (properties & ~bit));
    }
};

}  // namespace town::Quen
