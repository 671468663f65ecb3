// Resources by path: every built-in kind, missing and refused paths, bad files, unloading.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/resources/AssetFormats.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/TextAsset.h"
#include "support/HeldDecodes.h"
#include "support/ResourceFixture.h"

namespace town::platform {
namespace {

// Writes small files into a temporary resources root and loads them back by path, checking the
// objects, the cache behind them and the lines logged on failure. The tests share one pattern:
// write a file, load it without its extension, then compare either the asset or the log. Identity
// matters as much as content, because one file must give one shared object until it is unloaded.
// Decoding ahead and unloading unused assets are spread over time, so those tests drive the held
// jobs or the frames by hand and check the state before and after.
class ResourcesTest : public test::ResourceFixture {
  protected:
    // A 2 x 1 PNG: red, then green.
    std::string Png() {
        // Encoding through Texture2D yields a genuine PNG without a binary file beside the tests.
        // The two pixels differ, so a check that (1, 0) is green would also catch a mirrored row.
        Texture2D texture(2, 1);
        texture.SetPixel(0, 0, Color::red);
        texture.SetPixel(1, 0, Color::green);
        auto bytes = texture.EncodeToPNG();
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(ResourcesTest, LoadsEveryBuiltInKindByPathWithoutExtension) {
    WriteResource("Texts/hello.txt", "hi there");
    // The length is passed explicitly because the data begins with a zero byte; built from the
    // bare literal, the string would end there and be empty.
    WriteResource("Data/blob.bytes", std::string("\x00\x01\x02", 3));
    WriteResource("Textures/dot.png", Png());
    WriteResource("Materials/panel.mat", R"({
        "shader": "Unlit/Transparent", "mainTexture": "Textures/dot", "renderQueue": 3100,
        "colors": {"_TintColor": [1, 0.5, 0, 0.25], "_Color": [0, 0, 1]},
        "floats": {"_Cutoff": 0.5}, "textures": {"_Mask": "Textures/dot"},
        "textureScales": {"_MainTex": [2, 3]}, "textureOffsets": {"_MainTex": [0.5, 0]}})");
    WriteResource("Meshes/tri.mesh", R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 2, 0]],
        "uv": [[0, 0], [1, 0], [0, 1]], "triangles": [0, 1, 2]})");
    // The events are listed late first, 1 s before 0.5 s, so the later check on events()[0] proves
    // that loading sorts them.
    WriteResource("Animations/walk.anim", R"({"length": 1.5, "frameRate": 12, "wrapMode": "Loop",
        "events": [{"time": 1, "functionName": "Late"},
                   {"time": 0.5, "functionName": "Step", "stringParameter": "left",
                    "intParameter": 3}]})");
    WriteResource("Sounds/pop.audio", R"({"length": 0.5, "frequency": 22050})");

    auto text = Resources::Load<TextAsset>("Texts/hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hi there");
    EXPECT_EQ(text->name, "hello");
    auto blob = Resources::Load<TextAsset>("Data/blob");
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->bytes(), (std::vector<uint8_t>{0, 1, 2}));

    auto texture = Resources::Load<Texture2D>("Textures/dot");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 1);
    EXPECT_EQ(texture->GetPixel(1, 0), Color::green);
    EXPECT_EQ(texture->name, "dot");
    // Asking for the base type must find the same cached object, not load a second one under
    // another kind.
    EXPECT_EQ(Resources::Load<Texture>("Textures/dot"), texture) << "read through its base";

    auto material = Resources::Load<Material>("Materials/panel");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name, "panel");
    EXPECT_EQ(material->shaderName(), "Unlit/Transparent");
    EXPECT_EQ(material->renderQueue(), 3100);
    EXPECT_EQ(material->mainTexture(), texture) << "the cached texture is shared";
    EXPECT_EQ(material->GetTexture("_Mask"), texture);
    EXPECT_EQ(material->GetColor("_TintColor"), Color(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(material->color(), Color(0, 0, 1, 1)) << "three components are opaque";
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.5f);
    EXPECT_EQ(material->mainTextureScale(), Vector2(2, 3));
    EXPECT_EQ(material->mainTextureOffset(), Vector2(0.5f, 0));

    auto mesh = Resources::Load<Mesh>("Meshes/tri");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 3);
    EXPECT_EQ(mesh->triangles(), (std::vector<int32_t>{0, 1, 2}));
    // The bounds take the largest value on each axis separately: x comes from the second vertex
    // and y from the third, so the corner (1, 2, 0) is not itself a vertex.
    EXPECT_EQ(mesh->bounds().max(), Vector3(1, 2, 0));

    auto clip = Resources::Load<AnimationClip>("Animations/walk");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "walk");
    EXPECT_FLOAT_EQ(clip->length, 1.5f);
    EXPECT_FLOAT_EQ(clip->frameRate, 12.0f);
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].functionName, "Step") << "events are kept in time order";
    EXPECT_EQ(clip->events()[0].stringParameter, "left");
    EXPECT_EQ(clip->events()[0].intParameter, 3);

    auto sound = Resources::Load<AudioClip>("Sounds/pop");
    ASSERT_TRUE(sound);
    EXPECT_DOUBLE_EQ(sound->length(), 0.5);
    EXPECT_EQ(sound->path, "Sounds/pop");

    // The same file is the same object; another kind under the path is none; untyped loads
    // find whatever is there.
    EXPECT_EQ(Resources::Load<Material>("Materials/panel"), material);
    // The file exists and is already cached as a texture, yet a load that asks for a material gets
    // none instead of an object of the wrong kind.
    EXPECT_FALSE(Resources::Load<Material>("Textures/dot"));
    EXPECT_TRUE(Resources::Load("Meshes/tri").Is<Mesh>());
    EXPECT_EQ(Resources::Load("Materials/panel").As<Material>(), material);
}

