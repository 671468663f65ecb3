// The one shader program every draw uses: a texture times a tint times the vertex colour.
#pragma once

#include <cstdint>
#include <string>

namespace town::platform {

class GlProgram {
  public:
    // The linked program, or 0 with the compiler's or linker's text in error.
    static uint32_t BuildUnlit(std::string& error);
    // Compiles and links the two stages (tests feed broken sources).
    static uint32_t Build(const char* vertexSource, const char* fragmentSource, std::string& error);
};

}  // namespace town::platform
