// The null renderer's counting and frame text.
#include "platform/engine/NullRenderer.h"

#include <cstdio>
#include <span>

#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/Texture.h"

namespace town::platform {

namespace {

// Counts draws, cameras and texture calls whether or not it records, and while recording also
// turns them into text. Frame calls build text_ and the running counters between BeginFrame and
// EndFrame, and EndFrame publishes both to the last-frame members that the accessors read.
// Immediate calls go to a separate list that frames neither clear nor publish. The small helpers
// above the class methods fix the number and bracket formats, so equal frames give equal text.
std::string Num(float v) {
    char buffer[32];
    // Negative zero compares equal to zero, so it prints as 0.00 and not -0.00.
    std::snprintf(buffer, sizeof buffer, "%.2f", v == 0.0f ? 0.0f : v);
    return buffer;
}

std::string RectText(const Rect& r) {
    return "(" + Num(r.x) + ", " + Num(r.y) + ", " + Num(r.width) + ", " + Num(r.height) + ")";
}

const char* ClearText(CameraClearFlags flags) {
    switch (flags) {
        case CameraClearFlags::Skybox:
            return "skybox";
        case CameraClearFlags::SolidColor:
            return "color";
        case CameraClearFlags::Depth:
            return "depth";
        case CameraClearFlags::Nothing:
            return "nothing";
    }
    // Reached only by a value outside the four cases above.
    return "?";
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string TripleText(Vector3 v) {
    return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ")";
}

std::string PairText(Vector2 v) { return "(" + Num(v.x) + ", " + Num(v.y) + ")"; }

std::string ColorText(const Color& c) {
    return "(" + Num(c.r) + ", " + Num(c.g) + ", " + Num(c.b) + ", " + Num(c.a) + ")";
}

// Puts a space before each value and ends the line, so an empty list still writes its label. Two
// uvs give "    uv (0.00, 0.00) (1.00, 0.00)".
template <class T, class F>
std::string ListLine(const char* label, std::span<const T> values, F&& text) {
    std::string line = std::string("    ") + label;
    for (const T& v : values) line += " " + text(v);
    return line + "\n";
}

}  // namespace

// Resets only the open frame's counters and text. The last-frame values stay readable until
// EndFrame replaces them.
void NullRenderer::BeginFrame(int64_t frame, int32_t screenWidth, int32_t screenHeight) {
    frameDraws_ = 0;
    frameCameras_ = 0;
    text_.clear();
    if (record_) {
        text_ += "frame " + std::to_string(frame) + " screen " + std::to_string(screenWidth) + "x" +
                 std::to_string(screenHeight) + "\n";
    }
}

void NullRenderer::BeginCamera(const RenderCameraInfo& c) {
    ++frameCameras_;
    if (!record_) return;
    char mask[16];
    // The cast gives %x the unsigned value it expects: a mask of 5 prints as 00000005 and -1 as
    // ffffffff. Eight digits and the terminator fit the buffer.
    std::snprintf(mask, sizeof mask, "%08x", static_cast<uint32_t>(c.cullingMask));
    text_ +=
        "camera " + Quoted(c.name) + " depth " + Num(c.depth) +
        (c.orthographic ? " ortho " + Num(c.orthographicSize)
                        : " perspective " + Num(c.fieldOfView)) +
        " rect " + RectText(c.pixelRect) + " mask " + mask + " clear " + ClearText(c.clearFlags) +
        (c.targetTexture.empty() ? std::string() : " target " + Quoted(c.targetTexture)) + "\n";
}

void NullRenderer::Draw(const RenderItem& item) {
    // Both counts rise before the recording test, so they are the same with recording on or off.
    ++frameDraws_;
    ++totalDraws_;
    if (!record_) return;
    text_ += "  " + std::string(item.kind()) + " " + Quoted(item.objectPath()) + " layer " +
             std::to_string(item.layer()) + " mesh " + Quoted(item.meshName()) + " v" +
             std::to_string(item.vertexCount()) + " t" + std::to_string(item.triangleCount()) +
             " material " + Quoted(item.materialName()) + " shader " + Quoted(item.shaderName()) +
             " texture " + Quoted(item.mainTextureName()) + " queue " +
             std::to_string(item.renderQueue) + " screen " + RectText(item.screenRect) + "\n";
    // A skinned mesh's world box follows its pose, so it is written with the draw.
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(item.renderer);
        skinned && skinned->IsSkinned()) {
        const Bounds b = skinned->bounds();
        text_ +=
            "    skinned bounds min " + TripleText(b.min()) + " max " + TripleText(b.max()) + "\n";
    }
    // The renderer may be null. The cast above then yields null and skips the bounds, and this
    // test guards the dereferences below.
    if (!detail_ || item.renderer == nullptr) return;
    // Uvs and colours come from the mesh as stored, while the positions further down come from the
    // item, already in screen pixels. Without a mesh only the first two lines are left out.
    if (const Mesh* mesh = item.renderer->DrawnMesh()) {
        text_ += ListLine("uv", std::span<const Vector2>(mesh->uv()), PairText);
        text_ += ListLine("colors", std::span<const Color>(mesh->colors()), ColorText);
    }
    text_ += ListLine("verts", item.screenVertices, PairText);
    if (auto mat = item.renderer->sharedMaterial()) {
        // The fixed order keeps the text stable, and a property the material lacks writes no line.
        for (const char* property : {"_TintColor", "_Color"}) {
            if (mat->HasProperty(property)) {
                text_ += std::string("    ") + property + " " + ColorText(mat->GetColor(property)) +
                         "\n";
            }
        }
    }
}

// Nothing to close: a camera's draws are simply the lines between its own line and the next
// camera's.
void NullRenderer::EndCamera() {}

void NullRenderer::EndFrame() {
    ++frameCount_;
    lastFrameDraws_ = frameDraws_;
    lastFrameCameras_ = frameCameras_;
    // The flag is read again here, so switching recording off in mid-frame publishes an empty
    // text, even if lines were already gathered.
    lastText_ = record_ ? text_ : std::string();
}

void NullRenderer::SetRenderTarget(const RenderTexture* target) {
    // A null target is written as the screen.
    if (record_) immediate_.push_back("target " + (target ? Quoted(target->name) : "screen"));
}

void NullRenderer::Clear(bool clearDepth, bool clearColor, Color color) {
    if (!record_) return;
    // Each part appears only when asked for: depth alone gives "clear depth", and neither gives
    // just "clear".
    immediate_.push_back(std::string("clear") + (clearDepth ? " depth" : "") +
                         (clearColor ? " color " + color.ToString() : ""));
}

void NullRenderer::SetPixelMatrix(float left, float right, float bottom, float top) {
    if (!record_) return;
    immediate_.push_back("pixels " + Num(left) + " " + Num(right) + " " + Num(bottom) + " " +
                         Num(top));
}

void NullRenderer::DrawTexture(const Rect& rect, const Texture& texture) {
    ++textureDraws_;
    if (record_) immediate_.push_back("texture " + Quoted(texture.name) + " " + RectText(rect));
}

void NullRenderer::DrawTexturePart(const Rect& rect, const Texture& texture, const Rect& uv,
                                   Color tint) {
    ++textureDraws_;
    if (record_)
        immediate_.push_back("texture " + Quoted(texture.name) + " " + RectText(rect) + " part " +
                             RectText(uv) + " tint " + tint.ToString());
}

}  // namespace town::platform
