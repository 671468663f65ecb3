// A desktop window with an OpenGL 3.3 core context (SDL2): shows the renderer's screen image
// and turns the window's mouse and keyboard events into the desktop pointer's input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Vector2.h"
#include "platform/engine/input/InputEvent.h"

namespace town::platform {

class DesktopPointerInput;
class GlRenderer;

class GlWindow {
  public:
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // A shown window of that size with its context current; none with one line in error
    // saying what is missing (a display, OpenGL or its version 3.3).
    static std::unique_ptr<GlWindow> Open(int32_t width, int32_t height, const std::string& title,
                                          std::string& error);

    // Hands every waiting window event to `input`; false once the window was closed.
    bool PumpEvents(DesktopPointerInput& input);
    // Shows the renderer's last screen image.
    void Present(const GlRenderer& renderer);
    // Queues a mouse event (engine screen pixels) as the window system would deliver it, so
    // scripted input takes the same way as a person's: a button, a move or a wheel turn (after
    // a move to its position, when it has one).
    void PushMouse(const InputEvent& event);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    const std::string& description() const { return description_; }

  private:
    GlWindow() = default;
    // Engine screen pixels (origin bottom left) from window pixels (origin top left).
    Vector2 ToScreen(int32_t x, int32_t y) const;

    void* window_ = nullptr;
    void* context_ = nullptr;
    uint32_t windowId_ = 0;
    int32_t width_ = 0, height_ = 0;
    Vector2 mouse_;
    std::string description_;
};

}  // namespace town::platform
