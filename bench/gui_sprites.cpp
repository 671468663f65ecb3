// GUI sprites: loading a 2048 x 2048 PNG atlas with a 2,000-frame compiled description (beside
// a bare libpng decode of the same PNG), and 1,000 atlas sprites moved, recoloured and rebuilt
// in one frame.
#include <benchmark/benchmark.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TempGameFolder.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/atlas/CompiledAtlasWriter.h"
#include "gui/toolkit/atlas/TextureAtlas.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/resources/Resources.h"

namespace {

using town::platform::Rect;

// This is both width and height, so the image holds 2048 * 2048 = 4,194,304 pixels, or 16 MiB once
// decoded to four bytes a pixel.
constexpr int kSide = 2048;
// Laid out 50 to a row, the frames fill 40 rows, an area of 2000 x 1600 pixels that stays inside
// the atlas. The load benchmarks also compare the size of frameArray with this number.
constexpr int kFrames = 2000;

// A patterned 2048 x 2048 image (so it does not compress to nothing) and a description of
// 2,000 frames of 40 x 40 over it.
struct AtlasFiles {
    std::vector<uint8_t> png;
    std::vector<uint8_t> description;
};

// The files are built on the first call and kept for the whole process, so later benchmarks share
// the same bytes. Callers ask for them before their timed loop, which keeps the encoding out of
// the results.
const AtlasFiles& Files() {
    static const AtlasFiles files = [] {
        AtlasFiles f;
        town::platform::Texture2D texture(kSide, kSide);
        std::vector<town::platform::Color32> pixels(static_cast<size_t>(kSide) * kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // The casts keep the low eight bits, so the colours repeat across the image: at x
                // = 40 red is 280 - 256 = 24. Alpha is 0 only in the corner where x + y is at most
                // 64.
                pixels[static_cast<size_t>(y) * kSide + x] = town::platform::Color32(
                    static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 3),
                    static_cast<uint8_t>((x ^ y) & 0xFF),
                    static_cast<uint8_t>(x + y > 64 ? 255 : 0));
            }
        }
        texture.SetPixels32(pixels);
        f.png = texture.EncodeToPNG();
        town::Quen::AtlasMetaData meta;
        meta.name = "bench_atlas.png";
        meta.image = "bench_atlas.png";
        meta.size = Rect(0, 0, kSide, kSide);
        meta.scale = 1;
        std::vector<town::Quen::AtlasCoords> frames(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            frames[static_cast<size_t>(i)].name = "frame_" + std::to_string(i);
            // The column is i % 50 and the row is i / 50, divided as integers before the cast.
            // Frame 123 lands in column 23 of row 2, at (920, 80).
            frames[static_cast<size_t>(i)].frame =
                Rect(static_cast<float>(i % 50) * 40, static_cast<float>(i / 50) * 40, 40, 40);
        }
        f.description = town::Quen::CompiledAtlasWriter::Write(meta, frames);
        return f;
    }();
    return files;
}

