// Writes atlas descriptions in the compiled little-endian form the atlases read (content tools).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/toolkit/atlas/AtlasCoords.h"
#include "gui/toolkit/atlas/AtlasMetaData.h"

namespace town::Quen {

class CompiledAtlasWriter {
  public:
    // Version 2 adds two zero floats per frame. Texts are written byte for byte as single-byte
    // characters and must be shorter than 256 bytes (else ArgumentException).
    static std::vector<uint8_t> Write(const AtlasMetaData& meta,
                                      const std::vector<AtlasCoords>& frames, int32_t version = 3);
};

}  // namespace town::Quen
