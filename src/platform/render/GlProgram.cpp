// Compiling and linking the unlit program.
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace town::platform {

namespace {

// The attribute locations must match the numbers used when the vertex arrays are set up.
// uUvTransform holds the scale in xy and the offset in zw: a coordinate of 0.5 with scale 2 and
// offset 0.25 becomes 1.25.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
uniform vec4 uUvTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
}
)";

// Fully transparent texels are left out, so they write no depth in opaque passes either.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor * uTint;
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

// `program` picks the query family, because programs and shaders have separate calls for their
// logs.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null and is 0 when there is no log. Keeping at least
    // one zeroed char means the text is null-terminated in both cases.
    std::vector<char> text(size_t(std::max(length, 1)));
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns a shader the caller must delete, or 0 after freeing it and writing the stage name and
// log to `error`. On success `error` is left as it was.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader: " + InfoLog(shader, false);
    // The log has to be read before this, as it goes away with the shader.
    glDeleteShader(shader);
    return 0;
}

}  // namespace

uint32_t GlProgram::BuildUnlit(std::string& error) { return Build(kVertex, kFragment, error); }

uint32_t GlProgram::Build(const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // The vertex stage did compile, so it must be released here when the fragment stage fails.
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it. The device frees it together with the program, so
    // no shader names need to be kept, whether linking worked or not.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    error = "link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return 0;
}

}  // namespace town::platform
