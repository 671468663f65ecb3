// Font descriptions: text is either refused with a FormatException, leaving an atlas that
// loads it untouched, or read; what is read answers every glyph and kerning lookup, and the
// counts match the glyphs and pairs kept.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Exception.h"
#include "gui/toolkit/atlas/FontAtlas.h"
#include "platform/engine/resources/TextAsset.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::Check;
    using town::Quen::FontAtlas;
    town::fuzz::Setup();
    std::unique_ptr<FontAtlas> read;
    try {
        read = FontAtlas::Load(town::fuzz::Text(data, size));
    } catch (const town::FormatException&) {
        FontAtlas kept;
        kept.info.lineHeight = 7;
        kept.fnt = std::make_shared<town::platform::TextAsset>(
            "fuzz", std::vector<uint8_t>(data, data + size));
        try {
            kept.Load();
            town::fuzz::Fail("an atlas loads what the parser refuses");
        } catch (const town::FormatException&) {
        }
        Check(kept.info.lineHeight == 7 && kept.charArray.empty(),
              "a failed load changed the atlas");
        return 0;
    }
    Check(read->info.count == static_cast<int32_t>(read->charArray.size()), "glyph count differs");
    Check(read->info.kernCount == static_cast<int32_t>(read->kernArray.size()),
          "kerning count differs");
    for (const auto& glyph : read->charArray) {
        Check(read->Item(glyph->letter).letter == glyph->letter, "a glyph is not found by letter");
    }
    for (const auto& kern : read->kernArray) read->Kerning(kern.first, kern.second);
    return 0;
}
