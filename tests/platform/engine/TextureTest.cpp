// Texture pixels, PNG reading and render-texture creation.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Texture2D.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace town::platform {
namespace {

// PNG stores its numbers with the highest byte first, so 0x01020304 is written as 1, 2, 3, 4.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Writes length, type, data and check sum. The length counts the data alone while the check sum
// covers type and data, so those two are joined in body first. The type must have four characters,
// and empty data are fine, as for IEND.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutU32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// An RGBA PNG written by hand, rows given top first as the file stores them.
std::vector<uint8_t> MakePng(uint32_t w, uint32_t h, const std::vector<Color32>& topFirst) {
    // Before packing, each row is one filter byte followed by four bytes per pixel: a 2 x 2 image
    // takes 2 * (1 + 8) = 18 bytes.
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        for (uint32_t x = 0; x < w; ++x) {
            const Color32& c = topFirst[y * w + x];
            raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
        }
    }
    // compressBound gives the largest size the packed data can need. compress then overwrites size
    // with the real length, and the buffer is cut to it so that no padding gets into the chunk.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, w);
    PutU32(header, h);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kHalfWhite(255, 255, 255, 128);

TEST(TextureTest, PngLoadsWithRowZeroAtTheBottom) {
    test::TempFolder folder;
    // The file's top row is red, green and its bottom row blue, half white. In the texture the
    // bottom row is y = 0, so blue is expected at (0, 0) and red at (0, 1).
    std::vector<uint8_t> png = MakePng(2, 2, {kRed, kGreen, kBlue, kHalfWhite});
    folder.Write("tiny.png", std::string(png.begin(), png.end()));
    auto texture = Texture2D::LoadPngFile(folder.Join("tiny.png"));
    ASSERT_NE(nullptr, texture);
    // The name is the file's name without folder and extension.
    EXPECT_EQ("tiny", texture->name);
    EXPECT_EQ(2, texture->width());
    EXPECT_EQ(2, texture->height());
    EXPECT_EQ(kBlue, texture->GetPixel32(0, 0));
    EXPECT_EQ(kHalfWhite, texture->GetPixel32(1, 0));
    EXPECT_EQ(kRed, texture->GetPixel32(0, 1));
    EXPECT_EQ(kGreen, texture->GetPixel32(1, 1));
    EXPECT_NEAR(128 / 255.0f, texture->GetPixel(1, 0).a, 1e-6f);
    // Our own encoder reads back the same.
    Texture2D copy(1, 1);
    // The copy starts as 1 x 1 and takes its size from the image.
    ASSERT_TRUE(copy.LoadImage(texture->EncodeToPNG()));
    EXPECT_EQ(texture->GetPixels32(), copy.GetPixels32());
}

TEST(TextureTest, BadPngIsRefusedAndTextureKept) {
    test::LogCapture log;
    Texture2D texture(3, 1);
    // A marker pixel and an unusual width, to show later that a failed load changed neither.
    texture.SetPixel(0, 0, Color::red);
    std::vector<uint8_t> png = MakePng(2, 2, {kRed, kGreen, kBlue, kHalfWhite});
    // The signature takes 8 bytes and the header chunk 25, so 40 bytes hold a complete header of 2
    // x 2 and then break off inside the next chunk. The texture must not have taken the new size
    // by then.
    std::vector<uint8_t> cut(png.begin(), png.begin() + 40);
    std::vector<uint8_t> junk{1, 2, 3, 4, 5};
    EXPECT_FALSE(texture.LoadImage(junk));
    EXPECT_FALSE(texture.LoadImage(cut));
    EXPECT_EQ(3, texture.width());
    EXPECT_EQ(kRed, texture.GetPixel32(0, 0));
    // One error for each of the two failed loads; the missing file is tried only after this count.
    EXPECT_EQ(2u, log.Texts(LogLevel::Error).size());
    EXPECT_EQ(nullptr, Texture2D::LoadPngFile("/nonexistent/none.png"));
}

TEST(TextureTest, APngHeaderBeyondThePixelLimitIsRefusedBeforeReading) {
    struct Case {
        uint32_t w, h;
        const char* error;
    };
    // The second row is just over the limit: 4097 * 4096 = 16781312. The third has few pixels but
    // too long a side, and gets a different message.
    const Case cases[] = {
        {16384, 16384,
         "Texture 'big': PNG image of 16384 x 16384 pixels is beyond the limit of "
         "16777216 pixels"},
        {4097, 4096,
         "Texture 'big': PNG image of 4097 x 4096 pixels is beyond the limit of "
         "16777216 pixels"},
        {16385, 1, "Texture 'big': PNG image size not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        test::LogCapture log;
        // The header claims the size; the data hold a single pixel row of 1 x 1.
        std::vector<uint8_t> png = MakePng(1, 1, {kRed});
        for (int i = 0; i < 4; ++i) {
            // The width starts at byte 16, after 8 bytes of signature, 4 of length and 4 of type;
            // the height follows at byte 20.
            png[16 + i] = static_cast<uint8_t>(c.w >> (24 - 8 * i));
            png[20 + i] = static_cast<uint8_t>(c.h >> (24 - 8 * i));
        }
        // The header's check sum covers its type and 13 data bytes.
        const uint32_t crc = static_cast<uint32_t>(crc32(0, png.data() + 12, 17));
        // The check sum lies at 12 + 17 = 29. It has to match the altered header, or the image
        // could be refused for a damaged chunk instead of its size.
        for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        Texture2D texture(3, 1);
        texture.name = "big";
        EXPECT_FALSE(texture.LoadImage(png));
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.error});
        EXPECT_EQ(texture.width(), 3);
    }
}

