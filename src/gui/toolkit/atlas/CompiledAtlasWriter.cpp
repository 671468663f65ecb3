// The compiled atlas form, written field by field.
#include "gui/toolkit/atlas/CompiledAtlasWriter.h"

#include <bit>

#include "foundation/Exception.h"

namespace town::Quen {

namespace {

// Collects the output in out, each call appending at the end. Numbers go through U32, so the byte
// order does not depend on the machine that runs the tool.
class Bytes {
  public:
    void U8(uint8_t v) { out.push_back(v); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    void Rect(const platform::Rect& r) {
        F32(r.x);
        F32(r.y);
        F32(r.width);
        F32(r.height);
    }
    void Str(const std::string& text) {
        // The length is stored in one byte, so 255 is the longest text it can describe. The test
        // runs before anything of this text is appended.
        if (text.size() > 255) throw ArgumentException("An atlas text is longer than 255: " + text);
        U8(static_cast<uint8_t>(text.size()));
        out.insert(out.end(), text.begin(), text.end());
    }

    std::vector<uint8_t> out;

  private:
    // Lowest byte first: version 3 becomes 03 00 00 00.
    void U32(uint32_t v) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
    }
};

}  // namespace

// The field order mirrors the BinaryReader constructors of AtlasMetaData and AtlasCoords; a change
// here needs the same change there.
std::vector<uint8_t> CompiledAtlasWriter::Write(const AtlasMetaData& meta,
                                                const std::vector<AtlasCoords>& frames,
                                                int32_t version) {
    Bytes b;
    b.I32(version);
    // A missing name or image is written as an empty text, so the difference between the two is
    // lost in this form.
    b.Str(meta.name.value_or(std::string()));
    b.Str(meta.image.value_or(std::string()));
    b.U8(meta.premultipliedAlpha ? 1 : 0);
    b.Rect(meta.size);
    b.F32(meta.scale);
    // The count precedes the records because their length varies with the name.
    b.I32(static_cast<int32_t>(frames.size()));
    for (const AtlasCoords& frame : frames) {
        b.Str(frame.name);
        b.Rect(frame.frame);
        b.Rect(frame.spriteSize);
        if (version == 2) {
            b.F32(0.0f);
            b.F32(0.0f);
        }
        b.F32(frame.spriteSourceSize.x);
        b.F32(frame.spriteSourceSize.y);
        b.U8(frame.properties);
    }
    return b.out;
}

}  // namespace town::Quen