// The folders are made first because ofstream does not create them. The stream is a temporary, so
// it is flushed and closed by the end of the statement and the file is complete when the function
// returns.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The atlas texture through the resources (PNG decode) and its description through the atlas.
void BM_LoadAtlasWithDescription(benchmark::State& state) {
    town::bench::TempGameFolder folder("town-sprites");
    const auto resources = folder.Root() / "content/Resources";
    // Load below asks for this path relative to the resources folder and without the extension, so
    // the two names must change together.
    WriteFile(resources / "Textures/Atlases/bench_atlas.png", Files().png);
    WriteFile(resources / "Textures/AtlasCoordinates/cmp/bench_atlas.bytes", Files().description);
    // English, so no localised description is looked for.
    auto text = [](std::string_view t) { return std::vector<uint8_t>(t.begin(), t.end()); };
    // The settings and the sheet must be on disk before Language::Init runs. Their set-up stays
    // outside the timed loop.
    WriteFile(resources / "Languages/LocalizationSettings.json",
              text(R"({"sheetTitles": ["Sheet1"], "defaultLangCode": "EN"})"));
    WriteFile(resources / "Languages/EN_Sheet1.xml", text("<entries></entries>"));
    town::Language::Init((folder.Root() / "data/Contents").string());
    town::Language::SwitchLanguage(town::LanguageCode::EN);
    for (auto _ : state) {
        // Dropping the loaded resources makes each pass read and decode the PNG again instead of
        // reusing the texture of the pass before.
        town::platform::Resources::Clear();
        auto texture = town::platform::Resources::Load<town::platform::Texture2D>(
            "Textures/Atlases/bench_atlas");
        // A new atlas each pass starts with an empty frameArray, so the count checked below comes
        // from this Load alone.
        auto atlas = std::make_shared<town::Quen::TextureAtlas>();
        atlas->jsonFileName = "bench_atlas";
        atlas->Load();
        if (!texture || atlas->frameArray.size() != kFrames) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(atlas->frameArray.data());
    }
}
BENCHMARK(BM_LoadAtlasWithDescription)->Unit(benchmark::kMillisecond);

// The texture alone through the resources, to tell the description's share from the decode's.
void BM_LoadAtlasTextureOnly(benchmark::State& state) {
    town::bench::TempGameFolder folder("town-sprites");
    // No description or language files are written, since this benchmark loads the texture
    // directly and never makes an atlas.
    WriteFile(folder.Root() / "content/Resources/Textures/Atlases/bench_atlas.png", Files().png);
    for (auto _ : state) {
        town::platform::Resources::Clear();
        auto texture = town::platform::Resources::Load<town::platform::Texture2D>(
            "Textures/Atlases/bench_atlas");
        if (!texture) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(texture.get());
    }
}
BENCHMARK(BM_LoadAtlasTextureOnly)->Unit(benchmark::kMillisecond);

// The compiled description alone, read from the built-in resources.
void BM_ReadDescriptionOnly(benchmark::State& state) {
    // Only the description and the language files go into this folder. The PNG is left out because
    // no texture is requested here.
    town::bench::TempGameFolder folder("town-sprites");
    const auto resources = folder.Root() / "content/Resources";
    WriteFile(resources / "Textures/AtlasCoordinates/cmp/bench_atlas.bytes", Files().description);
    auto text = [](std::string_view t) { return std::vector<uint8_t>(t.begin(), t.end()); };
    WriteFile(resources / "Languages/LocalizationSettings.json",
              text(R"({"sheetTitles": ["Sheet1"], "defaultLangCode": "EN"})"));
    WriteFile(resources / "Languages/EN_Sheet1.xml", text("<entries></entries>"));
    town::Language::Init((folder.Root() / "data/Contents").string());
    town::Language::SwitchLanguage(town::LanguageCode::EN);
    for (auto _ : state) {
        auto atlas = std::make_shared<town::Quen::TextureAtlas>();
        atlas->jsonFileName = "bench_atlas";
        atlas->Load();
        if (atlas->frameArray.size() != kFrames) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(atlas->frameArray.data());
    }
}
BENCHMARK(BM_ReadDescriptionOnly)->Unit(benchmark::kMillisecond);

// The same PNG decoded by libpng alone, from memory to RGBA.
void BM_BareLibpngDecode(benchmark::State& state) {
    // The reference stays valid because Files() returns a static object.
    const std::vector<uint8_t>& png = Files().png;
    // Four bytes a pixel for RGBA, 16,777,216 in all. The buffer is allocated once and reused, so
    // its allocation is not timed.
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
    for (auto _ : state) {
        // libpng's simplified API wants the struct zeroed and its version set before the read
        // begins.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
            state.SkipWithError("not a PNG");
            // Leaving the loop keeps png_image_finish_read from running on an image whose header
            // was not read.
            break;
        }
        // Beginning the read fills in the format of the file, so the wanted output format has to
        // be set after it and before the finish. It must match the four bytes a pixel of the
        // buffer.
        image.format = PNG_FORMAT_RGBA;
        // A row stride of 0 means tightly packed rows. No background is needed as alpha is kept,
        // and no colour map as the output is not indexed. This call also frees what the begin call
        // allocated, so each pass cleans up after itself.
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_BareLibpngDecode)->Unit(benchmark::kMillisecond);

