// Camera passes, items, textures, meshes and immediate drawing over OpenGL 3.3 core.
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/LineRenderer.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/render/GlProgram.h"
#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

// A device object unused for this many frames is freed (its texture or mesh is likely gone).
constexpr int64_t kEvictAfterFrames = 600;
// Queues above this are transparent.
constexpr int32_t kTransparentAbove = 2500;

// Records the layout in the vertex array bound now, reading from the GL_ARRAY_BUFFER bound now, so
// both must be bound first. Attributes 0, 1 and 2 match the locations in the vertex shader. Colour
// bytes are normalized, so 255 reaches the shader as 1.0.
void SetVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(GlVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GlVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GlVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GlVertex, r)));
}

// The GUI tint shader doubles vertex colour times "_TintColor", so the toolkit's half-alpha
// vertex colour draws opaque under a full-alpha tint; an unset tint is the shader's grey half.
// Every other shader multiplies by "_Color".
Color ShaderTint(const Material& material) {
    static const std::string kTintShader = "GUI/Transparent Tint";
    static const std::string kTintColor = "_TintColor";
    constexpr Color kDefaultTint(0.5f, 0.5f, 0.5f, 0.5f);
    const std::shared_ptr<Shader>& shader = material.shader();
    if (!shader || shader->name() != kTintShader) return material.color();
    auto it = material.colors().find(kTintColor);
    // An unset tint comes out as 1 in each channel and changes nothing. A stored alpha of 1
    // becomes 2, which lifts a vertex alpha of 0.5 to 1.
    return 2.0f * (it == material.colors().end() ? kDefaultTint : it->second);
}

// One texel in one colour. The minifying filter must be set, because OpenGL's default expects
// mipmaps and a texture without them would count as incomplete.
uint32_t SolidTexture(Color32 c) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &c);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
}

// Acts on the texture bound to GL_TEXTURE_2D. Pass `mipmaps` as true only when the levels exist: a
// mipmap filter on a texture without them makes it incomplete. Without mipmaps, Bilinear and
// Trilinear both end up as plain linear filtering.
void SetSampling(const Texture& t, bool mipmaps) {
    GLint mag = t.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint min = mag;
    if (mipmaps && t.filterMode == FilterMode::Trilinear) min = GL_LINEAR_MIPMAP_LINEAR;
    if (mipmaps && t.filterMode == FilterMode::Bilinear) min = GL_LINEAR_MIPMAP_NEAREST;
    GLint wrap = t.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

const char* ErrorName(GLenum e) {
    switch (e) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "GL error";
    }
}

// Rounds to the nearest pixel, halves away from zero, so 99.9999 becomes 100 where a plain cast
// would give 99.
int32_t Round(float v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace

// Needs a current OpenGL context. If the program fails to build, program_ stays 0 and the drawing
// methods return early, while targets and clears still work.
GlRenderer::GlRenderer() {
    std::string error;
    program_ = GlProgram::BuildUnlit(error);
    if (!program_) {
        LogOnce("GlRenderer: the unlit shader failed: " + error);
    } else {
        uMvp_ = glGetUniformLocation(program_, "uMvp");
        uTint_ = glGetUniformLocation(program_, "uTint");
        uUvTransform_ = glGetUniformLocation(program_, "uUvTransform");
        uTexture_ = glGetUniformLocation(program_, "uTexture");
    }
    white_ = SolidTexture(Color32(255, 255, 255, 255));
    magenta_ = SolidTexture(Color32(255, 0, 255, 255));
    glGenVertexArrays(1, &streamArray_);
    glGenBuffers(1, &streamVertices_);
    glGenBuffers(1, &streamIndices_);
    // The vertex array must be bound before the element buffer, because it remembers that binding.
    // Flush and DrawTexturePart rely on this and bind only the array before uploading indices.
    glBindVertexArray(streamArray_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices_);
    SetVertexLayout();
    glBindVertexArray(0);
    CheckErrors("start");
}

// The context must still be current. OpenGL ignores the name 0, so entries that hold only an
// image, only a target or no device buffers need no checks.
GlRenderer::~GlRenderer() {
    for (auto& [id, t] : textures_) {
        glDeleteTextures(1, &t.id);
        FreeTarget(t.target);
    }
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.array);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
    FreeTarget(screen_);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &magenta_);
    glDeleteVertexArrays(1, &streamArray_);
    glDeleteBuffers(1, &streamVertices_);
    glDeleteBuffers(1, &streamIndices_);
    if (program_) glDeleteProgram(program_);
}

