// One frame drawn with OpenGL on the software rasterizer (EGL off screen) against the null
// renderer's frame of the same scene in the same run: 500 and 2,000 sprites, and the demo town
// as the host shows it. Counters: items and draw calls per frame, with batching and without.
// Then the frozen screen buffer's single render of a 2,000-object town into its texture against
// one ordinary frame of the same town.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LayerHooksAtStart.h"
#include "TempGameFolder.h"
#include "content/EntityManager.h"
#include "content/StaticContentLoader.h"
#include "foundation/MVUtils.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/FrameRenderer.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "world/grid/Terrain.h"

namespace {

using namespace town;
using namespace town::platform;

OffscreenContext* Context() {
    static std::string error;
    static std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(error);
    return context.get();
}

// Sprites over a 1024x768 screen: 32-pixel quads in a grid, back to front, cut from four
// atlas materials in runs of 25 (as neighbouring buildings of one sheet would be).
struct SpriteScene {
    std::unique_ptr<SceneGraph> own;
    SceneGraph& scene;
    std::vector<SceneObjectPtr> objects;

    // Into a scene of its own, or into the one given.
    explicit SpriteScene(int count, SceneGraph* into = nullptr)
        : own(into ? nullptr : std::make_unique<SceneGraph>()), scene(into ? *into : *own) {
        auto camera = scene.CreateObject("Camera");
        camera->transform().SetPosition(Vector3(512, 384, -100));
        auto c = camera->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = 384;
        c->farClipPlane = 1000;
        c->clearFlags = CameraClearFlags::SolidColor;
        objects.push_back(camera);
        std::vector<std::shared_ptr<Material>> materials;
        for (int m = 0; m < 4; ++m) {
            auto texture = std::make_shared<Texture2D>(256, 256);
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x)
                    texture->SetPixel(x, y, Color(x / 255.0f, y / 255.0f, m / 3.0f, 0.8f));
            texture->Apply();
            auto material = std::make_shared<Material>(Shader::Find("Unlit/Transparent"));
            material->SetRenderQueue(3000);
            material->SetMainTexture(texture);
            materials.push_back(material);
        }
        for (int i = 0; i < count; ++i) {
            auto o = scene.CreateObject("Sprite");
            float x = static_cast<float>((i * 37) % 1000), y = static_cast<float>((i * 23) % 740);
            o->transform().SetPosition(Vector3(x, y, static_cast<float>(count - i) * 0.1f));
            auto mesh = o->AddComponent<MeshFilter>()->mesh();
            mesh->SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, 32, 0}, {32, 0, 0}, {32, 32, 0}});
            mesh->SetUV(std::vector<Vector2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}});
            mesh->SetTriangles(std::vector<int32_t>{0, 1, 2, 2, 1, 3});
            o->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[size_t(i / 25) % 4]);
            objects.push_back(o);
        }
    }
};

void DrawFrames(benchmark::State& state, SceneGraph* scene, IRenderer& renderer, GlRenderer* gl) {
    FrameRenderer::SetRenderer(&renderer);
    int64_t frame = 0;
    for (auto _ : state) {
        FrameRenderer::RenderFrame(scene, ++frame);
        if (gl) gl->Finish();
    }
    if (gl) {
        state.counters["items"] = gl->frameItems();
        state.counters["draw_calls"] = gl->frameDrawCalls();
    }
    FrameRenderer::SetRenderer(nullptr);
}