TEST(TextureTest, PixelsClampAndStopBeingReadable) {
    test::LogCapture log;
    Texture2D texture(2, 2);
    texture.SetPixel(5, -3, Color::green);  // clamped to (1, 0)
    EXPECT_EQ(kGreen, texture.GetPixel32(1, 0));
    // A 2 x 2 texture needs four pixels, so an array of three is refused.
    EXPECT_FALSE(texture.SetPixels32(std::vector<Color32>(3)));
    // The second argument gives up the readable pixels. Reads after that return the default
    // colour, not the green set before, and log an error.
    texture.Apply(false, true);
    EXPECT_FALSE(texture.isReadable());
    EXPECT_EQ(Color32(), texture.GetPixel32(1, 0));
    EXPECT_FALSE(log.Texts(LogLevel::Error).empty());
}

TEST(TextureTest, RenderTextureCreationCanFail) {
    test::LogCapture log;
    struct Case {
        int32_t w, h, depth;
        RenderTextureFormat format;
        bool created;
    } cases[] = {
        {512, 512, 24, RenderTextureFormat::ARGB32, true},
        {0, 512, 24, RenderTextureFormat::ARGB32, false},
        {8192, 8192, 24, RenderTextureFormat::ARGB32, false},
        {256, 256, 8, RenderTextureFormat::ARGB32, false},
        {256, 256, 16, RenderTextureFormat::ARGBHalf, false},  // not on this device
    };
    // Narrows the formats for the whole process, which is what makes the ARGBHalf row fail.
    // ResetDevice below lifts this again for later tests.
    RenderTexture::SetSupportedFormats({RenderTextureFormat::ARGB32, RenderTextureFormat::Depth});
    for (const auto& c : cases) {
        RenderTexture rt(c.w, c.h, c.depth, c.format);
        EXPECT_EQ(c.created, rt.Create()) << c.w << "x" << c.h << " depth " << c.depth;
        EXPECT_EQ(c.created, rt.IsCreated());
    }
    EXPECT_FALSE(RenderTexture::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf));
    RenderTexture::ResetDevice();
    EXPECT_TRUE(RenderTexture::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf));
    // Four of the five rows must fail, with one error each.
    EXPECT_EQ(4u, log.Texts(LogLevel::Error).size());
}

TEST(TextureTest, MaterialPropertiesAndShaderDeclarations) {
    // Shader declarations are shared by all tests, so they are reset before and after.
    Shader::ResetAll();
    Shader::Declare("Custom/TwoImageColorOverlay", {"_MainTex", "_AlphaTex", "_Color"}, 3000);
    Material overlay(Shader::Find("Custom/TwoImageColorOverlay"));
    Material plain(Shader::Find("Unlit/Texture"));
    EXPECT_TRUE(overlay.HasProperty("_AlphaTex"));
    EXPECT_FALSE(plain.HasProperty("_AlphaTex"));
    EXPECT_EQ(3000, overlay.renderQueue());
    EXPECT_EQ(Shader::kGeometryQueue, plain.renderQueue());
    // A queue set on the material takes the place of the shader's 3000.
    overlay.SetRenderQueue(10);
    EXPECT_EQ(10, overlay.renderQueue());
    // Unset values read as the shader defaults.
    EXPECT_TRUE(plain.color() == Color::white);
    EXPECT_EQ(0.0f, plain.GetFloat("_Mask"));
    EXPECT_TRUE(plain.mainTextureScale() == Vector2::one);
    plain.SetFloat("_Mask", 0.25f);
    plain.SetMainTextureOffset(Vector2(0.5f, 0));
    // The plain shader was not asked to declare _Mask; setting a value is enough for the material
    // to have it.
    EXPECT_TRUE(plain.HasProperty("_Mask"));
    Material copy(plain);
    // Changing the copy must leave the source at 0.25, while values set before the copy, like the
    // offset, are carried over.
    copy.SetFloat("_Mask", 1);
    EXPECT_EQ(0.25f, plain.GetFloat("_Mask"));
    EXPECT_TRUE(copy.mainTextureOffset() == Vector2(0.5f, 0));
    Shader::ResetAll();
}

}  // namespace
}  // namespace town::platform
