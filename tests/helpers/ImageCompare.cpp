// Compares a screenshot with its golden image: equal sizes, and no more than a few pixels with
// a channel further apart than the tolerance. Optionally writes a diff image: the golden image
// dimmed, with every pixel beyond the tolerance in red.
//   image_compare ACTUAL GOLDEN [--tolerance N] [--diff OUT.png]
// Exit 0 when they match, 1 when they differ, 2 for bad arguments or unreadable images.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/Texture2D.h"
#include "platform/services/FileSystem.h"

namespace {

using town::platform::Color32;
using town::platform::Texture2D;

// Pixels beyond the tolerance that still pass: edges rasterized a little differently by another
// version of the software rasterizer.
constexpr double kAllowedShare = 0.002;

int Fail(const char* message) {
    std::fprintf(stderr, "image_compare: %s\n", message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Fail("usage: image_compare ACTUAL GOLDEN [--tolerance N] [--diff OUT]");
    int tolerance = 8;
    std::string diffPath;
    for (int i = 3; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--tolerance")
            tolerance = std::atoi(argv[i + 1]);
        else if (option == "--diff")
            diffPath = argv[i + 1];
        else
            return Fail("unknown option");
    }
    std::shared_ptr<Texture2D> actual = Texture2D::LoadPngFile(argv[1]);
    std::shared_ptr<Texture2D> golden = Texture2D::LoadPngFile(argv[2]);
    if (!actual || !golden) return Fail("cannot read both images");
    if (actual->width() != golden->width() || actual->height() != golden->height()) {
        std::printf("sizes differ: %dx%d against %dx%d\n", actual->width(), actual->height(),
                    golden->width(), golden->height());
        return 1;
    }
    std::vector<Color32> a = actual->GetPixels32(), g = golden->GetPixels32();
    std::vector<Color32> diff(g.size());
    size_t beyond = 0;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int d = std::max({std::abs(a[i].r - g[i].r), std::abs(a[i].g - g[i].g),
                          std::abs(a[i].b - g[i].b), std::abs(a[i].a - g[i].a)});
        largest = std::max(largest, d);
        if (d > tolerance) {
            ++beyond;
            diff[i] = Color32(255, 0, 0, 255);
        } else {
            diff[i] = Color32(static_cast<uint8_t>(g[i].r / 3), static_cast<uint8_t>(g[i].g / 3),
                              static_cast<uint8_t>(g[i].b / 3), 255);
        }
    }
    if (!diffPath.empty()) {
        Texture2D image(golden->width(), golden->height(), town::platform::TextureFormat::RGBA32,
                        false);
        image.SetPixels32(diff);
        if (!town::platform::FileSystem::WriteFileAtomic(diffPath, image.EncodeToPNG()))
            return Fail("cannot write the diff image");
    }
    const bool match = static_cast<double>(beyond) <= kAllowedShare * static_cast<double>(a.size());
    std::printf("%zu of %zu pixels beyond %d (largest difference %d): %s\n", beyond, a.size(),
                tolerance, largest, match ? "match" : "differ");
    return match ? 0 : 1;
}