// range(0): sprites; range(1): 0 null renderer, 1 OpenGL batched, 2 OpenGL one call per item.
void BM_SpriteFrame(benchmark::State& state) {
    Screen::SetResolution(1024, 768);
    SpriteScene scene(static_cast<int>(state.range(0)));
    if (state.range(1) == 0) {
        NullRenderer null;
        DrawFrames(state, &scene.scene, null, nullptr);
        return;
    }
    if (!Context()) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    GlRenderer gl;
    gl.SetBatching(state.range(1) == 1);
    DrawFrames(state, &scene.scene, gl, &gl);
}
BENCHMARK(BM_SpriteFrame)
    ->ArgNames({"sprites", "renderer"})
    ->ArgsProduct({{500, 2000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// range(0): 0 one ordinary frame, 1 the buffer's single render (turned off again untimed);
// range(1): 0 null renderer, 1 OpenGL batched.
void BM_FrozenBufferRender(benchmark::State& state) {
    if (state.range(1) != 0 && !Context()) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    Screen::SetResolution(1024, 768);
    LogSink::SetHandler([](LogLevel, std::string_view) {});
    {
        Engine engine{std::make_shared<FixedStepClock>(1.0 / 60.0)};
        SpriteScene town(2000, &engine.scene());
        Camera* worldCamera = town.objects.front()->GetComponent<Camera>().get();
        KXCamera camera(worldCamera);
        // The controller puts its camera at the town's start; this scene is seen from its own.
        worldCamera->transform()->SetPosition(Vector3(512, 384, -100));
        worldCamera->transform()->SetRotation(Quaternion::identity);
        worldCamera->orthographicSize = 384;
        worldCamera->nearClipPlane = 0.3f;
        NullRenderer null;
        std::unique_ptr<GlRenderer> gl;
        if (state.range(1) != 0) gl = std::make_unique<GlRenderer>();
        IRenderer* renderer = gl ? static_cast<IRenderer*>(gl.get()) : &null;
        FrameRenderer::SetRenderer(renderer);
        int64_t frame = 0;
        for (auto _ : state) {
            if (state.range(0) == 0) {
                FrameRenderer::RenderFrame(&engine.scene(), ++frame);
            } else {
                camera.TurnOnScreenBuffer();
            }
            if (gl) gl->Finish();
            if (state.range(0) == 1) {
                state.PauseTiming();
                camera.TurnOffScreenBuffer();
                state.ResumeTiming();
            }
        }
        if (gl && state.range(0) == 0) {
            state.counters["items"] = gl->frameItems();
            state.counters["draw_calls"] = gl->frameDrawCalls();
        }
        if (!gl)
            state.counters["draws"] = static_cast<double>(null.totalDrawCount()) /
                                      static_cast<double>(state.iterations());
        if (state.range(0) == 1)
            state.counters["texture_width"] = KXCamera::screenRenderTexture->width();
        FrameRenderer::SetRenderer(nullptr);
        KXCamera::fullScreenQuad.reset();
        engine.Shutdown();
    }
    LogSink::SetHandler(nullptr);
}
BENCHMARK(BM_FrozenBufferRender)
    ->ArgNames({"buffer", "renderer"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The demo town after the host's content load, loaded once for every run, seen as the host's
// view sees it: its terrain sectors.
struct DemoTown {
    bench::TempGameFolder folder{"town-render"};
    EngineHost host{std::make_shared<FixedStepClock>(0.1)};
    Session session;
    StaticContentLoader loader;
    SceneObjectPtr eye;
    bool loaded = false;

    DemoTown() {
        Folders::SetContentFolder(
            (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string());
        MVUtils::Init();
        MVUtils::RefreshSAFiles();
        loaded = LoadDemoContent();
        eye = SceneGraph::Current()->CreateObject("Eye");
        eye->transform().SetPosition(Vector3(-80, -120, 200));
        eye->transform().LookAt(Vector3(180, 120, 0), Vector3(0.4f, 0.4f, 0.9f));
        auto camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 170;
        camera->farClipPlane = 2000;
    }

    // The content the loading pipeline loads, in its order, all at once: the frames' pieces
    // do not matter to a drawing benchmark.
    bool LoadDemoContent() {
        try {
            StaticContentLoader::RegisterWorldAtlas();
            loader.LoadContent(session);
            while (loader.LoadNextBlueprint()) {
            }
            loader.TheEntityManager()->LoadBlueprintResources();
            loader.Initialize();
            loader.TheTerrain()->CreateTerrainMeshes();
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }
};

// range(0): 0 null renderer, 1 OpenGL batched, 2 OpenGL one call per item.
void BM_DemoTownFrame(benchmark::State& state) {
    if (state.range(0) != 0 && !Context()) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    Screen::SetResolution(1024, 768);
    static DemoTown town;
    if (!town.loaded) {
        state.SkipWithError("the demo content did not load");
        return;
    }
    if (state.range(0) == 0) {
        NullRenderer null;
        DrawFrames(state, SceneGraph::Current(), null, nullptr);
        return;
    }
    GlRenderer gl;
    gl.SetBatching(state.range(0) == 1);
    DrawFrames(state, SceneGraph::Current(), gl, &gl);
}
BENCHMARK(BM_DemoTownFrame)->ArgName("renderer")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
