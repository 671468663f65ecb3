// Immediate drawing state and its hand-off to the renderer.
#include "platform/engine/Graphics.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/engine/FrameRenderer.h"
#include "platform/engine/Screen.h"

namespace town::platform {

namespace {

using Projection = std::array<float, 4>;  // left, right, bottom, top

// Projections set aside by PushMatrix, the newest last.
std::vector<Projection>& Saved() {
    static std::vector<Projection> saved;
    return saved;
}

// Kept here because the renderer interface has no call to read it back; it is the unit square
// until the first LoadPixelMatrix.
Projection& Current() {
    static Projection current{0.0f, 1.0f, 0.0f, 1.0f};
    return current;
}

// With no renderer set nothing is sent, though the stored projection has already changed.
void Send(const Projection& p) {
    if (IRenderer* r = FrameRenderer::renderer()) r->SetPixelMatrix(p[0], p[1], p[2], p[3]);
}

}  // namespace

bool Graphics::SetRenderTarget(RenderTexture* target) {
    if (target && !target->IsCreated() && !target->Create()) return false;
    RenderTexture::active = target;
    if (IRenderer* r = FrameRenderer::renderer()) r->SetRenderTarget(target);
    return true;
}

void Graphics::Clear(bool clearDepth, bool clearColor, Color color) {
    if (IRenderer* r = FrameRenderer::renderer()) r->Clear(clearDepth, clearColor, color);
}

void Graphics::LoadPixelMatrix(float left, float right, float bottom, float top) {
    Current() = {left, right, bottom, top};
    Send(Current());
}

// Sends nothing, as the projection in force stays the same until the next load.
void Graphics::PushMatrix() { Saved().push_back(Current()); }

// A pop with nothing saved changes nothing. Otherwise the restored projection is sent again, since
// the renderer still holds the last one loaded.
void Graphics::PopMatrix() {
    if (Saved().empty()) return;
    Current() = Saved().back();
    Saved().pop_back();
    Send(Current());
}

void Graphics::DrawTexture(const Rect& rect, const Texture& texture) {
    if (IRenderer* r = FrameRenderer::renderer()) r->DrawTexture(rect, texture);
}

void Graphics::DrawTexture(const Rect& rect, const Texture& texture, const Rect& uv, Color tint) {
    if (IRenderer* r = FrameRenderer::renderer()) r->DrawTexturePart(rect, texture, uv, tint);
}

}  // namespace town::platform
