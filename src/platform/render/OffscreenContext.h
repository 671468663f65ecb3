// An OpenGL 3.3 core context without a display server: EGL on Mesa's software rasterizer,
// surfaceless (or a 1x1 pbuffer where surfaceless contexts are missing).
#pragma once

#include <memory>
#include <string>

namespace town::platform {

class OffscreenContext {
  public:
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // A current context; none with one line in error saying what is missing (the EGL
    // library, a display, OpenGL or its version 3.3).
    static std::unique_ptr<OffscreenContext> Create(std::string& error);

    // "OpenGL <version> (<renderer>)".
    const std::string& description() const { return description_; }

  private:
    OffscreenContext() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    std::string description_;
};

// The context's version and renderer, after it was made current; false when below 3.3.
bool DescribeCurrentContext(std::string& description);

}  // namespace town::platform
