// A material: a shader by name plus named colour, texture, float and vector properties.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector4.h"

namespace town::platform {

class Renderer;

class Material {
  public:
    static constexpr const char* kMainTex = "_MainTex";
    static constexpr const char* kColor = "_Color";

    explicit Material(std::shared_ptr<Shader> shader);
    // A copy with the same shader and properties (the name too).
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    std::string name;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);
    // The shader's name, "" without one.
    std::string shaderName() const { return shader_ ? shader_->name() : std::string(); }

    // The queue set on the material, else the shader's (geometry without a shader).
    int32_t renderQueue() const;
    // -1 goes back to the shader's queue.
    void SetRenderQueue(int32_t queue);

    // True when the shader declares the property or it was set on this material.
    bool HasProperty(const std::string& property) const;

    // A colour never set reads opaque white, the colour every shader starts from.
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color color);
    Color color() const { return GetColor(kColor); }
    void SetColor(Color c) { SetColor(kColor, c); }

    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(kMainTex, std::move(t)); }

    // Scale (default 1, 1) and offset (default 0, 0) of a texture property.
    Vector2 GetTextureScale(const std::string& property) const;
    void SetTextureScale(const std::string& property, Vector2 scale);
    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureOffset(const std::string& property, Vector2 offset);
    Vector2 mainTextureScale() const { return GetTextureScale(kMainTex); }
    void SetMainTextureScale(Vector2 s) { SetTextureScale(kMainTex, s); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset(kMainTex, o); }

    // A float never set reads 0.
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    Vector4 GetVector(const std::string& property) const;
    void SetVector(const std::string& property, Vector4 value);

    // Takes every property of another material; shader, name and queue stay.
    void CopyPropertiesFromMaterial(const Material& other);

    // Read-only views for renderers and dumps.
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }
    const std::map<std::string, float>& floats() const { return floats_; }

  private:
    friend class Renderer;

    struct Placement {
        Vector2 scale = Vector2::one;
        Vector2 offset = Vector2::zero;
    };
    // The renderers whose first material this is, told when the queue may change. Not part of
    // the material's contents: a copy starts with none, and taking another's contents tells
    // this material's own.
    class Users {
      public:
        Users() = default;
        Users(const Users&) {}
        Users& operator=(const Users&);
        void Changed() const;

        std::vector<Renderer*> renderers;
    };

    std::shared_ptr<Shader> shader_;
    int32_t renderQueue_ = -1;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, Placement> placements_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    Users users_;
};

}  // namespace town::platform