TEST_F(ResourcesTest, TexturesDecodedAheadAreTakenByTheirLoad) {
    // Holds decode jobs in a list until RunAll, which lets the test look at the state between
    // asking for a decode and its end.
    test::ScopedHeldDecodes held;
    WriteResource("Textures/dot.png", Png());
    WriteResource("Textures/mask.png", Png());
    WriteResource("Textures/broken.png", "not an image");
    WriteResource("Materials/panel_lr.mat",
                  R"({"shader": "Unlit/Texture", "mainTexture": "Textures/dot",
                      "textures": {"_Mask": "Textures/mask"}})");
    WriteResource("Materials/bad.mat",
                  R"({"shader": "Unlit/Texture", "mainTexture": "Textures/broken"})");

    // The first material that exists names the images; each is decoded once, off the caller.
    auto decodes = Resources::DecodeTexturesAhead({"Materials/panel_lr2", "Materials/panel_lr"});
    // "Materials/panel_lr2" was not written, so the search moves on to "Materials/panel_lr". That
    // one names two images, dot as main texture and mask as an extra one, hence two jobs.
    EXPECT_EQ(2u, held->jobs.size());
    EXPECT_FALSE(decodes->isDone());
    EXPECT_FALSE(Resources::DecodeTexturesAhead({"Materials/panel_lr"})->isDone())
        << "a second ask waits for the same decodes";
    // Still two: the second request joined the pending decodes and queued nothing of its own.
    EXPECT_EQ(2u, held->jobs.size());
    held->RunAll();
    EXPECT_TRUE(decodes->isDone());

    // Loaded only after the jobs have run, so the material and the texture load below both have
    // decoded images to take.
    auto material = Resources::Load<Material>("Materials/panel_lr");
    ASSERT_TRUE(material);
    auto texture = Resources::Load<Texture2D>("Textures/dot");
    ASSERT_TRUE(texture);
    EXPECT_EQ(material->mainTexture(), texture) << "the decoded texture is cached";
    EXPECT_EQ("dot", texture->name);
    EXPECT_EQ(2, texture->width());
    EXPECT_EQ(Color32(Color::green), texture->GetPixel32(1, 0));
    EXPECT_TRUE(material->GetTexture("_Mask"));

    // Loaded images need no decode; a broken one gives none with the direct load's errors.
    EXPECT_TRUE(Resources::DecodeTexturesAhead({"Materials/panel_lr"})->isDone());
    // When none of the listed materials exists there is nothing to wait for, so the operation is
    // done at once and a caller waiting on it does not hang.
    EXPECT_TRUE(Resources::DecodeTexturesAhead({"Materials/none"})->isDone());
    EXPECT_TRUE(held->jobs.empty());
    // The returned operation is not kept; the job stays in the held list and still runs.
    Resources::DecodeTexturesAhead({"Materials/bad"});
    held->RunAll();
    // Cleared after the decode has run, so the lines collected next are those of the load alone.
    logs().ClearLines();
    EXPECT_FALSE(Resources::Load<Texture2D>("Textures/broken"));
    const std::vector<std::string> aheadErrors = logs().Texts(LogLevel::Error);
    logs().ClearLines();
    // The second load of the broken file goes without a decode ahead. Its errors must equal the
    // first load's line for line, so decoding ahead does not change what gets reported.
    EXPECT_FALSE(Resources::Load<Texture2D>("Textures/broken"));
    EXPECT_EQ(logs().Texts(LogLevel::Error), aheadErrors);
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "Textures/broken: not a PNG image"));
}