// Replaces whatever `t` held. The new framebuffer is left bound and its contents are undefined, so
// callers must clear it and then bind the one they want to draw into.
void GlRenderer::MakeTarget(Target& t, int32_t width, int32_t height, bool depth) {
    FreeTarget(t);
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (depth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        LogOnce("GlRenderer: a " + std::to_string(width) + "x" + std::to_string(height) +
                " framebuffer is incomplete");
}

void GlRenderer::FreeTarget(Target& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Resetting the names and the size makes a second call harmless and lets the size checks see
    // that the target has to be made again.
    t = Target();
}

// Falls back to the screen when `target` is null or RenderTextureFor cannot provide one. The
// chosen framebuffer is recorded in boundFramebuffer_, so that a render texture made in the middle
// of a pass can restore it.
void GlRenderer::BindTarget(const RenderTexture* target) {
    if (target) {
        if (DeviceTexture* t = RenderTextureFor(*target)) {
            glBindFramebuffer(GL_FRAMEBUFFER, t->target.framebuffer);
            boundFramebuffer_ = t->target.framebuffer;
            targetWidth_ = t->target.width;
            targetHeight_ = t->target.height;
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
    boundFramebuffer_ = screen_.framebuffer;
    targetWidth_ = screen_.width;
    targetHeight_ = screen_.height;
}

void GlRenderer::BeginFrame(int64_t frame, int32_t screenWidth, int32_t screenHeight) {
    frame_ = frame;
    drawCalls_ = 0;
    items_ = 0;
    // A minimized window may report a size of 0, and a framebuffer needs at least one pixel each
    // way.
    screenWidth_ = std::max(1, screenWidth);
    screenHeight_ = std::max(1, screenHeight);
    // The screen target is rebuilt only when the size changes; its old picture is dropped then.
    if (screen_.width != screenWidth_ || screen_.height != screenHeight_)
        MakeTarget(screen_, screenWidth_, screenHeight_, true);
    BindTarget(nullptr);
    // The scissor limits glClear too, so it must be off for the whole screen to be cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screen_.width, screen_.height);
    // A frame starts from black; cameras that clear nothing draw over it.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::BeginCamera(const RenderCameraInfo& camera) {
    BindTarget(camera.target);
    const Rect& r = camera.pixelRect;
    int32_t x = Round(r.x), y = Round(r.y), w = Round(r.width), h = Round(r.height);
    glViewport(x, y, w, h);
    // glClear ignores the viewport and obeys the scissor, so without this a camera covering part
    // of the target would wipe all of it.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    GLbitfield clear = 0;
    switch (camera.clearFlags) {
        // No sky is drawn here; Skybox clears to the background colour just as SolidColor does.
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Depth:
            clear = GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    if (clear) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        // Depth is cleared only while depth writes are on, and a transparent batch turns them off.
        glDepthMask(GL_TRUE);
        glClear(clear);
    }
    // Needed only for the clear above. Left on, it would also cut the clear of a render texture
    // that is first made during this pass.
    glDisable(GL_SCISSOR_TEST);
    viewProjection_ = camera.projection * camera.worldToCamera;
    // Camera space z is the distance ahead: its row of the world-to-camera matrix.
    Vector4 row = camera.worldToCamera.GetRow(2);
    cameraForward_ = Vector3(row.x, row.y, row.z).normalized();
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a later item at exactly the same depth draw over an earlier one.
    glDepthFunc(GL_LEQUAL);
    // Both faces are drawn, so line quads and mirrored meshes show whichever way their triangles
    // wind.
    glDisable(GL_CULL_FACE);
    // Anything gathered but not flushed is dropped here, so each pass must finish with EndCamera,
    // which flushes while that camera's matrix is still set.
    batch_.Reset(nullptr, false);
}

// Turns an item into vertices and either adds them to the batch or draws a large mesh at once.
// Items appear in the order of the calls, because the batch is flushed before anything that cannot
// join it. The batch keeps a bare material pointer, so the material must live until the next
// flush.
void GlRenderer::Draw(const RenderItem& item) {
    const Renderer* r = item.renderer;
    if (!r || !program_) return;
    ++items_;
    std::shared_ptr<Material> material = r->sharedMaterial();
    // Queue 2500 is still opaque; 2501 is the first that blends.
    const bool blend = item.renderQueue > kTransparentAbove;
    std::vector<GlVertex> vertices;
    std::vector<uint32_t> indices;
    Matrix4x4 model = Matrix4x4::identity;
    const std::vector<GlVertex>* source = &vertices;
    const std::vector<uint32_t>* sourceIndices = &indices;
    if (auto* line = dynamic_cast<const LineRenderer*>(r)) {
        // Line vertices come out in world space already, so `model` stays the identity.
        GlBatch::FromLine(*line, cameraForward_, vertices, indices);
    } else if (const Mesh* mesh = r->DrawnMesh()) {
        if (r->transform()) model = r->transform()->localToWorldMatrix();
        DeviceMesh& m = MeshFor(*mesh);
        if (m.vertices.size() > size_t(kBatchVertexLimit)) {
            // The gathered items come before this mesh, so they must reach the device first;
            // otherwise transparent ones would blend in the wrong order.
            Flush();
            ApplyBlend(blend);
            DrawLarge(m, model, material.get());
            return;
        }
        source = &m.vertices;
        sourceIndices = &m.indices;
    } else {
        return;
    }
    if (sourceIndices->empty()) return;
    if (!batching_ || !batch_.Accepts(material.get(), blend)) Flush();
    // An empty batch accepts any material, so the material and blend state must be set before the
    // first item goes in.
    if (batch_.empty()) batch_.Reset(material.get(), blend);
    batch_.Append(*source, *sourceIndices, model);
}

void GlRenderer::ApplyBlend(bool blend) {
    if (blend) {
        glEnable(GL_BLEND);
        // Alpha has its own source factor of one, so coverage adds up properly: a source alpha of
        // 0.5 over a target alpha of 1 gives 0.5 + 0.5 = 1. Using source alpha there as well would
        // give 0.75 and make the target see-through.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent items test depth but do not write it, so they do not hide other transparent
        // items drawn after them.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// `mvp` is the view-projection alone for batches, whose vertices are in world space, and includes
// the model matrix for large meshes. The program must be in use before the uniforms are set, since
// they go to the current program.
void GlRenderer::ApplyMaterial(const Material* material, const Matrix4x4& mvp) {
    glUseProgram(program_);
    glUniformMatrix4fv(uMvp_, 1, GL_FALSE, mvp.values.data());
    Color tint = material ? ShaderTint(*material) : Color::white;
    glUniform4f(uTint_, tint.r, tint.g, tint.b, tint.a);
    Vector2 scale = material ? material->mainTextureScale() : Vector2::one;
    Vector2 offset = material ? material->mainTextureOffset() : Vector2::zero;
    glUniform4f(uUvTransform_, scale.x, scale.y, offset.x, offset.y);
    glActiveTexture(GL_TEXTURE0);
    std::shared_ptr<Texture> texture = material ? material->mainTexture() : nullptr;
    // With no texture the white texel stands in, leaving just tint times vertex colour. TextureFor
    // may bind textures while it uploads, so the unit is selected before the call and the result
    // is bound after it.
    glBindTexture(GL_TEXTURE_2D, texture ? TextureFor(texture.get()) : white_);
    glUniform1i(uTexture_, 0);
}

// Draws the gathered items in one call and empties the batch; an empty batch costs nothing and is
// not counted. It uses the current viewProjection_, so it must run before the camera changes.
void GlRenderer::Flush() {
    if (batch_.empty()) return;
    ApplyBlend(batch_.blend());
    ApplyMaterial(batch_.material(), viewProjection_);
    glBindVertexArray(streamArray_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVertices_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch_.vertices().size() * sizeof(GlVertex)),
                 batch_.vertices().data(), GL_STREAM_DRAW);
    // Goes to streamIndices_, which streamArray_ remembers as its element buffer.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batch_.indices().size() * sizeof(uint32_t)),
                 batch_.indices().data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(batch_.indices().size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++drawCalls_;
    batch_.Reset(nullptr, false);
}

// Draws from the mesh's own device buffers, whose vertices are still in model space, so the model
// matrix goes to the shader. The caller flushes the batch and sets the blend state first.
void GlRenderer::DrawLarge(DeviceMesh& m, const Matrix4x4& model, const Material* material) {
    if (m.indices.empty() || !m.array) return;
    ApplyMaterial(material, viewProjection_ * model);
    glBindVertexArray(m.array);
    glDrawElements(GL_TRIANGLES, GLsizei(m.indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++drawCalls_;
}

// Returns the cached vertices for the mesh, converting them again only when its version has
// changed. Each call marks the entry as used in this frame, which keeps Evict from freeing it.
GlRenderer::DeviceMesh& GlRenderer::MeshFor(const Mesh& mesh) {
    DeviceMesh& m = meshes_[mesh.deviceId()];
    m.lastUsed = frame_;
    if (m.version == mesh.version()) return m;
    m.version = mesh.version();
    GlBatch::FromMesh(mesh, m.vertices, m.indices);
    // Only meshes above the limit get device buffers. Smaller ones are kept just as CPU copies,
    // because the batch rewrites their vertices in world space for each draw.
    if (m.vertices.size() > size_t(kBatchVertexLimit)) {
        // The array and its layout are set up once per mesh; later versions only refill the two
        // buffers.
        if (!m.array) {
            glGenVertexArrays(1, &m.array);
            glGenBuffers(1, &m.vertexBuffer);
            glGenBuffers(1, &m.indexBuffer);
            glBindVertexArray(m.array);
            glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
            SetVertexLayout();
        }
        glBindVertexArray(m.array);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(GlVertex)),
                     m.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)),
                     m.indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
    return m;
}

// Finds or makes the framebuffer behind a render texture, and makes it again when the size
// differs. Returns null for a texture that is not created or has no area; BindTarget then uses the
// screen and TextureFor uses magenta.
GlRenderer::DeviceTexture* GlRenderer::RenderTextureFor(const RenderTexture& texture) {
    if (!texture.IsCreated() || texture.width() <= 0 || texture.height() <= 0) return nullptr;
    DeviceTexture& t = textures_[texture.deviceId()];
    t.lastUsed = frame_;
    if (!t.target.framebuffer || t.target.width != texture.width() ||
        t.target.height != texture.height()) {
        // Made when first sampled or drawn into, which may be in the middle of a pass (a
        // material showing a texture no camera has drawn yet): the pass goes on where it was,
        // and a transparent batch's depth mask does not keep the depth from being cleared.
        GLboolean depthMask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        MakeTarget(t.target, texture.width(), texture.height(), texture.depth() > 0);
        glBindFramebuffer(GL_FRAMEBUFFER, t.target.framebuffer);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | (texture.depth() > 0 ? GL_DEPTH_BUFFER_BIT : 0));
        glDepthMask(depthMask);
        // MakeTarget left the new framebuffer bound; without this the rest of the pass would be
        // drawn into it.
        glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer_);
    }
    return &t;
}

// Returns the texture name to sample, uploading pixels first if needed. A cached image is returned
// without being bound, so callers must bind the result themselves.
uint32_t GlRenderer::TextureFor(const Texture* texture) {
    if (auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
        DeviceTexture* t = RenderTextureFor(*rt);
        if (!t) return magenta_;
        glBindTexture(GL_TEXTURE_2D, t->target.color);
        SetSampling(*rt, false);
        return t->target.color;
    }
    auto* image = dynamic_cast<const Texture2D*>(texture);
    // Widened before multiplying, so large sizes do not overflow 32 bits.
    const size_t pixels = image ? size_t(image->width()) * size_t(image->height()) : 0;
    // The upload reads width times height texels from the pixel array, so any other count is
    // refused rather than read past its end.
    if (!image || pixels == 0 || image->DevicePixels().size() != pixels) {
        LogOnce("GlRenderer: texture '" + texture->name + "' has no pixels; drawn magenta");
        return magenta_;
    }
    DeviceTexture& t = textures_[image->deviceId()];
    t.lastUsed = frame_;
    // Uploaded again only after applyCount has changed, so edits to the image show up once they
    // are applied.
    if (t.version == image->applyCount() && t.id) return t.id;
    t.version = image->applyCount();
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image->DevicePixels().data());
    if (image->mipmap()) glGenerateMipmap(GL_TEXTURE_2D);
    SetSampling(*image, image->mipmap());
    if (glGetError() != GL_NO_ERROR) {
        LogOnce("GlRenderer: texture '" + texture->name + "' failed to upload; drawn magenta");
        glDeleteTextures(1, &t.id);
        // With the name back at 0 the cache test above fails, so the next use tries the upload
        // again.
        t.id = 0;
        return magenta_;
    }
    return t.id;
}

// The last batch is still waiting when the items end, so it is flushed first. Depth writes and
// blending then go back to their opaque settings for whatever draws next.
void GlRenderer::EndCamera() {
    Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    CheckErrors("camera pass");
}

void GlRenderer::EndFrame() {
    // Saved because BeginFrame sets the running counters back to 0; the saved pair keeps
    // describing the last complete frame.
    lastDrawCalls_ = drawCalls_;
    lastItems_ = items_;
    BindTarget(nullptr);
    glViewport(0, 0, screen_.width, screen_.height);
    CheckErrors("frame");
    Evict();
}

// Unlike BeginCamera, this sets the viewport to the whole target and clears nothing.
void GlRenderer::SetRenderTarget(const RenderTexture* target) {
    BindTarget(target);
    glViewport(0, 0, targetWidth_, targetHeight_);
}

void GlRenderer::Clear(bool clearDepth, bool clearColor, Color color) {
    GLbitfield bits =
        (clearDepth ? GL_DEPTH_BUFFER_BIT : 0) | (clearColor ? GL_COLOR_BUFFER_BIT : 0);
    if (!bits) return;
    glClearColor(color.r, color.g, color.b, color.a);
    glDepthMask(GL_TRUE);
    glClear(bits);
}

void GlRenderer::SetPixelMatrix(float left, float right, float bottom, float top) {
    pixelMatrix_ = Matrix4x4::Ortho(left, right, bottom, top, -1.0f, 1.0f);
    // Tells whether y grows downwards on the target. With bottom 600 and top 0 it is true, and a
    // rectangle's y is then its upper edge.
    pixelRowsDown_ = top < bottom;
}

void GlRenderer::DrawTexture(const Rect& rect, const Texture& texture) {
    DrawTexturePart(rect, texture, Rect(0, 0, 1, 1), Color(1, 1, 1, 1));
}

// Draws at once, without the batch, using the pixel matrix, so SetPixelMatrix must have been
// called for the current target. `uv` is the part of the texture to show, in texture coordinates
// from 0 to 1.
void GlRenderer::DrawTexturePart(const Rect& rect, const Texture& texture, const Rect& uv,
                                 Color tint) {
    if (!program_) return;
    // The part's top row goes to the rectangle's edge that is higher on the target.
    const float top = uv.y + uv.height;
    // v0 belongs to the edge at rect.y and v1 to the opposite edge. For uv y 0.5 and height 0.5,
    // `top` is 1: with rows running down v0 = 1 and v1 = 0.5, and with rows running up they swap.
    const float v0 = pixelRowsDown_ ? top : uv.y, v1 = pixelRowsDown_ ? uv.y : top;
    GlVertex q[4];
    const float xs[4] = {rect.x, rect.x + rect.width, rect.x + rect.width, rect.x};
    const float ys[4] = {rect.y, rect.y, rect.y + rect.height, rect.y + rect.height};
    for (int i = 0; i < 4; ++i) {
        q[i].x = xs[i];
        q[i].y = ys[i];
        // Corners run around the rectangle, so 1 and 2 lie on its right side, and 0 and 1 on the
        // edge at rect.y.
        q[i].u = i == 1 || i == 2 ? uv.x + uv.width : uv.x;
        q[i].v = i < 2 ? v0 : v1;
    }
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    // Immediate drawing ignores depth and stays in call order; BeginCamera turns the test on
    // again.
    glDisable(GL_DEPTH_TEST);
    ApplyBlend(true);
    glUseProgram(program_);
    glUniformMatrix4fv(uMvp_, 1, GL_FALSE, pixelMatrix_.values.data());
    glUniform4f(uTint_, tint.r, tint.g, tint.b, tint.a);
    glUniform4f(uUvTransform_, 1.0f, 1.0f, 0.0f, 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(&texture));
    glUniform1i(uTexture_, 0);
    glBindVertexArray(streamArray_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVertices_);
    glBufferData(GL_ARRAY_BUFFER, sizeof q, q, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ApplyBlend(false);
    CheckErrors("texture drawing");
}

void GlRenderer::Finish() const { glFinish(); }

// Rows come bottom first, as OpenGL stores them. Only the read framebuffer is changed, so the
// target being drawn into stays bound.
std::vector<Color32> GlRenderer::ReadScreen() const {
    std::vector<Color32> pixels(size_t(screen_.width) * size_t(screen_.height));
    if (pixels.empty()) return pixels;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screen_.width, screen_.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::shared_ptr<Texture2D> GlRenderer::ScreenTexture() const {
    auto texture =
        std::make_shared<Texture2D>(screen_.width, screen_.height, TextureFormat::RGBA32, false);
    texture->name = "screen";
    // A screen shows no alpha: what a camera's clear colour leaves there is not part of the image.
    std::vector<Color32> pixels = ReadScreen();
    for (Color32& p : pixels) p.a = 255;
    texture->SetPixels32(pixels);
    return texture;
}

// glGetError reports one flag per call, so it is read until none is left; otherwise an old error
// would be blamed on a later step. Each error is counted, but the same message is logged only
// once.
void GlRenderer::CheckErrors(const std::string& where) {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        ++errors_;
        LogOnce(std::string("GlRenderer: ") + ErrorName(e) + " after the " + where);
    }
}

void GlRenderer::LogOnce(const std::string& message) {
    // insert reports true only the first time a message is seen, which keeps a fault repeated each
    // frame from flooding the log.
    if (logged_.insert(message).second) LogSink::Error(message);
}

// Frees what has gone unused for too long. An entry last used in frame 100 is kept through frame
// 700 and freed in frame 701; if it is needed again, the lookup makes a new one.
void GlRenderer::Evict() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed <= kEvictAfterFrames) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        FreeTarget(it->second.target);
        // erase returns the following entry, so the loop must not advance the iterator as well.
        it = textures_.erase(it);
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed <= kEvictAfterFrames) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.array);
        glDeleteBuffers(1, &it->second.vertexBuffer);
        glDeleteBuffers(1, &it->second.indexBuffer);
        it = meshes_.erase(it);
    }
}

}  // namespace town::platform
