// The SDL2 window, its context, its events and showing a frame.
#include "platform/render/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/engine/input/DesktopPointerInput.h"
#include "platform/render/GlDrivers.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/OffscreenContext.h"

namespace town::platform {

namespace {

SDL_Window* AsWindow(void* w) { return static_cast<SDL_Window*>(w); }

// SDL counts left 1, middle 2 and right 3, while the engine side uses 0 left, 1 right and 2
// middle. Other buttons give -1, which PumpEvents drops.
int ButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Reverses ButtonOf for 0, 1 and 2; a number outside those becomes the left button instead of
// failing.
uint8_t SdlButtonOf(int button) {
    return button == 1 ? SDL_BUTTON_RIGHT : button == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT;
}

// Tells the modifiers as SDL knows them when the event is handled, since mouse button events carry
// none. The masks cover the left and right keys alike.
bool ModifierHeld() { return (SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT | KMOD_ALT)) != 0; }

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(int32_t width, int32_t height, const std::string& title,
                                         std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }

    // Made before the window, so that a later early return runs the destructor, which frees what
    // has been stored by then and shuts SDL down.
    std::unique_ptr<GlWindow> w(new GlWindow());
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) {
        error = std::string("no OpenGL window (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Stored before the context is tried: if that fails, the destructor still finds the window to
    // destroy.
    w->window_ = window;
    w->windowId_ = SDL_GetWindowID(window);
    w->width_ = width;
    w->height_ = height;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->context_ = context;
    // SDL_GL_CreateContext leaves the new context current, which this call needs. The description
    // is filled in even when the answer is false, so the error can name the version found.
    if (!DescribeCurrentContext(w->description_)) {
        error = "no OpenGL 3.3 (" + w->description_ + ")";
        return nullptr;
    }
    KeepGlDriversLoaded();
    // The frame clock paces frames, not the display.
    SDL_GL_SetSwapInterval(0);
    return w;
}

GlWindow::~GlWindow() {
    // The context goes before its window, and both before SDL_Quit. The null checks cover an Open
    // that stopped halfway.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(AsWindow(window_));
    SDL_Quit();
}

Vector2 GlWindow::ToScreen(int32_t x, int32_t y) const {
    // Flips the y axis: in a window 600 high, y 0 at the top becomes 600 and y 599 becomes 1.
    // PushMouse does the reverse, so both must change together.
    return Vector2(static_cast<float>(x), static_cast<float>(height_ - y));
}

bool GlWindow::PumpEvents(DesktopPointerInput& input) {
    input.SetCentre(Vector2(width_ * 0.5f, height_ * 0.5f));
    SDL_Event e;
    bool open = true;
    // Drains the whole queue even after a close, so input queued behind it still arrives; only the
    // result remembers the close.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.Leave();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int button = ButtonOf(e.button.button);
                if (button < 0) break;
                // Kept as well as passed on: wheel events and pushed events without a position use
                // this last known place.
                mouse_ = ToScreen(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input.ButtonDown(button, mouse_, ModifierHeld());
                else
                    input.ButtonUp(button, mouse_);
                break;
            }
            case SDL_MOUSEMOTION:
                mouse_ = ToScreen(e.motion.x, e.motion.y);
                input.Move(mouse_);
                break;
            case SDL_MOUSEWHEEL:
                // The wheel counts at the last pointer position handled. preciseY keeps fractions
                // of a step that the integer y would lose.
                input.Wheel(e.wheel.preciseY, mouse_);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped, so a held key gives one down and, on release, one up.
                if (e.key.repeat) break;
                SDL_Keycode key = e.key.keysym.sym;
                bool down = e.type == SDL_KEYDOWN;
                // The phone's back button is Escape (or the keyboard's back key).
                if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) input.Key(KeyCode::Escape, down);
                if (key == SDLK_HOME || key == SDLK_AC_HOME) input.Key(KeyCode::Home, down);
                break;
            }
            default:
                break;
        }
    }
    return open;
}

void GlWindow::PushMouse(const InputEvent& event) {
    SDL_Event e{};
    // Without a position the event happens at the last place PumpEvents handled. Moves that were
    // pushed but still wait in the queue don't count yet.
    Vector2 p = event.position.value_or(mouse_);
    const auto x = static_cast<int32_t>(p.x);
    // Back to window pixels, cutting off the fraction: at height 600 an engine y of 150.5 gives
    // 449, which ToScreen later reads as 151.
    const auto y = static_cast<int32_t>(static_cast<float>(height_) - p.y);
    if (event.kind == InputEvent::Kind::MouseWheel) {
        // A wheel turns where the pointer is: it goes there first.
        if (event.position) {
            // Queued ahead of the wheel event, so PumpEvents updates mouse_ before it reads the
            // wheel. The copy is a move, so the recursion goes only one level deep.
            InputEvent move = event;
            move.kind = InputEvent::Kind::MouseMove;
            PushMouse(move);
        }
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = windowId_;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        // The integer field cuts half a step to 0; PumpEvents reads preciseY, which holds the full
        // value.
        e.wheel.y = static_cast<int32_t>(event.wheelSteps);
        e.wheel.preciseY = event.wheelSteps;
    } else if (event.kind == InputEvent::Kind::MouseMove) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId_;
        e.motion.x = x;
        e.motion.y = y;
    } else if (event.kind == InputEvent::Kind::MouseDown ||
               event.kind == InputEvent::Kind::MouseUp) {
        e.type =
            event.kind == InputEvent::Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId_;
        e.button.button = SdlButtonOf(event.id);
        e.button.state = event.kind == InputEvent::Kind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    } else {
        // Kinds other than wheel, move, down and up queue nothing.
        return;
    }
    // SDL copies the event into its queue, so the local one may go away.
    SDL_PushEvent(&e);
}

void GlWindow::Present(const GlRenderer& renderer) {
    // Copies from the renderer's off-screen image to framebuffer 0, which is the window's own back
    // buffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, renderer.screenFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    int32_t w = 0, h = 0;
    // Asked for on each call, because the drawable's pixel size can differ from the window's size.
    // The blit then stretches the image to fill it, with linear filtering.
    SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
    glBlitFramebuffer(0, 0, renderer.screenWidth(), renderer.screenHeight(), 0, 0, w, h,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    SDL_GL_SwapWindow(AsWindow(window_));
    // Puts both the read and the draw binding back on the screen image; otherwise later drawing
    // that relies on the binding would land in the window.
    glBindFramebuffer(GL_FRAMEBUFFER, renderer.screenFramebuffer());
}

}  // namespace town::platform