TEST_F(ResourcesTest, EachExtensionHasOneFormat) {
    std::set<std::string> seen;
    for (const AssetFormats::Format& format : AssetFormats::All()) {
        // insert reports false in its second member when the extension is already in the set,
        // which is how two formats claiming one extension are caught.
        EXPECT_TRUE(seen.insert(format.extension).second) << format.extension << " twice";
    }
    // Also keeps the test from passing on an empty format list, where the loop above would check
    // nothing.
    EXPECT_TRUE(seen.count(".audio"));
}

TEST_F(ResourcesTest, MissingAndRefusedPathsGiveNoneAndAreLogged) {
    // A real file outside the root, so that the rows reaching for it are about refusal and not
    // about absence. The two outcomes are logged differently: a warning for a refused path, an
    // info line for a missing one.
    temp_.Write("content/secret.txt", "outside the resources root");
    WriteResource("a/b.txt", "inside");
    struct Row {
        std::string path;
        LogLevel level;
        std::string message;
    };
    // The third row starts inside the root and then leaves it: "a/.." is back at the root and the
    // next ".." is above it. Looking at the first segment alone would let it through. The empty
    // path counts as refused, not as missing.
    const Row rows[] = {
        {"Nope/none", LogLevel::Info, "Resource not found: Nope/none"},
        {"../secret", LogLevel::Warning, "Refused resource path outside the resources: ../secret"},
        {"a/../../secret", LogLevel::Warning,
         "Refused resource path outside the resources: a/../../secret"},
        {"/etc/passwd", LogLevel::Warning,
         "Refused resource path outside the resources: /etc/passwd"},
        {"a\\b", LogLevel::Warning, "Refused resource path outside the resources: a\\b"},
        {"", LogLevel::Warning, "Refused resource path outside the resources: "},
    };
    for (const auto& row : rows) {
        logs().ClearLines();
        EXPECT_FALSE(Resources::Load(row.path)) << row.path;
        EXPECT_FALSE(Resources::Load<TextAsset>(row.path)) << row.path;
        EXPECT_TRUE(logs().Contains(row.level, row.message)) << row.path;
    }
    // An ordinary path still loads after all the refusals.
    EXPECT_EQ(Resources::Load<TextAsset>("a/b")->text(), "inside");
}

