// Reading an atlas description's metadata from the JSON hash form.
#include "gui/toolkit/atlas/AtlasMetaData.h"

#include "foundation/Dictionary.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/atlas/TextureAtlas.h"

namespace town::Quen {

AtlasMetaData::AtlasMetaData(const DictPtr& metaData) {
    image = MVUtils::LoadNullableString(metaData, "image");
    name = MVUtils::LoadNullableString(metaData, "name");
    premultipliedAlpha = MVUtils::LoadBool(metaData, "premultipliedAlpha");
    scale = MVUtils::LoadFloat(metaData, "scale");
    if (DictPtr s = MVUtils::LoadDict(metaData, "size")) {
        size = platform::Rect(0.0f, 0.0f, MVUtils::LoadFloat(s, "w"), MVUtils::LoadFloat(s, "h"));
    }
    // Has to follow the reading of size. Multiplying by it turns atlas pixels into fractions of
    // the image: with a width of 1024, pixel 256 becomes 0.25.
    invScale = platform::Vector2(1.0f / size.width, 1.0f / size.height);
}

// The reads follow the stream, so their order is part of the format: the name comes before the
// image here, and moving one line shifts every later value.
AtlasMetaData::AtlasMetaData(BinaryReader& reader) {
    name = TextureAtlas::_ReadString(reader);
    image = TextureAtlas::_ReadString(reader);
    uint8_t premultiplied = 0;
    reader.Read(premultiplied);
    // Any nonzero byte counts as true.
    premultipliedAlpha = premultiplied != 0;
    reader.Read(size.x);
    reader.Read(size.y);
    reader.Read(size.width);
    reader.Read(size.height);
    reader.Read(scale);
    invScale = platform::Vector2(1.0f / size.width, 1.0f / size.height);
}

}  // namespace town::Quen
