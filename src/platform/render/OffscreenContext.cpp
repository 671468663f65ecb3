// Making an EGL context with no window.
#include "platform/render/OffscreenContext.h"

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace town::platform {

namespace {

// Looks for a whole word in a space-separated list, since strstr alone also hits longer names.
// Searching "EGL_KHR_image_base EGL_KHR_image" for "EGL_KHR_image", the first hit is followed by
// '_' and rejected; the search moves on 13 characters and accepts the second, which ends the list.
bool HasExtension(const char* list, const char* name) {
    // EGL returns null when it can't answer the query, which counts as having no extensions.
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

}  // namespace

bool DescribeCurrentContext(std::string& description) {
    // glGetString can return null, for instance with no current context; a "?" then takes the
    // place of the text.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    description = std::string("OpenGL ") + (version ? version : "?") + " (" +
                  (renderer ? renderer : "?") + ")";
    // libepoxy gives the version as ten times the major number plus the minor, so 3.3 is 33 and
    // 4.6 is 46.
    return epoxy_gl_version() >= 33;
}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& error) {
    // libepoxy ends the process when it cannot load EGL, so look for the library first.
    void* library = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        error = "no EGL library (libEGL.so.1)";
        return nullptr;
    }
    // Pictures must not depend on the machine's graphics card: Mesa's software rasterizer,
    // unless the caller chose otherwise.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    // Client extensions are asked for without a display, because they decide how the display is
    // obtained.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    EGLDisplay display = EGL_NO_DISPLAY;
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
        display =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Reached both when the surfaceless platform is missing and when it gave no display.
    if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = "no EGL display";
        return nullptr;
    }
    // Stored only once initialized. The destructor does nothing without a display, so the failures
    // above leave it no work, while those below release what was made.
    c->display_ = display;
    // EGL starts out with OpenGL ES as its current API, and eglCreateContext makes a context for
    // the bound one, so this has to come first.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = "no desktop OpenGL through EGL";
        return nullptr;
    }
    // Pbuffer support is asked for even though a surface may not be needed, because the same
    // configuration serves the 1x1 fallback below. The colour sizes are minimums.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count is checked too.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        error = "no EGL configuration for OpenGL";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = "no OpenGL 3.3 core context";
        return nullptr;
    }
    c->context_ = context;
    // Stays empty where a context can be current without a surface. Elsewhere a single pixel is
    // enough, as GlRenderer draws into a framebuffer object of its own.
    EGLSurface surface = EGL_NO_SURFACE;
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        const EGLint pbuffer[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbuffer);
        c->surface_ = surface;
    }
    // A pbuffer that could not be made is caught here, since without the extension EGL refuses to
    // make a context current with no surface.
    if (!eglMakeCurrent(display, surface, surface, context)) {
        error = "cannot make the OpenGL context current";
        return nullptr;
    }
    // Needs the context to be current, so it can't move above eglMakeCurrent.
    if (!DescribeCurrentContext(c->description_)) {
        error = "no OpenGL 3.3 (" + c->description_ + ")";
        return nullptr;
    }
    return c;
}

OffscreenContext::~OffscreenContext() {
    if (!display_) return;
    // Unbinds first, because EGL puts off destroying a surface or context for as long as it is
    // current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
    // The display is not terminated: that would unload the driver while memory it keeps for the
    // process is still held, and a later context in this process reuses the display.
}

}  // namespace town::platform