TEST_F(ResourcesTest, BadFilesGiveNoneWithAnErrorNamingThePlace) {
    struct Row {
        std::string file;
        std::string content;
        std::string error;
    };
    // Each error starts with the resource path and then the place inside the file, with list
    // positions counted from zero: the third vertex, which has only two numbers, is "vertices[2]".
    // In Meshes/c the three indices do make a whole triangle, but with a single vertex only index
    // 0 exists, so 3 is out of range.
    const Row rows[] = {
        {"Materials/a.mat", R"({"mainTexture": "x"})", "Materials/a: missing key 'shader'"},
        {"Materials/b.mat", R"({"shader": "S", "colors": {"_Color": [1, 0]}})",
         "Materials/b: colors._Color: expected a colour [r, g, b] or [r, g, b, a], found an array"},
        {"Materials/c.mat", R"({"shader": "S", "colour": {}})",
         "Materials/c: unknown key 'colour'"},
        {"Materials/d.mat", R"({"shader": "S", "renderQueue": 1.5})",
         "Materials/d: renderQueue: expected an integer, found a number"},
        {"Materials/e.mat", R"({"shader": )", "Materials/e: invalid JSON: "},
        {"Meshes/a.mesh", R"({"vertices": [[0, 0, 0]], "uv": [[0, 0], [1, 1]]})",
         "Meshes/a: uv: 2 entries; the mesh has 1 vertices"},
        {"Meshes/b.mesh", R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1]], "triangles": [0, 1, 2]})",
         "Meshes/b: vertices[2]: expected an array of 3 numbers, found an array"},
        {"Meshes/c.mesh", R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 3]})",
         "Meshes/c: triangles: not a multiple of 3, or an index outside the vertices"},
        {"Textures/bad.png", "not a png", "Textures/bad: not a PNG image"},
        {"Animations/a.anim", R"({"length": 1, "wrapMode": "Sideways"})",
         "Animations/a: wrapMode: unknown wrap mode 'Sideways'"},
        {"Animations/b.anim", R"({"length": 1, "events": [{"time": 0}]})",
         "Animations/b: events[0]: missing key 'functionName'"},
    };
    for (const auto& row : rows) {
        WriteResource(row.file, row.content);
        // Without this, the last error could belong to the row before.
        logs().ClearLines();
        std::string path = row.file.substr(0, row.file.rfind('.'));
        EXPECT_FALSE(Resources::Load(path)) << row.file;
        auto errors = logs().Texts(LogLevel::Error);
        ASSERT_FALSE(errors.empty()) << row.file;
        // Only the beginning is compared, because some messages go on with detail, such as the
        // parser's own text after "invalid JSON: ".
        EXPECT_EQ(errors.back().substr(0, row.error.size()), row.error) << errors.back();
    }
}

TEST_F(ResourcesTest, UnloadingUnusedAssetsCompletesOnTheNextFrame) {
    WriteResource("Textures/dot.png", Png());
    WriteResource("Materials/panel.mat", R"({"shader": "S", "mainTexture": "Textures/dot"})");
    WriteResource("Texts/kept.txt", "kept");
    auto material = Resources::Load<Material>("Materials/panel");
    auto kept = Resources::Load<TextAsset>("Texts/kept");
    // Two loads make three entries: the material brought its texture into the cache with it.
    ASSERT_EQ(Resources::cachedCount(), 3u);
    // Drops the test's only handle to the material. The handle to the text is kept, and that alone
    // must decide what survives.
    material.reset();

    // Started at the end of a frame: still pending after that frame, done after the next.
    std::shared_ptr<AsyncOperation> operation;
    int completions = 0;
    // The callback writes to locals by reference, so it has to run while this test is still in
    // scope; the next frame sees to that.
    engine().InvokeAtEndOfFrame([&] {
        operation = Resources::UnloadUnusedAssets();
        operation->OnCompleted([&](AsyncOperation&) { ++completions; });
    });
    RunFrames(1);
    ASSERT_TRUE(operation);
    EXPECT_FALSE(operation->isDone());
    // Nothing leaves the cache while the operation is pending.
    EXPECT_EQ(Resources::cachedCount(), 3u);
    RunFrames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    // The texture was held only by the unused material: both go; the held text stays.
    EXPECT_EQ(Resources::cachedCount(), 1u);
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/kept"), kept);
    // One more frame shows that the completion callback is not called a second time.
    RunFrames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(ResourcesTest, UnloadAssetMakesTheNextLoadReadTheFileAgain) {
    WriteResource("Texts/a.txt", "one");
    auto first = Resources::Load<TextAsset>("Texts/a");
    // Removes only the cache entry; the test's own handle goes on holding the old object.
    Resources::UnloadAsset(first);
    WriteResource("Texts/a.txt", "two");
    auto second = Resources::Load<TextAsset>("Texts/a");
    ASSERT_TRUE(second);
    // Because the first object is still held, its address cannot be reused, so differing handles
    // really mean a new object.
    EXPECT_NE(second, first);
    EXPECT_EQ(first->text(), "one") << "a holder keeps its object";
    EXPECT_EQ(second->text(), "two");
}

}  // namespace
}  // namespace town::platform