// 1,000 atlas sprites under the main view: each moved, recoloured and given a new pivot (a
// rebuild), then the end-of-frame queue runs once.
void BM_MoveRecolourRebuild1000AtlasSprites(benchmark::State& state) {
    town::platform::Screen::SetResolution(1280, 720);
    auto engine = std::make_unique<town::platform::Engine>(
        std::make_shared<town::platform::FixedStepClock>(0.1));
    town::GUIMainView* view = town::GUIMainView::GetInstance();
    auto library = view->sceneObject()->AddComponent<town::ZNTextureLibrary>();
    auto atlas = std::make_shared<town::Quen::TextureAtlas>();
    atlas->name = "bench";
    atlas->meta.size = Rect(0, 0, 1024, 1024);
    // The atlas is filled by hand instead of through Load, so the inverse has to be kept in step
    // with the size above: a frame edge at 64 scales to 64 / 1024 = 0.0625.
    atlas->meta.invScale = {1.0f / 1024, 1.0f / 1024};
    auto coords = std::make_shared<town::Quen::AtlasCoords>();
    coords->name = "icon";
    coords->frame = Rect(64, 64, 64, 64);
    // The map and the array share one AtlasCoords object, so the lookup by name and the list
    // describe the same frame.
    atlas->frames.emplace("icon", coords);
    atlas->frameArray.push_back(coords);
    library->textureAtlases.push_back(atlas);
    std::vector<std::shared_ptr<town::ZNAtlasSprite>> sprites;
    for (int i = 0; i < 1000; ++i) {
        auto object = town::platform::SceneObject::Create("sprite");
        // The object stays inactive until it has its parent, its component and its atlas sprite,
        // so activation finds it fully set up.
        object->SetActive(false);
        object->SetParent(view->sceneObject(), false);
        auto sprite = object->AddComponent<town::ZNAtlasSprite>();
        sprite->sprite = sprite->LoadSpriteFromAtlas("icon", 0, library.get());
        object->SetActive(true);
        sprites.push_back(sprite);
    }
    // One whole frame runs before the timing, so first-frame work for the new sprites is not
    // measured.
    engine->RunFrame();
    int frame = 0;
    // Switching between two pivots on odd and even frames means that, from the second pass on,
    // SetPivot always gets a value other than the last one.
    const town::SpritePivot pivots[] = {town::SpritePivot::MiddleCenter,
                                        town::SpritePivot::UpperLeft};
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < sprites.size(); ++i) {
            auto& s = *sprites[i];
            // x runs from -6 to 5.7 over 40 columns and y cycles through seven heights, so every
            // sprite changes position on each pass. Sprites 40 apart in index share a place.
            s.SetWorldPosition(
                {static_cast<float>(i % 40) * 0.3f - 6, static_cast<float>(frame % 7) * 0.1f, 0});
            // Alpha steps through 0.1 to 0.9 and then 0, so the colour also differs from one pass
            // to the next.
            s.SetColor({1, 1, 1, (frame % 10) * 0.1f});
            s.SetPivot(pivots[frame % 2]);
        }
        // The queue is sent directly instead of through RunFrame, which leaves the rest of an
        // engine frame out of the measurement.
        view->SendRefreshEvent();
    }
    // The engine goes first, while the sprites, the library and the atlas are still held here.
    // Left to scope exit, the sprites would be released before it.
    engine.reset();
}
BENCHMARK(BM_MoveRecolourRebuild1000AtlasSprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
