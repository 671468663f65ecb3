// Asset bundles: entries found by path, references inside the bundle, bad bytes refused.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/resources/AssetBundle.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/TextAsset.h"
#include "support/ResourceFixture.h"

namespace town::platform {
namespace {

// Packs small asset bundles in memory, loads them back and checks what they serve and what they
// log. Sample, in the fixture, is the well-formed bundle: the first test reads it by path, through
// its main entry and after Unload, and the second loads damaged copies of it beside small bundles
// with bad paths. The last test packs one entry that fails to decode next to a good one.
std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> Png(int width) {
    // The width is the mark that tells textures apart after decoding: 4 for the bundle's own, 2
    // for the built-in one.
    Texture2D texture(width, 1);
    return texture.EncodeToPNG();
}

class AssetBundleTest : public test::ResourceFixture {
  protected:
    // A material and a template that refer to a texture of the same bundle; the template is
    // the main entry.
    std::vector<uint8_t> Sample() {
        // The order matters to the tests: 3 is the index of Bundle.template, and load errors
        // number the entries the same way, from 0. The material comes before the texture it names,
        // so a reference must resolve to a later entry too. References leave the extension off.
        return AssetBundle::Pack(
            {{"Materials/atlas_lr.mat",
              Bytes(R"({"shader": "S", "mainTexture": "Textures/atlas"})")},
             {"Textures/atlas.png", Png(4)},
             {"Texts/readme.txt", Bytes("read me")},
             {"Bundle.template", Bytes(R"({"components": [{"type": "MeshRenderer",
                        "fields": {"materials": [{"asset": "Materials/atlas_lr"}]}}]})")}},
            3);
    }
};

TEST_F(AssetBundleTest, EntriesAreFoundByPathAndReferToTheirBundleFirst) {
    // A built-in texture under the same path: the bundle's own entry must win.
    auto builtIn = Png(2);
    WriteResource("Textures/atlas.png", std::string(builtIn.begin(), builtIn.end()));
    auto bundle = AssetBundle::LoadFromMemory(Sample(), "atlas_lr");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"Materials/atlas_lr.mat", "Textures/atlas.png",
                                        "Texts/readme.txt", "Bundle.template"}));
    EXPECT_TRUE(bundle->Contains("Materials/atlas_lr"));
    EXPECT_TRUE(bundle->Contains("Materials/atlas_lr.mat"));
    EXPECT_FALSE(bundle->Contains("Materials/other"));

    auto material = bundle->LoadAsset<Material>("Materials/atlas_lr");
    ASSERT_TRUE(material);
    auto texture = bundle->LoadAsset<Texture2D>("Textures/atlas");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 4);
    // The material's reference and the load by path must give the same object, not two decodings
    // of one entry.
    EXPECT_EQ(material->mainTexture(), texture);
    EXPECT_EQ(bundle->LoadAsset("Materials/atlas_lr.mat").As<Material>(), material)
        << "one entry is one object";
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Texts/readme")->text(), "read me");
    EXPECT_FALSE(bundle->LoadAsset<Material>("Textures/atlas")) << "another kind is none";
    EXPECT_FALSE(bundle->LoadAsset("Nothing/here"));

    auto main = bundle->mainAsset().As<ObjectTemplate>();
    ASSERT_TRUE(main);
    SceneObjectPtr object = Instantiator::Instantiate(main);
    // The object takes the entry's name without its extension, Bundle, plus the clone suffix.
    EXPECT_EQ(object->name(), "Bundle (Clone)");
    EXPECT_EQ(object->GetComponent<MeshRenderer>()->sharedMaterial(), material);

    // Unloading keeps what was taken from the bundle and serves nothing more.
    bundle->Unload(false);
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_FALSE(bundle->LoadAsset("Texts/readme"));
    EXPECT_FALSE(bundle->Contains("Texts/readme"));
    EXPECT_EQ(material->mainTexture()->width(), 4);
}

TEST_F(AssetBundleTest, BadBytesAreRefusedWithTheReason) {
    const std::vector<uint8_t> good = Sample();
    // Each call works on a fresh copy of the sample, so a row carries just its own damage.
    auto with = [&](std::function<void(std::vector<uint8_t>&)> change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    // Writes little-endian, lowest byte first. The rows use it on the header fields at 4
    // (version), 8 (entry count) and 12 (main entry index), and at 16, where entry 0 begins with
    // its path length.
    auto putU32 = [](std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    // Pack writes the path as given; refusing it is left to the load.
    auto entry = [](const std::string& path, const std::string& data) {
        return AssetBundle::Pack({{path, Bytes(data)}});
    };
    struct Row {
        std::vector<uint8_t> bytes;
        std::string reason;
    };
    // The sample has entries 0 to 3, so main entry 4 is the first index out of range, and cutting
    // the last byte shortens the data of entry 3. The count 0x10000000 reads 268435456 in the
    // message.
    const Row rows[] = {
        {{}, "not an asset bundle"},
        {Bytes("PK\x03\x04 some zip"), "not an asset bundle"},
        {with([&](auto& b) { putU32(b, 4, 2); }), "unsupported version 2"},
        {with([](auto& b) { b.resize(10); }), "truncated header"},
        {with([&](auto& b) { putU32(b, 8, 0x10000000); }), "entry count 268435456 too large"},
        {with([&](auto& b) { putU32(b, 12, 4); }), "main entry out of range"},
        {with([](auto& b) { b.resize(b.size() - 1); }), "entry 3: data runs past the end"},
        {with([](auto& b) { b.push_back(0); }), "bytes after the last entry"},
        {entry("../outside.txt", "x"), "entry 0: refused path '../outside.txt'"},
        {entry("/etc/passwd.txt", "x"), "entry 0: refused path '/etc/passwd.txt'"},
        {entry("Code/plugin.so", "x"), "entry 0: 'Code/plugin.so' is of no known resource kind"},
        {AssetBundle::Pack({{"a.txt", Bytes("1")}, {"a.txt", Bytes("2")}}),
         "entry 1: duplicate path 'a.txt'"},
        {with([&](auto& b) { putU32(b, 16, 0); }), "entry 0: bad path length"},
    };
    for (const auto& row : rows) {
        // Two rows expect the same message, so a line left from the row before could pass for this
        // one's.
        logs().ClearLines();
        EXPECT_FALSE(AssetBundle::LoadFromMemory(row.bytes, "bad")) << row.reason;
        EXPECT_TRUE(logs().Contains(LogLevel::Error, "Asset bundle bad: " + row.reason))
            << row.reason;
    }
}

TEST_F(AssetBundleTest, AnEntryThatDoesNotDecodeIsNoneAndTheRestStillServe) {
    auto bundle = AssetBundle::LoadFromMemory(
        AssetBundle::Pack({{"Materials/broken.mat", Bytes(R"({"shader": 5})")},
                           {"Texts/fine.txt", Bytes("fine")}}),
        "mixed");
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->mainAsset());
    EXPECT_FALSE(bundle->LoadAsset("Materials/broken"));
    // The error names the bundle, the entry without its extension and the field at fault.
    EXPECT_TRUE(logs().Contains(
        LogLevel::Error,
        "Asset bundle mixed: Materials/broken: shader: expected a string, found a number"));
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Texts/fine")->text(), "fine");
}

}  // namespace
}  // namespace town::platform
