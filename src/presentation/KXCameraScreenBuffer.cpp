// The camera's frozen screen buffer: the world drawn once into a texture shown on a
// full-screen quad while a window covers the town.
#include <array>
#include <string>

#include "backend/core/CirrantDebug.h"
#include "foundation/CommonUtils.h"
#include "foundation/TextFormat.h"
#include "gui/toolkit/GUIMainView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Shader.h"
#include "presentation/KXCamera.h"

namespace town {

namespace {

constexpr const char* kQuadName = "FullScreenQuad";
constexpr const char* kQuadShader = "Mobile/Unlit (Supports Lightmap)";
constexpr const char* kQuadLayer = "__GUI__";
constexpr int32_t kDepthBits = 24;

}  // namespace

// Static, so all controllers share one texture and one quad, and turning the buffer on through one
// affects what another finds.
std::shared_ptr<platform::RenderTexture> KXCamera::screenRenderTexture;
platform::SceneObjectPtr KXCamera::fullScreenQuad;

void KXCamera::TurnOnScreenBuffer(float zDist) {
    // Has to come before Render, since it points the scene camera at the texture; otherwise the
    // single picture would not land there.
    PrepareSwitchToReducedBuffer(zDist);
    if (camera) {
        camera->SetEnabled(false);
        // The picture is shown opaque: a see-through clear colour would leave holes in it
        // where the sky is, and the black behind the quad would show through.
        const platform::Color clear = camera->backgroundColor;
        camera->backgroundColor.a = 1.0f;
        camera->Render();
        // Only the frozen picture needs the opaque colour, so the saved copy goes back before the
        // camera draws normally again.
        camera->backgroundColor = clear;
    }
    if (fullScreenQuad) fullScreenQuad->SetActive(true);
    CirrantDebug::Log("TurnOnScreenBuffer: " + TextFormat::FloatToString(zDist));
    StopCamera();
}

void KXCamera::PrepareSwitchToReducedBuffer(float zDist) {
    // The texture comes before the quad because CreateFullScreenQuad hands it to the quad's
    // material. The texture object is never replaced afterwards, so a reused quad keeps showing
    // the right one even after a Release and a new Create.
    if (!screenRenderTexture) screenRenderTexture = CreateScreenRenderTexture();
    // The quad lives in the scene: a scene torn down (a new session) takes it along, so a gone
    // one is made again.
    if (!fullScreenQuad || fullScreenQuad->IsDestroyPending())
        fullScreenQuad = CreateFullScreenQuad();
    if (fullScreenQuad)
        fullScreenQuad->transform().SetLocalPosition(platform::Vector3(0.0f, 0.0f, zDist));
    // Turning the buffer off released the texture; it must exist on the device before the
    // single render into it.
    if (!screenRenderTexture->IsCreated()) screenRenderTexture->Create();
    // Set on each call, because TurnOffScreenBuffer clears it.
    if (camera) camera->targetTexture = screenRenderTexture;
}

// Gives up the texture's device memory but keeps the object, which the quad's material still
// refers to. A call without a preceding TurnOnScreenBuffer still enables the camera and sets the
// state to AtRest.
void KXCamera::TurnOffScreenBuffer() {
    if (screenRenderTexture) {
        screenRenderTexture->DiscardContents();
        screenRenderTexture->Release();
    }
    if (camera) {
        camera->SetEnabled(true);
        camera->targetTexture = nullptr;
    }
    // A quad being destroyed with its scene is left alone; the next PrepareSwitchToReducedBuffer
    // replaces it.
    if (fullScreenQuad && !fullScreenQuad->IsDestroyPending()) fullScreenQuad->SetActive(false);
    StartCamera();
}

bool KXCamera::ScreenBufferOn() const {
    const bool cameraEnabled = camera && camera->enabled();
    // The logged word tells whether the camera is enabled, so it is "True" when this returns
    // false. Without a scene camera the log says "False" and the result is false too.
    CirrantDebug::Log(std::string("ScreenBufferOn: ") + (cameraEnabled ? "True" : "False"));
    return camera && !cameraEnabled;
}

std::shared_ptr<platform::RenderTexture> KXCamera::CreateScreenRenderTexture() {
    int32_t width = platform::Screen::width();
    int32_t height = platform::Screen::height();
    // A 1024 x 768 screen gives 512 x 384; an odd size rounds down. The size is read only when the
    // texture is made, so a kept texture does not follow later changes of the screen or the detail
    // level.
    if (CommonUtils::TextureLod() == CommonUtils::LevelOfDetail::Low) {
        width /= 2;
        height /= 2;
    }
    auto texture = std::make_shared<platform::RenderTexture>(
        width, height, kDepthBits, platform::RenderTextureFormat::Default,
        platform::RenderTextureReadWrite::Default);
    texture->wrapMode = platform::TextureWrapMode::Clamp;
    texture->anisoLevel = 0;
    texture->filterMode = platform::FilterMode::Bilinear;
    return texture;
}

platform::SceneObjectPtr KXCamera::CreateFullScreenQuad() {
    GUIMainView* view = GUIMainView::GetInstance();
    platform::Camera* guiCamera = view ? view->Cam() : nullptr;
    platform::SceneObjectPtr quad = platform::SceneObject::Create(kQuadName);
    if (!quad) return nullptr;
    quad->SetLayer(platform::LayerMask::NameToLayer(kQuadLayer));
    if (guiCamera && guiCamera->sceneObject()) quad->SetParent(guiCamera->sceneObject(), false);
    // Set after parenting, so these are relative to the GUI camera and the quad squarely faces it.
    // PrepareSwitchToReducedBuffer then moves it out to zDist.
    quad->transform().SetLocalPosition(platform::Vector3(0.0f, 0.0f, 0.0f));
    quad->transform().SetLocalRotation(platform::Quaternion::identity);

    // The orthographic size is half the view's height, so with size 10 and aspect 1.5 the corners
    // lie at x ±15 and y ±10 and the quad fills the view. Without a GUI camera it is an unparented
    // 2 x 2 square.
    const float s = guiCamera ? guiCamera->orthographicSize : 1.0f;
    const float a = guiCamera ? guiCamera->aspect() : 1.0f;
    const std::array<platform::Vector3, 4> vertices = {
        platform::Vector3(-a * s, -s, 0.0f), platform::Vector3(-a * s, s, 0.0f),
        platform::Vector3(a * s, -s, 0.0f), platform::Vector3(a * s, s, 0.0f)};
    const std::array<platform::Vector2, 4> uv = {
        platform::Vector2(0.0f, 0.0f), platform::Vector2(0.0f, 1.0f), platform::Vector2(1.0f, 0.0f),
        platform::Vector2(1.0f, 1.0f)};
    // The two triangles share the diagonal from corner 1 to corner 2 and wind the same way, so
    // they face the same side. The uv entries follow the order of the vertices; changing one order
    // alone would twist the picture.
    const std::array<int32_t, 6> triangles = {0, 1, 2, 2, 1, 3};
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetUV(uv);
    mesh->SetTriangles(triangles);
    if (auto filter = quad->AddComponent<platform::MeshFilter>()) filter->SetMesh(std::move(mesh));

    auto material = std::make_shared<platform::Material>(platform::Shader::Find(kQuadShader));
    material->name = std::string(kQuadName) + "_Mat";
    material->SetMainTexture(screenRenderTexture);
    if (auto renderer = quad->AddComponent<platform::MeshRenderer>()) {
        renderer->castShadows = false;
        renderer->receiveShadows = false;
        renderer->SetSharedMaterial(std::move(material));
    }
    return quad;
}

}  // namespace town
