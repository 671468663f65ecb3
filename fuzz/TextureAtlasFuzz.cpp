// Atlas descriptions, both forms: the bytes are read as a JSON description and as a compiled
// one, each read or refused with one of the game's failures. A read description is compiled,
// read back from its file to as many frames, and compiled again to the same bytes. Only texts of
// plain ASCII round-trip: the compiled form holds single-byte characters, and the content tools
// that write it never have others.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "gui/toolkit/atlas/CompiledAtlasWriter.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "support/FuzzSupport.h"

namespace {

using town::Quen::AtlasCoords;
using town::Quen::CompiledAtlasWriter;
using town::Quen::TextureAtlas;

constexpr const char* kDescriptionFolder = "data/Contents/Textures/AtlasCoordinates/cmp/";

bool Writable(const std::string& text) {
    return text.size() < 256 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

bool Writable(const TextureAtlas& atlas) {
    if (!Writable(atlas.meta.name.value_or("")) || !Writable(atlas.meta.image.value_or(""))) {
        return false;
    }
    return std::all_of(atlas.frameArray.begin(), atlas.frameArray.end(),
                       [](const auto& frame) { return Writable(frame->name); });
}

std::vector<uint8_t> Compiled(const TextureAtlas& atlas) {
    std::vector<AtlasCoords> frames;
    for (const auto& frame : atlas.frameArray) frames.push_back(*frame);
    return CompiledAtlasWriter::Write(atlas.meta, frames);
}

// The compiled description of the file "<name>.txt" among the downloaded ones; a failure is
// logged by the atlas and leaves it without frames.
std::shared_ptr<TextureAtlas> LoadCompiled(const std::string& name,
                                           std::span<const uint8_t> bytes) {
    town::fuzz::WriteScratch(kDescriptionFolder + name + ".txt", bytes);
    auto atlas = std::make_shared<TextureAtlas>();
    atlas->jsonFileName = name;
    atlas->Load();
    return atlas;
}

void CheckRoundTrip(const TextureAtlas& read) {
    if (!Writable(read)) return;
    const std::vector<uint8_t> first = Compiled(read);
    std::shared_ptr<TextureAtlas> again = LoadCompiled("written", first);
    town::fuzz::Check(again->frameArray.size() == read.frameArray.size(),
                      "the compiled description reads to another frame count");
    town::fuzz::Check(Compiled(*again) == first, "the second compiled form differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    town::fuzz::Setup();
    try {
        std::shared_ptr<TextureAtlas> json =
            TextureAtlas::LoadJsonAtlas(town::fuzz::Text(data, size));
        CheckRoundTrip(*json);
    } catch (const town::Exception&) {
    }
    std::shared_ptr<TextureAtlas> compiled = LoadCompiled("fuzz", std::span(data, size));
    if (!compiled->frameArray.empty()) CheckRoundTrip(*compiled);
    return 0;
}
