// Material properties by name.
#include "platform/engine/Material.h"

#include "platform/engine/Renderer.h"

namespace town::platform {

// Leaves the renderer list as it is and ignores the other's. Material's defaulted assignment
// copies members in declaration order and users_ is declared last, so the renderers are told once
// the new shader and queue are in place; keep it last.
Material::Users& Material::Users::operator=(const Users&) {
    Changed();
    return *this;
}

void Material::Users::Changed() const {
    for (const Renderer* r : renderers) r->NoteChanged();
}

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

// A new shader can bring a different queue, so the renderers are told even when this material
// overrides it.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = std::move(shader);
    users_.Changed();
}

void Material::SetRenderQueue(int32_t queue) {
    renderQueue_ = queue;
    users_.Changed();
}

// Any negative stored value, not just -1, falls through to the shader's queue.
int32_t Material::renderQueue() const {
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ ? shader_->renderQueue() : Shader::kGeometryQueue;
}

bool Material::HasProperty(const std::string& p) const {
    if (shader_ && shader_->HasProperty(p)) return true;
    return colors_.count(p) || textures_.count(p) || floats_.count(p) || vectors_.count(p) ||
           placements_.count(p);
}

Color Material::GetColor(const std::string& p) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? Color::white : it->second;
}

void Material::SetColor(const std::string& p, Color c) { colors_[p] = c; }

std::shared_ptr<Texture> Material::GetTexture(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(const std::string& p, std::shared_ptr<Texture> t) {
    textures_[p] = std::move(t);
}

Vector2 Material::GetTextureScale(const std::string& p) const {
    auto it = placements_.find(p);
    return it == placements_.end() ? Vector2::one : it->second.scale;
}

// Indexing creates a missing entry with default scale and offset, so setting one leaves the other
// at its default. The entry also makes HasProperty true for this name.
void Material::SetTextureScale(const std::string& p, Vector2 s) { placements_[p].scale = s; }

Vector2 Material::GetTextureOffset(const std::string& p) const {
    auto it = placements_.find(p);
    return it == placements_.end() ? Vector2::zero : it->second.offset;
}

void Material::SetTextureOffset(const std::string& p, Vector2 o) { placements_[p].offset = o; }

float Material::GetFloat(const std::string& p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& p, float v) { floats_[p] = v; }

Vector4 Material::GetVector(const std::string& p) const {
    auto it = vectors_.find(p);
    return it == vectors_.end() ? Vector4::zero : it->second;
}

void Material::SetVector(const std::string& p, Vector4 v) { vectors_[p] = v; }

// The maps are replaced, not merged: a property set only on this material is gone afterwards.
// Textures are shared with the other material. The queue override stays too, so no renderer needs
// telling.
void Material::CopyPropertiesFromMaterial(const Material& o) {
    colors_ = o.colors_;
    textures_ = o.textures_;
    placements_ = o.placements_;
    floats_ = o.floats_;
    vectors_ = o.vectors_;
}

}  // namespace town::platform
